// The page breaks of a grid's columns and rows, computed from its print settings, and the manual and
// group breaks kept with them. The splitter listens to the grid's columns and rows: an insert or a
// delete moves the manual breaks and the print ranges at once, while any change only marks the
// breaks of that axis as stale. They are computed again when they are next asked for, so that a
// caller that resizes or inserts lines one by one pays for one computation, not one per line.
#pragma once

#include "common/collections/CommonArray.h"
#include "common/streams/NativeObject.h"
#include "grid/api/GridListenerIntf.h"
#include "grid/api/PrintIntf.h"

class TGridSplitter : public TNativeIntfObject<IGridSplitter> {
public:
    static constexpr uint32_t StreamVersion = 0x71830003;

    TGridSplitter();
    ~TGridSplitter() override;

    Ref<IGridData> GetGridData() override { return FGridData; }
    void SetGridData(IGridData* Value) override;
    Ref<IGridPrintInfo> GetPrintInfo() override { return FPrintInfo; }
    void SetPrintInfo(IGridPrintInfo* Value) override;
    int GetColSplitterCount() override { return Axis(doHorizontal).List.Count(); }
    int GetColSplitter(int Index) override { return GetBreak(doHorizontal, Index); }
    void SetColSplitter(int Index, int Value) override { SetBreak(doHorizontal, Index, Value); }
    bool GetColSplitterFixed(int Index) override { return GetFixed(doHorizontal, Index); }
    void SetColSplitterFixed(int Index, bool Fixed) override { SetFixed(doHorizontal, Index, Fixed); }
    int GetRowSplitterCount() override { return Axis(doVertical).List.Count(); }
    int GetRowSplitter(int Index) override { return GetBreak(doVertical, Index); }
    void SetRowSplitter(int Index, int Value) override { SetBreak(doVertical, Index, Value); }
    bool GetRowSplitterFixed(int Index) override { return GetFixed(doVertical, Index); }
    void SetRowSplitterFixed(int Index, bool Fixed) override { SetFixed(doVertical, Index, Fixed); }
    T32bArray& GetGroupColList() override { return Axis(doHorizontal).Group; }
    T32bArray& GetGroupRowList() override { return Axis(doVertical).Group; }
    T32bArray& GetColSplitterList() override { return Axis(doHorizontal).List; }
    T32bArray& GetRowSplitterList() override { return Axis(doVertical).List; }
    bool IsEmpty() override;
    void Clear() override;
    void Reset() override;
    void InsertColSplitter(int ColIndex) override { InsertBreak(doHorizontal, ColIndex); }
    void DeleteColSplitter(int ColIndex) override { DeleteBreak(doHorizontal, ColIndex); }
    void InsertRowSplitter(int RowIndex) override { InsertBreak(doVertical, RowIndex); }
    void DeleteRowSplitter(int RowIndex) override { DeleteBreak(doVertical, RowIndex); }
    bool FindColSplitter(int ColIndex, int& Index) override { return FindBreak(doHorizontal, ColIndex, Index); }
    bool FindRowSplitter(int RowIndex, int& Index) override { return FindBreak(doVertical, RowIndex, Index); }
    TSplitterStates GetSplitterStyle() override { return FStyles; }
    void SetSplitterStyle(TSplitterStates AStyles) override;
    // Marks the breaks of the axes as stale; they are computed when next asked for.
    void CalcSplitterPos(TDivOrientation Orientation) override;
    // Replaces every list; a damaged stream raises and changes nothing.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;

    // The column and row notices of the grid, one axis each.
    void AxisReset();
    void AxisCountChanged(TDivOrientation Axis);
    void AxisChanged(TDivOrientation Axis) { MarkStale(Axis); }
    void AxisInserted(TDivOrientation Axis, int Index, int Count);
    void AxisDeleted(TDivOrientation Axis, int Index, int Count);

protected:
    // The column and row listener forms are the two member listeners.
    HRESULT QueryMore(REFIID iid, void** out) override;

private:
    struct TAxisBreaks {
        TCommonArray List;  // all breaks, sorted
        TCommonArray Fixed; // the manual ones, sorted
        TCommonArray Group;
        bool Stale = false; // List waits for a computation
    };
    // The grid's notices of one axis, passed on while the splitter lives.
    template <class I> class TListener;

    // The lists of an axis with every stale axis computed: what a caller reads.
    TAxisBreaks& Axis(TDivOrientation Orientation);
    TAxisBreaks& Raw(TDivOrientation Orientation) { return Orientation == doHorizontal ? FCols : FRows; }
    // Computes the stale axes now.
    void Settle();
    void MarkStale(TDivOrientation Orientation);
    void Compute(TDivOrientation Orientation);
    Ref<IGridAxisPrintInfo> AxisInfo(TDivOrientation Orientation);
    void ClearLists();

    int GetBreak(TDivOrientation Orientation, int Index);
    void SetBreak(TDivOrientation Orientation, int Index, int Value);
    bool GetFixed(TDivOrientation Orientation, int Index);
    void SetFixed(TDivOrientation Orientation, int Index, bool Fixed);
    void InsertBreak(TDivOrientation Orientation, int Value);
    void DeleteBreak(TDivOrientation Orientation, int Value);
    bool FindBreak(TDivOrientation Orientation, int Value, int& Index);

    Ref<IGridData> FGridData;
    Ref<IGridPrintInfo> FPrintInfo;
    TAxisBreaks FCols, FRows;
    TSplitterStates FStyles{ssManule, ssAuto};
    bool FIsEmpty = true;
    bool FSettling = false;
    Ref<TListener<IGridColListener>> FColListener;
    Ref<TListener<IGridRowListener>> FRowListener;
    bool FRegistering = false; // the agent's greeting of a new listener is no reset of the grid
};
