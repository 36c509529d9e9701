#include "importer/frame/VanterGridData.h"

#include <algorithm>
#include <climits>

#include "importer/model/CSVHelper.h"
#include "runtime/ScopeGuard.h"
#include "ui/graphics/Colors.h"
#include "ui/services/Clipboard.h"

namespace {
constexpr int DefaultRowHeight = 20;
constexpr int TextLineHeight = 14; // one line of the grid's 12-pixel font with its leading
constexpr TColor HeaderBack = TColor(0xFF00000F), HeaderEdge = TColor(0x808080);

// Only line feeds count: an empty text is one line, and two parts joined by "\r\n" are two.
int LineCountOf(StringView text) { return 1 + int(std::count(text.begin(), text.end(), L'\n')); }
} // namespace

// Two lines to begin with, to match the least that GetRowCount reports: the titles and one blank
// line.
TVanterGridData::TVanterGridData(TDataSet& dataSet, int colCount)
    : FIndex(2), FRowHeights(2, 0), FDataSet(dataSet), FColCount(colCount) {}

// Returns null when the default property is of another class, so callers test it. The defaults are
// set once, on the first call that finds all three tables; FDefaultsSet keeps later calls from
// overwriting a font that FontChanged has put in.
TCellProperty* TVanterGridData::SharedProp() {
    auto* shared = dynamic_cast<TCellProperty*>(&DefaultCellProp());
    if (shared && !FDefaultsSet && shared->FontDict() && shared->FontSizeTable() && shared->FontPallette()) {
        FDefaultsSet = true;
        shared->FontDict()->SetDftFont(L"宋体");
        shared->FontSizeTable()->SetDftSize(9);
        // The text colour has an entry of its own: a colour kept only as entry 0 does not survive the
        // copy of the property that the painter makes.
        shared->FontPallette()->SetColor(1, clWindowText);
    }
    return shared;
}

void TVanterGridData::FontChanged(TFont& NewFont) {
    TCellProperty* shared = SharedProp();
    if (!shared || !shared->FontDict() || !shared->FontSizeTable() || !shared->FontPallette()) return;
    shared->FontDict()->SetDftFont(NewFont.Name());
    shared->FontSizeTable()->SetDftSize(NewFont.Size());
}

Ref<IColorPallette> TVanterGridData::GetBackPallette() {
    TCellProperty* shared = SharedProp();
    return shared ? Ref<IColorPallette>(shared->BackPallette()) : Ref<IColorPallette>();
}
Ref<IColorPallette> TVanterGridData::GetFontPallette() {
    TCellProperty* shared = SharedProp();
    return shared ? Ref<IColorPallette>(shared->FontPallette()) : Ref<IColorPallette>();
}
Ref<IColorPallette> TVanterGridData::GetEdgePallette() {
    TCellProperty* shared = SharedProp();
    return shared ? Ref<IColorPallette>(shared->EdgePallette()) : Ref<IColorPallette>();
}

// Five data rows give six lines. An empty data set still gives two, and IsDataLine tells that
// blank second line from a real row.
int TVanterGridData::GetRowCount() { return FDataSet.RowCount() > 0 ? FDataSet.RowCount() + 1 : 2; }

String TVanterGridData::GetCellData(int ColNum, int RowNum) {
    if (ColNum == 0) {
        if (RowNum == 0) return L"序号";
        return RowNum >= 1 && size_t(RowNum) <= FIndex.size() ? FIndex[size_t(RowNum - 1)] : String();
    }
    if (RowNum == 0 || IsDataLine(RowNum)) return GetDataText(ColNum, RowNum);
    return String();
}

void TVanterGridData::SetCellData(int ColNum, int RowNum, const String& Value) {
    // The lock covers the data columns only: index texts can still be written while it is on.
    if (!IsDataLine(RowNum) || (FLocked && ColNum != 0)) return;
    if (ColNum == 0) {
        if (size_t(RowNum) > FIndex.size()) return;
        FIndex[size_t(RowNum - 1)] = Value;
        EventAgent().UpdateCells(0, RowNum, 0, RowNum);
        return;
    }
    SetDataText(ColNum, RowNum, Value);
}

