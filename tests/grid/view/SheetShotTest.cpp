// One sheet with every kind of cell content, painted in a window and saved as "sheet.bmp" for a look;
// the test itself checks a few pixels that show each part was drawn where it belongs.
#include <gtest/gtest.h>

#include "ViewWindow.h"
#include "grid/api/CellDataIntf.h"

namespace {

void SetText(IGridData& d, int c, int r, const String& text) { d.SetCellData(c, r, text); }

// Fills the sheet row by row, one kind of content after another, then sets the view's zebra,
// options and selection. The test reads pixels at these cell positions and colours, so a change
// here has to be carried over to its checks.
void BuildShowcase(TGridView& v) {
    IGridData& d = *v.GetGridData();
    // All changes to the data up to EndUpdate form one update; the view's own settings follow
    // after it.
    d.BeginUpdate();
    d.SetColCount(9);
    d.SetRowCount(12);
    for (int c = 1; c < 9; ++c) d.SetColWidths(c, 96);
    d.SetRowHeights(1, 30);
    d.SetRowHeights(3, 34);
    d.SetRowHeights(4, 64);
    d.SetRowHeights(5, 46);
    d.SetRowHeights(7, 30);

    // Patterns, one per cell, with their own colours.
    const TCellBGStyle patterns[] = {cbsSolid, cbsDiagCrossLine, cbsCruxBlock, cbsHorzLine,
                                     cbsWall,  cbsTrees,         cbsLozenges,  cbsRaised};
    const TColor colours[] = {0xAAFFAA, 0xF06600, 0x0066FF, 0x008000, 0xAA5500, 0x00AA66, 0x800080, 0xC0C0C0};
    // Index i goes to column i + 1, as column 0 holds the titles; the eight patterns fill columns
    // 1 to 8.
    for (int i = 0; i < 8; ++i) {
        Ref<ICellProperty> p = d.GetCellProp(i + 1, 1);
        p->SetBackStyle(patterns[i]);
        p->SetBackColor(colours[i]);
    }
    SetText(d, 1, 1, L"实心背景");

    // Edges: the right and bottom edge of each cell in another style.
    const TCellEdgeStyle edges[] = {cesSingle, cesSingleDash, cesSingleDot, cesThick,
                                    cesDouble, cesStrong,     cesThickDot,  cesNone};
    // The last style is cesNone, so column 8 gets edge colours but no line of its own to show
    // them.
    for (int i = 0; i < 8; ++i) {
        Ref<ICellProperty> p = d.GetCellProp(i + 1, 2);
        p->SetREdgeStyle(edges[i]);
        p->SetBEdgeStyle(edges[i]);
        p->SetREdgeColor(0x0000FF);
        p->SetBEdgeColor(0xFF0000);
        SetText(d, i + 1, 2, L"边线" + std::to_wstring(i + 1));
    }

    // Alignments.
    const TCellTextAlign aligns[] = {ctaFore, ctaCenter, ctaBack, ctaSparse, ctaExtend};
    for (int i = 0; i < 5; ++i) {
        Ref<ICellProperty> p = d.GetCellProp(i + 1, 3);
        p->SetHorzAlign(aligns[i]);
        // The vertical side alternates: ctaBack for columns 1, 3 and 5, ctaFore for 2 and 4.
        p->SetVertAlign(i % 2 ? ctaFore : ctaBack);
        SetText(d, i + 1, 3, L"对齐");
    }
    // Column 6 is the first one free after the five alignments.
    Ref<ICellProperty> wrap = d.GetCellProp(6, 3);
    wrap->SetWrapLine(true);
    SetText(d, 6, 3, L"很长的文字要换行显示出来");

    // Vertical text, bold and coloured fonts.
    Ref<ICellProperty> vertical = d.GetCellProp(1, 4);
    vertical->SetVertText(true);
    vertical->SetHorzAlign(ctaCenter);
    vertical->SetVertAlign(ctaCenter);
    SetText(d, 1, 4, L"竖排文字");
    Ref<ICellProperty> bold = d.GetCellProp(2, 4);
    bold->SetFontBold(true);
    bold->SetFontColor(0x0000FF);
    bold->SetFontSize(14);
    SetText(d, 2, 4, L"粗体红字");

    // A picture cell.
    Ref<ICellProperty> pictureProp = d.GetCellProp(3, 4);
    // The data type is set before the cell is fetched and asked for its graphic interface.
    pictureProp->SetDataType(cdtGraphic);
    pictureProp->SetHorzAlign(ctaCenter);
    pictureProp->SetVertAlign(ctaCenter);
    TBitmap picture(40, 40);
    // Paints a disc around (20, 20): a pixel at distance 17 has 289 < 300 and is coloured, one at
    // 18 has 324 and stays white. The disc covers the middle of the picture, which the test
    // samples.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            picture.Canvas().SetPixel(x, y, (x - 20) * (x - 20) + (y - 20) * (y - 20) < 300 ? 0x2060E0 : 0xFFFFFF);
    Ref<IGridCell> pictureCell = d.GetCells(3, 4);
    // A cell that does not offer the interface is skipped here without an error; the pixel check
    // in the test then finds no picture.
    if (Ref<IGraphicCellData> g = pictureCell.As<IGraphicCellData>()) g->SaveGraphic(&picture, L"bmp");

    // Check cells.
    for (int i = 0; i < 2; ++i) {
        Ref<ICellProperty> p = d.GetCellProp(4 + i, 4);
        p->SetDataType(cdtControl);
        Ref<IGridCell> cell = d.GetCells(4 + i, 4);
        SetText(d, 4 + i, 4, i ? L"未盘点" : L"已盘点");
        // The first cell, in column 4, is checked and the second, in column 5, is not.
        if (Ref<IControlCellData> check = cell.As<IControlCellData>()) check->SetCheckState(i ? 0 : 1);
    }

    // Digit columns: a heading and an amount.
    for (int r : {5, 6}) {
        // The currency settings go to column 6, the first cell of each field merged below.
        Ref<ICellProperty> p = d.GetCellProp(6, r);
        p->SetDataType(cdtCurrency);
        Ref<IGridCell> cell = d.GetCells(6, r);
        if (Ref<ICurrencyCellProperty> money = cell.As<ICurrencyCellProperty>()) {
            money->SetShowCurrencyBox(true);
            money->SetDecimal(2);
            money->SetPrecision(10);
        }
    }
    // Three columns of 96 give each field 288 pixels for its digit boxes.
    d.Merge(6, 5, 8, 5);
    d.Merge(6, 6, 8, 6);
    SetText(d, 6, 5, L"|");
    SetText(d, 6, 6, L"1234567.89");

    // A merged field with centred text, and a selection with the current cell in it.
    d.Merge(1, 7, 3, 8);
    Ref<ICellProperty> merged = d.GetCellProp(1, 7);
    merged->SetHorzAlign(ctaCenter);
    merged->SetVertAlign(ctaCenter);
    merged->SetBackStyle(cbsSolid);
    merged->SetBackColor(0xAAFFFF);
    SetText(d, 1, 7, L"合并单元格");
    d.EndUpdate();
    v.SetZebraicRows(true);
    v.SetOptions(v.GetOptions() + TGridActOptions{gaoSelectionExpand});
    // The range and the current cell are set directly, without the calls that repaint them, so the
    // caller has to repaint the window before it looks at it.
    v.Selection().Range()->SetField(4, 7, 6, 9);
    v.FCurCol = 4, v.FCurRow = 7;
}

// Pixels are sampled a little inside a cell where the ground is wanted, and on its left side where
// the frame is. Colours must match exactly.
TEST(SheetShot, EveryKindOfContent) {
    TViewWindow w(800, 420);
    TGridView& v = *w.Grid;
    BuildShowcase(v);
    auto shot = w.FullRepaint();
    SaveBitmap(*shot, L"sheet.bmp");
    TCanvas& c = shot->Canvas();
    auto rgb = [&](int x, int y) { return c.Pixel(x, y) & 0xFFFFFF; };
    const RECT solid = v.GetCellRect(1, 1, false);
    EXPECT_EQ(rgb(solid.left + 2, solid.top + 2), 0xAAFFAAu);
    const RECT current = v.GetCellRect(4, 7, false);
    EXPECT_EQ(rgb(current.left, current.top + 5), 0x0000FFu); // the frame in the active colour
    const RECT selected = v.GetCellRect(5, 8, false);
    // The expected value is 0x994433, white with the bits of 0x66BBCC flipped. Cell (5, 8) lies in
    // the selection 4..6 by 7..9 but is not the current cell.
    EXPECT_EQ(rgb(selected.left + 3, selected.top + 3), 0xFFFFFFu ^ 0x66BBCCu);
    const RECT text = v.GetCellRect(2, 4, false);
    bool red = false;
    // Where the glyphs fall depends on the font, so any one pixel of the pure colour will do;
    // pixels blended by font smoothing do not match. The flag in both conditions ends the search
    // at the first hit.
    for (int y = text.top; y < text.bottom && !red; ++y)
        for (int x = text.left; x < text.right && !red; ++x) red = rgb(x, y) == 0x0000FFu;
    EXPECT_TRUE(red) << "the red bold text";
    const RECT plain = v.GetCellRect(1, 2, false);
    bool dark = false;
    for (int y = plain.top; y < plain.bottom && !dark; ++y)
        for (int x = plain.left; x < plain.right && !dark; ++x) dark = rgb(x, y) == 0;
    EXPECT_TRUE(dark) << "a text in the default colour";
    const RECT pictureRect = v.GetCellRect(3, 4, false);
    // The picture is centred both ways, so the middle of the cell falls inside its disc.
    EXPECT_EQ(rgb((pictureRect.left + pictureRect.right) / 2, (pictureRect.top + pictureRect.bottom) / 2), 0x2060E0u);
    // Keeps the window up for the given number of seconds so it can be looked at. Text that is not
    // a number gives 0 and no wait. No messages are handled during the sleep.
    if (const char* wait = std::getenv("VT_SHOT_WAIT")) ::Sleep(DWORD(std::atoi(wait)) * 1000);
}

} // namespace
