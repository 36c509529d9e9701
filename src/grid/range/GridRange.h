// A set of cell rectangles that follows the row and column edits of its grid: the selection of a view,
// the cells of a range property, the fields that carry an editor plug-in. The rectangles are kept
// half-open in the list (Right and Bottom one past the last column and row); every entry point speaks
// in inclusive fields and converts on the way in and out.
#pragma once

#include "common/collections/RectList.h"
#include "common/streams/NativeObject.h"
#include "grid/api/GridListenerIntf.h"
#include "grid/api/GridRangeIntf.h"

class TGridRange : public TNativeIntfObject<IGridRange> {
public:
    TGridRange();
    TGridRange(const TGridRange&) = delete;
    TGridRange& operator=(const TGridRange&) = delete;

    bool IsEmpty() override;
    bool IsSingleCell() override;
    bool IsSingleField() override;
    bool IsFullCross() override;
    bool IsColSelected(int Col) override;
    bool IsRowSelected(int Row) override;
    bool IsCellSelected(int Col, int Row) override;
    bool IsFieldSelected(int Left, int Top, int Right, int Bottom) override;
    bool ColIntersects(int Col) override;
    bool RowIntersects(int Row) override;
    bool FieldIntersects(int Left, int Top, int Right, int Bottom) override;
    void Clear() override;
    void Assign(IGridRange* Source) override;
    int AddCell(int Col, int Row) override;
    int AddField(int Left, int Top, int Right, int Bottom) override;
    void DeleteField(int Index) override;
    void SetCell(int Col, int Row) override;
    void SetField(int Left, int Top, int Right, int Bottom) override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    int GetCount() override;
    bool GetField(int Index, TGridField& Field) override;
    bool GetBounds(TGridField& Field) override;
    void GetCols(T32bArray& List) override;
    void GetRows(T32bArray& List) override;

    // The listener forms through which the grid's event agent reaches the range.
    IGridColListener* ColListener() { return &FColAdapter; }
    IGridRowListener* RowListener() { return &FRowAdapter; }
    // The counts of the grid, header line included; 0 until the range is hooked to a grid.
    int GridColCount() const { return FGridColCount; }
    int GridRowCount() const { return FGridRowCount; }

protected:
    HRESULT QueryMore(REFIID iid, void** out) override;

    TRectList FFields;

private:
    // One axis of the listener interface; both forms hand their calls to the range with the axis named.
    template <class I> class TAxisAdapter : public I {
    public:
        TAxisAdapter(TGridRange& owner, bool cols) : FOwner(owner), FCols(cols) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
            return FOwner.QueryInterface(iid, out);
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return FOwner.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return FOwner.Release(); }
        void AfterReset(TSender*, int) override { FOwner.AxisReset(FCols); }
        void BeforeReset(TSender*, int NewCount, bool&) override { FOwner.AxisAnnounce(FCols, NewCount); }
        void AfterCountChange(TSender*, int) override { FOwner.AxisCountChange(FCols); }
        void BeforeCountChange(TSender*, int NewCount, bool&) override { FOwner.AxisAnnounce(FCols, NewCount); }
        void AfterSizeChange(TSender*, int, int) override {}
        void BeforeSizeChange(TSender*, int, int, bool&) override {}
        void AfterInsert(TSender*, int InsIndex, int InsCount) override {
            FOwner.AxisInsert(FCols, InsIndex, InsCount);
        }
        void BeforeInsert(TSender*, int, int, bool&) override {}
        void AfterDelete(TSender*, int DelIndex, int DelCount) override {
            FOwner.AxisDelete(FCols, DelIndex, DelCount);
        }
        void BeforeDelete(TSender*, int, int, bool&) override {}
        void AfterMove(TSender*, int, int, int) override {}
        void BeforeMove(TSender*, int, int, int, bool&) override {}
        void AfterExchange(TSender*, int, int, int) override {}
        void BeforeExchange(TSender*, int, int, int, bool&) override {}

    private:
        TGridRange& FOwner;
        bool FCols;
    };

    void AxisAnnounce(bool cols, int newCount);
    void AxisReset(bool cols);
    void AxisCountChange(bool cols);
    void AxisInsert(bool cols, int index, int count);
    void AxisDelete(bool cols, int index, int count);
    void DropEmpty();
    // The distinct columns (rows) covered, ascending.
    std::vector<int> Covered(bool cols) const;
    // One line of every stretch between rectangle edges that some rectangle covers.
    std::vector<int> Stretches(bool cols) const;

    int FGridColCount = 0, FGridRowCount = 0;
    int FNewColCount = 0, FNewRowCount = 0;
    TAxisAdapter<IGridColListener> FColAdapter{*this, true};
    TAxisAdapter<IGridRowListener> FRowAdapter{*this, false};
};

// A range whose rectangle list is open to its owner, which hangs its own data on the rectangles.
class TGridRectList : public TGridRange {
public:
    TRectList& RectList() { return FFields; }
};

// Registers the creator of IGridRange with the interface factory (library start-up).
void RegisterGridRangeCreator();
