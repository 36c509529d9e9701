#include <gtest/gtest.h>

#include "controls/EditRules.h"

namespace {
struct TCharCase {
    const wchar_t* Text;
    int SelStart, SelLength;
    wchar_t Key;
    bool Allowed;
};

std::string Show(const TCharCase& c) {
    return ToUtf8(String(L"\"") + c.Text + L"\" sel " + std::to_wstring(c.SelStart) + L"+" +
                  std::to_wstring(c.SelLength) + L" key '" + c.Key + L"'");
}
} // namespace

TEST(EditRules, NumberFilter) {
    const TCharCase cases[] = {
        {L"", 0, 0, L'7', true},           {L"12", 0, 0, L'-', true},    // a sign before the digits
        {L"-12", 0, 0, L'-', false},                                     // but not a second one
        {L"-12", 0, 1, L'+', true},                                      // replacing the sign
        {L"-12", 0, 3, L'-', true},        {L"12", 1, 0, L'-', false},   // only at the start
        {L"12", 2, 0, L'e', true},         {L"12e3", 4, 0, L'E', false}, // one exponent letter
        {L"", 0, 0, L'e', false},                                        // never at the start
        {L"1.5", 3, 0, L'.', false},       {L"15", 1, 0, L'.', true},
        {L"1.5", 0, 2, L'.', true}, // the selection takes the old one away
        {L"1,000", 5, 0, L',', true},      {L"12", 2, 0, L'a', false},
        {L"12", 2, 0, L'东', false},       {L"12", 2, 0, wchar_t(8), true}, // backspace
        {L"12", 2, 0, wchar_t(22), true},                                   // Ctrl+V goes to the paste
        {L"12", 2, 0, wchar_t(26), false},                                  // Ctrl+Z is no number
    };
    for (const TCharCase& c : cases)
        EXPECT_EQ(NumberCharAllowed(TTypedAt::Of(c.Text, c.SelStart, c.SelLength), c.Key, L'.', L','), c.Allowed)
            << Show(c);
}

TEST(EditRules, SpinFilter) {
    const TCharCase cases[] = {
        {L"", 0, 0, L'-', true},    {L"12", 0, 0, L'-', true},  {L"-12", 0, 0, L'+', false}, {L"12", 1, 0, L'-', false},
        {L"12", 2, 0, L'.', false}, {L"12", 2, 0, L'e', false}, {L"12", 0, 2, L'+', true},   {L"1", 1, 0, L'9', true},
    };
    for (const TCharCase& c : cases)
        EXPECT_EQ(SpinCharAllowed(TTypedAt::Of(c.Text, c.SelStart, c.SelLength), c.Key), c.Allowed) << Show(c);
}

