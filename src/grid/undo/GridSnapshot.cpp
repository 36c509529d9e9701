/*
 * Moves a block between memory and a stream. Save writes the counts, line sizes and cells, then
 * Release swaps FData for a small FTables document; Load rebuilds FData from both and drops
 * FTables. Load must read the fields in exactly the order Save wrote them.
 */
#include "grid/undo/GridSnapshot.h"

namespace {

void WriteText(TStream& stream, const String& text) {
    stream.WriteValue<int32_t>(int32_t(text.size()));
    if (!text.empty()) stream.WriteBuffer(text.data(), int32_t(text.size() * sizeof(wchar_t)));
}

String ReadText(TStream& stream) {
    const int32_t length = stream.ReadValue<int32_t>();
    // Checked before the string is allocated, so a damaged length raises the undo error instead of
    // requesting a huge buffer.
    if (length < 0 || int64_t(length) * 2 > stream.GetSize()) throw EUndoError(L"撤销数据已损坏");
    String text(size_t(length), L'\0');
    if (length) stream.ReadBuffer(text.data(), int32_t(length * sizeof(wchar_t)));
    return text;
}

} // namespace

// An automatic width of 80 is stored as -80, so one integer carries both size and mode.
int StoredLineSize(TRichGridData& data, TCellAxis axis, int index) {
    if (axis == TCellAxis::Col)
        return data.GetColAutoSize(index) ? -data.GetColWidths(index) : data.GetColWidths(index);
    return data.GetRowAutoSize(index) ? -data.GetRowHeights(index) : data.GetRowHeights(index);
}

void SetStoredLineSize(TRichGridData& data, TCellAxis axis, int index, int value) {
    if (axis == TCellAxis::Col)
        data.SetColWidths(index, value);
    else
        data.SetRowHeights(index, value);
}

Ref<TRichGridData> NewPlainGridData(int cols, int rows) {
    Ref<TRichGridData> data = Ref<TRichGridData>::Adopt(new TRichGridData());
    data->Reset(cols, rows);
    data->SetModified(false);
    return data;
}

// Reads nothing back itself: after a Save or Release, Load must have run first.
TRichGridData& TGridSnapshot::Data() {
    VT_ASSERT(FData);
    return *FData;
}

void TGridSnapshot::Save(TStream& stream) {
    if (!FData) return;
    TRichGridData& d = *FData;
    const int cols = d.GetColCount(), rows = d.GetRowCount();
    stream.WriteValue<int32_t>(cols);
    stream.WriteValue<int32_t>(rows);
    for (int c = 0; c < cols; ++c) stream.WriteValue<int32_t>(StoredLineSize(d, TCellAxis::Col, c));
    for (int r = 0; r < rows; ++r) stream.WriteValue<int32_t>(StoredLineSize(d, TCellAxis::Row, r));
    // Row 0 and column 0 contribute only their sizes; their texts and records are not written.
    for (int c = 1; c < cols; ++c)
        for (int r = 1; r < rows; ++r) {
            WriteText(stream, d.GetCellText(c, r));
            stream.WriteValue(d.PropGrid().PropAt(c, r));
        }
    Release();
}

void TGridSnapshot::Release() {
    if (!FData) return;
    // The tables must be copied before FData is dropped, since the stream does not hold them.
    FTables = NewPlainGridData(2, 2);
    FTables->PropGrid().AssignDictTables(FData->PropGrid());
    FData = nullptr;
}

void TGridSnapshot::Load(TStream& stream) {
    // Does nothing if the cells are in memory or there was never a block.
    if (FData || !FTables) return;
    const int cols = stream.ReadValue<int32_t>(), rows = stream.ReadValue<int32_t>();
    // A block is never larger than the document it came from, which lives in the same process.
    if (cols < 2 || rows < 2 || int64_t(cols - 1) * (rows - 1) * 20 > stream.GetSize())
        throw EUndoError(L"撤销数据已损坏");
    Ref<TRichGridData> d = NewPlainGridData(cols, rows);
    // The records read below index into these tables.
    d->PropGrid().AssignDictTables(FTables->PropGrid());
    for (int c = 0; c < cols; ++c) d->SetColWidths(c, stream.ReadValue<int32_t>());
    for (int r = 0; r < rows; ++r) d->SetRowHeights(r, stream.ReadValue<int32_t>());
    for (int c = 1; c < cols; ++c)
        for (int r = 1; r < rows; ++r) {
            d->SetCellText(c, r, ReadText(stream));
            d->PropGrid().SetPropData(c, r, stream.ReadValue<TGcpRec>());
        }
    d->SetModified(false);
    // Set only after everything was read: if a read throws, FTables is still there and the
    // snapshot still counts as swapped out.
    FData = d;
    FTables = nullptr;
}
