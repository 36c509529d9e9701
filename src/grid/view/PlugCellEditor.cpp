// TPlugCellEditor: the editor as host of its plug-in: opening and closing, the plug-in's keys, the
// button and spin area, and incremental search in the plug-in's entries.
#include <windowsx.h>

#include "grid/celldata/CellDataTypes.h"
#include "grid/view/CellEditor.h"
#include "grid/view/GridView.h"
#include "runtime/ScopeGuard.h"

// After the window headers, which it needs.
#include <imm.h>

namespace {
constexpr UINT_PTR SearchTimerId = 123;
constexpr UINT SearchTimeout = 3000;
constexpr size_t SearchLimit = 100;

bool HasButton(TCellEditMode Mode) { return Mode == cemSpinEdit || Mode == cemButton || Mode == cemDropDown; }
bool Held(int Key) { return ::GetKeyState(Key) < 0; }
bool CtrlAlone() { return Held(VK_CONTROL) && !Held(VK_SHIFT) && !Held(VK_MENU); }
bool NoModifiers() { return !Held(VK_CONTROL) && !Held(VK_SHIFT) && !Held(VK_MENU); }
} // namespace

TPlugCellEditor::TPlugCellEditor(TCustomGridView& Grid, TComponent* Owner)
    : TCellEditor(Grid, Owner), FButtonWidth(::GetSystemMetrics(SM_CXVSCROLL)) {}

TPlugCellEditor::~TPlugCellEditor() {
    StopSearch();
    FActivePlugin = nullptr;
}

HRESULT TPlugCellEditor::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IidOf<ICellEditorHost>())) return E_NOINTERFACE;
    *out = static_cast<ICellEditorHost*>(this);
    return S_OK;
}

// ---- Plug-in ------------------------------------------------------------------------------------------

void TPlugCellEditor::UpdatePlugin(ICellEditorPlugin* APlugin, int ColNum, int RowNum, ICellProperty* CellProp) {
    if (FPluginOpened) ClosePlugin(false);
    if (CellProp) {
        SetImeMode(CellProp->GetImeMode());
        SetEditMode(EffectiveEditMode(CellProp->GetEditMode(), CellProp->GetDataType()));
    }
    FActivePlugin = APlugin;
    if (FActivePlugin) FActivePlugin->Init(this, ColNum, RowNum, CellProp);
}

void TPlugCellEditor::OpenPlugin() {
    if (FActivePlugin && !FPluginOpened && HandleAllocated()) ::PostMessageW(FHandle, WM_OPENCELLPLUGIN, 0, 0);
}

void TPlugCellEditor::DoOpenPlugin() {
    if (!FActivePlugin || FPluginOpened) return;
    Ref<ICellEditorPlugin> plugin = FActivePlugin;
    if (OnPluginOpen) OnPluginOpen(this, plugin.Get());
    plugin->Open();
    // Also when Open closed the plug-in again at once: the editor counts it as opened.
    FPluginOpened = true;
}

void TPlugCellEditor::ClosePlugin(bool Accept) {
    FPluginOpened = false;
    if (!FActivePlugin) return;
    Ref<ICellEditorPlugin> plugin = FActivePlugin;
    if (OnPluginClose) OnPluginClose(this, plugin.Get(), Accept);
    const bool hadFocus = plugin->HasFocus();
    plugin->Close(Accept);
    if (!hadFocus) return;
    if (FGrid.GetEditing() && EditorVisible())
        SetFocus();
    else if (FGrid.CanFocus())
        FGrid.SetFocus();
}

void TPlugCellEditor::TogglePlugin(bool AcceptOnClose) {
    if (FPluginOpened)
        ClosePlugin(AcceptOnClose);
    else
        OpenPlugin();
}

bool TPlugCellEditor::OwnsWindow(HWND Wnd) {
    if (!Wnd) return false;
    if (Wnd == FHandle) return true;
    if (!FActivePlugin) return false;
    auto* control = dynamic_cast<TWinControl*>(FActivePlugin->GetNativeObject());
    if (!control || !control->HandleAllocated()) return false;
    return Wnd == control->Handle() || ::IsChild(control->Handle(), Wnd);
}