// Builds a new property on each call; only the palettes come from the shared one. Title and number
// cells are finished here, all others by the derived class in ApplyCellProp.
Ref<ICellProperty> TVanterGridData::GetCellProp(int ColNum, int RowNum) {
    auto prop = Ref<TSimpleCellProperty>::Adopt(new TSimpleCellProperty);
    if (TCellProperty* shared = SharedProp()) prop->AssignPallettes(*shared);
    prop->SetBackStyle(cbsSolid);
    prop->SetFontColor(clWindowText);
    if (ColNum >= 1 && RowNum >= 1) {
        ApplyCellProp(ColNum, RowNum, *prop);
    } else {
        prop->SetBackColor(HeaderBack);
        prop->SetBEdgeColor(HeaderEdge);
        prop->SetREdgeColor(HeaderEdge);
        prop->SetHorzAlign(ctaCenter);
        prop->SetVertAlign(ctaCenter);
        prop->SetCanModify(false);
    }
    return prop;
}

// A stored 0 means that no height was set and reads as the default, as does a line outside the
// vector.
int TVanterGridData::GetRowHeights(int Index) {
    const int h = Index >= 0 && size_t(Index) < FRowHeights.size() ? FRowHeights[size_t(Index)] : 0;
    return h == 0 ? DefaultRowHeight : h;
}

void TVanterGridData::SetRowHeights(int Index, int Value) {
    if (Index < 0 || size_t(Index) >= FRowHeights.size()) return;
    // The comparison uses the effective height: setting 20 on a line without a height is no
    // change, fires no event and leaves the stored 0.
    const int old = GetRowHeights(Index);
    if (Value == old) return;
    bool canChange = true;
    EventAgent().BeforeRowHeightChange(Index, Value, canChange);
    if (!canChange) return;
    FRowHeights[size_t(Index)] = Value;
    EventAgent().AfterRowHeightChange(Index, old);
    const int cols = GetColCount();
    // A new height shifts every line below, hence the repaint without a lower limit.
    EventAgent().UpdateCells(0, Index, cols - 1, INT_MAX);
    EventAgent().UpdateConjCells(1, Index, cols - 1, Index);
}

// An import row is one line of text; the message grid overrides this for its multi-line messages.
int TVanterGridData::CalcBestRowHeight(int) { return DefaultRowHeight; }

// The best width is the present one, so fitting a column to its contents leaves it unchanged.
int TVanterGridData::CalcBestColWidth(int Index) { return GetColWidths(Index); }

// NewRowCount includes the title line. Normally a new count throws all heights away, since a line
// may now be another row. After DropLines the heights are already in their new places and are
// kept. That permission holds for one call; without it every line is marked to be measured again,
// even if the count is the same.
void TVanterGridData::Reset(int NewColCount, int NewRowCount) {
    const size_t lines = size_t(std::max(NewRowCount, 0));
    if (NewRowCount != FRowCount) {
        FRowCount = NewRowCount;
        if (FLinesKept) {
            FRowHeights.resize(lines, 0);
        } else {
            FRowHeights.assign(lines, 0);
            FMeasured.clear();
        }
        FIndex.resize(lines);
    }
    if (!FLinesKept) FMeasured.clear();
    FMeasured.resize(lines, false);
    FLinesKept = false;
    FColCount = NewColCount;
}

// Closes the gaps of removed rows before ResetData runs, so that remaining lines keep their
// heights. With `removed` = {false, true, false}, heights {h0, h1, h2, h3} become {h0, h1, h3} and
// texts {a, b, c} become {a, c}. With `texts` false the index texts stay with their line numbers
// instead of moving with the rows.
void TVanterGridData::DropLines(const std::vector<bool>& removed, bool texts) {
    // Item `first` + i belongs to data row i: heights are kept from line 0, texts from line 1.
    auto compact = [&removed](auto& items, size_t first) {
        size_t out = first;
        for (size_t line = first; line < items.size(); ++line) {
            const size_t row = line - first;
            // Items beyond the end of `removed` belong to no listed row and are kept.
            if (row < removed.size() && removed[row]) continue;
            if (out != line) items[out] = std::move(items[line]);
            ++out;
        }
        items.resize(out);
    };
    // Brought to the length of the heights first, so that both vectors lose the same lines.
    FMeasured.resize(FRowHeights.size(), false);
    compact(FRowHeights, 1);
    compact(FMeasured, 1);
    if (texts) compact(FIndex, 0);
    FLinesKept = true;
}

const String& TVanterGridData::IndexText(int RowNum) const noexcept {
    // The result is a reference, so the empty text needs an object that outlives the call.
    static const String none;
    return RowNum >= 1 && size_t(RowNum) <= FIndex.size() ? FIndex[size_t(RowNum - 1)] : none;
}

