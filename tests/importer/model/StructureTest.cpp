/*
 * Checks how the structure text becomes tables, fields and column orders, which errors it raises,
 * and how the orders are tied to top categories. Loading reads the sections from top to bottom, so
 * a name has to be defined above the place that refers to it. Column orders get their mask bits
 * while the structure is read, but the entries of the top category table receive them in
 * LoadVerifiers, after the base data has arrived. System parameters are loaded separately and read
 * through getter functions.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "support/Expect.h"

namespace {
const wchar_t* const Tables = L"基础数据,表名,基础数据标识,基础数据标题,引用\n,T,资产大类,大类,\n";
const wchar_t* const FieldsHeader = L"字段列表,字段名,字段标识,字段标题,字段类型,字段宽度,过滤\n";

String head() { return String(Tables) + FieldsHeader; }

// Gives the message of the error, or "(none)" when the structure loads.
String StructureError(StringView text) {
    TDataSet ds;
    try {
        ds.LoadStructure(*Csv(text));
    } catch (const Exception& e) {
        return e.Message();
    }
    return L"(none)";
}
} // namespace

TEST(Structure, SmallCard) {
    TDataSet ds;
    LoadSmallCard(ds);
    EXPECT_EQ(ds.FieldCount(), 8);
    EXPECT_EQ(ds.BaseDataCount(), 3);
    EXPECT_EQ(ds.FilterField(), ds.FindField(L"资产分类"));
    EXPECT_EQ(ds.FindField(L"mc"), ds.GetField(1)); // identifiers in any letter case
    EXPECT_EQ(ds.FindFieldByTitle(L"金额")->Name(), L"JE");
    // Eight fields give seven names, because MC and BZ share the output name MC.
    EXPECT_EQ(ds.FieldNames(), (std::vector<String>{L"FL", L"MC", L"SL", L"JE", L"RQ", L"JK", L"BM"}));
    EXPECT_EQ(ds.GetField(0)->Width(), 90);
    // An empty width cell gives the default of 60.
    EXPECT_EQ(ds.GetField(1)->Width(), 60);
    EXPECT_NE(dynamic_cast<TZCDLData*>(ds.FindBaseData(L"资产大类")), nullptr);
    EXPECT_EQ(ds.FindBaseData(L"资产分类")->RefBaseData(), ds.FindBaseData(L"资产大类"));

    std::vector<String> names;
    ds.GetFieldOrderNames(names);
    // 全部 is there without being defined and comes before the defined orders.
    EXPECT_EQ(names, (std::vector<String>{L"全部", L"设备"}));
    TDisplayFields* order = ds.DisplayFields();
    ASSERT_EQ(order, ds.FindFieldsOrder(L"设备")); // the first order defined is current
    EXPECT_EQ(order->DisplayCount(), 3);
    EXPECT_EQ(order->Count(), 8); // every field, the named ones first
    EXPECT_EQ(order->Field(0)->Name(), L"MC");
    // After the three named fields the others follow in field order, starting with field 0.
    EXPECT_EQ(order->Field(3)->Name(), L"资产分类");
    EXPECT_EQ(order->FilterMask(), 1u);
    auto* top = static_cast<TZCDLEntry*>(ds.FindBaseData(L"资产大类")->FindByCodeOrName(L"02"));
    // The first order has bit 0 of the mask. The entry it lists, 02, carries the same bit and
    // points back to the order.
    EXPECT_EQ(top->FMask, 1u);
    EXPECT_EQ(top->FDisplayFields, order);
    // An unknown order name falls back to 全部 instead of raising.
    ds.SetDisplayFieldsOrder(L"没有");
    EXPECT_EQ(ds.DisplayFields()->Name(), L"全部");
}

TEST(Structure, FieldTypes) {
    // Type names match in any letter case. A length that is no number, as in CHAR:abc, counts as
    // 0, and NUM:8 has scale 0.
    const struct {
        const wchar_t* text;
        TFieldType type;
        int size, scale;
    } cases[] = {
        {L"INT", ft_Int, 0, 0},          {L"bool", ft_Bool, 0, 0},         {L"Date", ft_Date, 0, 0},
        {L"CHAR", ft_Char, 0, 0},        {L"CHAR:abc", ft_Char, 0, 0},     {L"CHAR:12", ft_Char, 12, 0},
        {L"num", ft_Num, 0, 0},          {L"\"NUM:10,2\"", ft_Num, 10, 2}, {L"NUM:8", ft_Num, 8, 0},
        {L"REF:资产大类", ft_Ref, 0, 0},
    };
    for (const auto& c : cases) {
        TDataSet ds;
        ds.LoadStructure(*Csv(String(Tables) + FieldsHeader + L",A,A,甲," + c.text + L",,\n"));
        const TDataField* f = ds.GetField(0);
        EXPECT_EQ(f->Type(), c.type) << ToUtf8(c.text);
        EXPECT_EQ(f->Size(), c.size) << ToUtf8(c.text);
        EXPECT_EQ(f->Scale(), c.scale) << ToUtf8(c.text);
    }
}

TEST(Structure, Errors) {
    const String head = String(Tables) + FieldsHeader;
    const String order = L"列顺序,甲,资产分类.资产大类,in\n";
    // Unlike the plain type names, the prefix REF must be in capitals: ref: is an unknown type. A
    // wrong filter condition is reported without a line number, the other faults of a column order
    // with one.
    const struct {
        String text;
        const wchar_t* message;
    } cases[] = {
        {L"", L"行越界"},
        {L"字段列表,字段名\n", L"第1行出现错误:基础数据原数据格式有误"},
        {L"分页过滤字段,字段,基础数据名称\n", L"第1行出现错误:分页过滤字段数据格式有误"},
        {String(Tables) + L",T2,资产大类,又一个,\n", L"第3行出现错误:基础数据重复:资产大类"},
        {String(Tables) + L"字段列表,字段名,字段标识\n", L"第3行出现错误:字段原数据格式有误"},
        {head + L",A,A,甲,CHAR,,\n,B,a,乙,CHAR,,\n", L"第5行出现错误:字段重复:a"},
        {head + L",A,A,甲,ref:资产大类,,\n", L"第4行出现错误:未知字段类型:ref:资产大类"},
        {head + L",A,A,甲,REF:部门,,\n", L"第4行出现错误:基础数据不存在:部门"},
        {head + L",A,A,甲,CHAR,,\n列顺序,甲,资产分类.别的,in\n", L"列顺序\"甲\"过滤条件不正确"},
        {head + L",A,A,甲,CHAR,,\n" + order + L",B\n", L"第6行出现错误:列顺序\"甲\"中字段未找到:B"},
        {head + L",A,A,甲,CHAR,,\n" + order + L"列顺序,甲,资产分类.资产大类,in\n", L"第6行出现错误:列顺序定义重复:甲"},
    };
    for (const auto& c : cases) EXPECT_EQ(StructureError(c.text), c.message) << ToUtf8(c.text);
    // The filter text matches in any letter case and stands without a line number when wrong.
    EXPECT_EQ(StructureError(head + L",A,A,甲,CHAR,,\n列顺序,甲,资产分类.资产大类,IN\n"), L"(none)");
}

TEST(Structure, FailedStructureStillChecksRows) {
    // A structure that fails stays as far as it was read; its orders still hold every field, and the
    // fields read so far are checked.
    TDataSet fields;
    // The type 坏 stops the reading at the second field, so the order 全部 holds just SL, and its -1
    // still makes the row fail.
    EXPECT_THROW(fields.LoadStructure(*Csv(head() + L",SL,SL,数量,INT,,\n,X,X,乙,坏,,\n")), Exception);
    EXPECT_EQ(fields.AllFields()->DisplayCount(), 1);
    fields.LoadRows(*Csv(L"数量\n-1\n"), nullptr);
    EXPECT_EQ(fields.Row(0).State(), drs_Error);

    TDataSet order;
    const String text = SmallStructure;
    // The first ",MC" directly followed by a line break is in the column order, as the field row
    // goes on after MC. The text is cut there, and the order then names JE and an unknown XX,
    // which raises after JE has been taken in.
    EXPECT_THROW(order.LoadStructure(*Csv(text.substr(0, text.find(L",MC\n")) + L",JE\n,XX\n")), Exception);
    TDisplayFields* equipment = order.FindFieldsOrder(L"设备");
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->Count(), order.FieldCount());
    EXPECT_EQ(equipment->DisplayCount(), 1);
    order.AppendBaseData(*Csv(SmallBaseData));
    order.LoadVerifiers(*Csv(L""), {});
    order.LoadRows(*Csv(L"分类,金额\n0201,abc\n"), nullptr);
    EXPECT_EQ(order.Row(0).State(), drs_Error);
    EXPECT_EQ(order.Row(0).BuildErrMsg(), L"字段格式错误，或基础数据参考无效：JE");
}

TEST(Structure, SixteenColumnOrdersAtMost) {
    String text = String(Tables) + FieldsHeader + L",A,A,甲,CHAR,,\n,B,B,乙,CHAR,,\n";
    for (int i = 1; i <= 16; ++i) text += L"列顺序,O" + std::to_wstring(i) + L",资产分类.资产大类,in\n";
    TDataSet ds;
    ds.LoadStructure(*Csv(text));
    EXPECT_EQ(ds.FieldsOrderCount(), 17);
    // The sixteenth order has bit 15, which is 0x8000. The count of 17 includes 全部, which takes
    // none of the sixteen places.
    EXPECT_EQ(ds.FindFieldsOrder(L"O16")->FilterMask(), 0x8000u);
    EXPECT_EQ(ds.FindFieldsOrder(L"O1")->DisplayCount(), 2); // an order that names no field shows all
    EXPECT_EQ(StructureError(text + L"列顺序,O17,资产分类.资产大类,in\n"),
              L"第22行出现错误:列顺序过多，只支持16组列顺序");
}

TEST(Structure, OptionalSections) {
    TDataSet ds;
    // The paging filter section names the category field and the top table, replacing 资产分类 and
    // 资产大类 in those roles. The filter cell of X finds LB in lower case.
    ds.LoadStructure(
        *Csv(L"唯一标识字段,BH\n分页过滤字段,字段名称,基础数据名称\n,LB,大类\n"
             L"基础数据,表名,基础数据标识,基础数据标题,引用\n,T,大类,大类,\n,T2,类别,类别,大类\n" +
             String(FieldsHeader) +
             L",BH,BH,编号,CHAR,,\n,LB,LB,类别,REF:类别,,\n,X,X,乙,CHAR,,lb\n,Y,Y,丙,CHAR,,Z\n,Z,Z,丁,CHAR,,\n"));
    EXPECT_EQ(ds.KeyField(), ds.FindField(L"BH"));
    EXPECT_EQ(ds.FilterField(), ds.FindField(L"LB"));
    EXPECT_NE(dynamic_cast<TZCDLData*>(ds.FindBaseData(L"大类")), nullptr);
    EXPECT_EQ(ds.FindField(L"X")->FilterField(), ds.FindField(L"LB"));
    EXPECT_EQ(ds.FindField(L"Y")->FilterField(), nullptr); // names a field defined later
    EXPECT_EQ(ds.DisplayFields(), nullptr);                // no order until the frame picks one
}

TEST(Structure, SystemParameters) {
    TDataSet ds;
    // The first value row of a group is the one used; 又一个 below the date is ignored.
    ds.LoadSysParams(*Csv(L"当前系统账期,参数值\n,2026-11-30\n当前日期,参数值\n,2026-12-29\n,又一个\n"));
    ds.LoadSysParams(*Csv(L"当前日期,参数值\n,不会被读到\n空的,参数值\n"));
    const TValue period = ds.GetSysParamGetter(L"当前系统账期")();
    EXPECT_EQ(period.Kind(), TValueKind::Date);
    EXPECT_EQ(period.ToText(), L"2026-11-30");
    EXPECT_EQ(ds.GetSysParamGetter(L"当前日期")().ToText(), L"2026-12-29"); // the first group keeps the name
    // A name that is not known gives an empty function, to be tested before it is called.
    EXPECT_FALSE(ds.GetSysParamGetter(L"别的"));

    TDataSet empty;
    empty.LoadSysParams(*Csv(L"当前系统账期,参数值\n,\n"));
    EXPECT_EQ(empty.GetSysParamGetter(L"当前系统账期")().AsFloat(), -3652); // the date of "1889-12-30"
    // This group was never loaded, yet the known name still gives a getter: the error comes when
    // it is called. The same goes for a group without a value row, further down.
    EXPECT_RAISES(empty.GetSysParamGetter(L"当前日期")(), Exception, L"找不到系统参数对应的值-当前日期");
    EXPECT_RAISES(empty.LoadSysParams(*Csv(L",参数值\n")), Exception, L"第1行出现错误:系统参数数据格式有误");
    EXPECT_RAISES(empty.LoadSysParams(*Csv(L"甲,值\n")), Exception, L"系统参数数据格式有误");
    TDataSet none;
    none.LoadSysParams(*Csv(L"当前系统账期,参数值\n"));
    EXPECT_RAISES(none.GetSysParamGetter(L"当前系统账期")(), EListError, L"");
}

TEST(Structure, LinkingOrdersToTopCategories) {
    TDataSet ds;
    ds.LoadStructure(*Csv(String(SmallStructure) + L"列顺序,二,资产分类.资产大类,notin,02,01\n"));
    ds.AppendBaseData(*Csv(SmallBaseData));
    ds.LoadVerifiers(*Csv(L""), {});
    auto* equipment = static_cast<TZCDLEntry*>(ds.FindBaseData(L"资产大类")->FindByCodeOrName(L"02"));
    // Bits 1 and 2 add up to 3. An order with notin marks the codes it lists just as one with in
    // does, and the order linked last becomes the entry's display order.
    EXPECT_EQ(equipment->FMask, 3u); // listed by both orders
    EXPECT_EQ(equipment->FDisplayFields, ds.FindFieldsOrder(L"二"));

    TDataSet missing;
    missing.LoadStructure(*Csv(String(SmallStructure) + L"列顺序,二,资产分类.资产大类,in,09\n"));
    missing.AppendBaseData(*Csv(SmallBaseData));
    // Code 09 is accepted while the structure is read and is missed here, when the codes are
    // looked up among the loaded entries.
    EXPECT_RAISES(missing.LoadVerifiers(*Csv(L""), {}), Exception, L"找不到资产大类的过滤项[09]");
    TDataSet noTop;
    noTop.LoadStructure(*Csv(L"基础数据,表名,基础数据标识,基础数据标题,引用\n,T,别的,别的,\n" + String(FieldsHeader)));
    EXPECT_RAISES(noTop.LoadVerifiers(*Csv(L""), {}), Exception, L"找不到基础数据-资产大类");
}

TEST(Structure, RowVisibility) {
    TDataSet ds;
    LoadSmallCard(ds);
    // The empty line at the end still makes a row, one without a category.
    ds.LoadRows(*Csv(L"分类\n0201\n0101\n\n"), nullptr);
    // Visibility is asked of the current row under the current order, so the row is selected
    // first.
    const auto visible = [&](int row) {
        ds.SetRowIndex(row);
        return ds.RowVisible();
    };
    EXPECT_TRUE(visible(0));  // 电脑 under 设备
    EXPECT_FALSE(visible(1)); // 办公楼 is not listed
    EXPECT_FALSE(visible(2)); // no category
    ds.SetDisplayFieldsOrder(L"全部");
    EXPECT_TRUE(visible(1) && visible(2));
}
