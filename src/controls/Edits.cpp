#include "controls/Edits.h"

#include "controls/Containers.h"
#include "runtime/FormatSettings.h"
#include "ui/services/Clipboard.h"

// ---- TEditFrame

void TEditFrame::Apply(TWinControl& edit) {
    const bool border = FStyle.Style == TCtrlStyle::bts3D;
    ApplyStyleFrame(edit, FStyle.Style);
    if (border != FBorder) {
        FBorder = border;
        if (edit.HandleAllocated()) edit.RecreateWnd();
    }
}

void TEditFrame::Frame(TCreateParams& p) const {
    p.Style &= ~WS_BORDER;
    p.ExStyle &= ~WS_EX_CLIENTEDGE;
    if (FBorder) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEditFrame::SetFrame(TWinControl& edit, TBevelKind kind, TBevelCut inner, TBevelCut outer) {
    FStyle.Style = TCtrlStyle::btsCustom;
    FStyle.OwnerStyle = false;
    if (FBorder) {
        FBorder = false;
        if (edit.HandleAllocated()) edit.RecreateWnd();
    }
    edit.SetBevelKind(kind), edit.SetBevelInner(inner), edit.SetBevelOuter(outer);
}

bool TEditFrame::Take(TWinControl& edit, const TMessage& m, const std::function<int()>& bevelTop) {
    const bool was3D = FStyle.Style == TCtrlStyle::bts3D;
    auto inset = [&] { return FBorder ? ::GetSystemMetrics(SM_CYEDGE) : bevelTop(); };
    const int before = inset();
    if (!FStyle.Take(edit, m)) return false;
    Apply(edit);
    // To or from the sunken border the edit moves by the difference of the frames, so that its text
    // stays where it was (one pixel up and two pixels taller from the flat frame to the border).
    if (was3D != (FStyle.Style == TCtrlStyle::bts3D))
        if (const int d = inset() - before)
            edit.SetBounds(edit.Left(), edit.Top() - d, edit.Width(), edit.Height() + 2 * d);
    return true;
}

// ---- TRuvCustomEdit

TRuvCustomEdit::TRuvCustomEdit(TComponent* owner) : TEdit(owner) { FFrame.Apply(*this); }

void TRuvCustomEdit::CreateParams(TCreateParams& p) {
    TEdit::CreateParams(p);
    FFrame.Frame(p);
    p.Style |= WS_CLIPCHILDREN;
}

void TRuvCustomEdit::HandleCreated() {
    TEdit::HandleCreated();
    Perform(CM_LAYOUTTEXT);
}

void TRuvCustomEdit::SetBevelStyle(TCtrlStyle style) {
    FFrame.SetByHand();
    NotifyStyleChange(*this, style);
}

void TRuvCustomEdit::RequestLayout() {
    if (!HandleAllocated() || FLayoutPosted) return;
    FLayoutPosted = true;
    ::PostMessageW(FHandle, CM_LAYOUTTEXT, 0, 0);
}

void TRuvCustomEdit::BoundsChanged() {
    TEdit::BoundsChanged();
    RequestLayout();
}

void TRuvCustomEdit::FontChanged() {
    TEdit::FontChanged();
    RequestLayout();
}

void TRuvCustomEdit::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_STYLECHANGE:
        if (FFrame.Take(*this, m, [this] { return int(BevelInsets().top); })) StyleTaken();
        return;
    case CM_LAYOUTTEXT:
        FLayoutPosted = false;
        if (HandleAllocated()) {
            // The text keeps one pixel from the frame and stays clear of a button inside.
            ::SendMessageW(FHandle, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                           MAKELPARAM(1, 1 + InnerButtonWidth()));
            ::InvalidateRect(FHandle, nullptr, TRUE);
        }
        return;
    case WM_PASTE:
        if (FiltersPaste() && !ReadOnly()) {
            Paste();
            return;
        }
        break;
    }
    TEdit::WndProc(m);
}

