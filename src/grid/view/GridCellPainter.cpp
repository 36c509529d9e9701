// The drawing of one cell piece into the cell cache: title highlights, background, page numbers, the
// edge lines, the contents, the current-cell frame and the selection colour.
#include <cmath>

#include "grid/api/CellDataIntf.h"
#include "grid/render/CellRender.h"
#include "grid/view/GridGeometry.h"
#include "grid/view/GridPainter.h"
#include "grid/view/GridView.h"
#include "ui/graphics/Canvas.h"
#include "ui/pictures/Picture.h"

// Starts from the cell's own edge and falls back on the view's lines only when the style is
// cesAuto. Style and Color are both set on every return; cesAuto comes back when neither the cell
// nor the view names a line.
void TGridPainter::EdgeOf(int ColNum, int RowNum, bool Right, TCellEdgeStyle& Style, TColor& Color) {
    Ref<ICellProperty> prop = FView.FGridData->GetPropShortly(ColNum, RowNum);
    Style = Right ? prop->GetREdgeStyle() : prop->GetBEdgeStyle();
    Color = Right ? prop->GetREdgeColor() : prop->GetBEdgeColor();
    if (Style != cesAuto) return;
    if (Right) {
        // The title row gets no lent vertical line, just as column 0 gets no lent horizontal one
        // below.
        if (RowNum <= 0) return;
        // The right edges of column 0 and of the last column form the outer frame. With FColCount
        // 5, columns 0 and 4 take the border style and 1 to 3 take the inner edge style.
        const bool border = ColNum == 0 || ColNum == FView.FColCount - 1;
        const TCellEdgeStyle lent = border ? FView.FVertBorder : FView.FVertEdge;
        // Style and colour are taken over together, so when the view's style is cesAuto too, the
        // cell's own colour stays in Color.
        if (lent == cesAuto) return;
        Style = lent;
        Color = border ? FView.FVertBorderColor : FView.FVertEdgeColor;
    } else {
        if (ColNum <= 0) return;
        const bool border = RowNum == 0 || RowNum == FView.FRowCount - 1;
        const TCellEdgeStyle lent = border ? FView.FHorzBorder : FView.FHorzEdge;
        if (lent == cesAuto) return;
        Style = lent;
        Color = border ? FView.FHorzBorderColor : FView.FHorzEdgeColor;
    }
}

void TGridPainter::HighlightTitle(IGridCell* Cell, int ColNum, int RowNum) {
    // True both for the corner, where the two tests hold, and for data cells, where neither does.
    // What remains is a row title or a column title.
    if ((ColNum == 0) == (RowNum == 0)) return;
    TGridSelection& sel = *FView.FSelection;
    const bool rowRange = FView.FOptions.Contains(gaoRowRange);
    bool highlighted = false;
    // Title of a row or column that RowSelected or ColSelected reports. Under gaoRowRange a column
    // title that gets in here is left as it is, because only row titles are marked in that mode.
    if ((ColNum == 0 && sel.RowSelected(RowNum)) || (RowNum == 0 && sel.ColSelected(ColNum))) {
        if (!rowRange) {
            Cell->SetBackStyle(cbsSunken);
            highlighted = true;
        } else if (ColNum == 0) {
            Cell->SetBackStyle(cbsTLRaised);
            highlighted = true;
        }
    } else if ((ColNum == 0 && sel.RowInSelection(RowNum)) ||
               (!rowRange && RowNum == 0 && sel.ColInSelection(ColNum))) {
        Cell->SetBackStyle(cbsTLRaised);
        highlighted = true;
    }
    if (highlighted) Cell->SetFontBold(true);
}

