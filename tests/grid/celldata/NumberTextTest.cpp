// Show texts, edited texts and read-back of text, number and currency cells.
#include <gtest/gtest.h>

#include <cmath>

#include "FakeCell.h"
#include "common/text/NumberText.h"
#include "grid/celldata/CurrencyUnits.h"
#include "grid/celldata/NumberCellProperty.h"
#include "support/Expect.h"

namespace {
// Drives data objects over a fake cell in both directions: stored text to shown text, and shown or
// typed text back to stored. One table covers the shown texts; the other tests change settings
// through the property interfaces and compare the cell's raw fields, or call the unit and number
// helpers directly. The fixture registers the cell data types before each test and removes them
// afterwards, because data objects cannot be created without that registration.
class CellDataTest : public testing::Test {
protected:
    void SetUp() override { InitCellDataTypes(); }
    void TearDown() override { DoneCellDataTypes(); }
};

// Options of the table below, combined with | and tested one by one in Configure. They are not the
// bits of the record: there the thousands mark is 0x8000 and percent is 0x400.
enum : unsigned { Thousands = 1, Percent = 2, Bracket = 4, Chinese = 8, Big = 16 };

struct TShowCase {
    const char* Name;
    TCellDataType Type;
    // -1 leaves the number of decimals to the value itself, so 3.14159 is shown in full.
    int Decimal;
    unsigned Options;
    int Unit; // currency unit index
    TUnitShowType Show;
    const wchar_t* Stored;
    const wchar_t* Shown;
    // False where rounding loses digits, as with 2.46 shown as 2.5, and where the stored text is
    // no number.
    bool ReadsBack; // the show text parses back to the stored value
};

// Decimals count places of the stored value, not of the shown one: with 4, 0.125 becomes 12.50% (4
// - 2 places) and 0.1255 becomes 125.5‰ (4 - 3). With 1, 0.5 becomes 50%, as the places stop at
// zero. Percent together with Thousands means per mille. For Chinese numerals Thousands selects
// units: 10100 gives 一万○一百, while 105.5 without it is spelled digit by digit. The percent rows use
// units even without Thousands.
const TShowCase kShowCases[] = {
    {"thousands", cdtNumber, 2, Thousands, 0, ustPrefixSign, L"1234.5", L"1,234.50", true},
    {"plain", cdtNumber, 2, 0, 0, ustPrefixSign, L"1234.5", L"1234.50", true},
    {"rounded", cdtNumber, 1, 0, 0, ustPrefixSign, L"2.46", L"2.5", false},
    {"automatic decimals", cdtNumber, -1, 0, 0, ustPrefixSign, L"3.14159", L"3.14159", true},
    {"blanks and sign", cdtNumber, 0, 0, 0, ustPrefixSign, L" +42 ", L"42", true},
    {"percent", cdtNumber, 4, Percent, 0, ustPrefixSign, L"0.125", L"12.50%", true},
    {"per mille", cdtNumber, 4, Percent | Thousands, 0, ustPrefixSign, L"0.1255", L"125.5‰", true},
    {"percent, few decimals", cdtNumber, 1, Percent, 0, ustPrefixSign, L"0.5", L"50%", true},
    {"bracketed negative", cdtNumber, 2, Bracket, 0, ustPrefixSign, L"-5", L"(5.00)", true},
    {"negative without brackets", cdtNumber, 2, 0, 0, ustPrefixSign, L"-5", L"-5.00", true},
    {"not a number", cdtNumber, 2, Thousands, 0, ustPrefixSign, L"12a", L"12a", false},
    {"empty", cdtNumber, 2, 0, 0, ustPrefixSign, L"", L"", false},
    {"chinese digits", cdtNumber, 2, Chinese, 0, ustPrefixSign, L"105.5", L"一○五点五○", true},
    {"chinese units", cdtNumber, 0, Chinese | Thousands, 0, ustPrefixSign, L"10100", L"一万○一百", true},
    {"chinese financial", cdtNumber, -1, Chinese | Big | Thousands, 0, ustPrefixSign, L"2024.5", L"贰仟零贰拾肆点伍",
     true},
    {"chinese negative", cdtNumber, 1, Chinese, 0, ustPrefixSign, L"-12.5", L"(负)一二点五", true},
    {"chinese bracketed", cdtNumber, 0, Chinese | Bracket, 0, ustPrefixSign, L"-15", L"（一五）", true},
    {"chinese percent", cdtNumber, -1, Chinese | Percent, 0, ustPrefixSign, L"0.125", L"百分之一十二点五", true},
    {"chinese percent financial", cdtNumber, -1, Chinese | Percent | Big, 0, ustPrefixSign, L"0.125",
     L"佰分之壹拾贰点伍", true},
    {"chinese per mille", cdtNumber, -1, Chinese | Percent | Thousands, 0, ustPrefixSign, L"0.5", L"千分之五百", true},
    {"chinese negative percent", cdtNumber, -1, Chinese | Percent, 0, ustPrefixSign, L"-0.25", L"(负)百分之二十五",
     true},
    {"currency sign", cdtCurrency, 2, Thousands, 1, ustPrefixSign, L"1234.5", L"￥1,234.50", true},
    {"currency name", cdtCurrency, 2, 0, 2, ustPrefixName, L"8", L"USD 8.00", true},
    {"currency suffix", cdtCurrency, 0, 0, 6, ustSuffixName, L"7", L"7 GBP", true},
    {"currency title", cdtCurrency, 2, Bracket, 9, ustPrefixTitle, L"-3", L"加拿大元 (3.00)", true},
    {"currency chinese", cdtCurrency, 2, Chinese | Big, 1, ustPrefixSign, L"12.3", L"￥壹贰点叁零", true},
    {"currency ignores percent", cdtCurrency, 2, Percent, 0, ustPrefixSign, L"0.5", L"0.50", true},
    {"currency unit beyond the table", cdtCurrency, 2, 0, 12, ustPrefixSign, L"1", L"1.00", true},
    {"currency without text", cdtCurrency, 2, 0, 1, ustPrefixSign, L"", L"", false},
};

// Writes a row's settings into the cell through a data object that is then dropped; only the
// cell's fields carry them on. A failed ASSERT here leaves this helper, not the calling test.
void Configure(TFakeCell& cell, const TShowCase& c) {
    Ref<INumberCellProperty> number = DataOf<INumberCellProperty>(&cell);
    ASSERT_TRUE(number);
    number->SetDecimal(c.Decimal);
    number->SetThoundsMark(c.Options & Thousands);
    number->SetIsPercent(c.Options & Percent);
    number->SetBracketNegative(c.Options & Bracket);
    number->SetChineseNumber(c.Options & Chinese);
    number->SetBigChineseChar(c.Options & Big);
    // A plain number cell does not offer this interface, so Unit and Show matter only in currency
    // rows.
    if (Ref<ICurrencyCellProperty> currency = number.As<ICurrencyCellProperty>()) {
        currency->SetUnitIndex(c.Unit);
        currency->SetUnitShowType(c.Show);
    }
}
} // namespace