bool TRuvCustomEdit::IsValidChar(const TTypedAt& at, wchar_t key) {
    if (!FNumber) return true;
    const TFormatSettings& fs = FormatSettings();
    return NumberCharAllowed(at, key, fs.DecimalSeparator ? fs.DecimalSeparator : L'.', fs.ThousandSeparator);
}

void TRuvCustomEdit::KeyPress(wchar_t& key) {
    TEdit::KeyPress(key);
    if (!key) return;
    if (key == 1) { // Ctrl+A selects everything, as in the system's newer edits
        SelectAll();
        key = 0;
        return;
    }
    if (key == 22 && FiltersPaste()) { // Ctrl+V
        if (!ReadOnly()) Paste();
        key = 0;
        return;
    }
    if (IsEditingChar(key)) return;
    if (!IsValidChar(TTypedAt::Of(Text(), SelStart(), SelLength()), key)) key = 0;
}

void TRuvCustomEdit::Paste() {
    const String pasted = Clipboard().AsText();
    const TTypedAt at = TTypedAt::Of(Text(), SelStart(), SelLength());
    ReplaceSelection(FilteredPaste(at, pasted, [this](const TTypedAt& a, wchar_t c) { return IsValidChar(a, c); }));
}

void TRuvCustomEdit::ReplaceSelection(StringView text) {
    const String s(text);
    ::SendMessageW(Handle(), EM_REPLACESEL, TRUE, LPARAM(s.c_str()));
}

void TRuvCustomEdit::DoEnter() {
    if (!AutoSelect()) {
        const int end = int(Text().size());
        SetSel(end, 0);
    }
    if (BevelStyle() == TCtrlStyle::btsHotFlat && HandleAllocated())
        ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    TEdit::DoEnter();
}

void TRuvCustomEdit::DoExit() {
    SetEditText(Text());
    if (BevelStyle() == TCtrlStyle::btsHotFlat && HandleAllocated())
        ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    TEdit::DoExit();
}

void TRuvCustomEdit::SetEditText(StringView text) {
    // The text may be a view of what Text() gave (leaving the edit writes that back), and the next
    // Text() refills that storage: the text is copied before the edit's own is read.
    const String wanted(text);
    if (wanted == Text()) return;
    FQuiet = true;
    SetText(wanted);
    FQuiet = false;
}

void TRuvCustomEdit::Change() {
    if (!FQuiet) TEdit::Change();
}

// ---- TRuvCustomBtnEdit

TRuvCustomBtnEdit::TRuvCustomBtnEdit(TComponent* owner) : TRuvCustomEdit(owner) {
    FButton = new TRuvEditorButton(this);
    FButton->SetParent(this);
    FButton->SetTabStop(false);
    FButton->SetColor(clBtnFace);
    FButton->OnClick = [this](TControl&) {
        if (CanFocus() && !Focused()) SetFocus();
        ButtonClick();
    };
    StyleTaken();
}

int TRuvCustomBtnEdit::InnerButtonWidth() { return FButton->Visible() ? FButton->Width() : 0; }

void TRuvCustomBtnEdit::SetButtonVisible(bool value) {
    if (value == FButton->Visible()) return;
    FButton->SetVisible(value);
    if (HandleAllocated()) Perform(CM_LAYOUTTEXT);
}

void TRuvCustomBtnEdit::LayoutButton() {
    // Square, at the right of the client area.
    RECT r = ClientRect();
    const int h = r.bottom - r.top;
    FButton->SetBounds(r.right - h, 0, h, h);
}

void TRuvCustomBtnEdit::BoundsChanged() {
    TRuvCustomEdit::BoundsChanged();
    if (HandleAllocated()) LayoutButton();
}

void TRuvCustomBtnEdit::HandleCreated() {
    TRuvCustomEdit::HandleCreated();
    LayoutButton();
    Perform(CM_LAYOUTTEXT);
}

void TRuvCustomBtnEdit::EnabledChanged() {
    TRuvCustomEdit::EnabledChanged();
    FButton->SetEnabled(Enabled());
}

