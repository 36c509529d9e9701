/*
 * Translates keys into cell moves, selection changes, zoom steps, edits and clipboard commands of
 * a grid view. KeyDown sorts keys by modifier into CtrlKey and PlainKey, while KeyPress takes the
 * control characters. A handler sets Key to 0 once it has consumed a key and leaves it unchanged
 * otherwise. Tab and Enter go through MoveNext or MovePrior to Move, which lets StepFrom search
 * for the target by repeated calls of OneStep and only then closes the edit and changes the
 * current cell.
 */
#include "grid/view/GridKeyHandler.h"

#include "grid/view/CollaboratorFactories.h"

// The caller owns the handler and sees it only through its base type.
std::unique_ptr<TGridKeyHandler> CreateKeyHandler(TCustomGridView& View) {
    return std::make_unique<TGridViewKeyHandler>(View);
}

namespace {
// The Windows virtual-key codes of the main keyboard's plus and minus keys. The keypad's plus and
// minus send other codes and do not zoom.
constexpr WORD VkEquals = 187, VkMinus = 189;

TNextDirection Opposite(TNextDirection Direction) {
    switch (Direction) {
    case dirLeft: return dirRight;
    case dirUp: return dirDown;
    case dirRight: return dirLeft;
    default: return dirUp;
    }
}
} // namespace

// ---- Keys --------------------------------------------------------------------------------------------

void TGridViewKeyHandler::KeyDown(WORD& Key, TShiftState Shift) {
    // Alt alone with an arrow sets the direction that MoveNext follows; other Alt keys go back
    // unconsumed. Alt together with Ctrl is treated as Ctrl.
    const bool ctrl = Shift.Contains(TShift::Ctrl), alt = Shift.Contains(TShift::Alt);
    if (alt && !ctrl) {
        switch (Key) {
        case VK_LEFT: FView.SetNextDirection(dirLeft); break;
        case VK_UP: FView.SetNextDirection(dirUp); break;
        case VK_RIGHT: FView.SetNextDirection(dirRight); break;
        case VK_DOWN: FView.SetNextDirection(dirDown); break;
        default: return;
        }
        Key = 0;
        return;
    }
    // Without a current cell (a view just filled, or its selection dropped) every move would start
    // in the titles and be refused: the first move key makes the first shown cell current instead.
    if (!FView.HasCurrent()) {
        switch (Key) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            FView.ResetCurrent();
            Key = 0;
            return;
        default: break;
        }
    }
    if (ctrl)
        CtrlKey(Key, Shift.Contains(TShift::Shift));
    else
        PlainKey(Key, Shift.Contains(TShift::Shift));
}

void TGridViewKeyHandler::CtrlKey(WORD& Key, bool Shift) {
    TCustomGridView& v = FView;
    IGridAxisView& cols = Axis(true);
    IGridAxisView& rows = Axis(false);
    const bool heads = v.FOptions.Contains(gaoHeadCanSelect);
    switch (Key) {
    case VK_RETURN:
        // Ctrl+Enter writes the edit back and stays.
        v.SetEditing(false);
        break;
    case VK_END: MoveCurrent(cols.GetScrollBottom(), rows.GetScrollBottom(), Shift); break;
    case VK_HOME:
        // Home toggles when the heads can be selected: the first press goes to the start of the
        // scrolling zone, a second one from there to the first head cell.
        if (heads && v.FCurCol == cols.GetScrollTop() && v.FCurRow == rows.GetScrollTop())
            MoveCurrent(cols.GetHeadTop(), rows.GetHeadTop(), Shift);
        else
            MoveCurrent(cols.GetScrollTop(), rows.GetScrollTop(), Shift);
        break;
    case VK_LEFT:
        // Moves back by a page until the first column of a zone is reached. From there the current
        // cell stays and the selection is stretched to the last scrolling column instead.
        if (v.FCurCol != cols.GetHeadTop() && v.FCurCol != cols.GetScrollTop())
            MoveCurrent(cols.PrevPageGridIndex(), v.FCurRow, Shift);
        else
            ReanchorCol(cols.GetScrollBottom());
        break;
    case VK_UP:
        if (v.FCurRow == rows.GetHeadTop() || v.FCurRow == rows.GetScrollTop())
            ReanchorRow(rows.GetScrollBottom());
        else
            MoveCurrent(v.FCurCol, heads ? rows.SuccCanShow(0) : rows.GetScrollTop(), Shift);
        break;
    case VK_RIGHT:
        if (v.FCurCol == cols.GetScrollBottom())
            ReanchorCol(heads ? cols.GetHeadTop() : cols.GetScrollTop());
        else {
            // On the last page the page beyond is past the end: the last column is the target then.
            const int col = std::min(cols.SuccPageGridIndex(), cols.GetScrollBottom());
            // The present top row is passed along, because this key turns pages sideways only.
            v.ScrollToPage(col, rows.GetViewTop());
            MoveCurrent(col, v.FCurRow, Shift);
        }
        break;
    case VK_DOWN:
        if (v.FCurRow == rows.GetScrollBottom())
            ReanchorRow(heads ? rows.GetHeadTop() : rows.GetScrollTop());
        else
            MoveCurrent(v.FCurCol, rows.GetScrollBottom(), Shift);
        break;
    case VK_INSERT:
        // Without a command object nothing is copied, but the key still counts as consumed.
        if (TGridCommands* c = v.Commands()) c->CopyCommand();
        break;
    // Each press changes the factor by 0.1; with Shift both keys return to 1.
    case VkEquals: v.SetShowProportion(Shift ? 1.0f : v.GetShowProportion() + 0.1f); break;
    case VkMinus: v.SetShowProportion(Shift ? 1.0f : v.GetShowProportion() - 0.1f); break;
    default: return;
    }
    Key = 0;
}

