/*
 * Feeds template definitions written as CSV text through the CSV helper into the template sets,
 * then looks templates up by name and reads their start row, skipped titles and columns. Loads on
 * one set object add up, so the expected counts depend on the loads before them.
 */
#include <gtest/gtest.h>

#include "importer/workbook/XlsTemplateSet.h"
#include "support/Expect.h"

namespace {
void LoadText(TXlsTemplateSets& sets, StringView text) {
    TCSVHelper csv;
    csv.SetShowWaringsOnDestroying(false);
    csv.LoadFromText(text);
    sets.Load(csv);
}

// A filled first cell starts a template, and a row with an empty one adds a title and its column
// to the template above. The quotes keep the comma inside one title.
const wchar_t* const TwoTemplates = L"固定资产,数据起始行,3,跳过行起始标题,合计\r\n"
                                    L",资产编号,1\r\n"
                                    L",\"名称,全称\",2\r\n"
                                    L"低值易耗,数据起始行,x,跳过行起始标题,\r\n"
                                    L",数量,4\r\n";
} // namespace

TEST(XlsTemplateSets, LoadsTemplatesWithTheirColumns) {
    TXlsTemplateSets sets;
    LoadText(sets, TwoTemplates);
    ASSERT_EQ(sets.Count(), 2);
    const TXlsTemplateSet* fixed = sets.getTemplateByName(L"固定资产");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->DataStartRow(), 3);
    EXPECT_EQ(fixed->IgnoreRowTitles().GetText(), L"合计\r\n");
    EXPECT_EQ(fixed->DataColumnIndexs().GetText(), L"资产编号=1\r\n名称,全称=2\r\n");
    const TXlsTemplateSet* small = sets.getTemplateByName(L"低值易耗");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->DataStartRow(), 0); // no number
    // The empty last cell still gives one entry, an empty title, not an empty list.
    EXPECT_EQ(small->IgnoreRowTitles().Count(), 1);
    EXPECT_EQ(small->IgnoreRowTitles()[0], L"");

    // Loading again appends; the first of a name is found, in any letter case.
    LoadText(sets, L"ABC,数据起始行,2,跳过行起始标题,\r\nabc,数据起始行,9,跳过行起始标题,\r\n");
    EXPECT_EQ(sets.Count(), 4);
    EXPECT_EQ(sets.getTemplateByName(L"aBc")->DataStartRow(), 2);
    EXPECT_EQ(sets.getTemplateByName(L"aBc")->DataColumnIndexs().Count(), 0); // two headers in a row
    EXPECT_EQ(sets.getTemplateByName(L"其他"), nullptr);
}

TEST(XlsTemplateSets, MalformedTextsStopTheLoad) {
    TXlsTemplateSets sets;
    EXPECT_RAISES(LoadText(sets, L""), Exception, L"行越界");
    EXPECT_RAISES(LoadText(sets, String(TwoTemplates) + L"坏模板,起始行,2,跳过行起始标题,\r\n"), Exception,
                  L"第6行出现错误:数据模板设置格式有误");
    EXPECT_EQ(sets.Count(), 2); // those before the faulty line stay
    EXPECT_RAISES(LoadText(sets, L",数据起始行,2,跳过行起始标题\r\n"), Exception,
                  L"第1行出现错误:数据模板设置格式有误");
    EXPECT_RAISES(LoadText(sets, L"A,数据起始行,2,跳过\r\n"), Exception, L"数据模板设置格式有误");
}
