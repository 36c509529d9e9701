// The system's list view in report style: columns, and rows of a caption with further texts. The
// rows are kept here and mirrored into the window. One row is selected at a time.
#pragma once

#include <vector>

#include "ui/controls/WinControl.h"

struct TListColumn {
    String Caption;
    int Width = 50;
    // Takes what the other columns leave of the client width.
    bool AutoSize = false;
};

struct TListItem {
    String Caption;
    std::vector<String> SubItems;
    void* Data = nullptr; // the caller's; never freed here
};

class TListView : public TWinControl {
public:
    explicit TListView(TComponent* owner);

    int AddColumn(TListColumn column);
    // Replaces every column at once (none clears them).
    void SetColumns(std::vector<TListColumn> columns);
    int ColumnCount() const { return int(FColumns.size()); }
    const TListColumn& Column(int index) const { return FColumns.at(size_t(index)); }

    int ItemCount() const { return int(FItems.size()); }
    const TListItem& Item(int index) const;
    int AddItem(TListItem item) { return InsertItem(ItemCount(), std::move(item)); }
    int InsertItem(int index, TListItem item);
    void DeleteItem(int index);
    void MoveItem(int from, int to);
    void Clear();

    // -1 when no row is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);

    void SetRowSelect(bool value);
    void SetShowColumnHeaders(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    void SetHideSelection(bool value);
    void SetGridLines(bool value);

    // A row became selected (Selected true) or stopped being it.
    std::function<void(TListView& sender, int index, bool selected)> OnSelectItem;
    // A caption edited in place: the new text may be changed or refused (Accept false).
    std::function<void(TListView& sender, int index, String& text, bool& accept)> OnEdited;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void BoundsChanged() override;
    bool Notify(NMHDR& header, LRESULT& result) override;
    void WndProc(TMessage& message) override;

private:
    void Check(int index) const;
    void PutItem(int index, bool insert);
    void FitAutoSizeColumns();
    std::vector<TListColumn> FColumns;
    std::vector<TListItem> FItems;
    int FItemIndex = -1;
    bool FRowSelect = false, FShowColumnHeaders = true, FReadOnly = false, FHideSelection = true;
    bool FGridLines = false;
};
