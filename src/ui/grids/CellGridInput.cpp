// TCellGrid: the current cell, keys, the mouse and the in-place editor.
#include <algorithm>

#include "runtime/ScopeGuard.h"
#include "ui/grids/CellGrid.h"
#include "ui/grids/GridEditor.h"

// ---- the current cell

bool TCellGrid::SelectCell(int col, int row) {
    bool can = true;
    if (OnSelectCell) OnSelectCell(*this, col, row, can);
    return can;
}

bool TCellGrid::FocusCell(int col, int row) {
    if (col < FFixedCols || col >= FColCount || row < FFixedRows || row >= FRowCount) return false;
    if (!SelectCell(col, row)) return false;
    MoveCurrent(col, row, true);
    return true;
}

void TCellGrid::MoveCurrent(int col, int row, bool notify) {
    const bool moved = col != FCurrent.X || row != FCurrent.Y;
    InvalidateCell(FCurrent.X, FCurrent.Y);
    FCurrent = {col, row};
    InvalidateCell(col, row);
    ScrollIntoView(col, row);
    // An open editor moves along and takes the new cell's text.
    if (FEditorMode && moved) RefreshEditor();
    if (notify) {
        CurrentChanged();
        Click();
    }
    if (!FEditorMode && FOptions.Contains(TGridOption::AlwaysShowEditor) && Focused()) ShowEditor();
}

void TCellGrid::EndSelecting() {
    if (!FSelecting) return;
    FSelecting = false;
    KillWindowTimer(SelectTimerId);
    SetMouseCapture(false);
}

// ---- keys and mouse

void TCellGrid::KeyDown(WORD& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (!key || !HasCurrent()) return;
    TGridCoord t = FCurrent;
    const int page = std::max(1, VisibleRowCount());
    const bool ctrl = shift.Contains(TShift::Ctrl);
    switch (key) {
    case VK_UP: --t.Y; break;
    case VK_DOWN: ++t.Y; break;
    case VK_LEFT: --t.X; break;
    case VK_RIGHT: ++t.X; break;
    case VK_PRIOR: t.Y -= page; break;
    case VK_NEXT: t.Y += page; break;
    case VK_HOME: (ctrl ? t.Y : t.X) = ctrl ? FFixedRows : FFixedCols; break;
    case VK_END: (ctrl ? t.Y : t.X) = ctrl ? FRowCount - 1 : FColCount - 1; break;
    case VK_F2:
    case VK_RETURN:
        if (!FOptions.Contains(TGridOption::Editing)) return;
        key = 0;
        SetEditorMode(true);
        return;
    default: return;
    }
    key = 0;
    t.X = std::clamp(t.X, FFixedCols, FColCount - 1);
    t.Y = std::clamp(t.Y, FFixedRows, FRowCount - 1);
    if (t != FCurrent) FocusCell(t.X, t.Y);
}

void TCellGrid::KeyPress(wchar_t& key) {
    TCustomControl::KeyPress(key);
    if (key < L' ' || !CanEditShow()) return;
    ShowEditor();
    // The character replaces the text that the opened editor selected.
    if (FEditorMode && FEditor) ::PostMessageW(FEditor->Handle(), WM_CHAR, WPARAM(key), 0);
    key = 0;
}

void TCellGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::Left) {
        if (!Focused() && CanFocus() && TabStop()) SetFocus();
        const TGridCoord at = MouseCoord(x, y);
        if (at.X >= FFixedCols && at.Y >= FFixedRows) {
            const bool wasCurrent = at == FCurrent;
            FocusCell(at.X, at.Y);
            if (FOptions.Contains(TGridOption::Editing) && wasCurrent && !shift.Contains(TShift::Double)) {
                ShowEditor();
            } else if (!FEditorMode) {
                FSelecting = true;
                SetMouseCapture(true);
                SetWindowTimer(SelectTimerId, 60);
            }
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCellGrid::MouseMove(TShiftState shift, int x, int y) {
    if (FSelecting) {
        const TGridCoord at = MouseCoord(x, y);
        if (at.X >= FFixedCols && at.Y >= FFixedRows && at != FCurrent) FocusCell(at.X, at.Y);
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TCellGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::Left) EndSelecting();
    TCustomControl::MouseUp(button, shift, x, y);
}

// A held button beyond the edge of the scrolling part scrolls towards it, one line per tick.
void TCellGrid::TimerFired(UINT_PTR id) {
    if (id != SelectTimerId) return;
    if (!FSelecting) {
        KillWindowTimer(id);
        return;
    }
    POINT p;
    ::GetCursorPos(&p);
    p = ScreenToClient(p);
    const RECT client = ClientRect();
    const int fixedBottom = FFixedRows * (FDefaultRowHeight + LineWidth(true, false));
    int fixedRight = 0;
    for (int c = 0; c < FFixedCols; ++c) fixedRight += ColWidth(c) + LineWidth(true, true);
    TGridCoord t = MouseCoord(std::clamp<int>(p.x, fixedRight, client.right - 1),
                              std::clamp<int>(p.y, fixedBottom, client.bottom - 1));
    if (p.y < fixedBottom) t.Y = FTopLeft.Y - 1;
    if (p.y >= client.bottom) t.Y = FTopLeft.Y + std::max(1, VisibleRowCount());
    if (p.x < fixedRight) t.X = FTopLeft.X - 1;
    if (p.x >= client.right) t.X = FTopLeft.X + std::max(1, VisibleColCount());
    if (t.X < 0) t.X = FCurrent.X;
    if (t.Y < 0) t.Y = FCurrent.Y;
    t.X = std::clamp(t.X, FFixedCols, FColCount - 1);
    t.Y = std::clamp(t.Y, FFixedRows, FRowCount - 1);
    if (t != FCurrent) FocusCell(t.X, t.Y);
}

void TCellGrid::DoExit() {
    TCustomControl::DoExit();
    FocusLeft();
}

void TCellGrid::FocusLeft() {
    if (!FEditorMode || FOptions.Contains(TGridOption::AlwaysShowEditor)) return;
    HWND focus = ::GetFocus();
    if (focus && HandleAllocated() && (focus == FHandle || ::IsChild(FHandle, focus))) return;
    HideEditor();
}

// ---- the in-place editor

bool TCellGrid::CanEditShow() {
    return FOptions.Contains(TGridOption::Editing) && HasCurrent() && HandleAllocated() && !Destroying();
}

String TCellGrid::GetEditText(int, int) { return String(); }
void TCellGrid::SetEditText(int, int, const String&) {}
TGridEditStyle TCellGrid::GetEditStyle(int, int) { return TGridEditStyle::Simple; }

void TCellGrid::EditButtonClick() {
    if (OnEditButtonClick) OnEditButtonClick(*this);
}

void TCellGrid::ShowEditor() {
    if (!CanEditShow()) return;
    if (!FEditor) {
        FEditor = new TGridInplaceEdit(*this);
        FEditor->SetParent(this);
        FEditButton = new TGridEditButton(*this);
        FEditButton->SetParent(this);
    }
    const bool wasOpen = FEditorMode;
    FEditorMode = true;
    if (!wasOpen) {
        FEditorUpdating = true;
        auto done = ScopeExit([this] { FEditorUpdating = false; });
        FEditOriginal = GetEditText(FCurrent.X, FCurrent.Y);
        FEditor->SetText(FEditOriginal);
    }
    PlaceEditor();
    if (FEditor->Visible() && !FEditor->Focused()) {
        FEditor->SetFocus();
        FEditor->SelectAll();
    }
}

void TCellGrid::HideEditor() {
    if (!FEditorMode) return;
    FEditorMode = false;
    const bool hadFocus = FEditor && FEditor->Focused();
    if (FEditor) FEditor->Hide();
    if (FEditButton) FEditButton->Hide();
    if (hadFocus && CanFocus()) SetFocus();
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TCellGrid::SetEditorMode(bool value) {
    if (value)
        ShowEditor();
    else
        HideEditor();
}

void TCellGrid::RefreshEditor() {
    if (!FEditorMode || !FEditor) return;
    FEditorUpdating = true;
    auto done = ScopeExit([this] { FEditorUpdating = false; });
    FEditOriginal = GetEditText(FCurrent.X, FCurrent.Y);
    FEditor->SetText(FEditOriginal);
    FEditor->SelectAll();
    PlaceEditor();
}

void TCellGrid::PlaceEditor() {
    if (!FEditorMode || !FEditor) return;
    const RECT r = CellRect(FCurrent.X, FCurrent.Y);
    if (::IsRectEmpty(&r)) {
        FEditor->Hide();
        FEditButton->Hide();
        return;
    }
    const int w = r.right - r.left, h = r.bottom - r.top;
    const bool button = GetEditStyle(FCurrent.X, FCurrent.Y) == TGridEditStyle::Ellipsis;
    const int bw = button ? std::min(::GetSystemMetrics(SM_CXVSCROLL), w / 2) : 0;
    // The edit covers the cell but for a pixel at the top and bottom and two at the left, where the
    // cell's own background shows; the button takes the right edge.
    const int textH = std::max(1, h - 2);
    FEditor->SetBounds(r.left + 2, r.top + 1, std::max(0, w - bw - 2), textH);
    FEditor->Show();
    if (button) {
        FEditButton->SetBounds(r.right - bw, r.top, bw, h);
        FEditButton->Show();
    } else {
        FEditButton->Hide();
    }
}