void TVanterGridData::CopyToClipBoard(int Left, int Top, int Right, int Bottom) {
    TCSVHelper csv;
    csv.SetDelimiter(L'\t');
    // Right and bottom may lie beyond the grid and are cut to its last cell; left and top are
    // taken as given. Columns 2 to 4 become fields 0 to 2 of each line.
    Right = std::min(Right, GetColCount() - 1);
    Bottom = std::min(Bottom, GetRowCount() - 1);
    for (int r = Top; r <= Bottom; ++r) {
        csv.Append(Right - Left + 1);
        for (int c = Left; c <= Right; ++c) csv.SetCol(c - Left, GetCellData(c, r));
    }
    Clipboard().SetAsText(csv.SaveToText());
}

void TVanterGridData::PasteFromClipboard(int Left, int Top, bool DoProp) {
    PasteFromClipboard(Left, Top, INT_MAX, INT_MAX, DoProp);
}

// The last parameter is ignored: only texts are pasted, no cell properties.
void TVanterGridData::PasteFromClipboard(int Left, int Top, int Right, int Bottom, bool) {
    PasteText(Clipboard().AsText(), Left, Top, Right, Bottom);
}

void TVanterGridData::PasteText(StringView text, int Left, int Top, int Right, int Bottom) {
    if (FLocked) return;
    if (OnBeginPaste) OnBeginPaste();
    // Created before `end`, so it runs after it: OnEndPaste is called once EndUpdate has verified
    // the pasted rows, and also when the paste throws.
    auto endPaste = ScopeExit([&] {
        if (OnEndPaste) OnEndPaste();
    });
    TCSVHelper csv;
    csv.SetDelimiter(L'\t');
    csv.SetShowWaringsOnDestroying(false);
    csv.LoadFromText(text);
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    // Pasting never adds rows: lines beyond the data rows are dropped.
    for (int row = std::max(Top, 1); !csv.Eof() && row <= Bottom && IsDataLine(row); ++row, csv.Next()) {
        // The 1 is added after the minimum: with Right at INT_MAX and Left at 0, Right - Left + 1
        // would overflow. Five fields pasted at column 2 give min(4, INT_MAX - 2) + 1 = 5. Fields
        // beyond the last column are dropped by SetDataText.
        const int count = std::min(csv.ColCount() - 1, Right - Left) + 1;
        for (int i = 0; i < count; ++i) SetCellData(Left + i, row, csv.GetCol(i));
    }
}

// Updates nest: only the call that brings the count back to 0 verifies and repaints.
void TVanterGridData::EndUpdate() {
    VT_ASSERT(FUpdateCount > 0);
    if (--FUpdateCount == 0) DataChanged();
}

void TVanterGridData::ResetData() {
    bool canChange = true;
    const int rows = GetRowCount(), cols = GetColCount();
    EventAgent().BeforeRowCountChange(rows, canChange);
    EventAgent().BeforeColCountChange(cols, canChange);
    // Until Reset runs, these members hold the size that the grid last knew, which the After
    // events need.
    const int oldRows = FRowCount, oldCols = FColCount;
    Reset(cols, rows);
    EventAgent().AfterRowCountChange(oldRows);
    EventAgent().AfterColCountChange(oldCols);
    // Inside an update the verification and repaint are left to DataChanged.
    if (!Updating()) {
        int32_t from = 0;
        FDataSet.Verify(from, INT_MAX, true);
        EventAgent().UpdateCells(0, 0, cols - 1, rows - 1);
        EventAgent().UpdateConjCells(0, 0, cols - 1, rows - 1);
    }
    FMeasured.resize(size_t(std::max(rows, 0)), false);
    // Measured after the verification, because the message grid's heights depend on its messages.
    // Lines that DropLines kept are still marked as measured and are skipped, which saves work on
    // large data.
    for (int line = 0; line < rows; ++line)
        if (!FMeasured[size_t(line)]) {
            SetRowAutoSize(line, true);
            FMeasured[size_t(line)] = true;
        }
}

// --- the data grid ---

TDataField* TDataSetGridData::OrderField(int ColNum) const {
    // Maps a grid column to the field shown there. Column 0, a column past the end and a missing
    // display order all give null, which each caller has to test.
    const TDisplayFields* order = DataSet().DisplayFields();
    if (!order || ColNum < 1 || ColNum > order->Count()) return nullptr;
    return order->Field(ColNum - 1);
}

