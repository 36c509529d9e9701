// The accounting digit columns: the value spread over the columns, the layout, and a drawn box.
// VT_SCREENSHOT names a folder to keep the drawing in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DigitCell.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/digits/DigitColumns.h"
#include "grid/render/CellRender.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

namespace {

// The texts of indices 12 down to -2 joined by "|", empty columns as "".
String Joined(const TDigitTexts& texts, int columns, bool decimals) {
    String s;
    for (int i = columns - 1; i >= (decimals ? -2 : 0); --i) s += (i == columns - 1 ? L"" : L"|") + DigitText(texts, i);
    return s;
}

struct SpreadCase {
    const char* name;
    const wchar_t* shown;
    int columns;
    bool decimals;
    int unit;
    const wchar_t* expected; // the columns from the highest index to the lowest
};

const SpreadCase SpreadCases[] = {
    {"worked example", L"1234.50", 10, true, 1, L"|||||￥|1|2|3|4|5|0"},
    {"no decimal part", L"1234", 10, true, 0, L"||||||1|2|3|4|0|0"},
    {"one decimal", L"7.5", 3, true, 0, L"||7|5|0"},
    {"chinese point, first decimal kept", L"壹贰点叁伍", 4, true, 0, L"||壹|贰|叁|伍"},
    {"chinese point before a dot", L"1.2点34", 4, true, 0, L"|1|.|2|3|4"},
    {"brackets removed", L"(12.30)", 4, true, 0, L"||1|2|3|0"},
    {"minus takes a column", L"-8", 3, false, 0, L"|-|8"},
    {"too many digits cut at the left", L"123456", 4, false, 2, L"3|4|5|6"},
    {"unit 9 has its sign", L"5", 3, false, 9, L"|Can.＄|5"},
    {"no decimal columns ignore the decimals", L"12.34", 3, false, 0, L"|1|2"},
    {"columns 1 means 10", L"1", 1, false, 0, L"|||||||||1"},
};

class SpreadTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadTest, PlacesEachCharacter) {
    const SpreadCase& c = GetParam();
    const TDigitTexts texts = SpreadDigitText(c.shown, c.columns, c.decimals, c.unit);
    EXPECT_EQ(Joined(texts, LimitDigitColumns(c.columns), c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Digits, SpreadTest, ::testing::ValuesIn(SpreadCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(DigitColumns, ColumnCountsAreLimited) {
    EXPECT_EQ(LimitDigitColumns(1), 10);
    EXPECT_EQ(LimitDigitColumns(-5), 10);
    EXPECT_EQ(LimitDigitColumns(2), 2);
    EXPECT_EQ(LimitDigitColumns(13), 13);
    EXPECT_EQ(LimitDigitColumns(20), 13);
}

TEST(DigitColumns, LayoutSharesTheWidthFromTheHighestIndex) {
    const RECT r{10, 0, 135, 20}; // 125 pixels over 12 columns: 10 each, 2 left over on the left
    EXPECT_EQ(DigitColumnRect(r, 10, true, 9).left, 12);
    EXPECT_EQ(DigitColumnRect(r, 10, true, 0).left, 102);
    EXPECT_EQ(DigitColumnRect(r, 10, true, -2).right, 132);
    const RECT narrow{0, 0, 5, 20};
    EXPECT_EQ(DigitColumnRect(narrow, 10, true, 3).right - DigitColumnRect(narrow, 10, true, 3).left, 0);
}

TEST(DigitColumns, TitlesRunFromFenToWan) {
    const TDigitTexts& t = DigitColumnTitles();
    EXPECT_EQ(Joined(t, 10, true), L"十|亿|千|百|十|万|千|百|十|元|角|分");
    EXPECT_EQ(DigitText(t, 12), L"万");
}

class DigitDrawTest : public ::testing::Test {
protected:
    static constexpr int W = 242, H = 24;
    void SetUp() override {
        InitCellDataTypes();
        InitCellRender();
        InitDigitColumns();
        FCell = MakeRef<TDigitCell>();
        FCell->V.FontName = L"宋体";
        FCell->V.HorzAlign = ctaCenter;
        FCell->V.VertAlign = ctaCenter;
        Ref<ICurrencyCellProperty> currency = Ref<IGridCell>(FCell).As<ICurrencyCellProperty>();
        currency->SetPrecision(12);
        currency->SetDecimal(2);
        currency->SetUnitIndex(1);
        currency->SetShowCurrencyBox(true);
        currency->SetThoundsMark(true);
        currency->SetBracketNegative(true);
        FBitmap.SetSize(W, H);
        Clear();
    }
    void TearDown() override {
        DoneDigitColumns();
        DoneCellRender();
        DoneCellDataTypes();
    }
    void Clear() {
        TCanvas& c = FBitmap.Canvas();
        c.Brush().SetStyle(TBrushStyle::Solid);
        c.Brush().SetColor(0xFFFFFF);
        c.FillRect(RECT{0, 0, W, H});
    }
    // Draws the cell through its data object, the way the painter does.
    void Draw(TGridCellContents contents = {gccVertEdge, gccData}) {
        Ref<ICellContentsDrawer> drawer = Ref<IGridCell>(FCell).As<ICellContentsDrawer>();
        ASSERT_TRUE(drawer);
        TCanvas& c = FBitmap.Canvas();
        c.Font().SetName(L"宋体");
        c.Font().SetHeight(-12);
        c.Font().SetColor(0);
        String text = FCell->GetShowText();
        TGraphic* graphic = nullptr;
        drawer->DrawCellContents(c, FCell.Get(), RECT{0, 0, W, H}, text, graphic, 1.0f, contents);
        EXPECT_TRUE(text.empty()); // the columns replace the text
    }
    TColor Pixel(int x, int y) { return FBitmap.Canvas().Pixel(x, y) & 0xFFFFFF; }
    // Whether any pixel of column [x0, x1) inside the text box is dark.
    bool Inked(int x0, int x1) {
        for (int y = 2; y < H - 3; ++y)
            for (int x = x0 + 2; x < x1 - 3; ++x)
                if (Pixel(x, y) != 0xFFFFFF) return true;
        return false;
    }
    void Keep(const char* name) {
        if (const char* dir = std::getenv("VT_SCREENSHOT")) FBitmap.SaveToFile(FromUtf8(dir) + L"\\" + FromUtf8(name));
    }

    Ref<TDigitCell> FCell;
    TBitmap FBitmap;
};

// 242 pixels over 12 columns: 20 each, one pixel left over on each side. Column i starts at
// 1 + (9 - i) x 20.
int ColumnLeft(int i) { return 1 + (9 - i) * 20; }

TEST_F(DigitDrawTest, ValueStandsInItsColumns) {
    FCell->FData->Text = L"-1234.5";
    const int format = FCell->FData->Format, property = FCell->FData->Property;
    Draw();
    Keep("digit-columns.bmp");
    // "-", 1, 2, 3, 4 in the ten-thousands to units columns, the sign left of them, 5 and 0 after the point.
    for (int i = -2; i <= 5; ++i) EXPECT_TRUE(Inked(ColumnLeft(i), ColumnLeft(i) + 20)) << i;
    for (int i = 6; i <= 9; ++i) EXPECT_FALSE(Inked(ColumnLeft(i), ColumnLeft(i) + 20)) << i;
    // The separators: light between units, dark before every third position, double at the point.
    const int y = H / 2;
    EXPECT_EQ(Pixel(ColumnLeft(1) + 19, 0), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(ColumnLeft(3) + 19, y), 0x000000u);
    EXPECT_EQ(Pixel(ColumnLeft(0) + 19, y), 0xFFFFFFu); // the gap of the double line
    EXPECT_EQ(Pixel(ColumnLeft(0) + 18, y), 0x000000u);
    EXPECT_EQ(Pixel(ColumnLeft(-1), y), 0x000000u);
    EXPECT_EQ(Pixel(ColumnLeft(-2) + 19, y), 0xFFFFFFu); // the cell's own edge is the painter's
    // The format changes were only for taking the text.
    EXPECT_EQ(FCell->FData->Format, format);
    EXPECT_EQ(FCell->FData->Property, property);
}

TEST_F(DigitDrawTest, HeadingCellShowsTitlesAndEdgesOnlyWhenAsked) {
    FCell->FData->Text = L"|";
    Draw({gccVertEdge});
    for (int i = -2; i <= 9; ++i) EXPECT_FALSE(Inked(ColumnLeft(i), ColumnLeft(i) + 20)) << i;
    EXPECT_EQ(Pixel(ColumnLeft(3) + 19, 5), 0x000000u);
    Clear();
    Draw({gccData});
    for (int i = -2; i <= 9; ++i) EXPECT_TRUE(Inked(ColumnLeft(i), ColumnLeft(i) + 20)) << i;
    EXPECT_EQ(Pixel(ColumnLeft(3) + 19, 5), 0xFFFFFFu);
    Keep("digit-titles.bmp");
}

TEST_F(DigitDrawTest, NarrowCellDrawsNoTexts) {
    FCell->FData->Text = L"99";
    Ref<ICellContentsDrawer> drawer = Ref<IGridCell>(FCell).As<ICellContentsDrawer>();
    String text;
    TGraphic* graphic = nullptr;
    drawer->DrawCellContents(FBitmap.Canvas(), FCell.Get(), RECT{0, 0, 10, H}, text, graphic, 1.0f, {gccData});
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) ASSERT_EQ(Pixel(x, y), 0xFFFFFFu) << x << "," << y;
}

} // namespace
