#include "grid/editors/GridDropDownListbox.h"

#include <windowsx.h>

#include <algorithm>

#include "runtime/ScopeGuard.h"

TGridDropDownListbox::TGridDropDownListbox(TComponent* owner) : TListBox(owner) {
    SetVisible(false);
    SetCtl3D(false);
    SetTabStop(false);
    UseHintFont(*this);
}

TGridDropDownListbox::~TGridDropDownListbox() {
    BeginDestroy();
    if (MouseCapture()) SetMouseCapture(false);
}

void TGridDropDownListbox::CreateParams(TCreateParams& p) {
    TListBox::CreateParams(p);
    PopupCreateParams(p);
    p.Style &= ~DWORD(WS_HSCROLL);
}

void TGridDropDownListbox::SetBounds(int left, int top, int width, int height) {
    TListBox::SetBounds(left, top, std::clamp(width, 40, 600), std::clamp(height, 20, 400));
}

void TGridDropDownListbox::CalcCharCount() {
    int longest = 1;
    for (int i = 0; i < Items().Count(); ++i) longest = std::max(longest, int(Items().Get(i).size()));
    FCharCount = longest;
}

void TGridDropDownListbox::CalcLineCount() { FLineCount = std::clamp(Items().Count(), 1, 12); }

SIZE TGridDropDownListbox::DropDownSize() {
    // Half the font's height a character, an even count of them; room for the scroll bar when the
    // items do not all show.
    const int chars = (FCharCount + 1) / 2 * 2;
    int width = std::abs(Font().Height()) * chars / 2 + (Items().Count() > FLineCount ? 27 : 2);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, Font().Handle());
    SIZE text{};
    ::GetTextExtentPoint32W(dc, L"李jf", 3, &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return SIZE{width, text.cy * FLineCount + 2};
}

void TGridDropDownListbox::Init(ICellEditorHost* editor, int, int, ICellProperty* cellProp) {
    AttachHost(editor);
    FReadOnly = cellProp && cellProp->GetReadOnly();
}

void TGridDropDownListbox::Open() {
    if (!FHostEditor) return;
    const SIZE size = DropDownSize();
    RECT r{};
    FHostEditor->CalcDropDownRect(size.cx, size.cy, r);
    HandleNeeded();
    // Every line is as tall as the size above counts it.
    ::SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, (size.cy - 2) / std::max(1, FLineCount));
    ShowPopup(*this, r);
    // A press anywhere, also outside the list, comes here first and closes it.
    SetMouseCapture(true);
    FeedMouseMove(*this);
}

void TGridDropDownListbox::Close(bool accept) {
    if (MouseCapture()) SetMouseCapture(false);
    if (accept) Click();
    HidePopup(*this);
}

void TGridDropDownListbox::DoKeyMessage(TWMKey& msg) {
    if (FReadOnly || !IsNavigationKey(msg)) return;
    // The system's list moves its selection; it reports that to a parent window, which a pop-up has
    // not, so the change is handled here.
    const int before = ItemIndex();
    TMessage m{msg.Msg, msg.CharCode, msg.KeyData, 0};
    DefaultHandler(m);
    if (ItemIndex() != before) Click();
    msg.CharCode = 0;
}

void TGridDropDownListbox::SetEditData(const String& text) {
    FDataSetting = true;
    auto done = ScopeExit([this] { FDataSetting = false; });
    const LRESULT found = ::SendMessageW(Handle(), LB_FINDSTRING, WPARAM(-1), LPARAM(text.c_str()));
    SetItemIndex(found == LB_ERR ? -1 : int(found));
}

void TGridDropDownListbox::Click() {
    if (!FDataSetting && FHostEditor && ItemIndex() >= 0) {
        String item = Items().Get(ItemIndex());
        if (FKeyLength > 0 && int(item.size()) > FKeyLength) item.resize(size_t(FKeyLength));
        FHostEditor->SetEditText(item);
    }
    TListBox::Click();
}

void TGridDropDownListbox::MouseMove(TShiftState shift, int x, int y) {
    RECT client = ClientRect();
    if (::PtInRect(&client, POINT{x, y})) {
        ::SetCursor(CursorHandle(crHandPoint));
        if (!FReadOnly) {
            const int height = std::max(1, ItemHeight());
            const int index = y / height + TopIndex();
            SetItemIndex(index < Items().Count() ? index : -1);
        }
    } else {
        ::SetCursor(CursorHandle(crArrow));
    }
    TListBox::MouseMove(shift, x, y);
}

// A press inside the items closes the list and takes the item under the pointer; one outside the
// window closes it and keeps the editor's text. The scroll bar between them scrolls as usual.
void TGridDropDownListbox::Press(TMessage& m) {
    const POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    RECT client = ClientRect(), window;
    ::GetWindowRect(Handle(), &window);
    if (!::PtInRect(&client, p) && ::PtInRect(&window, ClientToScreen(p))) {
        if (m.Msg == WM_RBUTTONDOWN) return;
        const POINT screen = ClientToScreen(p);
        const LPARAM at = MAKELPARAM(WORD(short(screen.x)), WORD(short(screen.y)));
        const LRESULT hit = ::SendMessageW(Handle(), WM_NCHITTEST, 0, at);
        // The system's tracking of the bar runs its own loop and wants the capture for itself.
        SetMouseCapture(false);
        TMessage nc{WM_NCLBUTTONDOWN, WPARAM(hit), at, 0};
        DefaultHandler(nc);
        if (PopupShowing(*this)) SetMouseCapture(true);
        return;
    }
    const bool inside = ::PtInRect(&client, p) != FALSE;
    if (FHostEditor)
        FHostEditor->ClosePlugin(inside);
    else
        Close(false);
}

void TGridDropDownListbox::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_MOUSEACTIVATE: m.Result = MA_NOACTIVATE; return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A closed list must not go on to take the focus and the capture, as the system's list would.
        Press(m);
        return;
    case WM_SETFOCUS: // the editor keeps the focus
        if (HWND(m.WParam) && ::IsWindow(HWND(m.WParam))) ::SetFocus(HWND(m.WParam));
        return;
    case WM_SETCURSOR:
        if (HWND(m.WParam) == Handle()) {
            m.Result = TRUE; // MouseMove chose it
            return;
        }
        break;
    }
    TListBox::WndProc(m);
}
