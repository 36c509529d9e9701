#include "ui/standard/PageControl.h"

#include <algorithm>

#include "runtime/Format.h"

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
    SetAlign(TAlign::Client);
    SetVisible(false);
    SetParentColor(true);
}

TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

void TTabSheet::SetPageControl(TPageControl* control) {
    if (control == FPageControl) return;
    if (FPageControl) FPageControl->RemovePage(this);
    FPageControl = control;
    SetParent(control);
    if (control) control->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    auto& pages = FPageControl->FPages;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

int TTabSheet::TabIndex() const {
    if (!FPageControl || !FTabVisible) return -1;
    int index = 0;
    for (TTabSheet* p : FPageControl->FPages) {
        if (p == this) return index;
        if (p->FTabVisible) ++index;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool value) {
    if (value == FTabVisible) return;
    FTabVisible = value;
    if (FPageControl) FPageControl->UpdateTabs();
}

void TTabSheet::TextChanged() {
    TCustomControl::TextChanged();
    if (FPageControl) FPageControl->UpdateTabs();
}

void TTabSheet::VisibleChanged() {
    TCustomControl::VisibleChanged();
    Guarded([&] { // errors of these events go to the application's handler
        if (Visible() && OnShow) OnShow(*this);
        if (!Visible() && OnHide) OnHide(*this);
    });
}

// ---- TPageControl

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)registered;
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

void TPageControl::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = WC_TABCONTROLW;
    p.Style |= WS_CLIPCHILDREN;
}

void TPageControl::HandleCreated() {
    UpdateTabs();
    TWinControl::HandleCreated();
}

void TPageControl::AdjustClientRect(RECT& r) {
    if (FHandle) ::SendMessageW(FHandle, TCM_ADJUSTRECT, FALSE, LPARAM(&r));
}

void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    UpdateTabs();
    if (!FActivePage) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    const bool wasActive = page == FActivePage;
    std::erase(FPages, page);
    if (wasActive) {
        FActivePage = nullptr;
        auto next = std::find_if(FPages.begin(), FPages.end(), [](TTabSheet* p) { return p->TabVisible(); });
        if (next != FPages.end() && !Destroying()) SetActivePage(*next);
    }
    if (!Destroying()) UpdateTabs();
}

void TPageControl::UpdateTabs() {
    if (!FHandle) return;
    ::SendMessageW(FHandle, TCM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (TTabSheet* p : FPages) {
        if (!p->TabVisible()) continue;
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        String caption = p->Caption();
        item.pszText = caption.data();
        ::SendMessageW(FHandle, TCM_INSERTITEMW, WPARAM(index++), LPARAM(&item));
    }
    if (FActivePage) ::SendMessageW(FHandle, TCM_SETCURSEL, WPARAM(FActivePage->TabIndex()), 0);
    AlignControls();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
    if (index < -1 || index >= PageCount())
        throw EListError(
            Format(L"%d is an invalid PageIndex value.  PageIndex must be between 0 and %d", index, PageCount() - 1));
    SetActivePage(index < 0 ? nullptr : FPages[size_t(index)]);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page == FActivePage || (page && page->PageControl() != this)) return;
    TTabSheet* old = FActivePage;
    FActivePage = page;
    if (page) {
        page->SetVisible(true);
        page->SetTabOrder(0);
    }
    if (old) old->SetVisible(false);
    if (FHandle && page) ::SendMessageW(FHandle, TCM_SETCURSEL, WPARAM(page->TabIndex()), 0);
    AlignControls();
}

bool TPageControl::CanChange() {
    bool allow = true;
    if (OnChanging) OnChanging(*this, allow);
    return allow;
}

void TPageControl::Change() {
    if (OnChange) OnChange(*this);
}

void TPageControl::SelectNextPage(bool forward) {
    std::vector<TTabSheet*> tabs;
    for (TTabSheet* p : FPages)
        if (p->TabVisible()) tabs.push_back(p);
    if (tabs.size() < 2 || !CanChange()) return;
    auto at = std::find(tabs.begin(), tabs.end(), FActivePage);
    size_t i = at == tabs.end() ? 0 : size_t(at - tabs.begin());
    i = forward ? (i + 1) % tabs.size() : (i + tabs.size() - 1) % tabs.size();
    SetActivePage(tabs[i]);
    Change();
}

bool TPageControl::Notify(NMHDR& header, LRESULT& result) {
    if (header.code == TCN_SELCHANGING) {
        result = CanChange() ? FALSE : TRUE;
        return true;
    }
    if (header.code == TCN_SELCHANGE) {
        int tab = int(::SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
        for (TTabSheet* p : FPages)
            if (p->TabIndex() == tab) SetActivePage(p);
        Change();
        return true;
    }
    return false;
}

bool TPageControl::DialogChar(wchar_t key) {
    for (TTabSheet* p : FPages)
        if (p->TabVisible() && IsAccel(key, p->Caption()) && CanFocus()) {
            if (p != FActivePage && CanChange()) {
                SetActivePage(p);
                Change();
            }
            return true;
        }
    return false;
}

void TPageControl::WndProc(TMessage& m) {
    if (m.Msg == CM_PAGEKEY) {
        SelectNextPage(m.WParam != 0);
        m.Result = 1;
        return;
    }
    TWinControl::WndProc(m);
}
