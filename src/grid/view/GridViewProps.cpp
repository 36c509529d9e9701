// The view's property setters. A stored view setting that changes marks the view modified.
#include "grid/view/GridGeometry.h"
#include "grid/view/GridPainter.h"
#include "grid/view/GridView.h"

namespace {
// Sets a stored setting; true, and the view marked modified, when it changed.
template <class T> bool Change(T& field, T value, bool& modified) {
    if (field == value) return false;
    field = value;
    modified = true;
    return true;
}

// The horizontal border is the bottom edge of the title row and of the last row, so it is those rows
// that change; the vertical border lies on the title column and the last column.
void UpdateBorderLines(TCustomGridView& view, bool cols) {
    if (cols) {
        view.UpdateCol(0);
        view.UpdateCol(view.GetColCount() - 1);
    } else {
        view.UpdateRow(0);
        view.UpdateRow(view.GetRowCount() - 1);
    }
}
} // namespace

void TCustomGridView::SetOptions(TGridActOptions Value) {
    if (Value == FOptions) return;
    CancelMode();
    if (!Value.Contains(gaoDataEdit)) EndEdit();
    if (!Value.Contains(gaoRangeSelect)) Value.Exclude(gaoMultiRange).Exclude(gaoColSelect).Exclude(gaoRowSelect);
    if (!Value.Contains(gaoDataEdit)) Value.Exclude(gaoPropEdit).Exclude(gaoSelectionExpand);
    if (Value.Contains(gaoRowRange)) Value.Exclude(gaoColSelect);
    FOptions = Value;
    // The fill handle and the title highlights depend on the options.
    Invalidate();
}

TGridBorderStyle TCustomGridView::GetBorderStyle() {
    return TCustomGoodLookControl::BorderStyle() == glbSingle ? bsSingle : bsNone;
}

void TCustomGridView::SetBorderStyle(TGridBorderStyle Value) {
    TCustomGoodLookControl::SetBorderStyle(Value == bsSingle ? glbSingle : glbNone);
}

void TCustomGridView::SetScrollBars(TScrollStyle Value) {
    if (Change(FScrollBars, Value, FViewModified) && HandleAllocated()) RecreateWnd();
}

void TCustomGridView::SetHorzBorder(TCellEdgeStyle Value) {
    if (Change(FHorzBorder, Value, FViewModified)) UpdateBorderLines(*this, false);
}

void TCustomGridView::SetHorzBorderColor(TColor Value) {
    if (Change(FHorzBorderColor, Value, FViewModified)) UpdateBorderLines(*this, false);
}

void TCustomGridView::SetVertBorder(TCellEdgeStyle Value) {
    if (Change(FVertBorder, Value, FViewModified)) UpdateBorderLines(*this, true);
}

void TCustomGridView::SetVertBorderColor(TColor Value) {
    if (Change(FVertBorderColor, Value, FViewModified)) UpdateBorderLines(*this, true);
}

void TCustomGridView::SetHorzEdge(TCellEdgeStyle Value) {
    if (Change(FHorzEdge, Value, FViewModified)) Invalidate();
}

void TCustomGridView::SetHorzEdgeColor(TColor Value) {
    if (Change(FHorzEdgeColor, Value, FViewModified)) Invalidate();
}

void TCustomGridView::SetVertEdge(TCellEdgeStyle Value) {
    if (Change(FVertEdge, Value, FViewModified)) Invalidate();
}

void TCustomGridView::SetVertEdgeColor(TColor Value) {
    if (Change(FVertEdgeColor, Value, FViewModified)) Invalidate();
}

void TCustomGridView::SetZebraicRows(bool Value) {
    if (Change(FZebraicRows, Value, FViewModified)) Invalidate();
}

void TCustomGridView::SetActiveColor(TColor Value) {
    if (!Change(FActiveColor, Value, FViewModified)) return;
    RemakeBrush(FActiveBrush, Value);
    UpdateCurrent();
}

