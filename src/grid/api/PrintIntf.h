// Print settings of a grid and of each of its axes, the header and footer texts, the page breaks and a
// grid laid out for printing. Measures: paper in 0.1 mm, page extents in pixels at 96 dpi. The method
// order is part of the contract.
#pragma once

#include "grid/api/GridDataIntf.h"
#include "grid/api/GridTypes.h"
#include "runtime/Interface.h"

// The list getters give the live arrays; the list setters copy the given one.
struct IGridAxisPrintInfo : IUnknown {
    virtual bool GetCenterInPage() = 0;
    virtual int GetFirstPrint() = 0;
    virtual T32bArray& GetHeadRows() = 0;
    virtual T32bArray& GetTailRows() = 0;
    virtual int GetLastPrint() = 0;
    // Empty: every index from FirstPrint to LastPrint.
    virtual T32bArray& GetPrintRows() = 0;
    virtual int GetRowsPerPage() = 0;
    virtual TSplitMode GetSplitMode() = 0;
    virtual int GetTotalPages() = 0;
    virtual int GetUsableHeight() = 0;
    virtual int GetReserveZone() = 0;
    virtual bool GetUseSameProportion() = 0;
    virtual int GetZoomProportion() = 0;
    virtual bool GetZoomToPage() = 0;
    virtual void SetCenterInPage(bool Value) = 0;
    virtual void SetFirstPrint(int Value) = 0;
    virtual void SetHeadRows(const T32bArray& Value) = 0;
    virtual void SetTailRows(const T32bArray& Value) = 0;
    virtual void SetLastPrint(int Value) = 0;
    virtual void SetPrintRows(const T32bArray& Value) = 0;
    virtual void SetRowsPerPage(int Value) = 0;
    virtual void SetSplitMode(TSplitMode Value) = 0;
    virtual void SetTotalPages(int Value) = 0;
    virtual void SetUsableHeight(int Value) = 0;
    virtual void SetReserveZone(int Value) = 0;
    virtual void SetUseSameProportion(bool Value) = 0;
    virtual void SetZoomProportion(int Value) = 0;
    virtual void SetZoomToPage(bool Value) = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
    virtual void Clear() = 0;
};
VT_UUID(IGridAxisPrintInfo, "E3B77501-1D10-47B9-A1AF-35333BEEE5E3")

// One header or footer text; its area is Position div 3, its column Position mod 3.
struct IAppendString : IUnknown {
    virtual String GetText() = 0;
    virtual String GetName() = 0;
    virtual TAppendStrPos GetPosition() = 0;
    // The font name.
    virtual String GetFont() = 0;
    virtual int GetFontSize() = 0;
    virtual TPrintScope GetPrintScope() = 0;
    virtual int GetIndex() = 0;
    virtual TFontStyles GetFontStyles() = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
    virtual void SetText(const String& Value) = 0;
    virtual void SetName(const String& Value) = 0;
    virtual void SetPosition(TAppendStrPos Value) = 0;
    virtual void SetFont(const String& Value) = 0;
    virtual void SetFontSize(int Value) = 0;
    virtual void SetPrintScope(TPrintScope Value) = 0;
    virtual void SetIndex(int Value) = 0;
    virtual void SetFontStyles(TFontStyles Value) = 0;
};
VT_UUID(IAppendString, "908A57D8-44AB-476E-A513-A42925B28CDC")

struct IAppendStrings : IUnknown {
    virtual Ref<IAppendString> Add() = 0;
    // The first string whose text (name) equals the given one without regard to case.
    virtual bool Find(const String& AText, Ref<IAppendString>& IObj) = 0;
    virtual bool FindByName(const String& AName, Ref<IAppendString>& IObj) = 0;
    virtual int GetCount() = 0;
    virtual Ref<IAppendString> GetItem(int Index) = 0;
    // In 0.1 mm.
    virtual int GetItemsHeight(TAppendStrArea Area) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int Index) = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
};
VT_UUID(IAppendStrings, "A1C9F79F-C9CF-45DD-AC39-33B677433041")

