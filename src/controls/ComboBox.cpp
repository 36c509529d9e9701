#include "controls/ComboBox.h"

#include <algorithm>

// ---- TRuvPopupList

TRuvPopupList::TRuvPopupList(TComponent* owner, TRuvCustomComboBox& combo)
    : TRuvDropdownPopup(owner, combo), FCombo(combo) {
    SetColor(clWindow);
    SetShowHint(true);
}

void TRuvPopupList::CreateParams(TCreateParams& p) {
    TRuvDropdownPopup::CreateParams(p);
    p.Style |= WS_BORDER | WS_VSCROLL;
}

int TRuvPopupList::ItemHeight(int index) {
    int h = FCombo.ItemHeight();
    if (FCombo.Style() == TRuvComboStyle::OwnerDrawVariable && FCombo.OnMeasureItem)
        FCombo.OnMeasureItem(FCombo, index, h);
    return std::max(h, 1);
}

int TRuvPopupList::VisibleCount() {
    const int room = ClientHeight();
    int n = 0;
    for (int i = FTop, used = 0; i < FCount; ++i, ++n) {
        used += ItemHeight(i);
        if (used > room) break;
    }
    return std::max(n, 1);
}

RECT TRuvPopupList::ItemRect(int index) {
    if (index < FTop || index >= FCount) return RECT{};
    int y = 0;
    for (int i = FTop; i < index; ++i) y += ItemHeight(i);
    return RECT{0, y, ClientWidth(), y + ItemHeight(index)};
}

int TRuvPopupList::ItemAt(POINT p) {
    if (p.x < 0 || p.x >= ClientWidth() || p.y < 0) return -1;
    for (int i = FTop, y = 0; i < FCount && y < ClientHeight(); ++i) {
        y += ItemHeight(i);
        if (p.y < y) return i;
    }
    return -1;
}

void TRuvPopupList::UpdateScrollBar() {
    if (!HandleAllocated()) return;
    SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(FCount - 1, 0), UINT(VisibleCount()), FTop, 0};
    ::SetScrollInfo(FHandle, SB_VERT, &si, TRUE);
}

void TRuvPopupList::ScrollTo(int top) {
    top = std::clamp(top, 0, std::max(0, FCount - VisibleCount()));
    if (top == FTop) return;
    FTop = top;
    UpdateScrollBar();
    Invalidate();
}

void TRuvPopupList::SetItemIndex(int index) {
    if (index < -1 || index >= FCount) index = -1;
    FIndex = index;
    if (index >= 0) {
        if (index < FTop)
            ScrollTo(index);
        else
            while (index >= FTop + VisibleCount() && FTop < index) ScrollTo(FTop + 1);
    }
    Invalidate();
}

bool TRuvPopupList::Prepare() {
    FCount = FCombo.Items().Count();
    if (FCount == 0) return false;
    const int shown = std::min(FCombo.DropDownCount(), FCount);
    const bool scroll = FCount > shown;
    // One pixel of border all round. Items of their own heights are measured, so that none is cut off.
    int height = shown * FCombo.ItemHeight();
    if (FCombo.Style() == TRuvComboStyle::OwnerDrawVariable) {
        height = 0;
        for (int i = 0; i < shown; ++i) height += ItemHeight(i);
    }
    SetBounds(0, 0, FCombo.Width(), height + 2);
    HandleNeeded();
    ::ShowScrollBar(FHandle, SB_VERT, scroll);
    FTop = 0;
    UpdateScrollBar();
    SetItemIndex(FCombo.ItemIndex());
    return true;
}

bool TRuvPopupList::CurrentText(String& text) {
    if (FIndex < 0 || FIndex >= FCombo.Items().Count()) return false;
    text = FCombo.Items().Get(FIndex);
    return true;
}

bool TRuvPopupList::Complete(StringView prefix, String& text) {
    std::vector<String> items;
    items.reserve(size_t(FCombo.Items().Count()));
    for (int i = 0; i < FCombo.Items().Count(); ++i) items.push_back(FCombo.Items().Get(i));
    const int index = FindCompletion(items, prefix);
    if (index < 0) return false;
    text = items[size_t(index)];
    FCount = FCombo.Items().Count();
    SetItemIndex(index);
    return true;
}

void TRuvPopupList::Pick(int index) {
    SetItemIndex(index);
    if (index >= 0) FCombo.Select(index);
}

bool TRuvPopupList::PopupKey(WORD key) {
    int index = FIndex;
    switch (key) {
    case VK_UP: index = std::max(0, FIndex - 1); break;
    case VK_DOWN: index = std::min(FCount - 1, FIndex + 1); break;
    case VK_PRIOR: index = std::max(0, FIndex - VisibleCount()); break;
    case VK_NEXT: index = std::min(FCount - 1, FIndex + VisibleCount()); break;
    default: return false;
    }
    if (index != FIndex) Pick(index);
    return true;
}

void TRuvPopupList::MouseMove(TShiftState shift, int x, int y) {
    TRuvDropdownPopup::MouseMove(shift, x, y);
    const int index = ItemAt(POINT{x, y});
    if (index < 0 || index == FIndex) return;
    SetItemIndex(index);
    SetHint(FCombo.Items().Get(index));
}

void TRuvPopupList::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TRuvDropdownPopup::MouseUp(button, shift, x, y);
    if (button != TMouseButton::Left) return;
    const int index = ItemAt(POINT{x, y});
    if (index < 0) return;
    Pick(index);
    Dismiss();
    FCombo.SelectAll();
}