TEST(EditRules, PasteTakesTheStartTheFilterAccepts) {
    auto number = [](const TTypedAt& at, wchar_t c) { return NumberCharAllowed(at, c, L'.', L','); };
    struct {
        const wchar_t* Text;
        int SelStart, SelLength;
        const wchar_t* Pasted;
        const wchar_t* Taken;
    } cases[] = {
        {L"", 0, 0, L"12a34", L"12"},      {L"5", 1, 0, L"-3", L""}, // a sign after the start stops the paste at once
        {L"", 0, 0, L"-1.5e3", L"-1.5e3"}, {L"1.0", 3, 0, L"2.5", L"2"}, // the second decimal separator ends it
        {L"99", 0, 2, L"-7", L"-7"},       {L"", 0, 0, L"1\r\n2", L"1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilteredPaste(TTypedAt::Of(c.Text, c.SelStart, c.SelLength), c.Pasted, number), c.Taken)
            << ToUtf8(c.Pasted);
}

TEST(EditRules, SpinText) {
    struct {
        const wchar_t* Text;
        std::optional<int> Value;
    } cases[] = {
        {L"", 5},
        {L"-", 5},
        {L"+", 5},
        {L"42", 42},
        {L"-42", -42},
        {L"+7", 7},
        {L"4a", {}},
        {L"--1", {}},
        {L"2147483647", 2147483647},
        {L"-2147483648", INT_MIN},
        {L"2147483648", {}},
        {L"99999999999999999999", {}},
        {L"1 2", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadSpinText(c.Text, 5), c.Value) << ToUtf8(c.Text);
}

TEST(EditRules, Completion) {
    const std::vector<String> items = {L"回车换行", L"回车", L"换行", L"制表符", L"Tab", L"tab"};
    struct {
        const wchar_t* Prefix;
        int Found;
    } cases[] = {
        {L"回", 0},     {L"回车", 0}, {L"回车换", 0}, {L"换", 2},
        {L"制表符", 3}, {L"t", 5}, // byte for byte: case counts
        {L"T", 4},      {L"", -1},    {L"逗", -1},    {L"回车换行符", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FindCompletion(items, c.Prefix), c.Found) << ToUtf8(c.Prefix);
    EXPECT_EQ(CompletionPrefix(L"回车", L'换'), L"回车换");
    EXPECT_EQ(CompletionPrefix(L"回车", wchar_t(8)), L"回");
    EXPECT_EQ(CompletionPrefix(L"", wchar_t(8)), L"");
}

// Today is 2026-12-29; the century window is 50 unless a case says otherwise.
TEST(EditRules, DatePickParser) {
    const TDateTime today = EncodeDate(2026, 12, 29);
    struct {
        const wchar_t* Text;
        int Window;
        bool Ok;
        int Year, Month, Day;
    } cases[] = {
        {L"2025/3/15", 50, true, 2025, 3, 15}, // the short date format
        {L"20250315", 50, true, 2025, 3, 15},
        {L"250315", 50, true, 2025, 3, 15},
        {L"990315", 50, true, 1999, 3, 15}, // two-digit years fall into 1976 .. 2075
        {L"750315", 50, true, 2075, 3, 15},
        {L"760315", 50, true, 1976, 3, 15},
        {L"760315", 0, true, 2076, 3, 15}, // no window: this century
        {L"3 15", 50, true, 2026, 3, 15},  // month and day of this year
        {L"3-15", 50, true, 2026, 3, 15},
        {L"2025.6", 50, true, 2025, 6, 29},      // year and month, today's day
        {L"45", 50, true, 45, 12, 29},           // a year as written
        {L"12", 50, true, 2026, 12, 12},         // a day of this month
        {L"25年3月15日", 50, true, 2025, 3, 15}, // any separators
        {L"2025-3-15 下午", 50, true, 2025, 3, 15},
        {L"1 2 3 4", 50, true, 2001, 2, 3}, // a fourth group is ignored
        {L"2025 2 30", 50, false, 0, 0, 0}, // no such day
        {L"20250230", 50, false, 0, 0, 0},
        {L"20250300", 50, false, 0, 0, 0}, // a zero day
        {L"3 0", 50, false, 0, 0, 0},      // a zero group
        {L"a2025", 50, false, 0, 0, 0},
        {L"-5", 50, false, 0, 0, 0},
        {L"13 40", 50, false, 0, 0, 0}, // year 13, month 40
        {L"99999999999", 50, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TDateTime date = -1;
        const bool ok = ParseDatePickText(c.Text, date, today, c.Window);
        EXPECT_EQ(ok, c.Ok) << ToUtf8(c.Text);
        if (!ok || !c.Ok) continue;
        int y, m, d;
        DecodeDate(date, y, m, d);
        EXPECT_EQ(std::tuple(y, m, d), std::tuple(c.Year, c.Month, c.Day)) << ToUtf8(c.Text);
    }
    TDateTime date = -1;
    EXPECT_TRUE(ParseDatePickText(L"", date, today, 50));
    EXPECT_EQ(date, 0); // 30 December 1899
}
