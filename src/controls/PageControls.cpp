// The page control: its sheets, and the tabs that follow them.
#include <algorithm>

#include "controls/TabControls.h"
#include "runtime/Format.h"

// ---- TRuvTabSheet

TRuvTabSheet::TRuvTabSheet(TComponent* owner) : TRuvWinControl(owner) {
    SetVisible(false);
    SetAlign(TAlign::Client);
}

TRuvTabSheet::~TRuvTabSheet() {
    BeginDestroy();
    if (FPageControl) FPageControl->RemovePage(this);
}

void TRuvTabSheet::SetPageControl(TRuvCustomPageControl* control) {
    if (control == FPageControl) return;
    if (FPageControl) FPageControl->RemovePage(this);
    if (control) {
        SetParent(control);
        control->InsertPage(this);
    }
}

int TRuvTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    auto& pages = FPageControl->FPages;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TRuvTabSheet::SetPageIndex(int index) {
    if (!FPageControl) return;
    auto& pages = FPageControl->FPages;
    const int last = int(pages.size()) - 1;
    if (index < 0 || index > last)
        throw EListError(Format(L"%d is an invalid PageIndex value.  PageIndex must be between 0 and %d", index, last));
    pages.erase(pages.begin() + PageIndex());
    pages.insert(pages.begin() + index, this);
    FPageControl->UpdateTabs();
}

void TRuvTabSheet::SetTabVisible(bool value) {
    if (value == FTabVisible) return;
    FTabVisible = value;
    if (FPageControl) FPageControl->UpdateTabs();
}

int TRuvTabSheet::TabIndex() const {
    if (!FPageControl || !FTabVisible) return -1;
    int n = 0;
    for (TRuvTabSheet* p : FPageControl->FPages) {
        if (p == this) return n;
        if (p->FTabVisible) ++n;
    }
    return -1;
}

void TRuvTabSheet::TextChanged() {
    TRuvWinControl::TextChanged();
    if (FPageControl) FPageControl->UpdateTabs();
}

void TRuvTabSheet::VisibleChanged() {
    TRuvWinControl::VisibleChanged();
    if (Destroying()) return;
    // An error of the handler is shown and the page goes on.
    Guarded([&] {
        if (Visible() && OnShow) OnShow(*this);
        if (!Visible() && OnHide) OnHide(*this);
    });
}

void TRuvTabSheet::WndProc(TMessage& m) {
    if (m.Msg == CM_STYLECHANGE) {
        PassStyleChange(*this, m);
        return;
    }
    TRuvWinControl::WndProc(m);
}

// ---- TRuvCustomPageControl

TRuvCustomPageControl::TRuvCustomPageControl(TComponent* owner) : TRuvCustomTabControl(owner) {}

TRuvCustomPageControl::~TRuvCustomPageControl() {
    BeginDestroy();
    // The sheets are freed after this part of the control; they must not reach back into it.
    for (TRuvTabSheet* p : FPages) p->FPageControl = nullptr;
}

void TRuvCustomPageControl::InsertPage(TRuvTabSheet* page) {
    if (!page) throw Exception(L"Tabsheet 类型非法！");
    if (page->FPageControl == this) return;
    if (page->FPageControl) page->FPageControl->RemovePage(page);
    page->FPageControl = this;
    FPages.push_back(page);
    if (page->Parent() != this) page->SetParent(this);
    // A page control is never left blank while it has pages.
    if (!FActivePage) ShowPage(page);
    UpdateTabs();
}

void TRuvCustomPageControl::RemovePage(TRuvTabSheet* page) {
    auto at = std::find(FPages.begin(), FPages.end(), page);
    if (at == FPages.end()) return;
    const size_t index = size_t(at - FPages.begin());
    FPages.erase(at);
    page->FPageControl = nullptr;
    if (page == FActivePage) {
        FActivePage = nullptr;
        if (!Destroying() && !FPages.empty()) ShowPage(FPages[std::min(index, FPages.size() - 1)]);
    }
    if (!Destroying()) UpdateTabs();
}

void TRuvCustomPageControl::UpdateTabs() {
    Tabs().Clear();
    for (TRuvTabSheet* p : FPages)
        if (p->FTabVisible) Tabs().Add(p->Caption());
    TabsChanged();
    StoreTabIndex(FActivePage ? FActivePage->TabIndex() : -1);
}

void TRuvCustomPageControl::ShowPage(TRuvTabSheet* page) {
    TRuvTabSheet* old = FActivePage;
    FActivePage = page;
    if (page) page->SetVisible(true);
    if (old && old != page) old->SetVisible(false);
    StoreTabIndex(page ? page->TabIndex() : -1);
}

void TRuvCustomPageControl::SetActivePage(TRuvTabSheet* page) {
    if (page == FActivePage || (page && page->FPageControl != this)) return;
    if (!TRuvCustomTabControl::CanChange(page ? page->TabIndex() : -1)) return;
    ShowPage(page);
    TRuvCustomTabControl::Changed();
}

int TRuvCustomPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TRuvCustomPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? FPages[size_t(index)] : nullptr);
}

int TRuvCustomPageControl::ImageIndexOf(int tabIndex) {
    int index = -1;
    for (TRuvTabSheet* p : FPages)
        if (p->TabIndex() == tabIndex) index = p->ImageIndex();
    if (OnGetImageIndex) OnGetImageIndex(*this, tabIndex, index);
    return index;
}

bool TRuvCustomPageControl::CanChange(int newIndex) { return TRuvCustomTabControl::CanChange(newIndex); }

void TRuvCustomPageControl::Changed() {
    // The strip chose a tab: its sheet becomes the page shown.
    for (TRuvTabSheet* p : FPages)
        if (p->TabIndex() == TabIndex()) {
            ShowPage(p);
            break;
        }
    TRuvCustomTabControl::Changed();
}

void TRuvCustomPageControl::WndProc(TMessage& m) {
    if (m.Msg == CM_PAGEKEY) {
        // Pages turn over their tabs; without tabs there is nothing to turn.
        if (Tabs().Count() < 2) return;
        SelectNextTab(m.WParam != 0);
        m.Result = 1;
        return;
    }
    TRuvCustomTabControl::WndProc(m);
}