struct IGridPrintInfo : IUnknown {
    virtual Ref<IAppendStrings> GetAppendStrings() = 0;
    virtual bool GetCanSplitt() = 0;
    virtual TEdgeOption GetCellBorderStyle() = 0;
    virtual Ref<IGridAxisPrintInfo> GetColInfo() = 0;
    virtual int GetFontAdjust() = 0;
    virtual int GetFontSize() = 0;
    virtual TBorderLines GetGridBorderStyle() = 0;
    virtual Ref<IGridData> GetGridData() = 0;
    // Owned by the print settings.
    virtual TPrintPageInfo* GetPageInfo() = 0;
    virtual int GetPageNumStart() = 0;
    virtual TSplitOrientation GetPageOrder() = 0;
    virtual bool GetPrintBGStyle() = 0;
    // 0 the module default, 1 print zero values, others hide them.
    virtual int GetPrintZero() = 0;
    virtual Ref<IGridAxisPrintInfo> GetRowInfo() = 0;
    virtual void SetCanSplitt(bool Value) = 0;
    virtual void SetCellBorderStyle(TEdgeOption Value) = 0;
    virtual void SetFontAdjust(int Value) = 0;
    virtual void SetFontSize(int Value) = 0;
    virtual void SetGridBorderStyle(TBorderLines Value) = 0;
    virtual void SetGridData(IGridData* Value) = 0;
    // Copies the page setup.
    virtual void SetPageInfo(const TPrintPageInfo& Value) = 0;
    virtual void SetPageNumStart(int Value) = 0;
    virtual void SetPageOrder(TSplitOrientation Value) = 0;
    virtual void SetPrintBGStyle(bool Value) = 0;
    virtual void SetPrintZero(int Value) = 0;
    virtual bool GetPerforatedPaper() = 0;
    virtual void SetPerforatedPaper(bool Value) = 0;
    // Created on first use; owned by the print settings.
    virtual TGridPrintProperties* GetPropertys() = 0;
    virtual void SetPrintPageInfo(int Value) = 0;
    virtual int GetPrintPageInfo() = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
    virtual void Clear() = 0;
};
VT_UUID(IGridPrintInfo, "6D565094-321A-4FD6-8CC3-1BA55D2D50DC")

// Page breaks of both axes, kept sorted; a manual (fixed) break survives recomputation.
struct IGridSplitter : IUnknown {
    virtual Ref<IGridData> GetGridData() = 0;
    virtual void SetGridData(IGridData* Value) = 0;
    virtual Ref<IGridPrintInfo> GetPrintInfo() = 0;
    virtual void SetPrintInfo(IGridPrintInfo* Value) = 0;
    virtual int GetColSplitterCount() = 0;
    // -1 outside the list.
    virtual int GetColSplitter(int Index) = 0;
    virtual void SetColSplitter(int Index, int Value) = 0;
    virtual bool GetColSplitterFixed(int Index) = 0;
    virtual void SetColSplitterFixed(int Index, bool Fixed) = 0;
    virtual int GetRowSplitterCount() = 0;
    virtual int GetRowSplitter(int Index) = 0;
    virtual void SetRowSplitter(int Index, int Value) = 0;
    virtual bool GetRowSplitterFixed(int Index) = 0;
    virtual void SetRowSplitterFixed(int Index, bool Fixed) = 0;
    virtual T32bArray& GetGroupColList() = 0;
    virtual T32bArray& GetGroupRowList() = 0;
    virtual T32bArray& GetColSplitterList() = 0;
    virtual T32bArray& GetRowSplitterList() = 0;
    virtual bool IsEmpty() = 0;
    virtual void Clear() = 0;
    virtual void Reset() = 0;
    virtual void InsertColSplitter(int ColIndex) = 0;
    virtual void DeleteColSplitter(int ColIndex) = 0;
    virtual void InsertRowSplitter(int RowIndex) = 0;
    virtual void DeleteRowSplitter(int RowIndex) = 0;
    // True when found; Index is the position or the insert position.
    virtual bool FindColSplitter(int ColIndex, int& Index) = 0;
    virtual bool FindRowSplitter(int RowIndex, int& Index) = 0;
    virtual TSplitterStates GetSplitterStyle() = 0;
    virtual void SetSplitterStyle(TSplitterStates AStyles) = 0;
    virtual void CalcSplitterPos(TDivOrientation Orientation) = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
};
VT_UUID(IGridSplitter, "E81B0B18-D460-4F1C-BE0A-27E35184B5FF")

struct IGridPrintData : IUnknown {
    virtual Ref<IGridData> GetGridData() = 0;
    virtual void SetGridData(IGridData* Value) = 0;
    virtual Ref<IGridSplitter> GetSplitter() = 0;
    virtual void SetSplitter(IGridSplitter* Value) = 0;
    virtual Ref<IGridPrintInfo> GetPrintInfo() = 0;
    virtual void SetPrintInfo(IGridPrintInfo* Value) = 0;
    virtual bool GetHideZero() = 0;
    virtual void SetHideZero(bool Value) = 0;
    virtual String GetPrintText(int Col, int Row) = 0;
};
VT_UUID(IGridPrintData, "43587462-AD4C-43B9-AB29-D9C9AC840815")