void TGridViewKeyHandler::PlainKey(WORD& Key, bool Shift) {
    TCustomGridView& v = FView;
    IGridAxisView& cols = Axis(true);
    IGridAxisView& rows = Axis(false);
    const bool heads = v.FOptions.Contains(gaoHeadCanSelect);
    switch (Key) {
    case VK_TAB:
        // Without tab wandering the key moves the focus to the next control.
        if (!v.FOptions.Contains(gaoTabWander)) return;
        if (Shift)
            v.MovePrior(false);
        else
            v.MoveNext(false);
        break;
    case VK_PRIOR: MoveCurrent(v.FCurCol, rows.PrevPageGridIndex(), Shift); break;
    case VK_NEXT: {
        // The page after the last one lies past the end, so the last scrolling row becomes the
        // target there.
        const int row = std::min(rows.SuccPageGridIndex(), rows.GetScrollBottom());
        v.ScrollToPage(v.FCurCol, row);
        MoveCurrent(v.FCurCol, row, Shift);
        break;
    }
    case VK_END: MoveCurrent(cols.GetScrollBottom(), v.FCurRow, Shift); break;
    case VK_HOME: MoveCurrent(heads ? cols.SuccCanShow(0) : cols.GetScrollTop(), v.FCurRow, Shift); break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        // Without a document or a valid current cell there is no move, yet the key is consumed,
        // since the break still leads to the end of the method.
        if (!v.FGridData || v.FCurCol < 1 || v.FCurRow < 1) break;
        // Steps start from the edges of the merged field, not from the current cell. In a field of
        // columns 3 to 5, Right asks for the column after 5; the one after 3 would still be the
        // same field.
        const TGridField f = v.FGridData->GetCellField(v.FCurCol, v.FCurRow);
        int col = v.FCurCol, row = v.FCurRow;
        if (Key == VK_LEFT) col = cols.PrevCanShow(f.Left);
        if (Key == VK_RIGHT) col = cols.SuccCanShow(f.Right);
        if (Key == VK_UP) row = rows.PrevCanShow(f.Top);
        if (Key == VK_DOWN) row = rows.SuccCanShow(f.Bottom);
        MoveCurrent(col, row, Shift);
        break;
    }
    case VK_INSERT:
        // Insert alone opens the editor, and Shift+Insert pastes.
        if (!Shift)
            v.SetEditing(true);
        else if (TGridCommands* c = v.Commands())
            c->PasteCommand();
        break;
    case VK_DELETE:
        if (TGridCommands* c = v.Commands()) {
            if (Shift)
                c->CutCommand();
            else
                c->ClearCommand(false);
        }
        break;
    case VK_F2: v.SetEditing(true); break;
    default: return;
    }
    Key = 0;
}

// Nothing happens when a key goes up: every key acts when it goes down.
void TGridViewKeyHandler::KeyUp(WORD&, TShiftState) {}