// Paints in layers, each over the one before: background, page marks, edges, contents, the
// handler's own drawing, then the frame or selection colour. A handler that clears drawDefault
// suppresses the layers up to the contents; DoDrawCell, the frame or selection and DoAfterDrawCell
// still run.
void TGridPainter::DrawCell(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect) {
    const TGridCellContents contents = FView.FDrawingContents;
    // Has to come before the event and the background, since it changes the back style and font
    // weight that the later steps read from Cell.
    HighlightTitle(Cell, FPieceCol, FPieceRow);
    // The edge lines must overwrite what is below them, whatever pen mode earlier drawing left on
    // the canvas.
    Canvas.Pen().SetMode(TPenMode::Copy);
    bool drawDefault = true;
    // Stays null unless the before-draw handler supplies a picture. It is used by DrawContents
    // alone, so it has no effect when drawDefault is cleared.
    TGraphic* graphic = nullptr;
    FView.DoBeforeDrawCell(Canvas, Cell, drawDefault, graphic, Rect);
    const TGridField field = Cell->GetCellField();
    if (drawDefault) {
        if (contents.Contains(gccBackStyle)) {
            DrawCellBackground(Canvas, Rect, Cell->GetBackStyle(), Cell->GetBackColor(), FView.Color());
            if (!Cell->GetBackLines().Empty()) DrawCellBackLines(Canvas, Rect, Cell->GetBackLines());
        }
        if (contents.Contains(gccPageNum) && FView.FSplitViewMode == svmEdit) FView.DrawPageMarks(Canvas, Rect, field);
        // The edges come after the background, which would otherwise paint over them.
        DrawEdges(Canvas, field, Rect);
        FView.DrawOverflow(Canvas, Cell, contents, FView.FShowProportion, Rect);
        DrawContents(Canvas, Cell, Rect, graphic);
    }
    FView.DoDrawCell(Canvas, Cell, Rect);
    DrawCurrentOrSelection(Canvas, field, Rect);
    FView.DoAfterDrawCell(Canvas, Cell, Rect);
}

// The lines that fall inside this piece: the outer lines of the left and upper neighbours' edges on
// the first shown piece of the field, and the field's own right and bottom edges on its last.
void TGridPainter::DrawEdges(TCanvas& Canvas, const TGridField& Field, const RECT& Rect) {
    const TGridCellContents contents = FView.FDrawingContents;
    IGridAxisView& cols = *FView.FColAxis;
    IGridAxisView& rows = *FView.FRowAxis;
    // Lines run over the full piece, from 0 to w or h, while their position comes from Rect, the
    // cell's rectangle. A merged field is thus edged piece by piece, and each piece asks for the
    // edge at its own row or column.
    const int w = FPieceScreen.right - FPieceScreen.left, h = FPieceScreen.bottom - FPieceScreen.top;
    TCellEdgeStyle style;
    TColor color;
    if (contents.Contains(gccVertEdge)) {
        // True on the first shown column of the field. For a field over columns 3 to 5, piece 3
        // has 2 before it and draws; piece 4 has 3 before it and does not. If column 3 is hidden,
        // piece 4 finds 2 and draws instead. Column 0 has no left neighbour to ask.
        if (Field.Left > 0 && cols.PrevShowing(FPieceCol) < Field.Left) {
            // The line on the left belongs to the neighbour as its right edge, so it is looked up
            // at Field.Left - 1, also when that column is hidden.
            EdgeOf(Field.Left - 1, FPieceRow, true, style, color);
            DrawCellEdgeOuterLine(Canvas, Rect.left, 0, Rect.left, h, style, color);
        }
        // The mirror of the test above: the next shown column lies beyond the field, so hidden
        // columns at the field's end do not lose it its right edge.
        if (NextShown(true, FPieceCol) > Field.Right) {
            EdgeOf(Field.Right, FPieceRow, true, style, color);
            DrawCellEdgeLine(Canvas, Rect.right - 1, 0, Rect.right - 1, h, style, color);
        }
    }
    if (contents.Contains(gccHorzEdge)) {
        // Same rule along the rows: the upper neighbour's bottom edge is drawn on the first shown
        // row of the field.
        if (Field.Top > 0 && rows.PrevShowing(FPieceRow) < Field.Top) {
            EdgeOf(FPieceCol, Field.Top - 1, false, style, color);
            DrawCellEdgeOuterLine(Canvas, 0, Rect.top, w, Rect.top, style, color);
        }
        if (NextShown(false, FPieceRow) > Field.Bottom) {
            EdgeOf(FPieceCol, Field.Bottom, false, style, color);
            DrawCellEdgeLine(Canvas, 0, Rect.bottom - 1, w, Rect.bottom - 1, style, color);
        }
    }
}