TEST_F(CellDataTest, ShowTextsOfNumbersCurrenciesAndChineseNumerals) {
    for (const TShowCase& c : kShowCases) {
        SCOPED_TRACE(c.Name);
        Ref<TFakeCell> cell = MakeCell(c.Type, c.Stored);
        Configure(*cell, c);
        Ref<ICellDataProcessor> data = cell->CreateCellData();
        const String shown = data->GetShowText(c.Stored);
        EXPECT_EQ(ToUtf8(shown), ToUtf8(c.Shown));
        // Editing starts from the stored text, not the formatted one: a cell showing 12.50% is
        // edited as 0.125.
        EXPECT_EQ(data->GetEditText(c.Stored), c.Stored);
        if (!c.ReadsBack) continue;
        // The stored value comes back from the show text.
        const String parsed = data->ParseShowText(shown);
        double back = 0;
        ASSERT_TRUE(TryNumTextToFloat(parsed, back)) << ToUtf8(parsed);
        // Numbers are compared rather than texts, since the blanks and plus sign of " +42 " cannot
        // come back from a shown 42.
        const double want = NumTextToFloat(c.Stored, c.Decimal);
        EXPECT_NEAR(back, want, 1e-9) << ToUtf8(parsed);
    }
}

// Typed numbers are rounded and padded to the cell's decimals: 1234.567 with 2 is stored as
// 1234.57, and 8 in a currency cell as 8.00. With -1 an exponent is written out, so -1.5E3 becomes
// -1500. Text that is no number is stored as typed.
TEST_F(CellDataTest, EditedTextsByType) {
    struct TEditCase {
        TCellDataType Type;
        int Decimal;
        const wchar_t* Edited;
        const wchar_t* Stored;
    } const cases[] = {
        {cdtNumber, 2, L"1234.567", L"1234.57"},    {cdtNumber, 0, L"1,234", L"1234"}, {cdtNumber, 2, L"abc", L"abc"},
        {cdtNumber, -1, L"-1.5E3", L"-1500"},       {cdtCurrency, 2, L"8", L"8.00"},   {cdtAuto, 2, L"8", L"8"},
        {cdtDateTime, 0, L"2026/1/2", L"2026/1/2"},
    };
    for (const TEditCase& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Edited));
        Ref<TFakeCell> cell = MakeCell(c.Type);
        // Decimal is ignored for types without number settings.
        if (Ref<INumberCellProperty> number = DataOf<INumberCellProperty>(cell.Get())) number->SetDecimal(c.Decimal);
        EXPECT_EQ(ToUtf8(cell->CreateCellData()->ParseEditText(c.Edited)), ToUtf8(c.Stored));
    }
    // A show text with its unit, brackets and separators reads back; what does not read is kept.
    Ref<TFakeCell> cell = MakeCell(cdtCurrency);
    Ref<ICurrencyCellProperty> currency = DataOf<ICurrencyCellProperty>(cell.Get());
    currency->SetUnitIndex(1);
    Ref<ICellDataProcessor> data = cell->CreateCellData();
    // The brackets supply the minus sign. The result is the bare value, without the trailing zero
    // of the shown text.
    EXPECT_EQ(data->ParseShowText(L"￥(1,234.50)"), L"-1234.5");
    // Numerals are read although the cell's Chinese setting is off.
    EXPECT_EQ(data->ParseShowText(L"十五"), L"15");
    EXPECT_EQ(data->ParseShowText(L"abc"), L"abc");
    currency->SetUnitShowType(ustSuffixName);
    EXPECT_EQ(data->ParseShowText(L"7 cny"), L"7");
    // Unreadable numerals raise the reader's error out of parsing, never out of showing.
    EXPECT_RAISES(data->ParseShowText(L"一百零五"), EConvertError, L"错误位置(3)");
}

