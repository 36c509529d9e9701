// The kit's combo box: a drop-down edit whose list is a pop-up of its own, painted from the combo
// box's items. The list never takes the focus; the edit keeps it while the list is open.
#pragma once

#include "controls/Edits.h"
#include "runtime/StringList.h"

class TRuvCustomComboBox;

enum class TRuvComboStyle { Editable, ReadOnly, DropDownList, OwnerDrawFixed, OwnerDrawVariable };

class TRuvPopupList : public TRuvDropdownPopup {
public:
    TRuvPopupList(TComponent* owner, TRuvCustomComboBox& combo);

    int ItemIndex() const { return FIndex; }
    // Selects an item (-1 for none) and scrolls it into view.
    void SetItemIndex(int index);
    int TopIndex() const { return FTop; }
    // The item under a point of the client area, or -1.
    int ItemAt(POINT p);
    RECT ItemRect(int index);

    bool Prepare() override;
    bool CurrentText(String& text) override;
    bool Complete(StringView prefix, String& text) override;
    bool PopupKey(WORD key) override;
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    int ItemHeight(int index);
    int VisibleCount();
    void UpdateScrollBar();
    void ScrollTo(int top);
    void Pick(int index);
    TRuvCustomComboBox& FCombo;
    int FIndex = -1, FTop = 0, FCount = 0;
};

class TRuvCustomComboBox : public TRuvCustomDropdownEdit {
public:
    explicit TRuvCustomComboBox(TComponent* owner);

    // The items; duplicates are kept. Call ItemsChanged after changing them while the list is open.
    TStringList& Items() { return FItems; }
    void ItemsChanged();
    bool Sorted() const { return FItems.GetSorted(); }
    void SetSorted(bool value) { FItems.SetSorted(value); }
    int ItemIndex() const { return FItemIndex; }
    // Selects an item and shows its text (empty for no or an invalid index), without the change event.
    void SetItemIndex(int index);
    // The height of an item of the list; 0 follows the font.
    int ItemHeight();
    void SetItemHeight(int value) { FItemHeight = value; }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value < 1 ? 1 : value; }
    TRuvComboStyle Style() const { return FStyle; }
    void SetStyle(TRuvComboStyle style);
    TRuvPopupList& List() { return *FList; }

    TNotifyEvent OnSelect;
    // Owner-drawn styles paint their items, and the variable style measures them.
    std::function<void(TRuvCustomComboBox& sender, int index, TCanvas& canvas, RECT rect, bool selected)> OnDrawItem;
    std::function<void(TRuvCustomComboBox& sender, int index, int& height)> OnMeasureItem;

    // The end of form loading: the item index is applied again.
    void Loaded() { SetItemIndex(FItemIndex); }
    void WndProc(TMessage& message) override;

protected:
    void Change() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    bool WantsKey(WORD key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void AcceptPopup() override;

private:
    friend class TRuvPopupList;
    // The list chose an item: it becomes the index and the text, and OnSelect follows.
    void Select(int index);
    void Selected();
    TStringList FItems;
    TRuvPopupList* FList;
    int FItemIndex = -1;
    int FItemHeight = 0;
    int FDropDownCount = 8;
    TRuvComboStyle FStyle = TRuvComboStyle::Editable;
};
