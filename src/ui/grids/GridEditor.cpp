#include "ui/grids/GridEditor.h"

TGridInplaceEdit::TGridInplaceEdit(TCellGrid& grid) : TEdit(&grid), FGrid(grid) {
    SetTabStop(false);
    SetCtl3D(false);
    SetVisible(false);
    SetAutoSelect(true);
}

void TGridInplaceEdit::CreateParams(TCreateParams& p) {
    TEdit::CreateParams(p);
    p.Style &= ~DWORD(WS_BORDER);
    p.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
}

void TGridInplaceEdit::KeyDown(WORD& key, TShiftState shift) {
    TEdit::KeyDown(key, shift);
    switch (key) {
    case VK_RETURN:
        if (shift.Contains(TShift::Ctrl) && FGrid.GetEditStyle(FGrid.Col(), FGrid.Row()) == TGridEditStyle::Ellipsis) {
            key = 0;
            FGrid.EditButtonClick();
            return;
        }
        key = 0;
        FGrid.HideEditor();
        if (FGrid.Options().Contains(TGridOption::AlwaysShowEditor)) FGrid.ShowEditor();
        return;
    case VK_ESCAPE:
        // A changed text goes back to what it was; an unchanged one lets the form have the key.
        if (Text() == FGrid.FEditOriginal) return;
        key = 0;
        SetText(FGrid.FEditOriginal);
        SelectAll();
        return;
    case VK_HOME:
    case VK_END:
        if (!shift.Contains(TShift::Ctrl)) return; // the caret's keys
        [[fallthrough]];
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        FGrid.KeyDown(key, shift);
        key = 0;
        return;
    }
}

void TGridInplaceEdit::KeyPress(wchar_t& key) {
    // Enter and Esc did their work in KeyDown; the edit would only beep at them.
    if (key == L'\r' || key == L'\x1b' || key == L'\n') {
        key = 0;
        return;
    }
    TEdit::KeyPress(key);
}

void TGridInplaceEdit::Change() {
    if (!FGrid.FEditorUpdating && FGrid.FEditorMode) FGrid.SetEditText(FGrid.Col(), FGrid.Row(), Text());
    TEdit::Change();
}

void TGridInplaceEdit::DoExit() {
    TEdit::DoExit();
    FGrid.FocusLeft();
}

// ---- the "..." button

TGridEditButton::TGridEditButton(TCellGrid& grid) : TCustomControl(&grid), FGrid(grid) {
    SetVisible(false);
    SetColor(clBtnFace);
    SetCursor(crArrow);
}

void TGridEditButton::Paint() {
    RECT r = ClientRect();
    HDC dc = Canvas().Handle();
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &r, FPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // Three dots in the middle, a pixel further down and right while pressed.
    const int side = std::max(1, int(r.right) / 8), shift = FPressed ? 1 : 0;
    const int x0 = (r.right - 5 * side) / 2 + shift, y0 = (r.bottom - side) / 2 + shift;
    Canvas().Brush().SetColor(clBtnText);
    for (int i = 0; i < 3; ++i) Canvas().FillRect(RECT{x0 + 2 * i * side, y0, x0 + 2 * i * side + side, y0 + side});
}

void TGridEditButton::SetPressed(bool value) {
    if (value == FPressed) return;
    FPressed = value;
    Invalidate();
}

void TGridEditButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::Left) {
        FTracking = true;
        SetMouseCapture(true);
        SetPressed(true);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TGridEditButton::MouseMove(TShiftState shift, int x, int y) {
    if (FTracking) {
        RECT r = ClientRect();
        SetPressed(::PtInRect(&r, POINT{x, y}) != FALSE);
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TGridEditButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const bool click = FTracking && FPressed && button == TMouseButton::Left;
    if (button == TMouseButton::Left && FTracking) {
        FTracking = false;
        SetMouseCapture(false);
        SetPressed(false);
    }
    TCustomControl::MouseUp(button, shift, x, y);
    if (click) FGrid.EditButtonClick();
}
