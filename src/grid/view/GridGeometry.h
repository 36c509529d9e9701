// Where the cells of a grid view lie on the screen, the zoom factor and the conversions between
// document pixels (the axis views' positions, zoom 1) and screen pixels, the offsets and the centring
// of the grid, the head and tail zones, the layout after size and zoom changes, and the repaint
// requests, batched by the view's update count. It holds no state of its own beyond the view's.
#pragma once

#include "grid/api/GridTypes.h"

class TCustomGridView;
struct IGridAxisView;

class TGridGeometry {
public:
    explicit TGridGeometry(TCustomGridView& View) : FView(View) {}

    // Raise EGridViewError for a column or row outside the view's counts.
    void CheckCol(int ColNum) const;
    void CheckRow(int RowNum) const;

    // Show false: as far as the cells can be shown; true: limited to what is on screen now.
    RECT CellRect(int ColNum, int RowNum, bool Expand, bool Show);
    RECT FieldRect(int Left, int Top, int Right, int Bottom, bool Show);
    bool HitInfo(int X, int Y, int& ColNum, int& RowNum);

    int ToGrid(int Offset) const;
    int ToShow(int Offset) const;
    RECT ToShow(const RECT& Rect) const;

    void SetShowProportion(float Value);
    void SetActualView(bool Value);
    void ZoomToWidth();
    void ZoomToHeight();
    void ZoomToClient();
    int Offset(bool Cols);
    void SetOffset(bool Cols, int Value);
    void SetCenter(bool Cols, bool Value);
    // The layout after a size, zoom or centring change; KeepOffset is set except for centring changes.
    void ReLayout(bool KeepOffset);
    // The client was resized (or the control shown).
    void SizeChanged();

    void SetHeadCount(bool Cols, int Value);
    void SetHeads(bool Cols, const TCommonArray& Value);
    int TailCount(bool Cols);
    void SetTailCount(bool Cols, int Value);

    void BeginUpdate();
    void EndUpdate();
    // Repaint requests do nothing inside an update batch or before the window exists.
    bool CanUpdate();
    void InvalidateCellArea(const RECT& Rect);
    void UpdateLine(bool Cols, int Index);
    void UpdateLines(bool Cols, int From, int To);
    void UpdateFrom(bool Cols, int From);
    void UpdateCells(int Left, int Top, int Right, int Bottom);
    void UpdateConjCells(int Left, int Top, int Right, int Bottom);
    void UpdateCurrent();
    void UpdateSelection();

private:
    IGridAxisView& Axis(bool Cols) const;
    int Count(bool Cols) const;
    // The full-length strip of the lines From .. To of one axis on screen, document pixels along it.
    void InvalidateStrip(bool Cols, int StartPos, int StopPos);
    // The client size along an axis, in document pixels.
    int ClientRoom(bool Cols) const;
    void LayoutAxis(bool Cols, bool KeepOffset, bool& Changed);

    TCustomGridView& FView;
};
