#include "controls/GroupBoxes.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "runtime/Handle.h"
#include "ui/forms/Application.h"

namespace {
int FontLineHeight(TFont& font, bool cell) {
    WindowDC screen(nullptr);
    HGDIOBJ old = ::SelectObject(screen.Get(), font.Handle());
    int height;
    if (cell) {
        TEXTMETRICW tm{};
        ::GetTextMetricsW(screen.Get(), &tm);
        height = tm.tmHeight;
    } else {
        SIZE s{};
        ::GetTextExtentPoint32W(screen.Get(), L"0", 1, &s);
        height = s.cy;
    }
    ::SelectObject(screen.Get(), old);
    return height;
}

// Edge flags of the frame for each style; a zero edge draws no frame.
struct TFrameEdge {
    UINT Edge;
    bool Flat;
};
TFrameEdge FrameEdge(TCtrlStyle style) {
    switch (style) {
    case TCtrlStyle::bts3D: return {EDGE_ETCHED, false};
    case TCtrlStyle::btsFlat: return {BDR_RAISEDOUTER, true};
    case TCtrlStyle::btsSimple: return {BDR_SUNKENINNER | BDR_RAISEDOUTER, false};
    case TCtrlStyle::btsHotFlat: return {EDGE_ETCHED, true};
    default: return {0, false};
    }
}
} // namespace

// ---- TRuvCustomGroupBox

TRuvCustomGroupBox::TRuvCustomGroupBox(TComponent* owner) : TRuvCustomControl(owner) { SetBounds(0, 0, 185, 105); }

void TRuvCustomGroupBox::SetBevelStyle(TCtrlStyle style) {
    if (style == FStyle.Style) return;
    FStyle.OwnerStyle = false;
    NotifyStyleChange(*this, style);
}

void TRuvCustomGroupBox::SetBiDiMode(TBiDiMode mode) {
    if (mode == FBiDiMode) return;
    FBiDiMode = mode;
    BiDiModeChanged();
}

int TRuvCustomGroupBox::LineHeight() { return FontLineHeight(Font(), false); }

RECT TRuvCustomGroupBox::ClientRect() {
    RECT r = TRuvCustomControl::ClientRect();
    r.top += LineHeight();
    ::InflateRect(&r, -1, -1);
    if (Ctl3D()) ::InflateRect(&r, -1, -1);
    return r;
}

void TRuvCustomGroupBox::WndProc(TMessage& m) {
    if (m.Msg == CM_STYLECHANGE) {
        PassStyleChange(*this, m);
        if (FStyle.Take(*this, m)) Invalidate();
        return;
    }
    TRuvCustomControl::WndProc(m);
}

bool TRuvCustomGroupBox::DialogChar(wchar_t key) {
    if (!IsAccel(key, Caption()) || !CanFocus()) return TRuvCustomControl::DialogChar(key);
    if (TWinControl* first = FindNextControl(nullptr, true, true)) first->SetFocus();
    return true;
}

void TRuvCustomGroupBox::TextChanged() {
    TRuvCustomControl::TextChanged();
    Invalidate();
    AlignControls();
}

void TRuvCustomGroupBox::Ctl3DChanged() {
    TRuvCustomControl::Ctl3DChanged();
    Invalidate();
    AlignControls();
}

void TRuvCustomGroupBox::BoundsChanged() {
    TRuvCustomControl::BoundsChanged();
    Invalidate();
}

void TRuvCustomGroupBox::Paint() {
    TCanvas& c = Canvas();
    c.Font().Assign(Font());
    if (FStyle.Style == TCtrlStyle::bts3D && ::IsAppThemed() && ::IsThemeActive())
        PaintThemed();
    else
        PaintFramed();
}

void TRuvCustomGroupBox::PaintThemed() {
    HTHEME theme = ::OpenThemeData(Handle(), L"BUTTON");
    if (!theme) return PaintFramed();
    TCanvas& c = Canvas();
    HDC dc = c.Handle();
    const String& caption = Caption();
    const SIZE extent = c.TextExtent(caption.empty() ? String(L"0") : caption);
    RECT text{8, 0, 8 + (caption.empty() ? 0 : extent.cx), extent.cy};
    if (UseRightToLeftAlignment()) text = RECT{Width() - 8 - (text.right - text.left), 0, Width() - 8, extent.cy};
    RECT frame{0, extent.cy / 2, Width(), Height()};
    const int state = Enabled() ? GBS_NORMAL : GBS_DISABLED;
    const int saved = ::SaveDC(dc);
    if (!caption.empty()) ::ExcludeClipRect(dc, text.left, text.top, text.right, text.bottom);
    ::DrawThemeBackground(theme, dc, BP_GROUPBOX, state, &frame, nullptr);
    ::RestoreDC(dc, saved);
    if (!caption.empty()) {
        const DWORD flags = DT_SINGLELINE | (UseRightToLeftReading() ? DT_RTLREADING : 0);
        ::DrawThemeText(theme, dc, BP_GROUPBOX, state, caption.c_str(), int(caption.size()), flags, 0, &text);
    }
    ::CloseThemeData(theme);
}