// Lays out the optional picture from the before-draw event beside the text, then draws either the
// text or, for a graphic cell without text, the cell's own picture. The part drawn by the data
// type comes first, so that the rest lies over it.
void TGridPainter::DrawContents(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect, TGraphic* Graphic) {
    const TGridCellContents contents = FView.FDrawingContents;
    const float zoom = FView.FShowProportion;
    String text = Cell->GetShowText();
    Cell->ApplyFont(Canvas.Font());
    // The cell's data type draws what it adds to the text (check boxes, digit columns, link marks).
    Ref<ICellDataProcessor> data;
    if (Ref<ICellDataProperty> dataProp = Ref<IGridCell>(Cell).As<ICellDataProperty>())
        data = dataProp->CreateCellData();
    if (Ref<ICellContentsDrawer> drawer = data ? data.As<ICellContentsDrawer>() : nullptr)
        drawer->DrawCellContents(Canvas, Cell, Rect, text, Graphic, zoom, contents);

    // Keeps the text off the edge lines. The larger margin at right and bottom allows for the line
    // drawn at Rect.right - 1 and Rect.bottom - 1.
    RECT textRect{Rect.left + 2, Rect.top + 2, Rect.right - 3, Rect.bottom - 3};
    if (Graphic) {
        RECT g{Rect.left + 1, Rect.top + 1, Rect.right - 2, Rect.bottom - 2};
        const bool vertical = Cell->GetVertText();
        // The indent is in font heights, scaled with the view like the text's own indent.
        if (!vertical && Cell->GetIndent() > 0)
            g.left += int(std::nearbyint(Cell->GetIndent() * std::abs(Cell->GetFontHeight()) * double(zoom)));
        // Without text the picture has the whole inner rectangle to align in; with text it is
        // confined to a strip of its own size.
        if (!text.empty()) {
            if (vertical) {
                // Vertical text goes below the picture, so the split is along the height.
                const int gh = FView.Geometry().ToShow(Graphic->Height());
                // The strip is cut at the cell's edge when the picture is taller than the cell.
                g.bottom = std::min(int(g.bottom), int(g.top) + gh);
                textRect.top += gh;
            } else {
                const int gw = FView.Geometry().ToShow(Graphic->Width());
                g.right = std::min(int(g.right), int(g.left) + gw);
                // With Rect.left 0 and a shown width of 16, the picture takes 1 to 17 and the text
                // starts at 17. The maximum keeps the normal margin for very narrow pictures.
                textRect.left = std::max(int(textRect.left), int(g.left) + gw);
            }
        }
        // Only the drawing depends on gccIcon; the room for the picture is reserved above in
        // either case, so the text stays in the same place when icons are not drawn.
        if (contents.Contains(gccIcon))
            DrawGraphicInRect(Canvas, g, Graphic, Cell->GetHorzAlign(), Cell->GetVertAlign(), zoom, false);
    }
    // A wide picture or a small cell can leave no room, and the rectangle is then empty or
    // inverted.
    if (!contents.Contains(gccData) || textRect.right <= textRect.left || textRect.bottom <= textRect.top) return;
    if (!text.empty()) {
        FView.PaintCellText(Canvas, text, textRect, Cell);
        return;
    }
    // Reached only with empty text: text takes precedence over the cell's picture.
    if (Cell->GetDataType() != cdtGraphic) return;
    Ref<IGraphicCellData> picture = data ? data.As<IGraphicCellData>() : nullptr;
    TPicture* p = picture ? picture->GetPicture() : nullptr;
    if (!p || p->Empty()) return;
    // The default mode keeps to the rectangle left beside the event's picture. Other modes use the
    // full cell and the picture's own percentage, 150 giving a factor of 1.5 besides the view's
    // zoom.
    if (picture->GetGraphicMode() == cgmDefault)
        DrawGraphicInRect(Canvas, textRect, p->Graphic(), Cell->GetHorzAlign(), Cell->GetVertAlign(), zoom,
                          Cell->GetFitFontSize());
    else
        DrawPictureClipped(Canvas, Rect, p->Graphic(), Cell->GetHorzAlign(), Cell->GetVertAlign(), zoom,
                           picture->GetZoomProportion() / 100.0);
}

