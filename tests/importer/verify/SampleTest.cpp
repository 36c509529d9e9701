// The sample card of examples/cards, from the texts that the host pushes to the CSV that it pulls back.
#include <gtest/gtest.h>

#include "importer/model/Fixture.h"
#include "importer/verify/InstructionVerifier.h"
#include "support/Expect.h"
#include "support/Files.h"

namespace {
String SamplePath(StringView name) { return ExampleFile(L"cards/" + String(name)); }

std::unique_ptr<TCSVHelper> Sample(StringView name) {
    auto csv = std::make_unique<TCSVHelper>();
    // Switched off before loading, so that a warning left in the object is not shown when it is
    // destroyed.
    csv->SetShowWaringsOnDestroying(false);
    csv->LoadFromFile(SamplePath(name));
    return csv;
}

// The structure comes first because the later texts refer to its fields. Callers load the rows
// last: the row messages are compared straight after LoadRows, with no separate call to Verify.
void LoadSampleCard(TDataSet& ds) {
    ds.LoadStructure(*Sample(L"structure.csv"));
    auto baseData = Sample(L"basedata.csv");
    ds.AppendBaseData(*baseData);
    EXPECT_EQ(baseData->WarningCount(), 0u);
    ds.LoadSysParams(*Sample(L"sysparams.csv"));
    LoadVerifiers(ds, *Sample(L"program.csv"));
}
} // namespace

TEST(Sample, FromPushedTextsToTheHostsCsv) {
    TDataSet ds;
    LoadSampleCard(ds);
    EXPECT_EQ(ds.FieldCount(), 20);
    EXPECT_EQ(ds.FieldsOrderCount(), 3);
    // An unknown title is reported after the row count and does not stop the load.
    EXPECT_EQ(ds.LoadRows(*Sample(L"cards.csv"), nullptr), L"12\r\n无法识别的标题列：序号");

    // One entry for each row in file order; an empty text means that the row must be valid. Rows
    // 1, 2, 10 and 12 are, which gives the four rows saved below.
    const wchar_t* const messages[] = {
        L"",
        L"",
        L"交通运输设备必须填写车牌号",
        L"字段格式错误，或基础数据参考无效：ZCFL",
        L"价值应等于数量乘以单价",
        L"字段数值长度或者精度超出范围：DJ",
        L"使用人不属于使用部门",
        L"取得日期不能晚于当前系统账期",
        L"字段格式错误，或基础数据参考无效：SL",
        L"",
        L"字段格式错误，或基础数据参考无效：QDRQ",
        L"",
    };
    for (int i = 0; i < 12; ++i) {
        ds.SetRowIndex(i);
        EXPECT_EQ(ds.CurrentRow().BuildErrMsg(), messages[i]) << "row " << i + 1;
        EXPECT_EQ(ds.CurrentRow().State(), *messages[i] ? drs_Error : drs_OK) << "row " << i + 1;
    }
    ds.SetRowIndex(2);
    EXPECT_TRUE(ds.FindField(L"CPH")->HasError());
    ds.SetRowIndex(8);
    // The message of this row names SL alone, yet JZ carries a mark too.
    EXPECT_TRUE(ds.FindField(L"SL")->HasError() && ds.FindField(L"JZ")->HasError());

    // What the host pulls: the valid rows under the output names, then they leave the grid.
    TCSVHelper host;
    int32_t from = 0;
    EXPECT_EQ(ds.SaveRows(host, from, 100, true), 4);
    EXPECT_EQ(
        host.SaveToText(),
        L"ZCBH,ZCMC,ZCFL,GGXH,PP,SL,DJ,JZ,QDRQ,QDFS,SYBM,SYR,CFDD,SFJK,SYNX,MJ,PL,TRSYRQ,BZ,ZCDL\r\n"
        L"ZC2026001,台式计算机,2002,ThinkCentre M90,联想,2,4500,9000,2026-03-15,5001,3003,4003,6004,False,6,,,"
        L"2026-03-20,,1002\r\n"
        L"ZC2026002,公务用车,2005,凯美瑞 2.0L,丰田,1,189000,189000,2025-08-01,5001,3002,4002,6003,False,8,,2,"
        L"2025-08-10,\"含购置税,保险\",1004\r\n"
        L"ZC2026010,办公楼,2001,,,1,12500000,12500000,2010-09-01,5002,3004,,6001,False,50,3560.5,,2010-10-01,"
        L"综合楼,1001\r\n"
        L"ZC2026012,心电图机,2004,ECG-1200,迈瑞,1,36800,36800,2026-07-07,5003,3003,4005,6004,False,6,,,,,1003\r\n");
    // Twelve rows less the four saved ones leave eight, and Verify then finds no valid row among
    // them.
    EXPECT_EQ(ds.DeleteRows(0, 4), 4);
    EXPECT_EQ(ds.RowCount(), 8);
    from = 0;
    EXPECT_EQ(ds.Verify(from, 100, true), 0);

    // The clerk mends the truck's plate number: the row is checked again and passes.
    ds.SetRowIndex(0);
    ds.FindField(L"CPH")->SetAsString(L"京B66789");
    EXPECT_TRUE(ds.VerifyCurrentRow(false));
}

TEST(Sample, ColumnOrdersFollowTheTopCategory) {
    TDataSet ds;
    LoadSampleCard(ds);
    ds.LoadRows(*Sample(L"cards.csv"), nullptr);
    // Visibility depends on both the chosen order and the current row, so both are set before
    // asking.
    const auto visibleUnder = [&](StringView order, int row) {
        ds.SetDisplayFieldsOrder(order);
        ds.SetRowIndex(row);
        return ds.RowVisible();
    };
    EXPECT_TRUE(visibleUnder(L"通用设备", 0));
    EXPECT_FALSE(visibleUnder(L"通用设备", 1));
    EXPECT_TRUE(visibleUnder(L"房屋及车辆", 1));
    EXPECT_TRUE(visibleUnder(L"房屋及车辆", 9));
    // This row's category could not be resolved, so it has no top category to match; only 全部 shows
    // it.
    EXPECT_FALSE(visibleUnder(L"房屋及车辆", 3)); // unknown category
    EXPECT_TRUE(visibleUnder(L"全部", 3));
    EXPECT_EQ(ds.FindFieldsOrder(L"房屋及车辆")->DisplayCount(), 17);
}