void TCustomGridView::SetInactiveColor(TColor Value) {
    if (!Change(FInactiveColor, Value, FViewModified)) return;
    RemakeBrush(FInactiveBrush, Value);
    UpdateCurrent();
}

void TCustomGridView::SetSelectionColor(TColor Value) {
    if (!Change(FSelectionColor, Value, FViewModified)) return;
    RemakeBrush(FSelectionBrush, Value);
    UpdateSelection();
}

void TCustomGridView::SetSplitViewMode(TSplitViewMode Value) {
    if (Change(FSplitViewMode, Value, FViewModified)) Invalidate();
}

void TCustomGridView::SetNextDirection(TNextDirection Value) { Change(FNextDirection, Value, FViewModified); }

void TCustomGridView::SetAutoHeadLock(bool Value) { Change(FAutoHeadLock, Value, FViewModified); }

void TCustomGridView::SetUseBackCache(bool Value) {
    if (Value == FUseBackCache) return;
    FUseBackCache = Value;
    if (!Value)
        FBackCache.reset();
    else if (HandleAllocated())
        SizeChanged();
    Invalidate();
}

// ---- Geometry properties -----------------------------------------------------------------------------

void TCustomGridView::SetShowProportion(float Value) { FGeometry->SetShowProportion(Value); }
void TCustomGridView::SetActualView(bool Value) { FGeometry->SetActualView(Value); }
int TCustomGridView::GetHorzOffset() { return FGeometry->Offset(true); }
void TCustomGridView::SetHorzOffset(int Value) { FGeometry->SetOffset(true, Value); }
int TCustomGridView::GetVertOffset() { return FGeometry->Offset(false); }
void TCustomGridView::SetVertOffset(int Value) { FGeometry->SetOffset(false, Value); }
void TCustomGridView::SetHorzCenter(bool Value) { FGeometry->SetCenter(true, Value); }
void TCustomGridView::SetVertCenter(bool Value) { FGeometry->SetCenter(false, Value); }
int TCustomGridView::GetLeftCol() { return FColAxis->GetViewTop(); }
void TCustomGridView::SetLeftCol(int Value) { FColAxis->SetViewTop(Value); }
int TCustomGridView::GetTopRow() { return FRowAxis->GetViewTop(); }
void TCustomGridView::SetTopRow(int Value) { FRowAxis->SetViewTop(Value); }
void TCustomGridView::SetHeadColCount(int Value) { FGeometry->SetHeadCount(true, Value); }
void TCustomGridView::SetHeadRowCount(int Value) { FGeometry->SetHeadCount(false, Value); }
void TCustomGridView::SetHeadCols(const TCommonArray& Value) { FGeometry->SetHeads(true, Value); }
void TCustomGridView::SetHeadRows(const TCommonArray& Value) { FGeometry->SetHeads(false, Value); }
int TCustomGridView::GetTailColCount() { return FGeometry->TailCount(true); }
void TCustomGridView::SetTailColCount(int Value) { FGeometry->SetTailCount(true, Value); }
int TCustomGridView::GetTailRowCount() { return FGeometry->TailCount(false); }
void TCustomGridView::SetTailRowCount(int Value) { FGeometry->SetTailCount(false, Value); }

int TCustomGridView::ToGridOffset(int Offset) { return FGeometry->ToGrid(Offset); }
int TCustomGridView::ToShowOffset(int Offset) { return FGeometry->ToShow(Offset); }
void TCustomGridView::ToShowPoint(POINT& APoint) {
    APoint.x = FGeometry->ToShow(int(APoint.x));
    APoint.y = FGeometry->ToShow(int(APoint.y));
}
void TCustomGridView::ToShowRect(RECT& ARect) { ARect = FGeometry->ToShow(ARect); }
void TCustomGridView::ZoomGridToWidth() { FGeometry->ZoomToWidth(); }
void TCustomGridView::ZoomGridToHeight() { FGeometry->ZoomToHeight(); }
void TCustomGridView::ZoomGridToClient() { FGeometry->ZoomToClient(); }