void TGridPainter::DrawCurrentOrSelection(TCanvas& Canvas, const TGridField& Field, const RECT& Rect) {
    const TGridCellContents contents = FView.FDrawingContents;
    // Tested against the whole field, so each piece of a merged cell shows the frame wherever
    // inside it the current cell lies. Column 0 and row 0 are titles and get no frame.
    const int cc = FView.FCurCol, cr = FView.FCurRow;
    HDC dc = Canvas.Handle();
    if (contents.Contains(gccCurrent) && cc > 0 && cr > 0 && cc >= Field.Left && cc <= Field.Right && cr >= Field.Top &&
        cr <= Field.Bottom) {
        // FrameRect leaves out the right and bottom coordinates. In a cell 50 wide the frame's
        // last column is 48, and the edge line at 49 stays visible.
        const RECT frame{Rect.left, Rect.top, Rect.right - 1, Rect.bottom - 1};
        ::FrameRect(dc, &frame, (FView.ViewFocused() ? FView.FActiveBrush : FView.FInactiveBrush).Handle());
        // The current cell shows the frame in place of the selection colour, not both.
        return;
    }
    if (!contents.Contains(gccSelection) || !FView.FSelection->GetSelected(FPieceCol, FPieceRow)) return;
    // The selection colour is laid over the cell by exclusive or.
    HGDIOBJ old = ::SelectObject(dc, FView.FSelectionBrush.Handle());
    ::PatBlt(dc, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top, PATINVERT);
    ::SelectObject(dc, old);
}

// ---- The view's default drawing operations -----------------------------------------------------------

void TCustomGridView::DoBeforeDrawCell(TCanvas& Canvas, IGridCell* Cell, bool& DrawDefault, TGraphic*& Graphic,
                                       const RECT& CellRect) {
    // DrawDefault and Graphic are references through which the handler steers DrawCell; without a
    // handler they keep the caller's values.
    if (FBeforeDrawCell) FBeforeDrawCell(this, Canvas, Cell, CellRect, DrawDefault, Graphic);
}

void TCustomGridView::DoDrawCell(TCanvas& Canvas, IGridCell* Cell, const RECT& CellRect) {
    if (FOnDrawCell) FOnDrawCell(this, Canvas, Cell, CellRect);
}

void TCustomGridView::DoAfterDrawCell(TCanvas& Canvas, IGridCell* Cell, const RECT& CellRect) {
    if (FAfterDrawCell) FAfterDrawCell(this, Canvas, Cell, CellRect);
}

void TCustomGridView::PaintCellText(TCanvas& Canvas, const String& Text, const RECT& Rect, IGridCell* Cell) {
    // The line buffer is kept in the view and reused from cell to cell, so it is emptied first, or
    // the previous cell's lines would still be in it.
    FDrawLines.clear();
    DrawCellText(Canvas, Text, Cell, Rect, FShowProportion, &FDrawLines);
}

void TCustomGridView::DrawOverflow(TCanvas&, IGridCell*, TGridCellContents, float, const RECT&) {
    // The overflow radius of the view itself is 0 cells: no neighbour's picture reaches a cell.
}

void TCustomGridView::DrawPageMarks(TCanvas& Canvas, const RECT& CellRect, const TGridField& Field) {
    FPainter->DrawPageMarks(Canvas, CellRect, Field);
}

void TCustomGridView::DrawSplitLines() { FPainter->DrawSplitLines(Canvas()); }
