#include "ui/standard/ListView.h"

#include <algorithm>

#include "runtime/Format.h"

TListView::TListView(TComponent* owner) : TWinControl(owner) {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)registered;
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

void TListView::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = WC_LISTVIEWW;
    p.Style |= LVS_REPORT | LVS_SINGLESEL | (FShowColumnHeaders ? 0 : LVS_NOCOLUMNHEADER) |
               (FReadOnly ? 0 : LVS_EDITLABELS) | (FHideSelection ? 0 : LVS_SHOWSELALWAYS);
    if (Ctl3D())
        p.ExStyle |= WS_EX_CLIENTEDGE;
    else
        p.Style |= WS_BORDER;
}

void TListView::HandleCreated() {
    ::SendMessageW(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                   (FRowSelect ? LVS_EX_FULLROWSELECT : 0) | (FGridLines ? LVS_EX_GRIDLINES : 0));
    for (size_t i = 0; i < FColumns.size(); ++i) {
        LVCOLUMNW c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH;
        String caption = FColumns[i].Caption;
        c.pszText = caption.data();
        c.cx = FColumns[i].Width;
        ::SendMessageW(FHandle, LVM_INSERTCOLUMNW, i, LPARAM(&c));
    }
    for (int i = 0; i < ItemCount(); ++i) PutItem(i, true);
    SetItemIndex(FItemIndex);
    FitAutoSizeColumns();
    TWinControl::HandleCreated();
}

void TListView::SetColumns(std::vector<TListColumn> columns) {
    FColumns = std::move(columns);
    if (FHandle) RecreateWnd();
}

void TListView::SetGridLines(bool value) {
    FGridLines = value;
    if (FHandle) ::SendMessageW(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, value ? LVS_EX_GRIDLINES : 0);
}

int TListView::AddColumn(TListColumn column) {
    FColumns.push_back(std::move(column));
    if (FHandle) RecreateWnd();
    return ColumnCount() - 1;
}

void TListView::Check(int index) const {
    if (index < 0 || index >= ItemCount()) throw EListError(Format(L"列表索引越界 (%d)", index));
}

const TListItem& TListView::Item(int index) const {
    Check(index);
    return FItems[size_t(index)];
}

void TListView::PutItem(int index, bool insert) {
    const TListItem& item = FItems[size_t(index)];
    LVITEMW lv{};
    lv.mask = LVIF_TEXT;
    lv.iItem = index;
    String caption = item.Caption;
    lv.pszText = caption.data();
    ::SendMessageW(FHandle, insert ? LVM_INSERTITEMW : LVM_SETITEMW, 0, LPARAM(&lv));
    for (size_t s = 0; s < item.SubItems.size() && s + 1 < FColumns.size(); ++s) {
        LVITEMW sub{};
        sub.iSubItem = int(s + 1);
        String text = item.SubItems[s];
        sub.pszText = text.data();
        ::SendMessageW(FHandle, LVM_SETITEMTEXTW, WPARAM(index), LPARAM(&sub));
    }
}

int TListView::InsertItem(int index, TListItem item) {
    if (index < 0 || index > ItemCount()) throw EListError(Format(L"列表索引越界 (%d)", index));
    FItems.insert(FItems.begin() + index, std::move(item));
    if (FHandle) PutItem(index, true);
    return index;
}

void TListView::DeleteItem(int index) {
    Check(index);
    FItems.erase(FItems.begin() + index);
    if (FHandle) ::SendMessageW(FHandle, LVM_DELETEITEM, WPARAM(index), 0);
}

void TListView::MoveItem(int from, int to) {
    Check(from);
    Check(to);
    if (from == to) return;
    const bool selected = ItemIndex() == from;
    TListItem item = std::move(FItems[size_t(from)]);
    DeleteItem(from);
    InsertItem(to, std::move(item));
    if (selected) SetItemIndex(to);
}

void TListView::Clear() {
    FItems.clear();
    FItemIndex = -1;
    if (FHandle) ::SendMessageW(FHandle, LVM_DELETEALLITEMS, 0, 0);
}

int TListView::ItemIndex() const {
    return FHandle ? int(::SendMessageW(FHandle, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)) : FItemIndex;
}

void TListView::SetItemIndex(int index) {
    if (index < -1 || index >= ItemCount()) index = -1;
    FItemIndex = index;
    if (!FHandle) return;
    LVITEMW clear{};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(FHandle, LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&clear));
    if (index < 0) return;
    LVITEMW set{};
    set.state = set.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(FHandle, LVM_SETITEMSTATE, WPARAM(index), LPARAM(&set));
    ::SendMessageW(FHandle, LVM_ENSUREVISIBLE, WPARAM(index), FALSE);
}

void TListView::SetRowSelect(bool value) {
    FRowSelect = value;
    if (FHandle)
        ::SendMessageW(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, value ? LVS_EX_FULLROWSELECT : 0);
}

void TListView::SetShowColumnHeaders(bool value) {
    if (value == FShowColumnHeaders) return;
    FShowColumnHeaders = value;
    RecreateWnd();
}

void TListView::SetReadOnly(bool value) {
    if (value == FReadOnly) return;
    FReadOnly = value;
    RecreateWnd();
}

void TListView::SetHideSelection(bool value) {
    if (value == FHideSelection) return;
    FHideSelection = value;
    RecreateWnd();
}

void TListView::FitAutoSizeColumns() {
    if (!FHandle) return;
    RECT r;
    ::GetClientRect(FHandle, &r);
    int fixed = 0, automatic = 0;
    for (auto& c : FColumns) (c.AutoSize ? automatic : fixed) += c.AutoSize ? 1 : c.Width;
    if (!automatic) return;
    const int each = std::max(20, int(r.right - fixed) / automatic);
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].AutoSize) ::SendMessageW(FHandle, LVM_SETCOLUMNWIDTH, i, each);
}

void TListView::BoundsChanged() {
    TWinControl::BoundsChanged();
    FitAutoSizeColumns();
}

bool TListView::Notify(NMHDR& header, LRESULT& result) {
    switch (header.code) {
    case LVN_ITEMCHANGED: {
        auto& change = reinterpret_cast<NMLISTVIEW&>(header);
        if (!(change.uChanged & LVIF_STATE) || change.iItem < 0) return true;
        const bool was = change.uOldState & LVIS_SELECTED, now = change.uNewState & LVIS_SELECTED;
        if (was != now) {
            if (now) FItemIndex = change.iItem;
            if (OnSelectItem) OnSelectItem(*this, change.iItem, now);
        }
        return true;
    }
    case LVN_ENDLABELEDITW: {
        auto& edit = reinterpret_cast<NMLVDISPINFOW&>(header);
        result = FALSE;
        if (!edit.item.pszText || edit.item.iItem < 0 || edit.item.iItem >= ItemCount()) return true;
        String text = edit.item.pszText;
        bool accept = true;
        if (OnEdited) OnEdited(*this, edit.item.iItem, text, accept);
        if (accept) {
            FItems[size_t(edit.item.iItem)].Caption = text;
            PutItem(edit.item.iItem, false);
        }
        return true;
    }
    case NM_DBLCLK: DblClick(); return true;
    case NM_CLICK: Click(); return true;
    }
    return false;
}

void TListView::WndProc(TMessage& m) {
    if (m.Msg == WM_DESTROY) FItemIndex = ItemIndex();
    TWinControl::WndProc(m);
}
