// The documents of the importer's two grid views: adapters that read the import data set on demand,
// write edits back through its fields and colour cells by verification state. Line 0 is the header
// line and line n shows data row n - 1; column 0 holds the running numbers that the frame writes.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "grid/abstract/CustomGridData.h"
#include "grid/cells/CellProperty.h"
#include "importer/model/DataSet.h"

class TVanterGridData : public TCustomGridData {
public:
    // `colCount` is the column count of the document over an empty data set.
    TVanterGridData(TDataSet& dataSet, int colCount);

    TDataSet& DataSet() const noexcept { return FDataSet; }

    int GetRowCount() override;
    // The palettes of the shared property object: our colours live in the data set's states.
    Ref<IColorPallette> GetBackPallette() override;
    Ref<IColorPallette> GetFontPallette() override;
    Ref<IColorPallette> GetEdgePallette() override;
    // The view's font is the cells' default font; its colour changes nothing (ours follow the states).
    void FontChanged(TFont& NewFont) override;
    void BackColorChanged(TColor) override {}
    void SetColCount(int) override {}
    void SetRowCount(int) override {}
    String GetCellData(int ColNum, int RowNum) override;
    void SetCellData(int ColNum, int RowNum, const String& Value) override;
    Ref<ICellProperty> GetCellProp(int ColNum, int RowNum) override;
    int GetRowHeights(int Index) override;
    void SetRowHeights(int Index, int Value) override;
    int CalcBestRowHeight(int Index) override;
    int CalcBestColWidth(int Index) override;
    void Reset(int NewColCount, int NewRowCount) override;
    void CopyToClipBoard(int Left, int Top, int Right, int Bottom) override;
    void PasteFromClipboard(int Left, int Top, bool DoProp) override;
    void PasteFromClipboard(int Left, int Top, int Right, int Bottom, bool DoProp) override;
    // Pastes a TAB-separated text as the clipboard form does.
    void PasteText(StringView text, int Left, int Top, int Right, int Bottom);
    void BeginUpdate() override { ++FUpdateCount; }
    void EndUpdate() override;
    bool Updating() const noexcept { return FUpdateCount > 0; }
    // Called around every paste, however it ends.
    std::function<void()> OnBeginPaste, OnEndPaste;
    // While set, the document takes no edits (rows are being loaded).
    void SetLocked(bool locked) noexcept { FLocked = locked; }

    virtual void ApplyCellProp(int ColNum, int RowNum, ICellProperty& Prop) = 0;
    virtual String GetDataText(int, int) { return String(); }
    virtual void SetDataText(int, int, const String&) {}
    virtual void DataChanged() {}
    virtual bool GetRowVisible(int RowNum) = 0;

    // Makes the document follow the data set's counts. Lines measured before and kept through
    // DropLines are not measured again.
    void ResetData();
    // The data rows marked in `removed` (by data row index) are about to leave the data set: their
    // lines' heights go with them, and with `texts` their column-0 texts too, so that the lines of
    // the rows that stay keep theirs until the next ResetData.
    void DropLines(const std::vector<bool>& removed, bool texts);
    // The column-0 text of a line; empty beyond the lines.
    const String& IndexText(int RowNum) const noexcept;

protected:
    // The property object whose tables every cell's property shares; its defaults are the grid's font.
    TCellProperty* SharedProp();
    // Line RowNum shows a data row.
    bool IsDataLine(int RowNum) const noexcept { return RowNum >= 1 && RowNum <= FDataSet.RowCount(); }

private:
    std::vector<String> FIndex;       // column 0 of lines 1..
    std::vector<int32_t> FRowHeights; // 0 stands for 20
    std::vector<bool> FMeasured;      // lines whose height ResetData has worked out
    bool FLinesKept = false;          // DropLines ran: the next Reset keeps what is left
    TDataSet& FDataSet;               // not owned
    int32_t FUpdateCount = 0;
    // The counts as the views know them (those of the last Reset), for the After notifications.
    int32_t FRowCount = 2, FColCount;
    bool FLocked = false;
    bool FDefaultsSet = false;
};

class TDataSetGridData : public TVanterGridData {
public:
    explicit TDataSetGridData(TDataSet& dataSet) : TVanterGridData(dataSet, 2) {}

    int GetColCount() override;
    int GetColWidths(int Index) override;
    void SetColWidths(int Index, int Value) override;
    void ApplyCellProp(int ColNum, int RowNum, ICellProperty& Prop) override;
    String GetDataText(int ColNum, int RowNum) override;
    void SetDataText(int ColNum, int RowNum, const String& Value) override;
    void DataChanged() override;
    bool GetRowVisible(int RowNum) override;
    // GetRowVisible for many lines under one column order: the rows of a category share its answer,
    // which is worked out once. Valid while the order and the base data stay.
    class TLineFilter {
    public:
        explicit TLineFilter(TDataSetGridData& data) : FData(data) {}
        bool Visible(int RowNum);

    private:
        TDataSetGridData& FData;
        std::unordered_map<const TBaseDataEntry*, bool> FKnown;
    };
    // The text that the in-place editor starts with.
    String GetEditData(int ColNum, int RowNum);
    // Another column order was applied: every column may have another field, width and title.
    void OrderChanged();

private:
    // The current order's field of column ColNum; nullptr for the row-number column or beyond.
    TDataField* OrderField(int ColNum) const;
    int32_t FIndexWidth = 40;
};

class TMsgGridData : public TVanterGridData {
public:
    TMsgGridData(TDataSet& dataSet, TDataSetGridData& dataGridData)
        : TVanterGridData(dataSet, 3), FDataSetGridData(dataGridData) {}

    int GetColCount() override { return 3; }
    int GetColWidths(int Index) override;
    void SetColWidths(int Index, int Value) override;
    int CalcBestRowHeight(int Index) override;
    void ApplyCellProp(int ColNum, int RowNum, ICellProperty& Prop) override;
    String GetDataText(int ColNum, int RowNum) override;
    bool GetRowVisible(int RowNum) override;

private:
    TDataSetGridData& FDataSetGridData; // not owned
    int32_t FColWidths[3] = {50, 600, 50};
};
