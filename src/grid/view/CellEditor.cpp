// TCellEditor: the edit box of the in-place editor, its style, its place and its keys.
#include "grid/view/CellEditor.h"

#include <cmath>

#include "grid/api/CellDataIntf.h"
#include "grid/view/GridView.h"
#include "runtime/ScopeGuard.h"

TCellEditor::TCellEditor(TCustomGridView& Grid, TComponent* Owner) : TMaskEdit(Owner), FGrid(Grid) {
    SetVisible(false);
    SetCtl3D(false);
    SetTabStop(false);
    SetAutoSelect(true);
    SetParentFont(false);
}

void TCellEditor::CreateParams(TCreateParams& Params) {
    TMaskEdit::CreateParams(Params);
    // Clears the base's border and alignment bits first, so that the alignment chosen below is not
    // combined with an inherited one.
    Params.Style &= ~DWORD(WS_BORDER | ES_LEFT | ES_RIGHT | ES_CENTER | WS_TABSTOP);
    Params.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
    Params.Style |= WS_CLIPSIBLINGS;
    if (FMultiLine) Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
    // Wrapping needs a multi-line window without horizontal auto-scroll, so a wrapping cell gets
    // ES_MULTILINE even when FMultiLine is false.
    if (FWordWrap) {
        Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
        Params.Style &= ~DWORD(ES_AUTOHSCROLL);
    }
    // A multi-line box that does not wrap stays left-aligned whatever FAlignment says.
    if (!FMultiLine || FWordWrap)
        Params.Style |= FAlignment == TEditAlignment::Right    ? ES_RIGHT
                        : FAlignment == TEditAlignment::Center ? ES_CENTER
                                                               : ES_LEFT;
}

void TCellEditor::HandleCreated() {
    TMaskEdit::HandleCreated();
    // The text rectangle and margins belong to the window, so each recreated window needs them set
    // again.
    ApplyTextArea();
}

void TCellEditor::StyleChanged() {
    // Between BeginStyle and EndStyle changes are only counted, since each would otherwise rebuild
    // the window. If UpdateStyle changes alignment, multi-line and wrapping, the count reaches 3
    // and EndStyle recreates once. Without a window nothing is needed: CreateParams reads the
    // fields when one is made.
    if (FStyleChanging > 0) {
        ++FStyleChanges;
        return;
    }
    if (HandleAllocated()) RecreateWnd();
}

void TCellEditor::EndStyle() {
    if (--FStyleChanging > 0) return;
    // The count is reset before the window is rebuilt, so the next style block starts from zero.
    if (std::exchange(FStyleChanges, 0) > 0 && HandleAllocated()) RecreateWnd();
}

void TCellEditor::SetAlignment(TEditAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    StyleChanged();
}

void TCellEditor::SetMultiLine(bool Value) {
    if (Value == FMultiLine) return;
    FMultiLine = Value;
    StyleChanged();
}

void TCellEditor::SetWordWrap(bool Value) {
    if (Value == FWordWrap) return;
    FWordWrap = Value;
    StyleChanged();
}

void TCellEditor::UpdateStyle(ICellProperty* CellProp) {
    if (!CellProp) return;
    BeginStyle();
    auto done = ScopeExit([this] { EndStyle(); });
    CellProp->GetFont(Font());
    // Scales the cell's font to the view's zoom and keeps the height's sign: -16 at 1.5 becomes
    // -24.
    if (FGrid.FShowProportion != 1.0f)
        Font().SetHeight(int(std::lround(double(Font().Height()) * double(FGrid.FShowProportion))));
    SetColor(CellProp->GetBackColor());
    SetReadOnly(CellProp->GetReadOnly() || !CellProp->GetCanInput());
    switch (CellProp->GetHorzAlign()) {
    case ctaBack:
    case ctaMightBack: SetAlignment(TEditAlignment::Right); break;
    case ctaCenter:
    case ctaSparse:
    case ctaExtend: SetAlignment(TEditAlignment::Center); break;
    default: SetAlignment(TEditAlignment::Left); break;
    }
    // Auto cells accept several lines, text cells decide for themselves and other types take one.
    // Wrapping is set apart from this, so a wrapping number cell has a multi-line window while
    // GetMultiLine stays false, and Alt+Enter adds no line break there.
    bool multi = false;
    const TCellDataType type = CellProp->GetDataType();
    if (type == cdtAuto)
        multi = true;
    else if (type == cdtText)
        if (Ref<ITextCellProperty> text = Ref<ICellProperty>(CellProp).As<ITextCellProperty>())
            multi = text->GetAllowMultiLine();
    SetMultiLine(multi);
    SetWordWrap(CellProp->GetWrapLine());
}

// Asks the window rather than Visible(), so the answer is also false while a parent window is
// hidden.
bool TCellEditor::EditorVisible() const { return FHandle && ::IsWindowVisible(FHandle); }