void TRuvCustomBtnEdit::StyleTaken() {
    // A sunken border takes a raised button; a bare edit a hot-flat one; the kit's bevels a simple one.
    TCtrlStyle style = TCtrlStyle::btsSimple;
    if (BevelStyle() == TCtrlStyle::bts3D) style = TCtrlStyle::bts3D;
    if (BevelStyle() == TCtrlStyle::btsNone) style = TCtrlStyle::btsHotFlat;
    FButton->SetButtonStyle(style);
    if (HandleAllocated()) {
        LayoutButton();
        Perform(CM_LAYOUTTEXT);
    }
}

void TRuvCustomBtnEdit::ButtonClick() {
    if (OnButtonClick) OnButtonClick(*this);
}

// ---- TRuvDropdownPopup

void TRuvDropdownPopup::Dismiss() {
    if (OnDismiss)
        OnDismiss();
    else
        Close();
}

// ---- TRuvCustomDropdownEdit

TRuvCustomDropdownEdit::TRuvCustomDropdownEdit(TComponent* owner) : TRuvCustomBtnEdit(owner) {
    SetButtonType(TBtnKind::ebsDownarrow);
}

void TRuvCustomDropdownEdit::SetPopup(TRuvDropdownPopup* popup) {
    FPopup = popup;
    if (FPopup) FPopup->OnDismiss = [this] { CloseUp(); };
}

void TRuvCustomDropdownEdit::DropDown() {
    if (!FPopup || FPopup->IsOpen() || !Button().Enabled() || !Button().Visible() || !Showing()) return;
    if (OnDropDown) OnDropDown(*this);
    if (!FPopup->Prepare()) return;
    FPopup->Show(ClientToScreen(POINT{-BevelInsets().left, Height() - BevelInsets().top + 1}));
}

void TRuvCustomDropdownEdit::CloseUp() {
    if (!DroppedDown()) return;
    if (OnCloseUp) OnCloseUp(*this);
    FPopup->Close();
}

void TRuvCustomDropdownEdit::ButtonClick() {
    if (DroppedDown())
        CloseUp();
    else
        DropDown();
    TRuvCustomBtnEdit::ButtonClick();
}

void TRuvCustomDropdownEdit::AcceptPopup() {
    String text;
    if (FPopup->CurrentText(text)) SetText(text);
    CloseUp();
    SelectAll();
}

bool TRuvCustomDropdownEdit::WantsKey(WORD key) {
    if (DroppedDown() && (key == VK_RETURN || key == VK_ESCAPE || key == VK_UP || key == VK_DOWN)) return true;
    if (key == VK_RETURN && FAutoComplete && SelLength() > 0 && SelLength() < int(Text().size())) return true;
    return TRuvCustomBtnEdit::WantsKey(key);
}

void TRuvCustomDropdownEdit::KeyDown(WORD& key, TShiftState shift) {
    TRuvCustomBtnEdit::KeyDown(key, shift);
    if (!key) return;
    // Alt+Down and F4 open and close the pop-up, as in the system's combo boxes.
    if ((key == VK_DOWN && shift.Contains(TShift::Alt)) || key == VK_F4) {
        if (DroppedDown())
            CloseUp();
        else
            DropDown();
        key = 0;
        return;
    }
    if (DroppedDown() && key != VK_RETURN && key != VK_ESCAPE && FPopup->PopupKey(key)) {
        key = 0;
        return;
    }
    switch (key) {
    case VK_RETURN:
        if (DroppedDown()) {
            AcceptPopup();
            key = 0;
        } else if (FAutoComplete && SelLength() > 0 && SelLength() < int(Text().size())) {
            const int end = int(Text().size());
            SetSel(end, 0);
            key = 0;
        }
        return;
    case VK_ESCAPE:
        if (DroppedDown()) {
            CloseUp();
            key = 0;
        } else if (!ReadOnly() && SelLength() > 0) {
            ReplaceSelection(L"");
            key = 0;
        }
        return;
    case VK_TAB:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU: return;
    }
    if (FAutoDropDown && !DroppedDown() && !shift.Contains(TShift::Alt)) DropDown();
}