// One column more than there are fields, for the line numbers; never fewer than two.
int TDataSetGridData::GetColCount() { return DataSet().FieldCount() > 0 ? DataSet().FieldCount() + 1 : 2; }

int TDataSetGridData::GetColWidths(int Index) {
    if (Index == 0) return FIndexWidth;
    const TDataField* field = OrderField(Index);
    return field ? field->Width() : 0;
}

void TDataSetGridData::SetColWidths(int Index, int Value) {
    if (Index == 0) {
        // The number column belongs to no field, so its width is kept here and changes without
        // asking the Before event.
        FIndexWidth = Value;
        EventAgent().AfterColWidthChange(0, 0);
    } else {
        TDataField* field = OrderField(Index);
        if (!field || Value == field->Width()) return;
        bool canChange = true;
        EventAgent().BeforeColWidthChange(Index, Value, canChange);
        if (!canChange) return;
        const int old = field->Width();
        field->SetWidth(Value);
        EventAgent().AfterColWidthChange(Index, old);
    }
    const int rows = GetRowCount();
    // Columns to the right move with the new width, so everything from this column on is
    // repainted.
    EventAgent().UpdateCells(Index, 0, INT_MAX, rows - 1);
    EventAgent().UpdateConjCells(Index, 1, Index, rows - 1);
}

void TDataSetGridData::OrderChanged() {
    const int cols = GetColCount(), rows = GetRowCount();
    // Widths belong to the fields, so a new order can change the width of any data column; each
    // one is reported, whether it changed or not.
    for (int c = 1; c < cols; ++c) EventAgent().AfterColWidthChange(c, 0);
    EventAgent().UpdateCells(0, 0, cols - 1, rows - 1);
    EventAgent().UpdateConjCells(0, 0, cols - 1, rows - 1);
}

void TDataSetGridData::ApplyCellProp(int ColNum, int RowNum, ICellProperty& Prop) {
    TDataField* field = OrderField(ColNum);
    if (!IsDataLine(RowNum) || !field) {
        Prop.SetBackColor(TColor(0xFFFFFF));
        Prop.SetCanModify(false);
        return;
    }
    DataSet().SetRowIndex(RowNum - 1);
    const TFieldType type = field->Type();
    if (type == ft_Num || type == ft_Date || type == ft_Int) Prop.SetHorzAlign(ctaBack);
    const TDataRow& row = DataSet().CurrentRow();
    TColor back = TColor(0xFFFFFF);
    // The cell's own error goes before the row's: in a row in state drs_Error the faulty field
    // gets the first colour and its other cells the second.
    if (row.FieldError(field->DataIndex()))
        back = TColor(0x5555FF);
    else if (row.State() == drs_Error)
        back = TColor(0xAAAAFF);
    Prop.SetBackColor(back);
}

String TDataSetGridData::GetDataText(int ColNum, int RowNum) {
    TDataField* field = OrderField(ColNum);
    if (!field) return String();
    if (RowNum == 0) return field->Title();
    DataSet().SetRowIndex(RowNum - 1);
    return field->GetAsString(tm_Display);
}

void TDataSetGridData::SetDataText(int ColNum, int RowNum, const String& Value) {
    TDataField* field = OrderField(ColNum);
    if (!field) return;
    // The event is handed this copy, and the copy is what gets stored.
    String newData = Value;
    bool canChange = true;
    EventAgent().BeforeDataChange(ColNum, RowNum, newData, canChange);
    if (!canChange) return;
    // Chosen only after the event, since a handler that reads cells moves the current row.
    DataSet().SetRowIndex(RowNum - 1);
    field->SetAsString(newData);
    EventAgent().AfterDataChange(ColNum, RowNum);
    if (!Updating()) {
        // Chosen again for the same reason: AfterDataChange may have moved the current row, and
        // VerifyCurrentRow would check the wrong one.
        DataSet().SetRowIndex(RowNum - 1);
        DataSet().VerifyCurrentRow(false);
        // The whole line is repainted, because verification can change the row's state and with it
        // the colour of every cell.
        EventAgent().UpdateCells(0, RowNum, GetColCount() - 1, RowNum);
    }
}

// Verifies all rows from the first, then repaints the whole grid, as any row may have changed
// during the update.
void TDataSetGridData::DataChanged() {
    int32_t from = 0;
    DataSet().Verify(from, INT_MAX, true);
    const int cols = GetColCount(), rows = GetRowCount();
    EventAgent().UpdateCells(0, 0, cols - 1, rows - 1);
    EventAgent().UpdateConjCells(0, 0, cols - 1, rows - 1);
}