void TRuvCustomGroupBox::PaintFramed() {
    TCanvas& c = Canvas();
    HDC dc = c.Handle();
    const int h = c.TextHeight(L"0");
    RECT r{0, h / 2 - 1, Width(), Height()};
    if (const TFrameEdge e = FrameEdge(FStyle.Style); e.Edge) {
        UINT flags = (BevelEdges() & 15) | BF_ADJUST;
        if (e.Flat) flags |= BF_FLAT;
        if (!Ctl3D()) flags |= BF_MONO;
        ::DrawEdge(dc, &r, e.Edge, flags);
    }
    const String& caption = Caption();
    if (caption.empty()) return;
    const UINT reading = UseRightToLeftReading() ? DT_RTLREADING : 0;
    RECT text{8, 0, 0, h};
    ::DrawTextW(dc, caption.c_str(), int(caption.size()), &text, DT_SINGLELINE | DT_CALCRECT | reading);
    if (UseRightToLeftAlignment()) {
        const int w = text.right - text.left;
        text.right = r.right - 8, text.left = text.right - w;
    }
    c.Brush().SetColor(Color());
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, ColorToRGB(Color()));
    ::SetTextColor(dc, ColorToRGB(Enabled() ? Font().Color() : clGrayText));
    ::DrawTextW(dc, caption.c_str(), int(caption.size()), &text, DT_SINGLELINE | reading);
}

// ---- TRuvGroupButton

TRuvGroupButton::TRuvGroupButton(TRuvCustomRadioGroup& group) : TRuvCustomRadioButton(&group), FGroup(group) {
    group.FButtons.push_back(this);
    SetVisible(false);
    SetEnabled(group.Enabled());
    SetButtonStyle(group.BtnStyle());
    SetParentShowHint(false);
    OnClick = [&group](TControl& sender) { group.ButtonClicked(sender); };
    SetParent(&group);
}