void TPlugCellEditor::CalcDropDownRect(int Width, int Height, RECT& Rect) {
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT editor{0, 0, this->Width(), this->Height()};
    if (HandleAllocated()) ::GetWindowRect(FHandle, &editor);
    const int w = std::max(Width, int(editor.right - editor.left));
    int left = editor.left;
    if (left + w > work.right) left = std::max(0, int(work.right) - w);
    int top = editor.bottom;
    if (top + Height > work.bottom) top = std::max(0, int(editor.top) - Height);
    Rect = RECT{left, top, left + w, top + Height};
}

void TPlugCellEditor::SetEditText(const String& Value) {
    HandleNeeded();
    if (Value == EditorText()) return;
    FPluginChange = true;
    SetText(Value);
    // A window that sent no change notice for the new text still counts it as an edit.
    if (FPluginChange && !Modified()) {
        SetModified(true);
        TCellEditor::Change();
    }
    FPluginChange = false;
}

void TPlugCellEditor::SetEditTextSel(const String& Value, int SelStart, int SelLength) {
    SetEditText(Value);
    SetSel(SelStart, SelLength);
}

LRESULT TPlugCellEditor::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    return TCellEditor::Perform(Msg, WParam, LParam);
}

void TPlugCellEditor::SetCharCase(TCellTextCharCase Value) {
    TMaskEdit::SetCharCase(Value == ctcUpperCase   ? TEditCharCase::UpperCase
                           : Value == ctcLowerCase ? TEditCharCase::LowerCase
                                                   : TEditCharCase::Normal);
}

void TPlugCellEditor::SetEditMode(TCellEditMode Value) {
    if (Value == FEditMode) return;
    FEditMode = Value;
    if (GetAlignment() != TEditAlignment::Left) StyleChanged();
    if (EditorVisible()) {
        ApplyTextArea();
        TCellEditor::Invalidate();
    }
}

void TPlugCellEditor::SetImeMode(TCellImeMode Value) {
    FImeMode = Value;
    if (!HandleAllocated()) return;
    if (Value == cimDisable) {
        ::ImmAssociateContextEx(FHandle, nullptr, 0);
        return;
    }
    ::ImmAssociateContextEx(FHandle, nullptr, IACE_DEFAULT);
    if (Value == cimAuto) return;
    if (HIMC imc = ::ImmGetContext(FHandle)) {
        ::ImmSetOpenStatus(imc, Value == cimOpen);
        ::ImmReleaseContext(FHandle, imc);
    }
}

void TPlugCellEditor::Move(const RECT& Loc) {
    StopSearch();
    TCellEditor::Move(Loc);
    if (EditorVisible() && FAutoOpen && FActivePlugin && FActivePlugin->GetCanAutoOpen()) OpenPlugin();
}

// ---- Button area --------------------------------------------------------------------------------------

RECT TPlugCellEditor::ButtonRect() {
    if (!HasButton(FEditMode)) return RECT{};
    RECT r{Width() - 1 - FButtonWidth, 1, Width() - 1, Height() - 1};
    if (r.left < 0) r.left = 0;
    if (FButtonWidth < Height() - 2) {
        const int top = (Height() - FButtonWidth) / 2;
        r.top = top;
        r.bottom = top + FButtonWidth;
    }
    return r;
}

void TPlugCellEditor::CreateParams(TCreateParams& Params) {
    TCellEditor::CreateParams(Params);
    // With a button area the text keeps to the left.
    if (FEditMode != cemSimple) Params.Style &= ~DWORD(ES_RIGHT | ES_CENTER);
}

RECT TPlugCellEditor::TextArea() {
    RECT r = TCellEditor::TextArea();
    if (HasButton(FEditMode)) r.right -= FButtonWidth + 2;
    return r;
}

