/*
 * Edits a list view whose items stand for output columns; the view holds the captions, and no copy
 * is kept beside it.
 */
#include "engine/text/forms/ColumnList.h"

#include <algorithm>

#include "runtime/Format.h"

void TColumnListEditor::Add() { FList.AddItem({Format(L"新列%d", FList.ItemCount()), {}}); }

void TColumnListEditor::Delete() {
    const int index = FList.ItemIndex();
    if (index < 0) return;
    FList.DeleteItem(index);
    // With the last of three deleted, min(2, 1) selects the new last one; an emptied list gives
    // -1, no selection.
    FList.SetItemIndex(std::min(index, FList.ItemCount() - 1));
}

void TColumnListEditor::Move(int by) {
    const int index = FList.ItemIndex();
    const int to = index + by;
    // Without a selection, -1 moved down would give 0, so `index` needs its own test.
    if (index < 0 || to < 0 || to >= FList.ItemCount()) return;
    FList.MoveItem(index, to);
    FList.SetItemIndex(to);
    FList.SetFocus();
}

std::vector<String> TColumnListEditor::Captions() const {
    std::vector<String> captions;
    captions.reserve(size_t(FList.ItemCount()));
    for (int i = 0; i < FList.ItemCount(); ++i) captions.push_back(FList.Item(i).Caption);
    return captions;
}

void TColumnListEditor::SetCaptions(const std::vector<String>& captions) {
    FList.Clear();
    for (const String& caption : captions) FList.AddItem({caption, {}});
}
