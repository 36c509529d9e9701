// Print ranges and page breaks that only keep what they are told, standing in for the print layout in
// the view's page-break tests.
#include "InputFixture.h"
#include "grid/api/IntfFactory.h"
#include "grid/api/PrintIntf.h"

namespace {
// Keeps print ranges and page breaks in plain memory, so a view can read and move them with no
// page layout behind it. Once RegisterPrintFakes has run, CreatePrintFakes answers a request for
// print information or for a splitter with a new object. The print information holds one axis
// object for columns and another for rows, and the splitter holds two ascending lists worked by
// the same three static helpers. A request to recompute the breaks changes no list and only raises
// the counter behind Recalcs.
class TFakeAxisPrintInfo : public ComObject<IGridAxisPrintInfo> {
public:
    bool GetCenterInPage() override { return false; }
    int GetFirstPrint() override { return FFirst; }
    // Hands out the member itself, so a caller can change the list in place even though
    // SetHeadRows drops its argument.
    T32bArray& GetHeadRows() override { return FHeads; }
    T32bArray& GetTailRows() override { return FTails; }
    int GetLastPrint() override { return FLast; }
    T32bArray& GetPrintRows() override { return FPrintRows; }
    int GetRowsPerPage() override { return 0; }
    TSplitMode GetSplitMode() override { return TSplitMode{}; }
    int GetTotalPages() override { return 0; }
    int GetUsableHeight() override { return 0; }
    int GetReserveZone() override { return 0; }
    bool GetUseSameProportion() override { return false; }
    int GetZoomProportion() override { return 100; }
    bool GetZoomToPage() override { return false; }
    void SetCenterInPage(bool) override {}
    void SetFirstPrint(int Value) override { FFirst = Value; }
    void SetHeadRows(const T32bArray&) override {}
    void SetTailRows(const T32bArray&) override {}
    void SetLastPrint(int Value) override { FLast = Value; }
    void SetPrintRows(const T32bArray&) override {}
    void SetRowsPerPage(int) override {}
    void SetSplitMode(TSplitMode) override {}
    void SetTotalPages(int) override {}
    void SetUsableHeight(int) override {}
    void SetReserveZone(int) override {}
    void SetUseSameProportion(bool) override {}
    void SetZoomProportion(int) override {}
    void SetZoomToPage(bool) override {}
    void LoadFromStream(TStream&) override {}
    void SaveToStream(TStream&) override {}
    void Clear() override {}

private:
    // The last line starts below the first, so the range covers nothing until SetLastPrint is
    // called.
    int FFirst = 1, FLast = 0;
    T32bArray FHeads, FTails, FPrintRows;
};

class TFakePrintInfo : public ComObject<IGridPrintInfo> {
public:
    Ref<IAppendStrings> GetAppendStrings() override { return nullptr; }
    bool GetCanSplitt() override { return true; }
    TEdgeOption GetCellBorderStyle() override { return TEdgeOption{}; }
    // Each call returns the same axis object, so a range set through one reference is seen by
    // whoever asks again.
    Ref<IGridAxisPrintInfo> GetColInfo() override { return FCols; }
    int GetFontAdjust() override { return 0; }
    int GetFontSize() override { return 9; }
    TBorderLines GetGridBorderStyle() override { return {}; }
    Ref<IGridData> GetGridData() override { return FData; }
    TPrintPageInfo* GetPageInfo() override { return nullptr; }
    int GetPageNumStart() override { return 1; }
    TSplitOrientation GetPageOrder() override { return smHorzFirst; }
    bool GetPrintBGStyle() override { return false; }
    int GetPrintZero() override { return 0; }
    Ref<IGridAxisPrintInfo> GetRowInfo() override { return FRows; }
    void SetCanSplitt(bool) override {}
    void SetCellBorderStyle(TEdgeOption) override {}
    void SetFontAdjust(int) override {}
    void SetFontSize(int) override {}
    void SetGridBorderStyle(TBorderLines) override {}
    // Stores a plain pointer and takes no reference: the grid data has to outlive this object or
    // be replaced here first.
    void SetGridData(IGridData* Value) override { FData = Value; }
    void SetPageInfo(const TPrintPageInfo&) override {}
    void SetPageNumStart(int) override {}
    void SetPageOrder(TSplitOrientation) override {}
    void SetPrintBGStyle(bool) override {}
    void SetPrintZero(int) override {}
    bool GetPerforatedPaper() override { return false; }
    void SetPerforatedPaper(bool) override {}
    TGridPrintProperties* GetPropertys() override { return nullptr; }
    void SetPrintPageInfo(int) override {}
    int GetPrintPageInfo() override { return 0; }
    void LoadFromStream(TStream&) override {}
    void SaveToStream(TStream&) override {}
    void Clear() override {}

private:
    Ref<IGridAxisPrintInfo> FCols = MakeRef<TFakeAxisPrintInfo>(), FRows = MakeRef<TFakeAxisPrintInfo>();
    IGridData* FData = nullptr;
};

class TFakeSplitter : public ComObject<IGridSplitter> {
public:
    Ref<IGridData> GetGridData() override { return FData; }
    void SetGridData(IGridData* Value) override { FData = Value; }
    Ref<IGridPrintInfo> GetPrintInfo() override { return FInfo; }
    void SetPrintInfo(IGridPrintInfo* Value) override { FInfo = Value; }
    int GetColSplitterCount() override { return FCols.Count(); }
    // An index at or past the count gives -1, but a negative one is not caught and must not be
    // passed.
    int GetColSplitter(int Index) override { return Index < FCols.Count() ? FCols.Items(Index) : -1; }
    // Ignored, so a break changes place by a delete and an insert, or through the list itself.
    void SetColSplitter(int, int) override {}
    bool GetColSplitterFixed(int) override { return true; }
    void SetColSplitterFixed(int, bool) override {}
    int GetRowSplitterCount() override { return FRows.Count(); }
    int GetRowSplitter(int Index) override { return Index < FRows.Count() ? FRows.Items(Index) : -1; }
    void SetRowSplitter(int, int) override {}
    bool GetRowSplitterFixed(int) override { return true; }
    void SetRowSplitterFixed(int, bool) override {}
    T32bArray& GetGroupColList() override { return FGroupCols; }
    T32bArray& GetGroupRowList() override { return FGroupRows; }
    // This is the live list. Whoever writes to it must keep it ascending and free of duplicates,
    // because Find relies on that order.
    T32bArray& GetColSplitterList() override { return FCols; }
    T32bArray& GetRowSplitterList() override { return FRows; }
    bool IsEmpty() override { return FCols.Count() == 0 && FRows.Count() == 0; }
    // Drops the breaks of both axes; the group lists and the two stored pointers stay.
    void Clear() override { FCols.Clear(), FRows.Clear(); }
    void Reset() override {}
    void InsertColSplitter(int Index) override { Insert(FCols, Index); }
    void DeleteColSplitter(int Index) override { Delete(FCols, Index); }
    void InsertRowSplitter(int Index) override { Insert(FRows, Index); }
    void DeleteRowSplitter(int Index) override { Delete(FRows, Index); }
    bool FindColSplitter(int ColIndex, int& Index) override { return Find(FCols, ColIndex, Index); }
    bool FindRowSplitter(int RowIndex, int& Index) override { return Find(FRows, RowIndex, Index); }
    TSplitterStates GetSplitterStyle() override { return {}; }
    void SetSplitterStyle(TSplitterStates) override {}
    // Counts a call for either orientation alike.
    void CalcSplitterPos(TDivOrientation) override { ++Recalcs(); }
    void LoadFromStream(TStream&) override {}
    void SaveToStream(TStream&) override {}

private:
    // Scans to the first entry not below Value and leaves Index there even when the answer is
    // false, which makes it the insertion point. In {4, 8}, 8 gives true at 1, 6 gives false at 1,
    // and 9 gives false at 2, the count.
    static bool Find(T32bArray& List, int Value, int& Index) {
        for (Index = 0; Index < List.Count() && List.Items(Index) < Value; ++Index) {
        }
        // The scan may have run off the end, so the count is tested before the entry is read.
        return Index < List.Count() && List.Items(Index) == Value;
    }
    // A value already present is left alone, so no break appears twice; 6 put into {4, 8} goes in
    // at 1 and gives {4, 6, 8}.
    static void Insert(T32bArray& List, int Value) {
        int at;
        if (!Find(List, Value, at)) List.Insert(at, int32_t(Value));
    }
    // Takes the value of a break, not its position; a value that is not in the list changes
    // nothing.
    static void Delete(T32bArray& List, int Value) {
        int at;
        if (Find(List, Value, at)) List.Delete(at);
    }
    IGridData* FData = nullptr;
    IGridPrintInfo* FInfo = nullptr;
    T32bArray FCols, FRows, FGroupCols, FGroupRows;
};

// For any other interface Obj stays as it came in. The assignment to Obj happens while the
// temporary from MakeRef still holds the new object.
void CreatePrintFakes(const GUID& IID, Ref<IUnknown>& Obj) {
    if (IsEqualIID(IID, IidOf<IGridPrintInfo>()))
        Obj = static_cast<IGridPrintInfo*>(MakeRef<TFakePrintInfo>().Get());
    else if (IsEqualIID(IID, IidOf<IGridSplitter>()))
        Obj = static_cast<IGridSplitter*>(MakeRef<TFakeSplitter>().Get());
}
} // namespace

// One counter for the whole program, zero at first and not reset by the code here, so a test
// compares it with a reading taken earlier.
int& Recalcs() {
    static int count = 0;
    return count;
}

// Has to run before a view asks for these interfaces, since the creator is reachable only through
// this registration.
void RegisterPrintFakes() { RegisterGridIntfCreator(CreatePrintFakes); }