void TPlugCellEditor::PaintButton(HDC DC) {
    if (!HasButton(FEditMode)) return;
    RECT r = ButtonRect();
    const UINT inactive = FActivePlugin ? 0 : DFCS_INACTIVE;
    switch (FEditMode) {
    case cemDropDown:
        ::DrawFrameControl(DC, &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | inactive | (FButtonState == 3 ? DFCS_PUSHED : 0));
        break;
    case cemSpinEdit: {
        const int mid = (r.top + r.bottom) / 2;
        RECT up{r.left, r.top, r.right, mid}, down{r.left, mid, r.right, r.bottom};
        ::DrawFrameControl(DC, &up, DFC_SCROLL, DFCS_SCROLLUP | inactive | (FButtonState == 1 ? DFCS_PUSHED : 0));
        ::DrawFrameControl(DC, &down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive | (FButtonState == 2 ? DFCS_PUSHED : 0));
        break;
    }
    case cemButton: {
        ::FillRect(DC, &r, ::GetSysColorBrush(COLOR_BTNFACE));
        RECT edge = r;
        ::DrawEdge(DC, &edge, FButtonState == 3 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        const int side = std::max(1, FButtonWidth / 8);
        const int shift = FButtonState == 3 ? 1 : 0;
        const int cx = (r.left + r.right) / 2 + shift, cy = (r.top + r.bottom) / 2 + shift;
        HBRUSH black = HBRUSH(::GetStockObject(BLACK_BRUSH));
        for (int i = -1; i <= 1; ++i) {
            const int x = cx - side / 2 + i * side * 2;
            RECT dot{x, cy - side / 2, x + side, cy - side / 2 + side};
            ::FillRect(DC, &dot, black);
        }
        break;
    }
    default: break;
    }
}

int TPlugCellEditor::StateAt(POINT P) {
    RECT r = ButtonRect();
    if (!::PtInRect(&r, P)) return 0;
    if (FEditMode != cemSpinEdit) return 3;
    const int mid = (r.top + r.bottom) / 2;
    return P.y < mid ? 1 : P.y > mid ? 2 : 0;
}

void TPlugCellEditor::SetButtonState(int Value) {
    if (Value == FButtonState) return;
    FButtonState = Value;
    if (HandleAllocated()) {
        RECT r = ButtonRect();
        ::InvalidateRect(FHandle, &r, FALSE);
    }
}

void TPlugCellEditor::ButtonReleased(int State) {
    if (!State || !FActivePlugin) return;
    Ref<ICellEditorPlugin> plugin = FActivePlugin;
    switch (FEditMode) {
    case cemDropDown:
        if (FPluginOpened)
            ClosePlugin(false);
        else
            OpenPlugin();
        break;
    case cemButton:
        if (Ref<ICellEditorButton> button = plugin.As<ICellEditorButton>())
            button->ButtonClick();
        else
            OpenPlugin();
        break;
    case cemSpinEdit:
        if (Ref<ICellEditorSpin> spin = plugin.As<ICellEditorSpin>()) {
            if (State == 1)
                spin->SpinUp();
            else if (State == 2)
                spin->SpinDown();
        }
        break;
    default: break;
    }
}

// ---- Incremental search -------------------------------------------------------------------------------

void TPlugCellEditor::StartSearch() {
    FSearching = true;
    FSearchString.clear();
    ShowSearchHint();
    if (HandleAllocated()) ::SetTimer(FHandle, SearchTimerId, SearchTimeout, nullptr);
}

void TPlugCellEditor::StopSearch() {
    if (!FSearching && !FSearchHint) return;
    if (HandleAllocated()) ::KillTimer(FHandle, SearchTimerId);
    FSearchHint.reset();
    FSearchString.clear();
    FSearching = false;
}

void TPlugCellEditor::ShowSearchHint() {
    if (!HandleAllocated()) return;
    if (!FSearchHint) {
        FSearchHint = std::make_unique<THintWindow>(nullptr);
        FSearchHint->SetColor(clInfoBk);
    }
    const String text = L"查找：" + FSearchString + L"  ";
    const int h = std::abs(FSearchHint->Font().Height()) ? std::abs(FSearchHint->Font().Height()) : 12;
    // Its bottom two pixels above the editor; as wide and as high as its text needs, which a line of
    // the font's height alone would clip.
    const POINT bottom = ClientToScreen(POINT{0, -2});
    RECT fit = FSearchHint->CalcHintRect(::GetSystemMetrics(SM_CXSCREEN), text);
    const int width = std::max(4 * h, int(fit.right - fit.left));
    const int height = std::max(h + 1, int(fit.bottom - fit.top));
    RECT r{bottom.x, bottom.y - height, bottom.x + width, bottom.y};
    if (r.top < 0) ::OffsetRect(&r, 0, -r.top);
    const int screen = ::GetSystemMetrics(SM_CXSCREEN);
    if (r.right > screen) ::OffsetRect(&r, std::max(-int(r.left), screen - int(r.right)), 0);
    FSearchHint->ActivateHint(r, text);
}

void TPlugCellEditor::Search(bool Backward) {
    if (HandleAllocated()) ::SetTimer(FHandle, SearchTimerId, SearchTimeout, nullptr);
    ShowSearchHint();
    if (FActivePlugin) FActivePlugin->SearchPlugin(FSearchString, Backward);
}

void TPlugCellEditor::SearchChar(wchar_t Ch) {
    if (Ch == VK_BACK) {
        if (!FSearchString.empty()) {
            FSearchString.pop_back();
            if (!FSearchString.empty() && IS_HIGH_SURROGATE(FSearchString.back())) FSearchString.pop_back();
        }
    } else if (Ch < L' ' || FSearchString.size() >= SearchLimit)
        return;
    else
        FSearchString += Ch;
    Search(Ch == VK_BACK);
}

// ---- Keys ---------------------------------------------------------------------------------------------

bool TPlugCellEditor::PluginKey(TMessage& Message) {
    if (!FActivePlugin) return false;
    Ref<ICellEditorPlugin> plugin = FActivePlugin;
    const bool isDefault = dynamic_cast<TDefaultEditPlugin*>(plugin->GetNativeObject()) != nullptr;
    // The default plug-in has no drop-down to be open: it filters the keys whenever it is there,
    // also after the focus went away and came back.
    if (FPluginOpened || isDefault) {
        TWMKey key{Message.Msg, WORD(Message.WParam), 0, Message.LParam, 0};
        plugin->DoKeyMessage(key);
        if (!key.CharCode) return true;
        Message.WParam = key.CharCode;
    }
    const WORD code = WORD(Message.WParam);
    switch (Message.Msg) {
    case WM_KEYDOWN:
        if ((code == VK_INSERT || code == VK_F2) && NoModifiers()) {
            TogglePlugin(true);
            return true;
        }
        if ((code == VK_UP || code == VK_DOWN) && Held(VK_CONTROL)) return true; // acted on at release
        if ((code == VK_F3 || code == VK_F4) && FPluginOpened) {
            if (FSearching)
                Search(code == VK_F4);
            else
                StartSearch();
            return true;
        }
        if (code == VK_RETURN && CtrlAlone() && FEditMode == cemButton) {
            MSG pending;
            ::PeekMessageW(&pending, FHandle, WM_CHAR, WM_CHAR, PM_REMOVE);
            if (Ref<ICellEditorButton> button = plugin.As<ICellEditorButton>())
                button->ButtonClick();
            else
                OpenPlugin();
            return true;
        }
        return false;
    case WM_KEYUP:
        if ((code == VK_UP || code == VK_DOWN) && Held(VK_CONTROL)) {
            TogglePlugin(true);
            return true;
        }
        return false;
    case WM_CHAR: {
        const bool enter = code == VK_RETURN || (code == L'\n' && Held(VK_CONTROL));
        if (enter) {
            if (FPluginOpened) {
                ClosePlugin(true);
                return false; // the Enter goes on to the view: write-back and move
            }
            if (CtrlAlone()) {
                OpenPlugin();
                return true;
            }
            return false;
        }
        // Esc ends a search first, with the drop-down open or closed; then it closes the drop-down.
        if (code == VK_ESCAPE && FSearching && !Held(VK_MENU)) {
            StopSearch();
            return true;
        }
        if (code == VK_ESCAPE && FPluginOpened && !Held(VK_MENU)) {
            ClosePlugin(false);
            return !isDefault;
        }
        if (FSearching || (ReadOnly() && code > L' ' && plugin->SupportSearch())) {
            if (!FSearching) StartSearch();
            SearchChar(wchar_t(code));
            return true;
        }
        return false;
    }
    }
    return false;
}

// The program's message loop gives a key-down to the editor's key handling before the window sees
// it: the plug-in comes first there too.
bool TPlugCellEditor::PreTranslateKey(MSG& Msg) {
    if (Msg.hwnd != FHandle || Msg.message != WM_KEYDOWN) return TCellEditor::PreTranslateKey(Msg);
    TMessage m{Msg.message, Msg.wParam, Msg.lParam, 0};
    if (PluginKey(m)) return true;
    Msg.wParam = m.WParam;
    FPluginKeyDone = true;
    auto done = ScopeExit([this] { FPluginKeyDone = false; });
    return TCellEditor::PreTranslateKey(Msg);
}

void TPlugCellEditor::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_OPENCELLPLUGIN: DoOpenPlugin(); return;
    case WM_KEYDOWN:
        if (std::exchange(FPluginKeyDone, false)) break;
        if (PluginKey(Message)) return;
        break;
    case WM_KEYUP:
    case WM_CHAR:
        if (PluginKey(Message)) return;
        break;
    case WM_TIMER:
        if (Message.WParam == SearchTimerId) {
            StopSearch();
            return;
        }
        break;
    case WM_KILLFOCUS:
        if (FPluginOpened && !OwnsWindow(HWND(Message.WParam))) ClosePlugin(false);
        break;
    case WM_SETFOCUS:
        TCellEditor::WndProc(Message);
        if (HandleAllocated() && ::GetFocus() == FHandle) SetImeMode(FImeMode);
        return;
    case CM_CANCELMODE: {
        auto* control = reinterpret_cast<TWinControl*>(Message.LParam);
        if (control != this && FPluginOpened &&
            !(control && control->HandleAllocated() && OwnsWindow(control->Handle())))
            ClosePlugin(false);
        SetButtonState(0);
        StopSearch();
        return;
    }
    case WM_CANCELMODE:
        if (::GetCapture() == FHandle) ::ReleaseCapture();
        SetButtonState(0);
        StopSearch();
        break;
    case WM_WINDOWPOSCHANGED:
        if (Message.LParam &&
            (reinterpret_cast<const WINDOWPOS*>(Message.LParam)->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
            StopSearch();
        break;
    case WM_PAINT:
        TCellEditor::WndProc(Message);
        if (HasButton(FEditMode) && HandleAllocated()) {
            HDC dc = ::GetDC(FHandle);
            PaintButton(dc);
            ::ReleaseDC(FHandle, dc);
        }
        return;
    case WM_SETCURSOR:
        if (HasButton(FEditMode) && LOWORD(Message.LParam) == HTCLIENT) {
            POINT p;
            ::GetCursorPos(&p);
            ::ScreenToClient(FHandle, &p);
            RECT r = ButtonRect();
            if (::PtInRect(&r, p)) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                Message.Result = TRUE;
                return;
            }
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        RECT r = ButtonRect();
        if (HasButton(FEditMode) && ::PtInRect(&r, p)) {
            if (Message.Msg == WM_LBUTTONDBLCLK) return; // double clicks on the button are ignored
            if (!Focused() && EditorVisible()) SetFocus();
            ::SetCapture(FHandle);
            SetButtonState(StateAt(p));
            return;
        }
        if (Message.Msg == WM_LBUTTONDBLCLK) {
            TCellEditor::WndProc(Message);
            FGrid.DblClick();
            if (!OnDblClick) OpenPlugin();
            return;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (::GetCapture() == FHandle && HasButton(FEditMode)) {
            SetButtonState(StateAt(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}));
            return;
        }
        break;
    case WM_LBUTTONUP:
        if (::GetCapture() == FHandle && HasButton(FEditMode)) {
            const int state = StateAt(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
            ::ReleaseCapture();
            SetButtonState(0);
            ButtonReleased(state);
            return;
        }
        break;
    }
    TCellEditor::WndProc(Message);
}

void TPlugCellEditor::Change() {
    if (FPluginChange)
        SetModified(true);
    else if (FActivePlugin)
        FActivePlugin->SetEditData(EditorText());
    TCellEditor::Change();
    FPluginChange = false;
}
