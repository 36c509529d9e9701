/*
 * Follows rows from text to output: storing values by field type, format checks, verification,
 * saving for the host or for a file, and deletion. Fields hold no row of their own but act on the
 * current row of the data set, so the tests select a row before they read a field or its error
 * mark. Loading verifies the rows as well, and the column order that fits a row's top category
 * decides which fields are checked strictly. Hidden fields lose the values that the host could not
 * take.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Fixture.h"
#include "importer/model/InfoReporter.h"
#include "importer/model/TextForms.h"
#include "support/Expect.h"

namespace {
// One row of the small card with the given text stored into field `id`; the row is not verified.
struct TOneRow {
    TDataSet ds;
    explicit TOneRow() {
        LoadSmallCard(ds);
        // Fields store into the current row, so one has to exist before F can be used to write.
        ds.AppendRow();
    }
    TDataField& F(StringView id) { return *ds.FindField(id); }
};

// Leaves the given row current, and the HasError calls that follow a call of this function rely on
// that.
String Messages(TDataSet& ds, int row) {
    ds.SetRowIndex(row);
    return ds.CurrentRow().BuildErrMsg();
}
} // namespace

TEST(Rows, StoringTextsByFieldKind) {
    // A text that does not fit its field is kept as text and SetAsString returns false. For an
    // entry the three forms differ: row identifier 21 for the server, code 0201 for editing, name
    // 电脑 for display. TRUE is accepted by the BOOL field but stored as false. An empty text gives
    // an empty value in both cases, yet the reference field reports false.
    const struct {
        const wchar_t* field;
        const wchar_t* text;
        bool stored;
        TValueKind kind;
        const wchar_t* server;
        const wchar_t* edit;
        const wchar_t* display;
    } cases[] = {
        {L"SL", L"12", true, TValueKind::Int, L"12", L"12", L"12"},
        {L"SL", L"-1", true, TValueKind::Int, L"-1", L"-1", L"-1"},
        {L"SL", L"1.5", false, TValueKind::Text, L"1.5", L"1.5", L"1.5"},
        {L"JE", L"1234.5", true, TValueKind::Float, L"1234.5", L"1234.5", L"1234.5"},
        {L"JE", L"1E-7", true, TValueKind::Float, L"1E-7", L"1E-7", L"1E-7"},
        {L"JE", L"0.1", true, TValueKind::Float, L"0.1", L"0.1", L"0.1"},
        {L"RQ", L"2026-03-15", true, TValueKind::Date, L"2026-03-15", L"2026-03-15", L"2026-03-15"},
        {L"RQ", L"2026/3/5", true, TValueKind::Date, L"2026-03-05", L"2026-03-05", L"2026-03-05"},
        {L"RQ", L"26/3/5", true, TValueKind::Date, L"2026-03-05", L"2026-03-05", L"2026-03-05"}, // the year window
        {L"RQ", L"1880-01-01", false, TValueKind::Text, L"1880-01-01", L"1880-01-01", L"1880-01-01"},
        {L"RQ", L"2026-13-01", false, TValueKind::Text, L"2026-13-01", L"2026-13-01", L"2026-13-01"},
        {L"JK", L"是", true, TValueKind::Bool, L"True", L"是", L"是"},
        {L"JK", L"TRUE", true, TValueKind::Bool, L"False", L"否", L"否"},
        {L"MC", L"台式机", true, TValueKind::Text, L"台式机", L"台式机", L"台式机"},
        {L"资产分类", L"0201", true, TValueKind::Entry, L"21", L"0201", L"电脑"},
        {L"资产分类", L"电脑", true, TValueKind::Entry, L"21", L"0201", L"电脑"},
        {L"MC", L"", true, TValueKind::Empty, L"", L"", L""},
        {L"资产分类", L"", false, TValueKind::Empty, L"", L"", L""},
    };
    for (const auto& c : cases) {
        TOneRow r;
        TDataField& f = r.F(c.field);
        EXPECT_EQ(f.SetAsString(c.text), c.stored) << ToUtf8(c.text);
        EXPECT_EQ(f.GetValue().Kind(), c.kind) << ToUtf8(c.text);
        // Text kept in a date field raises when asked for in server form, while text kept in an
        // INT field is passed on as it stands: 1.5 stays 1.5.
        if (c.kind == TValueKind::Text && f.Type() == ft_Date)
            EXPECT_RAISES(f.GetAsString(tm_Server), Exception, L"错误的日期数据");
        else if (c.kind == TValueKind::Text && f.Type() == ft_Int)
            EXPECT_EQ(f.GetAsString(tm_Server), c.server);
        else
            EXPECT_EQ(f.GetAsString(tm_Server), c.server) << ToUtf8(c.text);
        EXPECT_EQ(f.GetAsString(tm_Edit), c.edit) << ToUtf8(c.text);
        EXPECT_EQ(f.GetAsString(tm_Display), c.display) << ToUtf8(c.text);
    }
}

TEST(Rows, WrongValuesForTheHost) {
    TOneRow r;
    // An unknown code is kept as text, so it can still be shown, but there is no row identifier to
    // give to the server.
    r.F(L"资产分类").SetAsString(L"9999");
    EXPECT_EQ(r.F(L"资产分类").GetAsString(tm_Display), L"9999");
    EXPECT_RAISES(r.F(L"资产分类").GetAsString(tm_Server), Exception, L"错误的基础数据");
    // The code arrives with a later base data push: the row now passes, and the host gets the entry.
    r.ds.AppendBaseData(*Csv(L"资产分类,行标识,代码,名称,助记码,引用代码,是否明细\n,29,9999,新类,,02,1\n"));
    EXPECT_TRUE(r.F(L"资产分类").checkFormat());
    EXPECT_EQ(r.F(L"资产分类").GetAsString(tm_Server), L"29");
    EXPECT_EQ(r.F(L"资产分类").GetAsString(tm_Edit), L"9999");
    r.F(L"JE").SetAsString(L"abc");
    EXPECT_RAISES(r.F(L"JE").GetAsString(tm_Server), Exception, L"错误的数值数据");
    // With false as second argument a refused value raises nothing. The 3 stored next is nonzero
    // and so becomes true.
    r.F(L"JK").trySetAsType(TValue::Text(L"x"), false);
    r.F(L"JK").trySetAsType(TValue::Int(3), false);
    EXPECT_TRUE(r.F(L"JK").GetValue().AsBool());
    EXPECT_RAISES(r.F(L"资产分类").trySetAsType(TValue::Text(L"nope"), true), Exception, L"基础数据项未找到：nope");
    // An empty text counts as a failed lookup here, whereas an empty value is accepted as no
    // entry.
    EXPECT_RAISES(r.F(L"资产分类").trySetAsType(TValue::Text(L""), true), Exception, L"基础数据项未找到：");
    EXPECT_TRUE(r.F(L"资产分类").trySetAsType(TValue(), true));
    // A number can never stand for an entry, so this raises although the second argument is false.
    EXPECT_RAISES(r.F(L"资产分类").trySetAsType(TValue::Int(1), false), Exception, L"基础数据内部存储格式错误");
    // A whole number is taken as a count of days. 600000 days are about 1642 years, which leads to
    // the year 3542: inside the years 1 to 9999, yet refused, so this path has a narrower range
    // than date values have.
    EXPECT_RAISES(r.F(L"RQ").trySetAsType(TValue::Int(600000), true), Exception, L"日期不在有效范围内");
    // What a program computes goes into a field only when the host could take it: a date beyond the
    // years 1 to 9999, or a number that is no finite number, is refused like a text would be.
    const struct {
        const wchar_t* field;
        TValue value;
        const wchar_t* kept;
    } refused[] = {
        {L"RQ", TValue::Date(1E300), L"1E300"},       {L"RQ", TValue::Date(-700000), L"-700000"},
        {L"RQ", TValue::Date(std::nan("")), L"NAN"},  {L"JE", TValue::Float(HUGE_VAL), L"INF"},
        {L"JE", TValue::Float(std::nan("")), L"NAN"},
    };
    for (const auto& c : refused) {
        TDataField& f = r.F(c.field);
        // The strict call comes first and must throw; the lenient one then returns false and
        // leaves the text form, which display shows and checkFormat rejects.
        EXPECT_THROW(f.trySetAsType(c.value, true), Exception) << ToUtf8(c.kept);
        EXPECT_FALSE(f.trySetAsType(c.value, false)) << ToUtf8(c.kept);
        EXPECT_EQ(f.GetValue().Kind(), TValueKind::Text) << ToUtf8(c.kept);
        EXPECT_EQ(f.GetAsString(tm_Display), c.kept);
        EXPECT_FALSE(f.checkFormat()) << ToUtf8(c.kept);
    }
    // A date stays as it is, the empty period's 1889-12-30 too.
    EXPECT_TRUE(r.F(L"RQ").trySetAsType(TValue::Date(-3652), true));
    EXPECT_EQ(r.F(L"RQ").GetAsString(tm_Server), L"1889-12-30");
    EXPECT_TRUE(r.F(L"SL").trySetAsType(TValue::Float(2.5), true));
    EXPECT_EQ(r.F(L"SL").GetValue().AsInt(), 2); // halves to even
    EXPECT_RAISES(r.F(L"MC").FindEntry(), Exception, L"无效的基础数据引用");
    TDataSet none;
    EXPECT_RAISES(none.CurrentRow(), Exception, L"当前行无效");
}

TEST(Rows, FormatChecks) {
    // The two checks are separate. 1.234 has three decimals against the scale of 2 in NUM:10,2 and
    // fails just the second, as does the negative -0.5, while -1 in the INT field fails the first.
    // The 10 is no limit on digits: 123456789012 passes with twelve. A text that is no number
    // fails both in a NUM field.
    const struct {
        const wchar_t* field;
        const wchar_t* text;
        bool format, scale;
    } cases[] = {
        {L"SL", L"-1", false, true},        {L"SL", L"0", true, true},           {L"JE", L"-0.5", true, false},
        {L"JE", L"1.23", true, true},       {L"JE", L"1.234", true, false},      {L"JE", L"123456789012", true, true},
        {L"JE", L"1E-7", true, false},      {L"JE", L"0.00001", true, false},    {L"JE", L"1.5E20", true, true},
        {L"JE", L"x", false, false},        {L"RQ", L"2026-02-30", false, true}, {L"资产分类", L"9", false, true},
        {L"资产分类", L"0101", true, true},
    };
    for (const auto& c : cases) {
        TOneRow r;
        r.F(c.field).SetAsString(c.text);
        EXPECT_EQ(r.F(c.field).checkFormat(), c.format) << ToUtf8(c.text);
        EXPECT_EQ(r.F(c.field).checkNumFormat(), c.scale) << ToUtf8(c.text);
    }
    // Plain digits are used up to 15 places before the point, and the exponent form from 1E15 on.
    EXPECT_EQ(textforms::FloatToText(1e15), L"1E15");
    EXPECT_EQ(textforms::FloatToText(123456789012345.0), L"123456789012345");
    // The sum is 0.30000000000000004 as a double; the text is rounded far enough to hide that.
    EXPECT_EQ(textforms::FloatToText(0.1 + 0.2), L"0.3");
    EXPECT_EQ(textforms::FloatToText(-0.0001), L"-0.0001");
    // 1.5E-7 is 0.00000015, which has eight decimals.
    EXPECT_EQ(textforms::FloatDecimals(1.5E-7), 8);
    // Values are trimmed of control characters too: the end-of-file mark of an old file is no value.
    EXPECT_EQ(textforms::Trim(L"\t 0201\x1A"), L"0201");
}

TEST(Rows, LoadVerifyAndSave) {
    TDataSet ds;
    LoadSmallCard(ds);
    int events = 0;
    // The handler is set before loading because LoadRows verifies the rows itself. It is called
    // for failed rows as well, hence five events.
    ds.SetOnRowVerified([&](TDataSet&, int32_t, TDataRow&) { ++events; });
    auto csv = Csv(L" 名称 ,分类,数量,金额,规格,日期,进口,部门,备注\n"
                   L"台式机, 0201 ,2,4500.5,X1,2026-01-02,是,D1,一楼\n" // valid
                   L"打印机,0201,-1,1.234,,,,,\n"                       // format and scale failures
                   L"办公楼,0101,1,99.999,,2026-13-01,,D1,\n"           // not listed: every field checked
                   L"无类,,1,1,,,,,\n"                                  // no category
                   L"坏类,0299,1,1,,,,,\n");                            // unknown category
    // The result is the row count, then the titles that match no field. Blanks around titles and
    // values are trimmed, so " 名称 " and " 0201 " are found.
    EXPECT_EQ(ds.LoadRows(*csv, nullptr), L"5\r\n无法识别的标题列：规格");
    EXPECT_EQ(events, 5);
    const TDataRowState states[] = {drs_OK, drs_Error, drs_Error, drs_Error, drs_Error};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ds.Row(i).State(), states[i]) << i;
    // The message names the format failure in SL alone; the scale failure of 1.234 shows up just
    // as an error mark on JE.
    EXPECT_EQ(Messages(ds, 1), L"字段格式错误，或基础数据参考无效：SL");
    EXPECT_TRUE(ds.FindField(L"SL")->HasError() && ds.FindField(L"JE")->HasError());
    EXPECT_EQ(Messages(ds, 2), L"字段格式错误，或基础数据参考无效：RQ");
    EXPECT_TRUE(ds.FindField(L"JE")->HasError()); // the scale failure is marked beside the format one
    EXPECT_EQ(Messages(ds, 3), L"字段格式错误，或基础数据参考无效：资产分类");
    EXPECT_EQ(Messages(ds, 4), L"字段格式错误，或基础数据参考无效：资产分类");
    // Row 4 is current after the last Messages call, and the category is field 0.
    EXPECT_EQ(ds.CurrentRow().FirstErrField(), 0);

    TCSVHelper host;
    int32_t from = 0;
    // For the host just the rows that passed are written, here one of five. from is moved past the
    // rows looked at, so it ends at 5. The added ZCDL column holds the row identifier of the top
    // category, 2 for 设备.
    EXPECT_EQ(ds.SaveRows(host, from, 100, true), 1);
    EXPECT_EQ(from, 5);
    EXPECT_EQ(host.SaveToText(), L"FL,MC,SL,JE,RQ,JK,BM,ZCDL\r\n21,台式机,2,4500.5,2026-01-02,True,31,2\r\n");
    TCSVHelper file;
    from = 0;
    // For a file the rows go out whether they passed or not, under titles instead of names and in
    // display form. The limit of 2 counts rows written.
    EXPECT_EQ(ds.SaveRows(file, from, 2, false), 2);
    EXPECT_EQ(file.SaveToText(), L"分类,名称,数量,金额,日期,进口,部门,备注\r\n"
                                 L"电脑,台式机,2,4500.5,2026-01-02,是,财务,一楼\r\n"
                                 L"电脑,打印机,-1,1.234,,,,\r\n");
    EXPECT_EQ(ds.RowIndex(), 4); // the current row is current again

    EXPECT_EQ(ds.DeleteRows(0, 0), 0);
    // Of the five rows the valid one goes and the four faulty ones stay. The first of them is now
    // at position 0 but keeps its own index 1, the place it had when it was loaded.
    EXPECT_EQ(ds.DeleteRows(0, 10), 1);
    EXPECT_EQ(ds.RowCount(), 4);
    EXPECT_EQ(ds.RowIndex(), 0);
    EXPECT_EQ(ds.CurrentRow().RowIndex(), 1);

    TDataSet empty;
    LoadSmallCard(empty);
    EXPECT_EQ(empty.LoadRows(*Csv(L""), nullptr), L"0\r\n");
    // A header without rows still reports its unknown titles.
    EXPECT_EQ(empty.LoadRows(*Csv(L"名称,规格"), nullptr), L"0\r\n无法识别的标题列：规格");
    EXPECT_EQ(empty.DeleteRows(0, 5), 0);
}

TEST(Rows, HiddenValuesThatCannotGoToTheHost) {
    TDataSet ds;
    LoadSmallCard(ds);
    // 部门 and 日期 are not shown for 电脑: their wrong values are dropped, 进口 and the hidden -1 stay.
    ds.LoadRows(*Csv(L"分类,名称,部门,日期,进口\n0201,甲,ZZ,2026-13-01,是\n"), nullptr);
    // The order for 设备 shows 名称, 数量 and 金额, so neither the unknown department nor the impossible
    // date makes the row fail.
    EXPECT_EQ(ds.Row(0).State(), drs_OK);
    TCSVHelper host;
    int32_t from = 0;
    EXPECT_EQ(ds.SaveRows(host, from, 10, true), 1);
    EXPECT_EQ(host.SaveToText(), L"FL,MC,SL,JE,RQ,JK,BM,ZCDL\r\n21,甲,,,,True,,2\r\n");
}

TEST(Rows, HiddenWholeNumberFields) {
    // 数量 and 台数 are not shown for 电脑: the text in 数量 cannot go to the host's whole-number column
    // and is dropped; the whole number -2 in 台数 can go and stays.
    TDataSet ds;
    ds.LoadStructure(
        *Csv(L"基础数据,表名,基础数据标识,基础数据标题,引用\n,T1,资产大类,大类,\n"
             L",T2,资产分类,分类,资产大类\n"
             L"字段列表,字段名,字段标识,字段标题,字段类型,字段宽度,过滤\n,FL,资产分类,分类,REF:资产分类,,\n"
             L",MC,MC,名称,CHAR,,\n,SL,SL,数量,INT,,\n,TS,TS,台数,INT,,\n"
             L"列顺序,设备,资产分类.资产大类,in,02\n,MC\n"));
    ds.AppendBaseData(*Csv(SmallBaseData));
    ds.LoadVerifiers(*Csv(L""), {});
    // 1.5 is dropped like abc, not rounded, since it was kept as text. Both rows therefore leave
    // the SL column empty below.
    ds.LoadRows(*Csv(L"分类,名称,数量,台数\n0201,甲,abc,-2\n0201,乙,1.5,3\n"), nullptr);
    EXPECT_EQ(ds.Row(0).State(), drs_OK);
    EXPECT_EQ(ds.Row(1).State(), drs_OK);
    TCSVHelper host;
    int32_t from = 0;
    EXPECT_EQ(ds.SaveRows(host, from, 10, true), 2);
    EXPECT_EQ(host.SaveToText(), L"FL,MC,SL,TS,ZCDL\r\n21,甲,,-2,2\r\n21,乙,,3,2\r\n");
}

TEST(Rows, OutputNamesSharedByTwoFields) {
    TDataSet ds;
    LoadSmallCard(ds);
    ds.LoadRows(*Csv(L"分类,备注\n0201,甲\n0201,\n"), nullptr);
    ds.SetDisplayFieldsOrder(L"全部");
    ds.SetRowIndex(0);
    // Row 0 now has 名 in MC and 甲 in BZ, two values for one output column.
    ds.FindField(L"MC")->SetAsString(L"名");
    TCSVHelper host;
    int32_t from = 0;
    // The host gets just rows that passed, so the edited row is verified before saving. from is
    // then set back to start at the first row again.
    ds.Verify(from, 10, true);
    from = 0;
    ds.SaveRows(host, from, 10, true);
    // MC and BZ both go to column MC: the first field with a value wins.
    EXPECT_EQ(host.SaveToText(), L"FL,MC,SL,JE,RQ,JK,BM,ZCDL\r\n21,名,,,,,,2\r\n21,,,,,,,2\r\n");
}

TEST(Rows, StatesOfARow) {
    // Forty fields, so that the error mark on field 35 lies beyond the first 32.
    TDataRow row(40, 0);
    EXPECT_EQ(row.State(), drs_NeedVerify);
    row.SetFieldError(35, true);
    EXPECT_EQ(row.State(), drs_Error);
    EXPECT_EQ(row.FirstErrField(), 35);
    row.Invalidate(); // a field was written after the mark
    // Invalidate keeps error marks, so the row cannot pass until ResetState clears them. Messages
    // survive it in the same way, and an empty message is not added.
    EXPECT_FALSE(row.SetVerified(false));
    EXPECT_EQ(row.State(), drs_Error);
    row.ResetState();
    row.AddErrMsg(L"一");
    row.AddErrMsg(L"");
    row.AddErrMsg(L"二");
    row.Invalidate();
    EXPECT_FALSE(row.SetVerified(false));
    EXPECT_EQ(row.BuildErrMsg(), L"一\r\n二");
    row.ResetState();
    EXPECT_FALSE(row.SetVerified(true)); // failed silently: verified again next time
    EXPECT_EQ(row.State(), drs_NeedVerify);
    EXPECT_TRUE(row.SetVerified(false));
    EXPECT_EQ(row.MsgCount(), 0);
}

TEST(Rows, VerifierThatRaises) {
    struct TRaising : TVerifier {
        using TVerifier::TVerifier;
        // The exception must not escape from LoadRows: it becomes the message of the row, behind a
        // fixed prefix, and the row counts as faulty.
        bool Verify() override { throw Exception(L"炸了"); }
    };
    TDataSet ds;
    // The steps of the fixture are repeated here because the last one has to install this verifier
    // in place of an empty program.
    ds.LoadStructure(*Csv(SmallStructure));
    ds.AppendBaseData(*Csv(SmallBaseData));
    ds.LoadVerifiers(*Csv(L""), [](TDataSet& d, TCSVHelper&) { return std::make_unique<TRaising>(&d); });
    ds.LoadRows(*Csv(L"分类\n0201\n"), nullptr);
    EXPECT_EQ(ds.Row(0).State(), drs_Error);
    EXPECT_EQ(Messages(ds, 0), L"未知错误: 炸了");
}

TEST(Rows, StructureWithoutCategoryField) {
    // No usable category field: every field is checked, so no faulty row passes.
    TDataSet ds;
    // 资产分类 is a CHAR field here and refers to no table, so no category can be found through it.
    ds.LoadStructure(*Csv(
        L"基础数据,表名,基础数据标识,基础数据标题,引用\n"
        L"字段列表,字段名,字段标识,字段标题,字段类型,字段宽度,过滤\n,SL,SL,数量,INT,,\n,MC,资产分类,名称,CHAR,,\n"));
    ds.LoadRows(*Csv(L"数量,名称\n3,甲\n-3,乙\n"), nullptr);
    EXPECT_EQ(ds.Row(0).State(), drs_OK);
    EXPECT_EQ(ds.Row(1).State(), drs_Error);
    EXPECT_EQ(Messages(ds, 1), L"字段格式错误，或基础数据参考无效：SL");
    EXPECT_TRUE(ds.RowVisible());
}

TEST(Rows, CategoryBelowAMiddleLevel) {
    // 台式机 is a 分类 under the 中类 电脑 under the 大类 设备: the order of 设备 applies to it, so the
    // hidden 日期 is dropped and the row passes, and it is visible under that order.
    TDataSet ds;
    ds.LoadStructure(
        *Csv(L"基础数据,表名,基础数据标识,基础数据标题,引用\n,T1,资产大类,大类,\n,T2,中类,中类,资产大类\n"
             L",T3,资产分类,分类,中类\n"
             L"字段列表,字段名,字段标识,字段标题,字段类型,字段宽度,过滤\n,FL,资产分类,分类,REF:资产分类,,\n"
             L",RQ,RQ,日期,DATE,,\n"
             L"列顺序,设备,资产分类.资产大类,in,02\n,资产分类\n"));
    // The references lead from 020101 to 0201 and on to 02, so finding the top category takes two
    // steps.
    ds.AppendBaseData(*Csv(L"资产大类,行标识,代码,名称,助记码,引用代码,是否明细\n,1,02,设备,,,0\n"
                           L"中类,行标识,代码,名称,助记码,引用代码,是否明细\n,2,0201,电脑,,02,0\n"
                           L"资产分类,行标识,代码,名称,助记码,引用代码,是否明细\n,3,020101,台式机,,0201,1\n"));
    ds.LoadVerifiers(*Csv(L""), {});
    ds.LoadRows(*Csv(L"分类,日期\n020101,2026-13-01\n"), nullptr);
    EXPECT_EQ(ds.Row(0).State(), drs_OK);
    EXPECT_TRUE(ds.FindField(L"RQ")->IsNull());
    ds.SetDisplayFieldsOrder(L"设备");
    EXPECT_TRUE(ds.RowVisible());
}

TEST(Rows, ProgressOfALoad) {
    struct TReporter : ComObject<IInfoReporter> {
        String log;
        void BeginProgress(int max, StringView text) override {
            log += L"begin " + std::to_wstring(max) + L" " + String(text);
        }
        void StepProgress(int step) override { log += L"|" + std::to_wstring(step); }
        void EndProgress() override { log += L"|end"; }
    };
    auto reporter = MakeRef<TReporter>();
    TDataSet ds;
    LoadSmallCard(ds);
    ds.LoadRows(*Csv(L"名称\n甲\n乙\n"), reporter.Get());
    // The maximum of 3 counts text lines, the title line included, with a step for each.
    // EndProgress is called even when there is nothing to load.
    EXPECT_EQ(reporter->log, L"begin 3 正在加载数据...|1|1|1|end");
    reporter->log.clear();
    ds.LoadRows(*Csv(L""), reporter.Get());
    EXPECT_EQ(reporter->log, L"begin 0 正在加载数据...|end");
}