void TRuvCustomDropdownEdit::KeyPress(wchar_t& key) {
    TRuvCustomBtnEdit::KeyPress(key);
    if (!key || ReadOnly() || !FPopup || !FAutoComplete) return;
    if (key != 8 && key < 32) return;
    const int start = SelStart();
    const String prefix = CompletionPrefix(StringView(Text()).substr(0, size_t(start)), key);
    String item;
    // Backspace shortens the start that is looked for; the completion then covers one character more.
    if (!FPopup->Complete(prefix, item)) return;
    SetText(item);
    SetSel(int(prefix.size()), int(item.size() - prefix.size()));
    key = 0;
}

void TRuvCustomDropdownEdit::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_KILLFOCUS:
        if (DroppedDown() && !FPopup->Contains(HWND(m.WParam))) CloseUp();
        break;
    case WM_CONTEXTMENU: CloseUp(); break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse; the edit letting go after its own click keeps the pop-up.
        if (DroppedDown() && m.LParam && HWND(m.LParam) != FHandle && !FPopup->Contains(HWND(m.LParam))) CloseUp();
        break;
    }
    TRuvCustomBtnEdit::WndProc(m);
}

// ---- TRuvCustomSpinEdit

TRuvCustomSpinEdit::TRuvCustomSpinEdit(TComponent* owner) : TRuvCustomEdit(owner) {
    FSpin = new TRuvSpinButton(this);
    FSpin->SetParent(this);
    FSpin->SetTabStop(false);
    FSpin->OnChange = [this](TRuvSpinButton&, int& value, TSpinState reason, bool& allow) {
        if (ReadOnly() && reason != TSpinState::sbNone) {
            allow = false;
            return;
        }
        if (reason != TSpinState::sbInput) ShowValue(value);
    };
    SetNumber(true);
    SetText(L"0");
}

void TRuvCustomSpinEdit::ShowValue(int value) {
    SetText(std::to_wstring(value));
    if (HandleAllocated()) SelectAll();
}

int TRuvCustomSpinEdit::Value() const { return ReadSpinText(Text(), FSpin->Min()).value_or(FSpin->Min()); }

void TRuvCustomSpinEdit::SetValue(int value) {
    value = FSpin->Bounded(value);
    if (!FSpin->ChangeValue(value, TSpinState::sbNone) && Text() != std::to_wstring(value)) ShowValue(value);
}

void TRuvCustomSpinEdit::LayoutSpin() {
    RECT r = ClientRect();
    FSpin->SetBounds(r.right - 15, 0, 15, r.bottom);
}

void TRuvCustomSpinEdit::BoundsChanged() {
    TRuvCustomEdit::BoundsChanged();
    if (HandleAllocated()) LayoutSpin();
}

void TRuvCustomSpinEdit::HandleCreated() {
    TRuvCustomEdit::HandleCreated();
    LayoutSpin();
    Perform(CM_LAYOUTTEXT);
}

void TRuvCustomSpinEdit::EnabledChanged() {
    TRuvCustomEdit::EnabledChanged();
    FSpin->SetEnabled(Enabled());
}

bool TRuvCustomSpinEdit::IsValidChar(const TTypedAt& at, wchar_t key) { return SpinCharAllowed(at, key); }

void TRuvCustomSpinEdit::KeyPress(wchar_t& key) {
    TRuvCustomEdit::KeyPress(key);
    if (!key || key == 22 || key == 3 || key == 1) return;
    // The text the key makes must read as a number; the spin button then takes it as typed.
    TTypedAt at = TTypedAt::Of(Text(), SelStart(), SelLength());
    if (key == 8) {
        if (SelLength() == 0 && at.Pos > 0) at.Rest.erase(size_t(--at.Pos), 1);
    } else if (key == 24) {
        // Ctrl+X leaves the rest
    } else {
        at.Rest.insert(size_t(at.Pos), 1, key);
    }
    const std::optional<int> value = ReadSpinText(at.Rest, FSpin->Min());
    if (!value) {
        key = 0;
        return;
    }
    FSpin->ChangeValue(*value, TSpinState::sbInput);
}