// Ctrl with a letter arrives as the letter's place in the alphabet: 3 is Ctrl+C, 22 Ctrl+V, 24
// Ctrl+X. 13 is Enter and 27 Escape.
void TGridViewKeyHandler::KeyPress(wchar_t& Key) {
    TCustomGridView& v = FView;
    TGridCommands* commands = v.Commands();
    switch (Key) {
    case 1: v.SelectAll(); break;
    case 3:
        if (commands) commands->CopyCommand();
        break;
    case 13:
        // A negative key state means the key is down. With Alt the character is left to others;
        // with Ctrl the edit is closed but the current cell stays.
        if (::GetKeyState(VK_MENU) < 0) return;
        v.SetEditing(false);
        if (::GetKeyState(VK_CONTROL) >= 0) v.MoveNext(true);
        break;
    case 22:
        if (commands) commands->PasteCommand();
        break;
    case 24:
        if (commands) commands->CutCommand();
        break;
    case 25: v.Redo(); break;
    case 26: v.Undo(); break;
    case 27:
        // Escape is consumed only while editing, so that otherwise it remains available outside
        // the grid.
        if (!v.GetEditing()) return;
        v.CancelEdit();
        break;
    default: return;
    }
    Key = 0;
}

void TGridViewKeyHandler::MoveCurrent(int ColNum, int RowNum, bool Extend) {
    if (Extend)
        FView.SelectCell(ColNum, RowNum, false, false, false);
    else
        FView.SetCurrent(ColNum, RowNum);
}

// Keeps the current cell and moves only the extension column. An extension row below 1 is not set
// yet and takes the current row: with current cell (3, 4), a call with 9 extends to (9, 4).
void TGridViewKeyHandler::ReanchorCol(int ColNum) {
    FView.FExtCol = ColNum;
    if (FView.FExtRow < 1) FView.FExtRow = FView.FCurRow;
    FView.SelectCell(FView.FCurCol, FView.FCurRow, false, true, false);
}

void TGridViewKeyHandler::ReanchorRow(int RowNum) {
    FView.FExtRow = RowNum;
    if (FView.FExtCol < 1) FView.FExtCol = FView.FCurCol;
    FView.SelectCell(FView.FCurCol, FView.FCurRow, false, true, false);
}

// ---- Cell moves --------------------------------------------------------------------------------------

bool TGridViewKeyHandler::ReadOnly(int ColNum, int RowNum) {
    if (!FView.FGridData) return false;
    // A merged field is judged by its top left cell, whichever of its cells is asked about. A cell
    // without a property counts as writable.
    const TGridField f = FView.FGridData->GetCellField(ColNum, RowNum);
    Ref<ICellProperty> prop = FView.FGridData->GetPropShortly(f.Left, f.Top);
    return prop && prop->GetReadOnly();
}

// Makes a single step and needs a document, which StepFrom has checked. At the end of a line it
// goes on in the neighbouring line, and after the last line it starts over and counts that in
// Wraps. With 9 as the last column and row and 1 as the first, a step right from (9, 4) leads to
// (1, 5), and one from (9, 9) to (1, 1) with one wrap.
void TGridViewKeyHandler::OneStep(TNextDirection Direction, int& ColNum, int& RowNum, int& Wraps) {
    TCustomGridView& v = FView;
    IGridAxisView& cols = Axis(true);
    IGridAxisView& rows = Axis(false);
    const TGridField f = v.FGridData->GetCellField(ColNum, RowNum);
    const int colCount = v.FColCount, rowCount = v.FRowCount;
    auto outside = [](int Index, int Count) { return Index <= 0 || Index >= Count; };
    // Up and down walk a column and go on in the next; left and right walk a row.
    const bool vertical = Direction == dirUp || Direction == dirDown;
    const bool back = Direction == dirUp || Direction == dirLeft;
    IGridAxisView& along = vertical ? rows : cols;
    IGridAxisView& across = vertical ? cols : rows;
    const int alongCount = vertical ? rowCount : colCount, acrossCount = vertical ? colCount : rowCount;
    int a = back ? along.PrevCanShow(vertical ? f.Top : f.Left) : along.SuccCanShow(vertical ? f.Bottom : f.Right);
    int c = vertical ? ColNum : RowNum;
    if (outside(a, alongCount)) {
        // The next line is sought from the edge of the field: from a field of rows 4 to 5 a walk
        // to the right goes on in row 6. Forward walks enter a line at the head top, backward ones
        // at the scroll bottom.
        c = back ? across.PrevCanShow(vertical ? f.Left : f.Top) : across.SuccCanShow(vertical ? f.Right : f.Bottom);
        a = back ? along.GetScrollBottom() : along.GetHeadTop();
        if (outside(c, acrossCount)) {
            ++Wraps;
            c = back ? across.GetScrollBottom() : across.GetHeadTop();
        }
    }
    ColNum = vertical ? c : a;
    RowNum = vertical ? a : c;
}