void TCellEditor::HideEditor() {
    if (!EditorVisible()) return;
    // Read before hiding, because the focus may have moved once the window is gone from the
    // screen.
    const bool focused = ::GetFocus() == FHandle;
    ::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetVisible(false);
    if (FGrid.HandleAllocated()) {
        // The window was hidden with SWP_NOREDRAW, so the view must repaint the area it covered.
        RECT r{Left(), Top(), Left() + Width(), Top() + Height()};
        ::InvalidateRect(FGrid.Handle(), &r, FALSE);
    }
    if (focused && FGrid.CanFocus()) FGrid.SetFocus();
}

void TCellEditor::Move(const RECT& Loc) {
    // Placing the editor anew ends instant editing; UpdateLoc keeps the flag, so following a moved
    // cell does not change how the arrow keys act.
    FInstantEdit = false;
    DoMove(Loc, true);
}

void TCellEditor::UpdateLoc(const RECT& Loc) { DoMove(Loc, false); }

void TCellEditor::DoMove(const RECT& Loc, bool Redraw) {
    if (Loc.right <= Loc.left || Loc.bottom <= Loc.top) {
        HideEditor();
        return;
    }
    const bool wasVisible = EditorVisible();
    HandleNeeded();
    // Leaves the cell's edge lines uncovered: a cell from 10 to 110 gives left 11 and width 97, so
    // the box ends at 108.
    SetBounds(Loc.left + 1, Loc.top + 1, Loc.right - Loc.left - 3, Loc.bottom - Loc.top - 3);
    if (!Visible()) SetVisible(true);
    ::SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ApplyTextArea();
    ::SendMessageW(FHandle, EM_SCROLLCARET, 0, 0);
    if (Redraw || !wasVisible) Invalidate();
    // Takes over the focus only from the view itself; a focus held by another window is left
    // there.
    if (FGrid.HandleAllocated() && ::GetFocus() == FGrid.Handle()) SetFocus();
}

int TCellEditor::FontPixelHeight() {
    // Without a window GetDC(nullptr) gives the screen's device context, so the font can still be
    // measured. The old font is selected back before the context is released.
    HDC dc = ::GetDC(FHandle);
    HGDIOBJ old = ::SelectObject(dc, Font().Handle());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(FHandle, dc);
    return tm.tmHeight;
}

RECT TCellEditor::TextArea() { return RECT{1, 1, Width() - 1, Height() - 1}; }

void TCellEditor::ApplyTextArea() {
    if (!FHandle) return;
    RECT r = TextArea();
    // Keeps room for at least one line of text. With a 16 pixel font in a box 12 high, the area 1
    // to 11 grows to 1 to 18 and is clipped by the window.
    const int least = std::abs(FontPixelHeight()) + 1;
    if (r.right - r.left < least) r.right = r.left + least;
    if (r.bottom - r.top < least) r.bottom = r.top + least;
    // Tests the real window style, not FMultiLine, because wrapping alone also makes the window
    // multi-line. EM_SETRECTNP works only on multi-line edits; a single-line one gets margins
    // instead, the right one never below zero when the area was widened past the box.
    if (::GetWindowLongW(FHandle, GWL_STYLE) & ES_MULTILINE)
        ::SendMessageW(FHandle, EM_SETRECTNP, 0, LPARAM(&r));
    else
        ::SendMessageW(FHandle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                       MAKELPARAM(r.left, std::max(0, Width() - int(r.right))));
}

void TCellEditor::SelectNone() {
    if (!FHandle) return;
    const int end = ::GetWindowTextLengthW(FHandle);
    ::SendMessageW(FHandle, EM_SETSEL, WPARAM(end), LPARAM(end));
}

void TCellEditor::Invalidate() {
    TMaskEdit::Invalidate();
    if (FGrid.HandleAllocated() && Visible()) {
        RECT r{Left(), Top(), Left() + Width(), Top() + Height()};
        ::InvalidateRect(FGrid.Handle(), &r, FALSE);
    }
}

void TCellEditor::SetFocus() {
    if (EditorVisible()) TMaskEdit::SetFocus();
}

bool TCellEditor::Modified() { return FHandle && ::SendMessageW(FHandle, EM_GETMODIFY, 0, 0) != 0; }

void TCellEditor::SetModified(bool Value) {
    if (FHandle) ::SendMessageW(FHandle, EM_SETMODIFY, Value, 0);
}

void TCellEditor::ChangeEditText(const String& Value) {
    HandleNeeded();
    SetText(Value);
    // Must precede Change, which posts the edit to the session only when the modified flag is set.
    SetModified(true);
    Change();
}

void TCellEditor::Change() {
    TMaskEdit::Change();
    if (Modified() && FGrid.EditSession()) FGrid.EditSession()->PostEditData(false);
}

int TCellEditor::LineCount() { return FHandle ? int(::SendMessageW(FHandle, EM_GETLINECOUNT, 0, 0)) : 1; }

