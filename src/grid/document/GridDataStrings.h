// One column (indexed by row) or one row (indexed by column) of a grid document as a string list.
// The view never changes the document's size: it has exactly as many lines as the other axis has
// slots, inserting pushes the last line off and deleting leaves the last line empty. The object of a
// line is the cell's user pointer.
#pragma once

#include "grid/api/GridDataIntf.h"
#include "runtime/Strings.h"

class TRichGridData;

class TGridDataStrings : public TStrings {
public:
    // The document is held without a reference: it owns its shared views.
    TGridDataStrings(TRichGridData* GridData, bool Vertical, int SlotNum);

    int SlotNum() const { return FSlotNum; }
    // 0 to the count of the shown axis - 1, else EGridDataError "下标(%d)非法".
    void SetSlotNum(int Value);
    bool Vertical() const { return FVertical; }

    int Count() const override;
    String Get(int index) const override;
    void Set(int index, StringView s) override;
    void* GetObject(int index) const override;
    void SetObject(int index, void* object) override;
    void InsertObject(int index, StringView s, void* object) override;
    void Delete(int index) override;
    void Clear() override;
    void Move(int from, int to) override;
    // Raises EGridDataError "该操作无效，或不被支持".
    int AddObject(StringView s, void* object) override;
    // Copies min(counts) lines with their objects and empties the rest.
    void Assign(const TStrings& source) override;
    void SetText(StringView text) override;

protected:
    // The list's update bracket is the document's: its notices wait for the outermost EndUpdate.
    void SetUpdateState(bool updating) override;

private:
    int SlotCount() const;
    void CheckIndex(int index) const;
    int Col(int line) const { return FVertical ? FSlotNum : line; }
    int Row(int line) const { return FVertical ? line : FSlotNum; }
    void CopyLine(int from, int to);
    void PutLine(int line, StringView s, void* object);

    TRichGridData* FGridData;
    int FSlotNum = 0;
    bool FVertical;
};
