// The view's keys while its editor is closed, and those the editor passes on: arrows, page and end
// keys move the current cell (Shift extends the selection from the anchor), Ctrl with them jumps to
// the ends of the scrolling zone, Alt with an arrow chooses where Enter and Tab go, and the clipboard,
// undo, edit and zoom shortcuts. The one-cell moves wrap around the grid line by line and, after an
// edit, pass over read-only cells.
#pragma once

#include "grid/view/GridView.h"

class TGridViewKeyHandler : public TGridKeyHandler {
public:
    explicit TGridViewKeyHandler(TCustomGridView& View) : FView(View) {}

    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void KeyPress(wchar_t& Key) override;

    bool MoveUp(bool EditMove) override { return Move(dirUp, FView.FCurCol, FView.FCurRow, EditMove); }
    bool MoveDown(bool EditMove) override { return Move(dirDown, FView.FCurCol, FView.FCurRow, EditMove); }
    bool MoveLeft(bool EditMove) override { return Move(dirLeft, FView.FCurCol, FView.FCurRow, EditMove); }
    bool MoveRight(bool EditMove) override { return Move(dirRight, FView.FCurCol, FView.FCurRow, EditMove); }
    bool MoveNext(bool EditMove) override;
    bool MovePrior(bool EditMove) override;

    // The cell one step from (ColNum, RowNum) in a direction, wrapping to the next line and once to the
    // grid's far corner; the start itself when the walk would go round a second time. With EditMove
    // read-only cells are passed over.
    void StepFrom(TNextDirection Direction, int& ColNum, int& RowNum, bool EditMove);

private:
    IGridAxisView& Axis(bool Cols) const { return Cols ? *FView.FColAxis : *FView.FRowAxis; }
    bool Move(TNextDirection Direction, int ColNum, int RowNum, bool EditMove);
    // To a cell from a key: Extend runs the selection from the anchor to it.
    void MoveCurrent(int ColNum, int RowNum, bool Extend);
    // The anchor moves along one axis and the selection is made again from it to the current cell.
    void ReanchorCol(int ColNum);
    void ReanchorRow(int RowNum);
    void CtrlKey(WORD& Key, bool Shift);
    void PlainKey(WORD& Key, bool Shift);
    bool ReadOnly(int ColNum, int RowNum);
    // One step without the read-only rule; Wraps counts the passes over the grid's far corner.
    void OneStep(TNextDirection Direction, int& ColNum, int& RowNum, int& Wraps);

    TCustomGridView& FView;
};
