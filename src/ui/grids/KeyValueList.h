// A two-column list of keys and their values under a title row: the keys are fixed labels, the
// values are edited in place, and a row may carry a "..." button whose click the owner handles (to
// open a larger editor for the value). Items are counted from 0; item i is grid row i + 1.
#pragma once

#include <vector>

#include "ui/grids/CellGrid.h"

class TKeyValueList : public TCellGrid {
public:
    explicit TKeyValueList(TComponent* owner);

    const String& TitleCaption(int col) const { return FTitles[col == 0 ? 0 : 1]; }
    void SetTitleCaptions(StringView key, StringView value);

    int ItemCount() const { return int(FItems.size()); }
    // Adds an item at the end (or before `index`) and returns its index.
    int AddItem(StringView key, StringView value, bool ellipsis = false);
    int InsertItem(int index, StringView key, StringView value, bool ellipsis = false);
    void DeleteItem(int index);
    void Clear();

    const String& Key(int index) const { return Item(index).Key; }
    const String& ValueAt(int index) const { return Item(index).Value; }
    void SetValueAt(int index, StringView value);
    bool Ellipsis(int index) const { return Item(index).Ellipsis; }
    // The first item with this key, compared without regard to case; -1 when there is none.
    int IndexOfKey(StringView key) const;
    // The value of a key; empty for a key that no item has.
    String Values(StringView key) const;
    // Sets the value of a key, adding an item for a new key.
    void SetValues(StringView key, StringView value);

    // The item of the current row, -1 when the list is empty.
    int ItemIndex() const { return ItemCount() ? Row() - 1 : -1; }
    void SetItemIndex(int index);

protected:
    void HandleCreated() override;
    void FontChanged() override;
    void SizeChanged() override;
    void DrawCell(int col, int row, const RECT& rect, TGridDrawState state) override;
    bool SelectCell(int col, int row) override;
    void CurrentChanged() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    String GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const String& value) override;
    TGridEditStyle GetEditStyle(int col, int row) override;

private:
    struct TItem {
        String Key, Value;
        bool Ellipsis = false;
    };
    const TItem& Item(int index) const {
        if (index < 0 || index >= ItemCount()) RaiseGridIndexError(index);
        return FItems[size_t(index)];
    }
    void CountChanged();
    void FitRows();
    String FTitles[2] = {L"名称", L"值"};
    std::vector<TItem> FItems;
    int FPaintedRow = 1; // the row whose key is shown highlighted
};
