// A table of texts on a shared-storage matrix: whole rows and columns are inserted, duplicated,
// moved and deleted cheaply, since equal ones share storage until a cell is written. It reads and
// writes delimited or fixed-width GBK text and has its own stream form: int32 ColCount, int32
// RowCount, then every cell as a stored string, column by column.
#pragma once

#include <functional>
#include <memory>

#include "common/matrix/ShareStoreMatrix.h"
#include "runtime/Strings.h"

class TTextLoader;

VT_EXCEPTION(EStringListError, EListError);

class TGridStrings;

class TStringMatrix {
public:
    TStringMatrix();
    TStringMatrix(const TStringMatrix&) = delete;
    TStringMatrix& operator=(const TStringMatrix&) = delete;

    const TShareStoreMatrix& Storage() const noexcept { return FStorage; }
    int32_t ColCount() const noexcept { return FStorage.ColCount(); }
    int32_t RowCount() const noexcept { return FStorage.RowCount(); }
    void SetColCount(int32_t count) { FStorage.SetColCount(count); }
    void SetRowCount(int32_t count) { FStorage.SetRowCount(count); }

    void Clear() { FStorage.Clear(); }
    // Every cell empty, all on one shared physical cell.
    void Reset(int32_t colCount, int32_t rowCount) { FStorage.Reset(colCount, rowCount); }
    void Assign(const TStringMatrix& source) { FStorage.Assign(source.FStorage); }
    void Reverse() { FStorage.Reverse(); }

    String GetCells(int32_t col, int32_t row) const;
    // Nothing when the text is already there; else the column and the row are made private first.
    void SetCells(int32_t col, int32_t row, StringView text);

    void InsertCol(int32_t insIndex, int32_t insCount) { FStorage.ColAxis()->Insert(insIndex, insCount); }
    void InsertRow(int32_t insIndex, int32_t insCount) { FStorage.RowAxis()->Insert(insIndex, insCount); }
    void DeleteCol(int32_t delIndex, int32_t delCount) { FStorage.ColAxis()->Delete(delIndex, delCount); }
    void DeleteRow(int32_t delIndex, int32_t delCount) { FStorage.RowAxis()->Delete(delIndex, delCount); }
    void DuplicateCol(int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex) {
        FStorage.ColAxis()->Duplicate(srcIndex, srcCount, dupCount, insIndex);
    }
    void DuplicateRow(int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex) {
        FStorage.RowAxis()->Duplicate(srcIndex, srcCount, dupCount, insIndex);
    }
    void MoveCol(int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
        FStorage.ColAxis()->Move(fromIndex, toIndex, moveCount);
    }
    void MoveRow(int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
        FStorage.RowAxis()->Move(fromIndex, toIndex, moveCount);
    }
    void ExchangeCol(int32_t index1, int32_t index2, int32_t xchgCount) {
        FStorage.ColAxis()->Exchange(index1, index2, xchgCount);
    }
    void ExchangeRow(int32_t index1, int32_t index2, int32_t xchgCount) {
        FStorage.RowAxis()->Exchange(index1, index2, xchgCount);
    }
    void ClearCells(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void CopyCells(const TStringMatrix& source, int32_t sl, int32_t st, int32_t sr, int32_t sb, int32_t dl,
                   int32_t dt) {
        FStorage.CopyData(source.FStorage, sl, st, sr, sb, dl, dt);
    }

    // Counts that the stream cannot hold raise before anything is allocated; a bad stored string
    // raises with the cells read so far kept.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    // Clear, then every cell that the loader delivers at (x, y) lands at column x, row y.
    void LoadText(TStream& stream, bool quoteConcern, char sprChar);
    void SaveText(TStream& stream, bool quoteConcern, char sprChar) const;
    // Delimited text of the rectangle: rows T..B are the lines (with reverse, columns L..R). A cell
    // that would not read back bare (it begins with a quote, or holds the separator, a TAB, CR, LF or
    // an odd number of quotes) is quoted when quoteConcern. Lines but the last end with CR LF, the
    // last with one zero byte.
    bool ExportText(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b, char sprChar, bool quoteConcern,
                    bool reverse) const;
    // Fixed width: each cell exactly fixedWidth bytes, cut before a character that does not fit and
    // padded with spaces after the text (tailSpace) or before it.
    bool ExportText(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b, int32_t fixedWidth, bool tailSpace,
                    bool reverse) const;
    bool ExportToFile(StringView fileName, int32_t l, int32_t t, int32_t r, int32_t b, char sprChar, bool quoteConcern,
                      bool reverse) const;
    bool ExportToFile(StringView fileName, int32_t l, int32_t t, int32_t r, int32_t b, int32_t fixedWidth,
                      bool tailSpace, bool reverse) const;
    // Loads the text into a new matrix and copies its cells 0..r-l x 0..b-t to l, t (nothing when the
    // text is smaller or the rectangle does not fit).
    bool ImportText(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b, char sprChar, bool quoteConcern,
                    bool ignoreRepeatSprChar, bool reverse);
    bool ImportText(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b, int32_t fixedWidth, bool trimHeadSpace,
                    bool trimTailSpace, bool reverse);
    bool ImportFromFile(StringView fileName, int32_t l, int32_t t, int32_t r, int32_t b, char sprChar,
                        bool quoteConcern, bool ignoreRepeatSprChar, bool reverse);
    bool ImportFromFile(StringView fileName, int32_t l, int32_t t, int32_t r, int32_t b, int32_t fixedWidth,
                        bool trimHeadSpace, bool trimTailSpace, bool reverse);

    std::unique_ptr<TGridStrings> CreateColStrings(int32_t index);
    std::unique_ptr<TGridStrings> CreateRowStrings(int32_t index);

private:
    void LoadWith(TStream& stream, const std::function<void(TTextLoader&)>& setup);
    bool ImportWith(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b,
                    const std::function<void(TTextLoader&)>& setup);
    template <class WriteCell> void WriteLines(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b,
                                               bool reverse, char separator, WriteCell writeCell) const;

    TShareStoreMatrix FStorage;
};

// One column (vertical) or one row of a string matrix as a string list of fixed length.
class TGridStrings : public TStrings {
public:
    TGridStrings(TStringMatrix& grid, int32_t slotNum, bool vertical);

    int32_t SlotNum() const noexcept { return FSlotNum; }
    void SetSlotNum(int32_t slotNum);
    bool Vertical() const noexcept { return FVertical; }

    int Count() const override;
    String Get(int index) const override;
    void Set(int index, StringView s) override;
    void Put(int index, StringView s) { Set(index, s); }
    void* GetObject(int) const override { return nullptr; }
    void SetObject(int index, void* object) override;
    void PutObject(int index, void* object) { SetObject(index, object); }
    int AddObject(StringView s, void* object) override;
    // The items from index move down one place (the last is lost) and s takes index.
    void InsertObject(int index, StringView s, void* object) override;
    // The following items move up one place; the last becomes empty.
    void Delete(int index) override;
    void Move(int curIndex, int newIndex) override;
    void Clear() override;
    // The first min(Count, source's count) items are copied, the rest emptied.
    void Assign(const TStrings& source) override;
    void SetText(StringView text) override;

private:
    void CheckIndex(int index) const;

    TStringMatrix* FGrid; // not owned
    int32_t FSlotNum;
    bool FVertical;
};
