// The cell properties of a grid document: one TGcpRec per cell, header row and column included, on a
// shared-storage matrix so that rows and columns never written stay one shared copy, and the tables
// the records index into. Merged fields are link bits in the records (see GcpRec.h); the operations
// that make and dissolve them and keep them whole across row and column edits are written once over
// an axis (CellPropMerge.cpp).
#pragma once

#include <functional>
#include <memory>

#include "common/collections/CommonArray.h"
#include "common/matrix/ShareStoreMatrix.h"
#include "common/undo/UndoAction.h"
#include "grid/api/CellIntf.h"
#include "grid/api/GridTypes.h"
#include "grid/cells/CellProperty.h"
#include "grid/cells/CellsProperty.h"
#include "grid/cells/FontDict.h"
#include "grid/cells/GcpRec.h"
#include "grid/cells/Pallette.h"

class TGridCellPropMatrix;
using TBeforePropChangeEvent = std::function<void(TSender* Sender, int Left, int Top, int Right, int Bottom,
                                                  ICellProperty* CellProp, bool& CanChange)>;
using TAfterPropChangeEvent = std::function<void(TSender* Sender, int Left, int Top, int Right, int Bottom)>;
using TBeforeMergeCellsEvent =
    std::function<void(TSender* Sender, int Left, int Top, int Right, int Bottom, bool& DoMerge)>;
using TAfterMergeCellsEvent = TAfterPropChangeEvent;
using TConvertPropMethod = std::function<void(int ColNum, int RowNum, ICellProperty* CellProp)>;

// Which of the two axes an edit runs along; rows and columns are twins.
enum class TCellAxis : uint8_t { Col, Row };

class TGridCellPropMatrix : public TNativeBase {
public:
    static constexpr int32_t StreamVersion = 0x00030000;

    TGridCellPropMatrix();
    TGridCellPropMatrix(const TGridCellPropMatrix&) = delete;
    TGridCellPropMatrix& operator=(const TGridCellPropMatrix&) = delete;
    ~TGridCellPropMatrix() override;

    int32_t GetColCount() const { return FStorage->ColCount(); }
    int32_t GetRowCount() const { return FStorage->RowCount(); }
    void SetColCount(int32_t count) { SetAxisCount(TCellAxis::Col, count); }
    void SetRowCount(int32_t count) { SetAxisCount(TCellAxis::Row, count); }

    TFontNameDict& FontDict() { return FFontDict; }
    TFontSizeDict& FontSizeTable() { return FFontSizeTable; }
    TGridCellPallette& FontPallette() { return FFontPallette; }
    TGridCellPallette& BackPallette() { return FBackPallette; }
    TCellEdgePallette& EdgePallette() { return FEdgePallette; }
    const TShareStoreMatrix& Storage() const { return *FStorage; }

    String GetDftFontName() const { return FFontDict.GetDftFont(); }
    void SetDftFontName(StringView name) { FFontDict.SetDftFont(name); }
    double GetDftFontSize() const { return FFontSizeTable.GetDftSize(); }
    void SetDftFontSize(double size) { FFontSizeTable.SetDftSize(size); }
    TColor GetDftFontColor() const { return FFontPallette.GetDftColor(); }
    void SetDftFontColor(TColor c) { FFontPallette.SetDftColor(c); }
    TColor GetDftBackColor() const { return FBackPallette.GetDftColor(); }
    void SetDftBackColor(TColor c) { FBackPallette.SetDftColor(c); }
    TColor GetDftEdgeColor() const { return FEdgePallette.GetDftColor(); }
    void SetDftEdgeColor(TColor c) { FEdgePallette.SetDftColor(c); }

    bool GetModified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    bool GetSaveUndo() const { return FSaveUndo; }
    void SetSaveUndo(bool value) { FSaveUndo = value; }
    bool GetCheckConjection() const { return FCheckConjection; }
    void SetCheckConjection(bool value) { FCheckConjection = value; }
    // The action of the change in progress; the owner takes it in its AfterPropChange handler.
    TUndoAction* GetUndoAction() const { return FUndoAction.get(); }
    std::unique_ptr<TUndoAction> TakeUndoAction() { return std::move(FUndoAction); }
    void SetUndoAction(std::unique_ptr<TUndoAction> action) { FUndoAction = std::move(action); }

    TConvertPropMethod OnConvertProp;
    TAfterPropChangeEvent AfterPropChange;
    TBeforePropChangeEvent BeforePropChange;
    TAfterMergeCellsEvent AfterMergeCells;
    TBeforeMergeCellsEvent BeforeMergeCells;
    TAfterMergeCellsEvent AfterUnMergeCells;
    TBeforeMergeCellsEvent BeforeUnMergeCells;