TRuvGroupButton::~TRuvGroupButton() {
    auto& list = FGroup.FButtons;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TRuvGroupButton::Click() {
    if (FInClick || !FGroup.AllowsChange()) return;
    FInClick = true;
    try {
        TRuvCustomRadioButton::Click();
    } catch (const std::exception& e) {
        Application().HandleException(e);
    }
    FInClick = false;
}

void TRuvGroupButton::KeyPress(wchar_t& key) {
    TRuvCustomRadioButton::KeyPress(key);
    FGroup.GroupKeyPress(key);
    if ((key == 8 || key == L' ') && !FGroup.AllowsChange()) key = 0;
}

void TRuvGroupButton::KeyDown(WORD& key, TShiftState shift) {
    TRuvCustomRadioButton::KeyDown(key, shift);
    FGroup.GroupKeyDown(key, shift);
}

// ---- TRuvCustomRadioGroup

TRuvCustomRadioGroup::TRuvCustomRadioGroup(TComponent* owner) : TRuvCustomGroupBox(owner) {
    FItems.OnChange = [this] { ItemsChanged(); };
}

TRuvCustomRadioGroup::~TRuvCustomRadioGroup() {
    FItems.OnChange = nullptr;
    BeginDestroy();
    DestroyComponents();
}

void TRuvCustomRadioGroup::SetItems(const TStrings& items) { FItems.Assign(items); }

void TRuvCustomRadioGroup::SetItemIndex(int index) {
    if (FReading) {
        FItemIndex = index;
        return;
    }
    index = std::clamp(index, -1, ButtonCount() - 1);
    if (index == FItemIndex) return;
    if (FItemIndex >= 0 && FItemIndex < ButtonCount()) Button(FItemIndex).SetChecked(false);
    FItemIndex = index;
    if (FItemIndex >= 0) Button(FItemIndex).SetChecked(true);
}

void TRuvCustomRadioGroup::SetColumns(int columns) {
    columns = std::clamp(columns, 1, 16);
    if (columns == FColumns) return;
    FColumns = columns;
    LayOutButtons();
    Invalidate();
}

void TRuvCustomRadioGroup::SetBtnStyle(TCtrlStyle style) {
    if (style == FBtnStyle) return;
    FBtnStyle = style;
    for (auto* b : FButtons) b->SetButtonStyle(style);
}

void TRuvCustomRadioGroup::LoadProperties(const std::function<void(TRuvCustomRadioGroup&)>& apply) {
    FReading = true;
    try {
        apply(*this);
    } catch (...) {
        FReading = false;
        throw;
    }
    FReading = false;
    SyncButtons();
    LayOutButtons();
}

void TRuvCustomRadioGroup::ItemsChanged() {
    if (FReading) return;
    if (FItemIndex >= FItems.Count()) FItemIndex = FItems.Count() - 1;
    SyncButtons();
}

void TRuvCustomRadioGroup::SyncButtons() {
    AdjustButtonCount(FItems.Count());
    for (int i = 0; i < ButtonCount(); ++i) Button(i).SetCaption(FItems[i]);
    if (FItemIndex >= 0 && FItemIndex < ButtonCount()) {
        FUpdating = true;
        Button(FItemIndex).SetChecked(true);
        FUpdating = false;
    }
    LayOutButtons();
    Invalidate();
}

void TRuvCustomRadioGroup::AdjustButtonCount(int count) {
    while (ButtonCount() < count) new TRuvGroupButton(*this);
    while (ButtonCount() > count) delete FButtons.back();
}

void TRuvCustomRadioGroup::ButtonClicked(TControl& sender) {
    if (FUpdating) return;
    auto* button = static_cast<TRuvGroupButton*>(&sender);
    // A button that a sibling's check turned off reports its change too; the choice is the one
    // that is on.
    if (!button->Checked()) return;
    const auto it = std::find(FButtons.begin(), FButtons.end(), button);
    if (it == FButtons.end()) return;
    FItemIndex = int(it - FButtons.begin());
    TRuvCustomGroupBox::Click();
}

void TRuvCustomRadioGroup::LayOutButtons() {
    if (FButtons.empty() || FReading) return;
    const int h = FontLineHeight(Font(), true);
    const int count = ButtonCount();
    const int perColumn = (count + FColumns - 1) / FColumns;
    // A group too small for its buttons gives them no room rather than a negative size.
    const int w = std::max(0, (Width() - 10) / FColumns);
    const int room = std::max(0, Height() - h - 5);
    const int b = room / perColumn;
    const int top = h + 1 + (room % perColumn) / 2;
    const bool mirrored = UseRightToLeftAlignment();
    const int clientWidth = ClientWidth();
    const bool batch = HandleAllocated();
    HDWP defer = batch ? ::BeginDeferWindowPos(count) : nullptr;
    for (int i = 0; i < count; ++i) {
        TRuvGroupButton& button = Button(i);
        int left = (i / perColumn) * w + 8;
        if (mirrored) left = clientWidth - left - w;
        const int y = (i % perColumn) * b + top;
        if (defer && button.HandleAllocated())
            defer = ::DeferWindowPos(defer, button.Handle(), nullptr, left, y, w, b, SWP_NOZORDER | SWP_NOACTIVATE);
        else
            button.SetBounds(left, y, w, b);
    }
    if (defer) ::EndDeferWindowPos(defer);
    for (auto* button : FButtons) {
        button->SetBiDiMode(BiDiMode());
        button->SetVisible(true);
    }
}

void TRuvCustomRadioGroup::EnabledChanged() {
    TRuvCustomGroupBox::EnabledChanged();
    for (auto* b : FButtons) b->SetEnabled(Enabled());
}

void TRuvCustomRadioGroup::FontChanged() {
    TRuvCustomGroupBox::FontChanged();
    LayOutButtons();
}

void TRuvCustomRadioGroup::BoundsChanged() {
    TRuvCustomGroupBox::BoundsChanged();
    LayOutButtons();
}

void TRuvCustomRadioGroup::BiDiModeChanged() {
    TRuvCustomGroupBox::BiDiModeChanged();
    LayOutButtons();
}

void TRuvCustomRadioGroup::GroupKeyPress(wchar_t& key) {
    if (OnKeyPress) OnKeyPress(*this, key);
}

void TRuvCustomRadioGroup::GroupKeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(*this, key, shift);
    int step = 0;
    switch (key) {
    case VK_UP:
    case VK_LEFT: step = -1; break;
    case VK_DOWN:
    case VK_RIGHT: step = 1; break;
    default: return;
    }
    auto focused = std::find_if(FButtons.begin(), FButtons.end(), [](TRuvGroupButton* b) { return b->Focused(); });
    if (focused == FButtons.end() || !AllowsChange()) return;
    const int at = int(focused - FButtons.begin());
    const int next = (at + step + ButtonCount()) % ButtonCount();
    key = 0;
    if (next == at) return;
    Button(next).SetFocus();
    Button(next).Click();
}