void TRuvCustomSpinEdit::Paste() {
    TRuvCustomEdit::Paste();
    const std::optional<int> value = ReadSpinText(Text(), FSpin->Min());
    if (!value) {
        SetValue(0);
        return;
    }
    if (FSpin->Bounded(*value) != *value) {
        ShowValue(FSpin->Bounded(*value));
        FSpin->ChangeValue(FSpin->Bounded(*value), TSpinState::sbNone);
    } else {
        FSpin->ChangeValue(*value, TSpinState::sbInput);
    }
}

void TRuvCustomSpinEdit::Step(int by, TSpinState reason) {
    const int current = Value();
    if (FSpin->Value() != current) FSpin->ChangeValue(current, TSpinState::sbInput);
    const long long target = (long long)current + by;
    const int bounded = FSpin->Bounded(int(std::clamp<long long>(target, INT_MIN, INT_MAX)));
    if (!FSpin->ChangeValue(bounded, reason) && Text() != std::to_wstring(FSpin->Value()) && !ReadOnly())
        ShowValue(FSpin->Value());
}

bool TRuvCustomSpinEdit::WantsKey(WORD key) { return key == VK_UP || key == VK_DOWN || TRuvCustomEdit::WantsKey(key); }

void TRuvCustomSpinEdit::KeyDown(WORD& key, TShiftState shift) {
    TRuvCustomEdit::KeyDown(key, shift);
    const int step = shift.Contains(TShift::Ctrl) ? 100 : 1;
    const bool minCounts = FSpin->Min() != 0 || FSpin->ZeroRange();
    const bool maxCounts = FSpin->Max() != 0 || FSpin->ZeroRange();
    switch (key) {
    case VK_UP: Step(step, TSpinState::sbUP); break;
    case VK_DOWN: Step(-step, TSpinState::sbDown); break;
    case VK_PRIOR: Step(10 * step, TSpinState::sbUP); break;
    case VK_NEXT: Step(-10 * step, TSpinState::sbDown); break;
    case VK_HOME:
        if (!minCounts) return;
        Step(FSpin->Min() - Value(), TSpinState::sbDown);
        break;
    case VK_END:
        if (!maxCounts) return;
        Step(FSpin->Max() - Value(), TSpinState::sbUP);
        break;
    default: return;
    }
    key = 0;
}

void TRuvCustomSpinEdit::SetEditText(StringView text) {
    const int value = FSpin->Bounded(ReadSpinText(text, FSpin->Min()).value_or(FSpin->Min()));
    TRuvCustomEdit::SetEditText(std::to_wstring(value));
    FSpin->ChangeValue(value, TSpinState::sbInput);
}

// ---- TRuvCustomMemo

TRuvCustomMemo::TRuvCustomMemo(TComponent* owner) : TMemo(owner) {
    SetAutoSelect(false);
    const int line = std::abs(Font().Height()) + 8;
    SetBounds(0, 0, 185, 2 * line + 10);
    FFrame.Apply(*this);
}

void TRuvCustomMemo::CreateParams(TCreateParams& p) {
    TMemo::CreateParams(p);
    FFrame.Frame(p);
}

void TRuvCustomMemo::SetBevelStyle(TCtrlStyle style) {
    FFrame.SetByHand();
    NotifyStyleChange(*this, style);
}

void TRuvCustomMemo::KeyPress(wchar_t& key) {
    TMemo::KeyPress(key);
    // A memo that wants no returns takes no line break from Enter, with or without a default button.
    if (key == L'\r' && !WantReturns()) key = 0;
}

void TRuvCustomMemo::WndProc(TMessage& m) {
    if (m.Msg == CM_STYLECHANGE) {
        FFrame.Take(*this, m, [this] { return int(BevelInsets().top); });
        return;
    }
    TMemo::WndProc(m);
}