    // Both counts above 1; every cell the default record, every table reset.
    void Reset(int32_t colCount, int32_t rowCount);
    void Assign(const TGridCellPropMatrix& source);
    void AssignDictTables(const TGridCellPropMatrix& source);
    void AssignUnusedDictTables(const TGridCellPropMatrix& source);
    // Version, storage, font names, sizes, font, background and edge palettes. Loading checks every
    // count, the record size and (while CheckConjection is on) the merge links, and leaves the matrix
    // as it was when it refuses.
    // With counts above 0, a stream of other counts raises EGridCellCountMismatch "读数据错误，行列数不相符".
    void LoadFromStream(TStream& stream, int32_t colCount = 0, int32_t rowCount = 0);
    void SaveToStream(TStream& stream);

    // The stored record; coordinates are the caller's to check.
    const TGcpRec& PropAt(int32_t colNum, int32_t rowNum) const {
        return *reinterpret_cast<const TGcpRec*>(FStorage->GetElemPtr(colNum, rowNum));
    }
    void GetPropData(int32_t colNum, int32_t rowNum, TGcpRec& prop) const { prop = PropAt(colNum, rowNum); }
    // Writes one cell: before-event (a listener may refuse), undo action, copy on write, after-event.
    // A record equal to the stored one changes nothing and fires nothing.
    void SetPropData(int32_t colNum, int32_t rowNum, const TGcpRec& prop);
    // The shared scratch property loaded with the cell and converted for display; valid until the
    // next call, and never written back.
    TSimpleCellProperty& GetPropShortly(int32_t colNum, int32_t rowNum);
    // A new property bound to the cell: writing to it changes the cell.
    Ref<ICellProperty> GetCellProp(int32_t colNum, int32_t rowNum);
    // Stores the properties of prop, keeping the cell's links, extra flags and user byte.
    void SetCellProp(int32_t colNum, int32_t rowNum, ICellProperty* prop);
    Ref<ICellProperty> DoConvertProp(int32_t colNum, int32_t rowNum, TCellProperty& prop);
    // Copies the source rectangle sl..sr x st..sb so that its top-left cell lands on (dl, dt), with
    // the edges above and left of it. No undo action of its own: the document records one.
    void CopyProp(const TGridCellPropMatrix& source, int32_t sl, int32_t st, int32_t sr, int32_t sb, int32_t dl,
                  int32_t dt);
    void ClearProp(int32_t left, int32_t top, int32_t right, int32_t bottom);

