// The editing of a list of output columns, shared by the export pages: "增加" appends a column named
// after the number of columns before it, "删除" removes the selected one and selects the one now in its
// place, "上移" and "下移" move the selected one a place; the ends stay where they are.
#pragma once

#include <vector>

#include "runtime/String.h"
#include "ui/standard/ListView.h"

class TColumnListEditor {
public:
    explicit TColumnListEditor(TListView& list) : FList(list) {}

    void Add();
    void Delete();
    // `by` is -1 (up) or 1 (down).
    void Move(int by);

    std::vector<String> Captions() const;
    void SetCaptions(const std::vector<String>& captions);

private:
    TListView& FList;
};