RECT TCustomGridView::GetCellRect(int ColNum, int RowNum, bool Expand) {
    return FGeometry->CellRect(ColNum, RowNum, Expand, false);
}
RECT TCustomGridView::GetCellRect(int Left, int Top, int Right, int Bottom) {
    return FGeometry->FieldRect(Left, Top, Right, Bottom, false);
}
RECT TCustomGridView::GetShowRect(int ColNum, int RowNum, bool Expand) {
    return FGeometry->CellRect(ColNum, RowNum, Expand, true);
}
RECT TCustomGridView::GetShowRect(int Left, int Top, int Right, int Bottom) {
    return FGeometry->FieldRect(Left, Top, Right, Bottom, true);
}
bool TCustomGridView::CalcHitInfo(int XOffset, int YOffset, int& ColNum, int& RowNum) {
    return FGeometry->HitInfo(XOffset, YOffset, ColNum, RowNum);
}

// ---- Update batches and repaint requests -------------------------------------------------------------

void TCustomGridView::BeginUpdate() { FGeometry->BeginUpdate(); }
void TCustomGridView::EndUpdate() { FGeometry->EndUpdate(); }
void TCustomGridView::UpdateRect(const RECT& ClientRect) {
    if (FGeometry->CanUpdate()) ::InvalidateRect(Handle(), &ClientRect, FALSE);
}
void TCustomGridView::InvalidateCellArea(const RECT& ClientRect) { FGeometry->InvalidateCellArea(ClientRect); }
void TCustomGridView::UpdateCol(int ColNum) { FGeometry->UpdateLine(true, ColNum); }
void TCustomGridView::UpdateCols(int FromCol, int ToCol) { FGeometry->UpdateLines(true, FromCol, ToCol); }
void TCustomGridView::UpdateFromCol(int FromCol) { FGeometry->UpdateFrom(true, FromCol); }
void TCustomGridView::UpdateRow(int RowNum) { FGeometry->UpdateLine(false, RowNum); }
void TCustomGridView::UpdateRows(int FromRow, int ToRow) { FGeometry->UpdateLines(false, FromRow, ToRow); }
void TCustomGridView::UpdateFromRow(int FromRow) { FGeometry->UpdateFrom(false, FromRow); }
void TCustomGridView::UpdateCell(int ColNum, int RowNum) {
    if (ColNum < 0 || RowNum < 0 || ColNum >= FColCount || RowNum >= FRowCount || !FGridData) return;
    const TGridField f = FGridData->GetCellField(ColNum, RowNum);
    UpdateCells(f.Left, f.Top, f.Right, f.Bottom);
}
void TCustomGridView::UpdateCells(int Left, int Top, int Right, int Bottom) {
    FGeometry->UpdateCells(Left, Top, Right, Bottom);
}
void TCustomGridView::UpdateConjCells(int Left, int Top, int Right, int Bottom) {
    FGeometry->UpdateConjCells(Left, Top, Right, Bottom);
}
void TCustomGridView::UpdateCurrent() { FGeometry->UpdateCurrent(); }
void TCustomGridView::UpdateSelection() { FGeometry->UpdateSelection(); }
void TCustomGridView::UpdatePageMarks() { FPainter->UpdatePageMarks(); }

// ---- Visibility --------------------------------------------------------------------------------------

bool TCustomGridView::GetColVisible(int Index) { return FColAxis->GetVisible(Index); }
void TCustomGridView::SetColVisible(int Index, bool Visible) { FColAxis->SetVisible(Index, Visible); }
bool TCustomGridView::GetRowVisible(int Index) { return FRowAxis->GetVisible(Index); }
void TCustomGridView::SetRowVisible(int Index, bool Visible) { FRowAxis->SetVisible(Index, Visible); }