    // A new range property over the range (a copy) or the rectangle, sharing the matrix's tables;
    // writing to it changes every cell of the range (CellPropRange.cpp).
    Ref<ICellsProperty> GetCellsProp(IGridRange* range);
    Ref<ICellsProperty> GetCellsProp(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The same without the change notice: for the undo actions, which make no action of their own.
    Ref<TGridCellsProperty> NewCellsProp();

    // Merged fields; coordinates inclusive.
    bool Merge(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool UnMerge(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool UnMerge(int32_t colNum, int32_t rowNum);
    // The field of the cell; true when it has more than one cell. The walk stays inside the matrix.
    bool GetCellField(int32_t colNum, int32_t rowNum, int32_t& left, int32_t& top, int32_t& right,
                      int32_t& bottom) const;
    TGridField GetCellField(int32_t colNum, int32_t rowNum) const;
    bool CellsMerged(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // A field crosses the border of the rectangle.
    bool HasConjection(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    bool GetSurrounding(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;

    // Row and column edits; they fire no events and record no undo (the document does both).
    void InsertCol(int32_t insIndex, int32_t insCount) { Insert(TCellAxis::Col, insIndex, insCount); }
    void InsertRow(int32_t insIndex, int32_t insCount) { Insert(TCellAxis::Row, insIndex, insCount); }
    void DuplicateCol(int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex) {
        Duplicate(TCellAxis::Col, srcIndex, srcCount, dupCount, insIndex);
    }
    void DuplicateRow(int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex) {
        Duplicate(TCellAxis::Row, srcIndex, srcCount, dupCount, insIndex);
    }
    void DeleteCol(int32_t delIndex, int32_t delCount) { Delete(TCellAxis::Col, delIndex, delCount); }
    void DeleteRow(int32_t delIndex, int32_t delCount) { Delete(TCellAxis::Row, delIndex, delCount); }
    // Restores the links of columns filled back from saved contents with their neighbours.
    void FixHorzConj(int32_t fromIndex, int32_t toIndex) { FixConj(TCellAxis::Col, fromIndex, toIndex); }
    void FixVertConj(int32_t fromIndex, int32_t toIndex) { FixConj(TCellAxis::Row, fromIndex, toIndex); }
    // Raise "不能对合并区域的部分进行更改" when a field would be cut; nothing has moved then.
    void MoveCol(int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
        Move(TCellAxis::Col, fromIndex, toIndex, moveCount);
    }
    void MoveRow(int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
        Move(TCellAxis::Row, fromIndex, toIndex, moveCount);
    }
    void ExchangeCol(int32_t index1, int32_t index2, int32_t xchgCount) {
        Exchange(TCellAxis::Col, index1, index2, xchgCount);
    }
    void ExchangeRow(int32_t index1, int32_t index2, int32_t xchgCount) {
        Exchange(TCellAxis::Row, index1, index2, xchgCount);
    }

    // The axis twins.
    void SetAxisCount(TCellAxis axis, int32_t count);
    void Insert(TCellAxis axis, int32_t insIndex, int32_t insCount);
    void Duplicate(TCellAxis axis, int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex);
    void Delete(TCellAxis axis, int32_t delIndex, int32_t delCount);
    void FixConj(TCellAxis axis, int32_t fromIndex, int32_t toIndex);
    void Move(TCellAxis axis, int32_t fromIndex, int32_t toIndex, int32_t moveCount);
    void Exchange(TCellAxis axis, int32_t index1, int32_t index2, int32_t xchgCount);

protected:
    // After-event methods set Modified, fire, then drop an action that nobody took.
    virtual void DoAfterPropChange(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual void DoBeforePropChange(int32_t left, int32_t top, int32_t right, int32_t bottom, ICellProperty* prop,
                                    bool& canChange);
    virtual void DoAfterMergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual void DoBeforeMergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom, bool& doMerge);
    virtual void DoAfterUnMergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual void DoBeforeUnMergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom, bool& doUnMerge);

    TShareStoreMatrix& MutableStorage() { return *FStorage; }
    // The record of a cell for writing; its column and row must have been made private.
    TGcpRec& RecAt(int32_t colNum, int32_t rowNum) {
        return *reinterpret_cast<TGcpRec*>(FStorage->GetElemPtr(colNum, rowNum));
    }
    TMatrixShareAxis& AxisOf(TCellAxis axis) const {
        return axis == TCellAxis::Col ? *FStorage->ColAxis() : *FStorage->RowAxis();
    }
    void SeparateBlock(TCellAxis axis, int32_t from, int32_t to) {
        if (from <= to) AxisOf(axis).Separate(from, to);
    }

private:
    friend class TCellAxisLinks;

    void CellsPropChanged(TGridCellsProperty& sender);
    void GetCellsPropData(const TGridField& field, TGcpRec& cellProp, TGcpRec* cellFlag, TEdgeData& leftEdge,
                          TEdgeData& topEdge, TEdgeData& horzEdge, TEdgeData& vertEdge);
    void SetCellsPropData(const TGridField& field, TGcpRec& cellProp, TGcpRec* mask, TEdgeData& leftEdge,
                          TEdgeData& topEdge, TEdgeData& horzEdge, TEdgeData& vertEdge);

    void ShareTables(TCellProperty& prop);
    // Raises when CheckConjection is on and a field crosses the rectangle's border.
    void CheckWholeFields(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // Clears `bits` of the cells of one column (or row) index across from..to, making it private first.
    void CutLinks(TCellAxis axis, int32_t index, int32_t from, int32_t to, uint8_t bits);

    std::unique_ptr<TShareStoreMatrix> FStorage;
    TFontNameDict FFontDict;
    TFontSizeDict FFontSizeTable;
    TGridCellPallette FBackPallette;
    TGridCellPallette FFontPallette;
    TCellEdgePallette FEdgePallette;
    Ref<TSimpleCellProperty> FShortlyProp;
    Ref<TSimpleCellProperty> FParamBuffer; // carries a new record to the before-change event
    bool FModified = false;
    bool FSaveUndo = true;
    std::unique_ptr<TUndoAction> FUndoAction;
    bool FCheckConjection = true;
};

// Checks that the link bits of a storage of records make rectangles that stay off the header row
// and column and the outer border; raises "不可识别的数据格式" otherwise.
void CheckMergeLinks(const TShareStoreMatrix& storage);