// WPARAM -1 asks for the line of the caret, or of the selection's start when text is selected.
int TCellEditor::CaretLine() { return FHandle ? int(::SendMessageW(FHandle, EM_LINEFROMCHAR, WPARAM(-1), 0)) : 0; }

bool TCellEditor::WantsKey(WORD Key) {
    if (Key == VK_TAB) return FGrid.FOptions.Contains(gaoTabWander);
    return true;
}

void TCellEditor::KeyDown(WORD& Key, TShiftState Shift) {
    // Gives the key to the view and zeroes it, so that neither OnKeyDown nor the base edit handles
    // it a second time.
    auto toView = [&] {
        FGrid.EditorKeyDown(Key, Shift);
        Key = 0;
    };
    const bool ctrl = Shift.Contains(TShift::Ctrl);
    const bool shift = Shift.Contains(TShift::Shift);
    const bool oneLine = LineCount() <= 1;
    const int length = FHandle ? ::GetWindowTextLengthW(FHandle) : 0;
    switch (Key) {
    case VK_TAB:
        if (!Shift.Contains(TShift::Alt) && FGrid.FOptions.Contains(gaoTabWander)) toView();
        break;
    case VK_RETURN:
        // Only Alt alone inserts a line break, and as an undoable replacement. Enter with other
        // modifiers goes to the view; plain Enter goes on to the handlers below.
        if (GetMultiLine() && Shift == TShiftState(TShift::Alt)) {
            ::SendMessageW(FHandle, EM_REPLACESEL, TRUE, LPARAM(L"\r\n"));
            Key = 0;
        } else if (!Shift.Empty())
            toView();
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (FInstantEdit) toView();
        break;
    case VK_LEFT:
        // Left leaves the cell only from the start of the text with nothing selected, or with Ctrl
        // from anywhere. In a text of several lines it stays in the editor unless instant editing
        // is on. Right mirrors this at the end.
        if (!shift && (FInstantEdit || oneLine) && (ctrl || (SelStart() == 0 && SelLength() == 0))) toView();
        break;
    case VK_RIGHT:
        if (!shift && (FInstantEdit || oneLine) && (ctrl || (SelStart() == length && SelLength() == 0))) toView();
        break;
    case VK_UP:
    case VK_DOWN:
        if (shift) break;
        // In a text of several lines, Up on the first line jumps to the start and Down on the last
        // line to the end, so the caret does not leave the cell.
        if (FInstantEdit || oneLine)
            toView();
        else if (Key == VK_UP && CaretLine() == 0) {
            SetSel(0, 0);
            Key = 0;
        } else if (Key == VK_DOWN && CaretLine() == LineCount() - 1) {
            SetSel(length, 0);
            Key = 0;
        }
        break;
    case VK_INSERT:
    case VK_F2:
        if (Shift.Empty()) {
            // Switches between everything selected and the caret at the end; a partial selection
            // becomes a full one first.
            if (SelLength() == length && length > 0)
                SelectNone();
            else
                SelectAll();
            Key = 0;
        }
        break;
    }
    if (!Key) return;
    // The view's event sees the key before the edit box and can zero it to stop the default
    // action.
    if (FGrid.OnKeyDown) FGrid.OnKeyDown(FGrid, Key, Shift);
    if (Key) TMaskEdit::KeyDown(Key, Shift);
}

void TCellEditor::KeyUp(WORD& Key, TShiftState Shift) {
    FGrid.EditorKeyUp(Key, Shift);
    if (Key) TMaskEdit::KeyUp(Key, Shift);
}

void TCellEditor::KeyPress(wchar_t& Key) {
    switch (Key) {
    case 1: // Ctrl+A
        SelectAll();
        Key = 0;
        return;
    // Copy, backspace, paste, cut and undo go straight to the edit box, past the view's key
    // handler and the CanEditModify test.
    case 3:
    case VK_BACK:
    case 22:
    case 24:
    case 26: TMaskEdit::KeyPress(Key); return;
    case VK_TAB: Key = 0; return;
    }
    FGrid.EditorKeyPress(Key);
    // CanEditModify is asked only for a character that the view's handler let through.
    if (Key && !FGrid.CanEditModify()) Key = 0;
    if (Key) TMaskEdit::KeyPress(Key);
}

void TCellEditor::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The base sets Result first; the extra flags are then added to its answer. They keep
        // arrows and characters, and Tab when it wanders between cells, from being taken as dialog
        // navigation.
        TMaskEdit::WndProc(Message);
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (FGrid.FOptions.Contains(gaoTabWander)) Message.Result |= DLGC_WANTTAB;
        return;
    case WM_SETFOCUS:
        // The focus comes through the view's form: only while the view may hold it.
        if (!FGrid.Showing()) {
            if (FGrid.HandleAllocated()) ::SetFocus(FGrid.Handle());
            return;
        }
        break;
    }
    TMaskEdit::WndProc(Message);
}
