/*
 * Maps number formats, given as format text or as a built-in number, to whether a cell shows a
 * date, a time, both or neither.
 */
#include <gtest/gtest.h>

#include "importer/workbook/NumberFormats.h"

// Letters in quotes, after a backslash or in a locale bracket don't count, so "days" and \d0 give
// None, but the bracketed [h] is still a time. The letter m depends on its neighbours: in mmm-yy
// it is a month, in mm:ss minutes.
TEST(NumberFormats, DateKindOfWrittenFormats) {
    const struct {
        const wchar_t* format;
        TDateKind kind;
    } cases[] = {
        {L"General", TDateKind::None},
        {L"0.00", TDateKind::None},
        {L"#,##0_);[Red](#,##0)", TDateKind::None},
        {L"0 \"days\"", TDateKind::None},
        {L"\\d0", TDateKind::None},
        {L"[$-804]0.0", TDateKind::None},
        {L"0.00E+00", TDateKind::None},
        {L"@", TDateKind::None},
        {L"yyyy-mm-dd", TDateKind::Date},
        {L"yyyy\"年\"m\"月\"d\"日\"", TDateKind::Date},
        {L"[$-804]yyyy年m月d日 dddd", TDateKind::Date},
        {L"mmm-yy", TDateKind::Date},
        {L"DD/MM/YYYY", TDateKind::Date},
        {L"h:mm", TDateKind::Time},
        {L"mm:ss", TDateKind::Time},
        {L"h\"时\"mm\"分\"", TDateKind::Time},
        {L"[h]:mm:ss", TDateKind::Time},
        {L"h:mm AM/PM", TDateKind::Time},
        {L"yyyy/m/d h:mm", TDateKind::DateTime},
        {L"m/d/yy h:mm;@", TDateKind::DateTime},
        {L"0.00;yyyy", TDateKind::None}, // the first section decides
    };
    for (const auto& c : cases) EXPECT_EQ(DateKindOfFormat(c.format), c.kind) << ToUtf8(c.format);
}

// The built-in numbers come without a format text, so their kind has to follow from the number
// alone.
TEST(NumberFormats, BuiltInDateFormats) {
    EXPECT_EQ(DateKindOfBuiltIn(0), TDateKind::None);
    EXPECT_EQ(DateKindOfBuiltIn(14), TDateKind::Date);
    EXPECT_EQ(DateKindOfBuiltIn(21), TDateKind::Time);
    EXPECT_EQ(DateKindOfBuiltIn(22), TDateKind::DateTime);
    EXPECT_EQ(DateKindOfBuiltIn(31), TDateKind::Date); // the Chinese system's year-month-day
    EXPECT_EQ(DateKindOfBuiltIn(49), TDateKind::None); // text
}
