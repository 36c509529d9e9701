// The in-place editor of a cell grid: an edit laid over the current cell, with a small "..." button
// at the cell's right edge for cells whose edit style asks for one. Both are children of the grid,
// which places, fills and empties them.
#pragma once

#include "ui/grids/CellGrid.h"
#include "ui/standard/Edit.h"

class TGridInplaceEdit : public TEdit {
public:
    explicit TGridInplaceEdit(TCellGrid& grid);

protected:
    void CreateParams(TCreateParams& params) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;
    void Change() override;
    void DoExit() override;

private:
    TCellGrid& FGrid;
};

class TGridEditButton : public TCustomControl {
public:
    explicit TGridEditButton(TCellGrid& grid);
    bool Pressed() const { return FPressed; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void SetPressed(bool value);
    TCellGrid& FGrid;
    bool FTracking = false;
    bool FPressed = false;
};
