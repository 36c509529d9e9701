/*
 * Draws check boxes and radio buttons in cells and keeps their setting in the store's data
 * property: the low byte is the check state, the next byte the kind. DrawCellContents picks the
 * shape by kind, and TPenBrushKeeper gives the canvas its pen and brush back afterwards.
 */
#include "grid/celldata/ControlCellData.h"

#include "runtime/StrUtils.h"
#include "ui/graphics/Canvas.h"

namespace {
constexpr int kBoxSize = 14;

// Restores what the box drawing changes of the canvas.
class TPenBrushKeeper {
public:
    explicit TPenBrushKeeper(TCanvas& canvas) : FCanvas(canvas) {
        FPen.Assign(canvas.Pen());
        FBrush.Assign(canvas.Brush());
    }
    // A copy would restore the canvas a second time, at the end of its own life.
    TPenBrushKeeper(const TPenBrushKeeper&) = delete;
    TPenBrushKeeper& operator=(const TPenBrushKeeper&) = delete;
    ~TPenBrushKeeper() {
        FCanvas.Pen().Assign(FPen);
        FCanvas.Brush().Assign(FBrush);
    }

private:
    TCanvas& FCanvas;
    TPen FPen;
    TBrush FBrush;
};

void DrawCheckBox(TCanvas& canvas, const RECT& box, bool checked) {
    TPen& pen = canvas.Pen();
    pen.SetWidth(2);
    pen.SetStyle(TPenStyle::Solid);
    // Lines of width 2 cover the pixel left and above their path: keep them inside the box.
    const int l = box.left + 1, t = box.top + 1, r = box.right - 1, b = box.bottom - 1;
    pen.SetColor(clBlack);
    canvas.MoveTo(l, b);
    canvas.LineTo(l, t);
    canvas.LineTo(r, t);
    // LineTo goes on from the last point, so the silver half starts at the top right corner.
    pen.SetColor(clSilver);
    canvas.LineTo(r, b);
    canvas.LineTo(l, b);
    if (!checked) return;
    pen.SetColor(clBlack);
    const int il = l + 2, it = t + 2, ir = r - 2, ib = b - 2;
    // For a box from 0 to 14 the tick runs through (3, 7), (5, 11) and (11, 3).
    const POINT tick[3] = {{il, (it + ib) / 2}, {il + (ir - il) / 3, ib}, {ir, it}};
    canvas.Polyline(tick);
}

void DrawRadioButton(TCanvas& canvas, const RECT& box, bool checked) {
    TPen& pen = canvas.Pen();
    pen.SetWidth(2);
    pen.SetStyle(TPenStyle::Solid);
    pen.SetColor(clBlack);
    // A clear brush leaves the cell's background visible inside the ring.
    canvas.Brush().SetStyle(TBrushStyle::Clear);
    canvas.Ellipse(box.left + 1, box.top + 1, box.right, box.bottom);
    if (!checked) return;
    pen.SetWidth(1);
    canvas.Brush().SetStyle(TBrushStyle::Solid);
    canvas.Brush().SetColor(clBlack);
    canvas.Ellipse(box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
}
} // namespace

String TControlCellData::GetCaption() {
    String text;
    FDataStore->GetCellData(text);
    return text;
}

void TControlCellData::SetCheckState(int Value) {
    // Replaces the low byte and keeps the kind: 0x0100 with state 1 becomes 0x0101. Bits above the
    // lower 16 are dropped.
    FDataStore->SetDataProperty((FDataStore->GetDataProperty() & 0xFF00) | (Value & 0xFF));
}

void TControlCellData::SetControlKind(int Value) {
    FDataStore->SetDataProperty((FDataStore->GetDataProperty() & 0xFF) | ((Value & 0xFF) << 8));
}

void TControlCellData::DrawCellContents(TCanvas& Canvas, IGridCell*, const RECT& DrawRect, String& DrawText, TGraphic*&,
                                        float, TGridCellContents) {
    const int kind = GetControlKind();
    if (kind != 0 && kind != 1) return;
    const bool caption = !Trim(DrawText).empty();
    RECT box;
    // Without a caption the box is centred: in a cell from 0 to 100 it starts at (100 - 14) / 2 =
    // 43.
    box.left = caption ? DrawRect.left + 3 : (DrawRect.left + DrawRect.right - kBoxSize) / 2;
    box.top = (DrawRect.top + DrawRect.bottom - kBoxSize) / 2;
    box.right = box.left + kBoxSize;
    box.bottom = box.top + kBoxSize;
    TPenBrushKeeper keep(Canvas);
    const bool checked = GetCheckState() == 1;
    if (kind == 0)
        DrawCheckBox(Canvas, box, checked);
    else
        DrawRadioButton(Canvas, box, checked);
}