void TRuvPopupList::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_VSCROLL: {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        ::GetScrollInfo(FHandle, SB_VERT, &si);
        int top = FTop;
        switch (LOWORD(m.WParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= VisibleCount(); break;
        case SB_PAGEDOWN: top += VisibleCount(); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = si.nTrackPos; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = FCount; break;
        }
        ScrollTo(top);
        return;
    }
    case WM_MOUSEWHEEL: ScrollTo(FTop - 3 * GET_WHEEL_DELTA_WPARAM(m.WParam) / WHEEL_DELTA); return;
    }
    TRuvDropdownPopup::WndProc(m);
}

void TRuvPopupList::Paint() {
    TCanvas& c = Canvas();
    c.Font().Assign(FCombo.Font());
    const bool ownerDraw =
        (FCombo.Style() == TRuvComboStyle::OwnerDrawFixed || FCombo.Style() == TRuvComboStyle::OwnerDrawVariable) &&
        FCombo.OnDrawItem;
    for (int i = FTop, y = 0; i < FCount && y < ClientHeight(); ++i) {
        RECT r{0, y, ClientWidth(), y + ItemHeight(i)};
        y = r.bottom;
        const bool selected = i == FIndex;
        c.Brush().SetColor(selected ? TColor(clHighlight) : TColor(clWindow));
        c.FillRect(r);
        if (ownerDraw) {
            FCombo.OnDrawItem(FCombo, i, c, r, selected);
            continue;
        }
        c.Font().SetColor(selected ? TColor(clHighlightText) : TColor(clWindowText));
        c.Brush().SetStyle(TBrushStyle::Clear);
        RECT t{r.left + 2, r.top, r.right - 2, r.bottom};
        c.DrawText(FCombo.Items().Get(i), t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        c.Brush().SetStyle(TBrushStyle::Solid);
    }
}

// ---- TRuvCustomComboBox

TRuvCustomComboBox::TRuvCustomComboBox(TComponent* owner) : TRuvCustomDropdownEdit(owner) {
    FItems.SetDuplicates(TDuplicates::Accept);
    FList = new TRuvPopupList(this, *this);
    SetPopup(FList);
}

int TRuvCustomComboBox::ItemHeight() {
    if (FItemHeight > 0) return FItemHeight;
    // The font's line with a little air, as the system's lists have it.
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, Font().Handle());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return tm.tmHeight + 4;
}

void TRuvCustomComboBox::ItemsChanged() {
    if (FItemIndex >= FItems.Count()) FItemIndex = -1;
    if (DroppedDown()) FList->Prepare();
}

void TRuvCustomComboBox::SetStyle(TRuvComboStyle style) {
    FStyle = style;
    SetReadOnly(style != TRuvComboStyle::Editable);
    if (style == TRuvComboStyle::DropDownList) SetItemIndex(FItemIndex);
}

void TRuvCustomComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= FItems.Count()) index = -1;
    FItemIndex = index;
    FList->SetItemIndex(index);
    SetEditText(index >= 0 ? FItems.Get(index) : String());
}

void TRuvCustomComboBox::Select(int index) {
    SetItemIndex(index);
    Selected();
}

void TRuvCustomComboBox::Selected() {
    if (OnSelect)
        OnSelect(*this);
    else if (OnChange)
        OnChange(*this);
}

void TRuvCustomComboBox::AcceptPopup() {
    const int index = FList->ItemIndex();
    if (index >= 0 && index != FItemIndex) Select(index);
    CloseUp();
    SelectAll();
}

void TRuvCustomComboBox::Change() {
    TRuvCustomDropdownEdit::Change();
    if (FQuiet) return;
    // The list follows what is typed.
    const String text = Text();
    FItemIndex = -1;
    for (int i = 0; i < FItems.Count(); ++i)
        if (FItems.Get(i) == text) {
            FItemIndex = i;
            break;
        }
    FList->SetItemIndex(FItemIndex);
}

bool TRuvCustomComboBox::WantsKey(WORD key) {
    return key == VK_UP || key == VK_DOWN || TRuvCustomDropdownEdit::WantsKey(key);
}

void TRuvCustomComboBox::KeyDown(WORD& key, TShiftState shift) {
    if ((key == VK_UP || key == VK_DOWN) && !DroppedDown() && !AutoDropDown() && !shift.Contains(TShift::Alt)) {
        if (OnKeyDown) OnKeyDown(*this, key, shift);
        if (!key) return;
        const int index = std::clamp(FItemIndex + (key == VK_UP ? -1 : 1), 0, std::max(0, FItems.Count() - 1));
        key = 0;
        if (FItems.Count() == 0 || index == FItemIndex) return;
        SetItemIndex(index);
        SelectAll();
        Selected();
        return;
    }
    TRuvCustomDropdownEdit::KeyDown(key, shift);
}

void TRuvCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TRuvCustomDropdownEdit::MouseDown(button, shift, x, y);
    if (button == TMouseButton::Left && FStyle != TRuvComboStyle::Editable && !DroppedDown()) DropDown();
}

void TRuvCustomComboBox::WndProc(TMessage& m) {
    // A list style keeps the text of its item.
    if (m.Msg == WM_KILLFOCUS && FStyle == TRuvComboStyle::DropDownList) SetItemIndex(FItemIndex);
    TRuvCustomDropdownEdit::WndProc(m);
}
