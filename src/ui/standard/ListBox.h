// The system's list box with one selected item.
#pragma once

#include "ui/standard/ListItems.h"

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);

    TListItems& Items() { return FItems; }
    // -1 when no item is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool Sorted() const { return FItems.Sorted(); }
    void SetSorted(bool value) { FItems.SetSorted(value); }
    int TopIndex() const;
    int ItemHeight();
    RECT ItemRect(int index);

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    bool Command(WORD code) override;

private:
    TListItems FItems;
    int FItemIndex = -1; // while there is no window
};
