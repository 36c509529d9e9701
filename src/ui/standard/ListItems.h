// The items of a list box or combo box: kept here (with their object slots), and mirrored into the
// control's window whenever it has one. A sorted list puts each added item in its place.
#pragma once

#include <vector>

#include "runtime/Strings.h"
#include "ui/controls/WinControl.h"

class TListItems : public TStrings {
public:
    // The messages of the control's kind (LB_ADDSTRING ... or CB_ADDSTRING ...).
    struct TMessages {
        UINT Insert, Delete, Reset;
    };
    TListItems(TWinControl& control, TMessages messages) : FControl(control), FMessages(messages) {}

    int Count() const override { return int(FItems.size()); }
    String Get(int index) const override;
    void Set(int index, StringView s) override;
    void* GetObject(int index) const override;
    void SetObject(int index, void* object) override;
    void InsertObject(int index, StringView s, void* object) override;
    int AddObject(StringView s, void* object) override;
    void Delete(int index) override;
    void Clear() override;

    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    // Puts every item into a new window.
    void FillWindow();

private:
    void Check(int index) const {
        if (index < 0 || index >= Count()) RaiseIndexError(index);
    }
    TWinControl& FControl;
    TMessages FMessages;
    std::vector<std::pair<String, void*>> FItems;
    bool FSorted = false;
};
