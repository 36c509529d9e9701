// The system's combo box: a drop-down list with an edit (DropDown) or without one (DropDownList).
// The edit inside is a window of the system's own; its keys are brought to this control, so that
// Tab and the other dialog keys work there as in any control.
#pragma once

#include <cstdlib>

#include "ui/standard/ListItems.h"

enum class TComboBoxStyle { DropDown, DropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);

    TListItems& Items() { return FItems; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);
    bool Sorted() const { return FItems.Sorted(); }
    void SetSorted(bool value) { FItems.SetSorted(value); }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int count) { FDropDownCount = count < 1 ? 1 : count; }
    void SetMaxLength(int length);
    bool DroppedDown() const;

    void WndProc(TMessage& message) override;
    bool PreTranslateKey(MSG& msg) override;

    TNotifyEvent OnChange, OnDropDown, OnCloseUp;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void BoundsChanged() override;
    bool Command(WORD code) override;
    bool WantsKey(WORD key) override;
    String WindowText() const override;

private:
    static LRESULT CALLBACK EditWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Change();
    int ListHeight() const {
        return FDropDownCount * (std::abs(const_cast<TComboBox*>(this)->Font().Height()) + 4) + 2;
    }
    TListItems FItems;
    TComboBoxStyle FStyle = TComboBoxStyle::DropDown;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    int FMaxLength = 0;
    HWND FEdit = nullptr;
    WNDPROC FEditProc = nullptr;
    bool FSkipEditKeyDown = false;
};