void TGridViewKeyHandler::StepFrom(TNextDirection Direction, int& ColNum, int& RowNum, bool EditMove) {
    TCustomGridView& v = FView;
    // An invalid start leaves the position unchanged, which Move takes as no target found.
    if (!v.FGridData || ColNum < 1 || RowNum < 1 || ColNum >= v.FColCount || RowNum >= v.FRowCount) return;
    const int startCol = ColNum, startRow = RowNum;
    const bool vertical = Direction == dirUp || Direction == dirDown;
    const bool back = Direction == dirUp || Direction == dirLeft;
    // The position of a cell in the order of the walk: line first, then the place in the line.
    auto order = [&](int C, int R) {
        const int64_t line = vertical ? C : R, place = vertical ? R : C;
        // With 10 columns, cell (3, 2) of a walk to the right gets 2 * 11 + 3 = 25, and (1, 3)
        // gets 34. Backward walks negate the key, so it grows along the walk in either direction.
        // The product is formed in 64 bits so that large grids do not overflow it.
        const int64_t key = line * (int64_t(vertical ? v.FRowCount : v.FColCount) + 1) + place;
        return back ? -key : key;
    };
    const int64_t start = order(startCol, startRow);
    int col = startCol, row = startRow, wraps = 0;
    for (;;) {
        // Within one pass the walk only goes forward; after the wrap it stops where it began.
        OneStep(Direction, col, row, wraps);
        // Coming back to the start or past it after one wrap means no cell qualified, and the
        // start is returned. A second wrap ends the search as well, so a grid full of read-only
        // cells cannot loop forever.
        if (wraps >= 2 || (wraps == 1 && order(col, row) >= start)) {
            col = startCol, row = startRow;
            break;
        }
        // An edit move passes over read-only cells; a plain move takes the first cell it reaches.
        if (!EditMove || !ReadOnly(col, row)) break;
    }
    ColNum = col, RowNum = row;
}

bool TGridViewKeyHandler::Move(TNextDirection Direction, int ColNum, int RowNum, bool EditMove) {
    TCustomGridView& v = FView;
    int col = ColNum, row = RowNum;
    StepFrom(Direction, col, row, EditMove);
    if (col == ColNum && row == RowNum) {
        if (!EditMove) return false;
        // If no writable cell is found, an edit move falls back to a plain step, so Enter still
        // moves on in a read-only grid.
        StepFrom(Direction, col, row, false);
        if (col == ColNum && row == RowNum) return false;
    }
    // The edit is closed before the current cell changes. When there is no target the method has
    // already returned and the edit stays as it was.
    v.EndEdit();
    return v.SetCurrent(col, row);
}

bool TGridViewKeyHandler::MoveNext(bool EditMove) {
    TCustomGridView& v = FView;
    int col = v.FCurCol, row = v.FCurRow;
    TNextDirection direction = v.FNextDirection;
    bool moved = false;
    // The event can carry out the move itself and report it through moved. Otherwise the walk uses
    // col, row and direction as the event leaves them; they are local copies, so the view's own
    // direction does not change.
    if (v.FOnMoveNext) v.FOnMoveNext(&v, col, row, direction, moved);
    if (moved) return true;
    return Move(direction, col, row, EditMove);
}

bool TGridViewKeyHandler::MovePrior(bool EditMove) {
    TCustomGridView& v = FView;
    int col = v.FCurCol, row = v.FCurRow;
    TNextDirection direction = v.FNextDirection;
    bool moved = false;
    if (v.FOnMovePrior) v.FOnMovePrior(&v, col, row, direction, moved);
    if (moved) return true;
    // The direction is reversed only after the event, which therefore sees the forward direction
    // just as in MoveNext.
    return Move(Opposite(direction), col, row, EditMove);
}