TEST_F(CellDataTest, LikeNumberString) {
    // The check is loose: "1-2" passes although it is no single number, so a true result does not
    // promise that the text converts.
    for (const wchar_t* yes : {L" -1.5E3 ", L".5", L"1,234", L"+0", L"1-2"}) EXPECT_TRUE(LikeNumberString(yes));
    // Digits alone are not enough, as a text of 31 characters is refused. The string is a named
    // variable because the loop holds only a pointer into it.
    const String longText(31, L'1');
    for (const wchar_t* no : {L"12a", L"1x", L"abc", L"", L"-", L" ", L"e5", longText.c_str()})
        EXPECT_FALSE(LikeNumberString(no)) << ToUtf8(no);
}

TEST_F(CellDataTest, NumberSettingsLiveInTheRecordFields) {
    Ref<TFakeCell> cell = MakeCell(cdtNumber);
    Ref<INumberCellProperty> number = DataOf<INumberCellProperty>(cell.Get());
    // 20 does not fit the four-bit flag. It is stored as 15, the mark for automatic decimals, and
    // reads back as -1.
    number->SetDecimal(20);
    EXPECT_EQ(cell->Flag, 15);
    EXPECT_EQ(number->GetDecimal(), -1);
    number->SetPrecision(12);
    number->SetThoundsMark(true);
    number->SetIsPercent(true);
    // Thousands mark, percent and the precision in the low bits share one word, here 0x840C.
    EXPECT_EQ(cell->Property, 0x8000 | 0x400 | 12);
    EXPECT_TRUE(number->GetIsPercent());
    EXPECT_FALSE(number.As<ICurrencyCellProperty>());

    // In a currency cell bit 10 is the digit box, never a percent.
    cell->Type = cdtCurrency;
    // Only the type was changed, so Property still holds 0x840C from the number cell. The same bit
    // 0x400 now reads as the digit box, and the thousands mark still applies in the last check,
    // which shows 1,234.
    Ref<ICurrencyCellProperty> currency = DataOf<ICurrencyCellProperty>(cell.Get());
    EXPECT_TRUE(currency->GetShowCurrencyBox());
    EXPECT_FALSE(currency->GetIsPercent());
    EXPECT_TRUE(currency.As<INumberCellProperty>());
    // An index that does not fit four bits selects no unit, which is index 0.
    currency->SetUnitIndex(16);
    EXPECT_EQ(currency->GetUnitIndex(), 0);
    currency->SetUnitTitle(L"港元");
    EXPECT_EQ(currency->GetUnitIndex(), 5);
    // An unknown title clears the unit set just before instead of keeping index 5.
    currency->SetUnitTitle(L"卢布");
    EXPECT_EQ(currency->GetUnitIndex(), 0);
    EXPECT_EQ(currency->GetUnitTitle(), L"");
    EXPECT_EQ(cell->CreateCellData()->GetShowText(L"1234"), L"1,234"); // automatic decimals, no unit
}