bool TDataSetGridData::GetRowVisible(int RowNum) {
    if (!IsDataLine(RowNum)) return true;
    DataSet().SetRowIndex(RowNum - 1);
    return DataSet().RowVisible();
}

// Remembers one answer per category entry: a thousand rows spread over three entries ask
// RowVisible three times, not a thousand. Answers are not renewed here, so a filter object must
// not be used across a change of what is visible.
bool TDataSetGridData::TLineFilter::Visible(int RowNum) {
    TDataField* filter = FData.DataSet().FilterField();
    // Whether a row shows depends only on the entry its category refers to (none included).
    if (!FData.IsDataLine(RowNum) || !filter || !filter->BaseDataRef()) return FData.GetRowVisible(RowNum);
    FData.DataSet().SetRowIndex(RowNum - 1);
    // The null entry of a row without a category is a key like any other. The false put in here is
    // replaced at once when the key is new.
    auto [known, fresh] = FKnown.try_emplace(filter->FindEntry(), false);
    if (fresh) known->second = FData.DataSet().RowVisible();
    return known->second;
}

// Gives the text in its editing form, where GetDataText gives the display form; lines without data
// give an empty text.
String TDataSetGridData::GetEditData(int ColNum, int RowNum) {
    TDataField* field = OrderField(ColNum);
    if (!field || !IsDataLine(RowNum)) return String();
    DataSet().SetRowIndex(RowNum - 1);
    return field->GetAsString(tm_Edit);
}

// --- the message grid ---

int TMsgGridData::GetColWidths(int Index) { return Index >= 0 && Index < 3 ? FColWidths[Index] : 0; }

void TMsgGridData::SetColWidths(int Index, int Value) {
    if (Index < 0 || Index >= 3 || Value == FColWidths[Index]) return;
    bool canChange = true;
    EventAgent().BeforeColWidthChange(Index, Value, canChange);
    if (!canChange) return;
    const int old = FColWidths[Index];
    FColWidths[Index] = Value;
    EventAgent().AfterColWidthChange(Index, old);
    const int rows = GetRowCount();
    EventAgent().UpdateCells(Index, 0, INT_MAX, rows - 1);
    EventAgent().UpdateConjCells(Index, 1, Index, rows - 1);
}

int TMsgGridData::CalcBestRowHeight(int Index) {
    if (!IsDataLine(Index)) return 20;
    const TDataRow& row = DataSet().Row(Index - 1);
    int lines = 0;
    // Messages are shown one below the other, so their lines add up: one message of one line and
    // one of two give 3 * 14 + 6 = 48 pixels. A single line gives 20, which is also the minimum.
    for (int32_t i = 0; i < row.MsgCount(); ++i) lines += LineCountOf(row.Msg(i));
    return std::max(20, lines * TextLineHeight + 6);
}

void TMsgGridData::ApplyCellProp(int, int, ICellProperty& Prop) {
    Prop.SetBackColor(TColor(0xFFFFFF));
    Prop.SetMultiLine(true);
    Prop.SetWrapLine(true);
    Prop.SetCanModify(false);
}

String TMsgGridData::GetDataText(int ColNum, int RowNum) {
    if (RowNum == 0) return ColNum == 1 ? L"错误消息" : ColNum == 2 ? L"所在行" : String();
    // Read from the data grid's number column, so texts written there appear here as well.
    if (ColNum == 2) return FDataSetGridData.GetCellData(0, RowNum);
    if (ColNum != 1) return String();
    // Reads the row directly instead of through SetRowIndex, so painting messages leaves the
    // current row alone.
    const TDataRow& row = DataSet().Row(RowNum - 1);
    String text;
    for (int32_t i = 0; i < row.MsgCount(); ++i) {
        if (i > 0) text += L"\r\n";
        text += row.Msg(i);
    }
    return text;
}

// Rows without an error are hidden, not left out, so line numbers stay equal to those of the data
// grid, which the frame's linked selection relies on. The blank line of an empty data set is
// hidden too.
bool TMsgGridData::GetRowVisible(int RowNum) {
    if (RowNum == 0) return true;
    if (!IsDataLine(RowNum)) return false;
    return DataSet().Row(RowNum - 1).State() == drs_Error;
}
