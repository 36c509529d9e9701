// The kit's painted tab strip, and the page control whose tabs are its sheets. Tabs sit on any side;
// when they do not all fit, a small horizontal spin button scrolls the first tab shown. The forms of
// the engines hide the tabs and turn the pages from code.
#pragma once

#include <vector>

#include "controls/Buttons.h"
#include "runtime/StringList.h"

enum class TTabPosition { Top, Bottom, Left, Right };

class TRuvCustomTabControl : public TRuvCustomControl, public IStyled {
public:
    explicit TRuvCustomTabControl(TComponent* owner);

    // The tab captions; call TabsChanged after editing them.
    TStringList& Tabs() { return FTabs; }
    void TabsChanged();
    int TabIndex() const { return FTabIndex; }
    // Ignored without tabs, when equal, below -1 or past the last tab; OnChanging may refuse.
    void SetTabIndex(int index);
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition position);
    TCtrlStyle Style() const { return FStyle.Style; }
    void SetStyle(TCtrlStyle style);
    bool OwnerStyle() const { return FStyle.OwnerStyle; }
    void SetOwnerStyle(bool value) { FStyle.OwnerStyle = value; }
    bool StoresStyle() const { return !FStyle.OwnerStyle && FStyle.Style != TCtrlStyle::btsHotFlat; }
    TStyleClass StyleClass() const override { return &IsOfStyleClass<TRuvCustomTabControl>; }

    // A system image list (not owned; it must outlive its use) whose pictures stand before the captions.
    HIMAGELIST Images() const { return FImages; }
    void SetImages(HIMAGELIST images);
    // The picture of a tab: OnGetImageIndex may change it, -1 for none.
    virtual int ImageIndexOf(int tabIndex);

    // The first tab shown (kept under "FistTab" where it is not 0).
    int FirstTab() const { return FFirstTab; }
    void SetFirstTab(int index);
    bool StoresFistTab() const { return FFirstTab != 0; }
    bool ScrollerVisible() const { return FScroller->Visible(); }
    TRuvSpinButton& Scroller() { return *FScroller; }
    static constexpr int Margin = 3;

    // The strip's thickness: 0 without tabs.
    int StripHeight();
    // The tab under a point of the client area, or -1.
    int TabAt(POINT p);
    // The rectangle of a tab shown, empty for a tab that is scrolled away.
    RECT TabRect(int index);
    // The area inside the frame, beside the strip, where pages go.
    RECT DisplayRect();

    std::function<void(TRuvCustomTabControl& sender, int newIndex, bool& allowChange)> OnChanging;
    TNotifyEvent OnChange;
    std::function<void(TRuvCustomTabControl& sender, int tabIndex, int& imageIndex)> OnGetImageIndex;

    void WndProc(TMessage& message) override;

protected:
    void Paint() override;
    void BoundsChanged() override;
    SIZE ImageSize() const;
    void FontChanged() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    bool WantsKey(WORD key) override;
    bool DialogChar(wchar_t key) override;
    void AdjustClientRect(RECT& rect) override;
    // The page control keeps its tabs in step with its sheets and turns pages here.
    virtual bool CanChange(int newIndex);
    virtual void Changed();
    // Sets the index without OnChanging and OnChange, and scrolls the tab into view.
    void StoreTabIndex(int index);
    // Selects the next (or previous) tab, wrapping around.
    void SelectNextTab(bool forward);
    int FrameWidth() const;
    void Layout();

private:
    SIZE TextSize(StringView text);
    void PaintSideCaption(HDC dc, StringView caption, const RECT& r, TColor color);
    int TabLength(int index);
    bool Vertical() const { return FTabPosition == TTabPosition::Left || FTabPosition == TTabPosition::Right; }
    TStringList FTabs;
    int FTabIndex = -1;
    TTabPosition FTabPosition = TTabPosition::Top;
    TStyleSlot FStyle{TCtrlStyle::btsHotFlat};
    int FFirstTab = 0;
    int FLastShown = -1;                 // the last tab that fits from FFirstTab
    TRuvSpinButton* FScroller = nullptr; // made after the first placement
    TFont FTabFont;                      // kept: the caption font, so that none is made per paint
    HIMAGELIST FImages = nullptr;
};

class TRuvCustomPageControl;

class TRuvTabSheet : public TRuvWinControl {
public:
    explicit TRuvTabSheet(TComponent* owner);
    ~TRuvTabSheet() override;

    TRuvCustomPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TRuvCustomPageControl* control);
    // The position among all sheets; setting it past the last sheet raises EListError.
    int PageIndex() const;
    void SetPageIndex(int index);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index) { FImageIndex = index; }
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    // The position among the tabs shown (visible tabs before it), or -1.
    int TabIndex() const;

    TNotifyEvent OnShow, OnHide;
    void WndProc(TMessage& message) override;

protected:
    void TextChanged() override;
    void VisibleChanged() override;

private:
    friend class TRuvCustomPageControl;
    TRuvCustomPageControl* FPageControl = nullptr;
    int FImageIndex = -1;
    bool FTabVisible = true;
};

class TRuvCustomPageControl : public TRuvCustomTabControl {
public:
    explicit TRuvCustomPageControl(TComponent* owner);
    ~TRuvCustomPageControl() override;

    int PageCount() const { return int(FPages.size()); }
    TRuvTabSheet* Pages(int index) const { return FPages.at(size_t(index)); }
    // Appends a sheet; a missing sheet raises "Tabsheet 类型非法！".
    void InsertPage(TRuvTabSheet* page);
    void RemovePage(TRuvTabSheet* page);
    TRuvTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TRuvTabSheet* page);
    int ActivePageIndex() const;
    // Outside the page range deselects the active page.
    void SetActivePageIndex(int index);
    TStyleClass StyleClass() const override { return &IsOfStyleClass<TRuvCustomPageControl>; }
    // The sheet's ImageIndex, unless OnGetImageIndex changes it.
    int ImageIndexOf(int tabIndex) override;

    void WndProc(TMessage& message) override;

protected:
    bool CanChange(int newIndex) override;
    void Changed() override;

private:
    friend class TRuvTabSheet;
    void UpdateTabs();
    void ShowPage(TRuvTabSheet* page);
    std::vector<TRuvTabSheet*> FPages;
    TRuvTabSheet* FActivePage = nullptr;
};

class TRuvPageControl : public TRuvCustomPageControl {
public:
    using TRuvCustomPageControl::TRuvCustomPageControl;
};