TEST_F(CellDataTest, CurrencyUnitsByIndex) {
    EXPECT_EQ(CurrencyUnitSign(1), L"￥");
    EXPECT_EQ(CurrencyUnitSign(4), L"J.￥");
    EXPECT_EQ(CurrencyUnitSign(9), L"Can.＄");
    EXPECT_STREQ(CurrencyUnit(8)->Name, L"SUR");
    EXPECT_EQ(CurrencyUnitTitle(7), L"瑞士法郎");
    // Units run from 1 to 9. The neighbours on both sides and 15, the largest value the four-bit
    // format field holds, give an empty sign.
    for (int none : {-1, 0, 10, 15}) EXPECT_EQ(CurrencyUnitSign(none), L"");
}

TEST_F(CellDataTest, TextCellsCaseAndLength) {
    Ref<TFakeCell> cell = MakeCell(cdtText);
    Ref<ITextCellProperty> text = DataOf<ITextCellProperty>(cell.Get());
    ASSERT_TRUE(text);
    text->SetMultiLine(true);
    text->SetAllowMultiLine(true);
    text->SetCharCase(ctcUpperCase);
    EXPECT_EQ(cell->Flag, 1 | 2 | 4);
    // Fills the high byte with bits that do not belong to the length, to see that setting a length
    // leaves them alone.
    cell->Property = 0x1200;
    // The length has only the low byte, up to 255. 300 gives 0, not the 44 that cutting off its
    // high bits would leave.
    text->SetMaxLength(300);
    EXPECT_EQ(text->GetMaxLength(), 0);
    text->SetMaxLength(5);
    EXPECT_EQ(cell->Property, 0x1205); // the high byte is kept
    Ref<ICellDataProcessor> data = cell->CreateCellData();
    EXPECT_EQ(data->ParseEditText(L"abcdefg"), L"ABCDE");
    EXPECT_EQ(data->ParseShowText(L"ab"), L"AB");
    // A character of two units at the cut is left out whole.
    EXPECT_EQ(data->ParseEditText(L"abcd\U0002000Bz"), L"ABCD");
    // The data object was made while upper case was set, yet it follows this change: it reads the
    // setting from the cell on each parse. Only the case bit changes, from 4 to 8, and the two
    // line bits stay.
    text->SetCharCase(ctcLowerCase);
    EXPECT_EQ(data->ParseEditText(L"ÄBC"), L"äbc");
    EXPECT_EQ(cell->Flag, 1 | 2 | 8);
    EXPECT_TRUE(text->GetMultiLine());
    // Other types have no text settings.
    EXPECT_FALSE(DataOf<ITextCellProperty>(MakeCell(cdtNumber).Get()));
}

TEST_F(CellDataTest, ChoiceOfDataObjectAndEditMode) {
    // The temporary cell lives until the end of the whole expression, so it outlasts the data
    // object tested here.
    EXPECT_TRUE(DataOf<IDateTimeCellData>(MakeCell(cdtDateTime).Get()));
    EXPECT_TRUE(DataOf<IGraphicCellData>(MakeCell(cdtGraphic).Get()));
    EXPECT_TRUE(DataOf<ILinkCellData>(MakeCell(cdtHotLink).Get()));
    EXPECT_TRUE(DataOf<IControlCellData>(MakeCell(cdtControl).Get()));
    EXPECT_TRUE(DataOf<ICurrencyCellProperty>(MakeCell(cdtCurrency).Get()));
    // Property objects reach only the types that need no stored text.
    Ref<TFakeCell> graphic = MakeCell(cdtGraphic);
    // The same type does offer this interface when the data object comes from the cell's own
    // CreateCellData, which supplies the stored text.
    EXPECT_FALSE(CreatePropertyCellData(graphic.Get()).As<IGraphicCellData>());
    EXPECT_FALSE(DataOf<ICellContentsDrawer>(MakeCell(cdtBoolean).Get()));

    // Only cemAuto is resolved by type; an explicit mode is returned as it is, as the spin edit on
    // a picture cell shows.
    EXPECT_EQ(EffectiveEditMode(cemAuto, cdtCurrency), cemSimple);
    EXPECT_EQ(EffectiveEditMode(cemAuto, cdtControl), cemSimple);
    EXPECT_EQ(EffectiveEditMode(cemAuto, cdtDateTime), cemDropDown);
    EXPECT_EQ(EffectiveEditMode(cemAuto, cdtHotLink), cemExternal);
    EXPECT_EQ(EffectiveEditMode(cemAuto, cdtBoolean), cemExternal);
    EXPECT_EQ(EffectiveEditMode(cemSpinEdit, cdtGraphic), cemSpinEdit);

    // Creating a data object after this must raise an assertion. TearDown calls it a second time,
    // so repeating it has to be allowed.
    DoneCellDataTypes();
    EXPECT_RAISES(CreatePropertyCellData(graphic.Get()), EAssertionFailed, L"");
}
