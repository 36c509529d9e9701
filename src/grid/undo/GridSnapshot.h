// A block of a grid kept by an undo action: a plain document whose data cells hold the block's texts,
// records and sizes. Its cells can move to the undo swap file and back; the small dictionary tables
// that the records index into stay in memory.
#pragma once

#include "grid/document/RichGridData.h"

class TGridSnapshot {
public:
    TGridSnapshot() = default;
    explicit TGridSnapshot(Ref<TRichGridData> data) : FData(std::move(data)) {}

    bool Empty() const noexcept { return !FData && !FTables; }
    // The document; reads it back first when it has been swapped out.
    TRichGridData& Data();
    // Writes the cells to stream and releases them.
    void Save(TStream& stream);
    // Reads the cells back when they are not in memory.
    void Load(TStream& stream);
    // Releases the cells of a block that is already stored.
    void Release();

private:
    Ref<TRichGridData> FData;   // nil while swapped out
    Ref<TRichGridData> FTables; // while swapped out: an empty document holding the tables
};

// A fresh, plain document of cols x rows that records nothing.
Ref<TRichGridData> NewPlainGridData(int cols, int rows);
// The stored size of a line, negative when automatic, and its inverse.
int StoredLineSize(TRichGridData& data, TCellAxis axis, int index);
void SetStoredLineSize(TRichGridData& data, TCellAxis axis, int index, int value);
