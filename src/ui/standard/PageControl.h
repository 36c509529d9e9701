// The system's tab control with a sheet for each page; the active sheet fills the display area and
// the others are hidden. A sheet's tab shows while TabVisible. Ctrl+Tab and Ctrl+Shift+Tab turn the
// pages when the focus is inside; a tab's accelerator selects it.
#pragma once

#include <vector>

#include "ui/controls/CustomControl.h"

class TPageControl;

class TTabSheet : public TCustomControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* control);
    // The position among all sheets, shown or not.
    int PageIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    // The position among the tabs shown, or -1.
    int TabIndex() const;

    TNotifyEvent OnShow, OnHide;

protected:
    void TextChanged() override;
    void VisibleChanged() override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);

    int PageCount() const { return int(FPages.size()); }
    TTabSheet* Pages(int index) const { return FPages.at(size_t(index)); }
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    // Raises EListError beyond the last page.
    void SetActivePageIndex(int index);
    // The next (or previous) sheet with a tab, wrapping around.
    void SelectNextPage(bool forward);

    void WndProc(TMessage& message) override;

    TNotifyEvent OnChange;
    std::function<void(TPageControl& sender, bool& allowChange)> OnChanging;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void AdjustClientRect(RECT& rect) override;
    bool Notify(NMHDR& header, LRESULT& result) override;
    bool DialogChar(wchar_t key) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    // Builds the tabs again from the sheets that show one.
    void UpdateTabs();
    bool CanChange();
    void Change();
    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};
