// Column widths and row heights of the document: stored sizes (negative = automatic), the default
// sizes, the best size of a line from its texts, and the lines queued for a new automatic size while
// an update runs.
#include <algorithm>
#include <vector>

#include "grid/document/RichGridData.h"
#include "grid/measure/TextMeasure.h"
#include "runtime/ScopeGuard.h"
#include "ui/pictures/Picture.h"

// --- sizes ---

int TRichGridData::GetSize(TCellAxis axis, int index) {
    // The sign of a stored size carries just the automatic flag, so the absolute value is the size
    // to use: a stored -80 reads as 80 here and as true in GetAutoSize.
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    return std::abs(AxisData(axis).Sizes.Items(index));
}

bool TRichGridData::GetAutoSize(TCellAxis axis, int index) {
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    return AxisData(axis).Sizes.Items(index) < 0;
}

// Unlike the document's own accessor, an index outside the axis is answered with 0 instead of
// going through CheckIndex, so a caller adding up sizes may run past the last line.
int TRichGridData::TGridAxisInfo::GetSize(int Index) {
    if (Index < 0 || Index >= FData.CountOf(FAxis)) return 0;
    return std::abs(FData.AxisData(FAxis).Sizes.Items(Index));
}

bool TRichGridData::TGridAxisInfo::GetAutoSize(int Index) {
    if (Index < 0 || Index >= FData.CountOf(FAxis)) return false;
    return FData.AxisData(FAxis).Sizes.Items(Index) < 0;
}

void TRichGridData::SetSize(TCellAxis axis, int index, int value) {
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    TAxisData& a = AxisData(axis);
    const int old = a.Sizes.Items(index);
    // The signs are compared too: going from -80 to 80 leaves the visible size alone but turns
    // automatic sizing off, so it counts as a change.
    if (old == value) return;
    bool can = true;
    Listeners(axis).BeforeSizeChange(index, value, can);
    // A listener refuses by clearing the flag. Nothing has been written or recorded by then, so
    // leaving here keeps the old size intact.
    if (!can) return;
    TGridChange change{TGridChange::Size, axis};
    change.Index = index;
    change.Value = value;
    change.Title = axis == TCellAxis::Col ? L"改变栏宽" : L"改变行高";
    RecordChange(change, [&] {
        a.Sizes.SetItems(index, value);
        FAxisModified = true;
        return true;
    });
    Listeners(axis).AfterSizeChange(index, old);
    // A new size shifts the lines behind this one, so the range runs from the index to the largest
    // int and not just over the line itself.
    UpdateLines(axis, index, 0x7FFFFFFF);
    UpdateConjLines(axis, index, index);
}

void TRichGridData::SetAutoSize(TCellAxis axis, int index, bool value) {
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    if (value) {
        // The best size is stored negated, so a best width of 64 goes in as -64. SetSize then does
        // the comparing, asking, recording and repainting.
        SetSize(axis, index, -(axis == TCellAxis::Col ? CalcBestColWidth(index) : CalcBestRowHeight(index)));
        return;
    }
    TAxisData& a = AxisData(axis);
    // Switching off keeps the size last worked out and turns just the sign: -64 becomes 64.
    if (a.Sizes.Items(index) < 0) a.Sizes.SetItems(index, -a.Sizes.Items(index));
}

void TRichGridData::SetDftSize(TCellAxis axis, int value) {
    TAxisData& a = AxisData(axis);
    if (value == a.Dft) return;
    // Negative values mean automatic for a single line, so they cannot serve as a default.
    if (value < 0) throw EGridDataError(axis == TCellAxis::Col ? L"列宽应大于等于 0" : L"行高应大于等于 0");
    bool can = true;
    Listeners(axis).BeforeSizeChange(-1, value, can);
    if (!can) return;
    TGridChange change{TGridChange::Size, axis};
    // Index -1 stands for the default size, both in the change record and in the listener calls.
    change.Index = -1;
    change.Value = value;
    change.Title = axis == TCellAxis::Col ? L"改变栏宽" : L"改变行高";
    const int old = a.Dft;
    RecordChange(change, [&] {
        // Lines whose size equals the old default follow the new one. With default 20, sizes 20,
        // 35, -20 and new value 25, the result is 25, 35, -20: automatic lines keep their negative
        // size. The old default must be saved before this block replaces it.
        for (int i = 0; i < a.Sizes.Count(); ++i)
            if (a.Sizes.Items(i) == old) a.Sizes.SetItems(i, value);
        a.Dft = value;
        FAxisModified = true;
        return true;
    });
    Listeners(axis).AfterSizeChange(-1, old);
    UpdateCells(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
}

// The sizing sets are sorted; an index is queued once.
void TRichGridData::AfterCellChanged(int col, int row) {
    // While an update runs, measuring is put off: the index is queued and WorkOffSizing measures
    // it later, once for however many of its cells changed.
    const bool later = FUpdating || FUpdateCount > 0 || FIgnoreUpdate > 0;
    for (TCellAxis axis : {TCellAxis::Col, TCellAxis::Row}) {
        const int index = axis == TCellAxis::Col ? col : row;
        TAxisData& a = AxisData(axis);
        // A size of 0 or more was fixed by someone and does not follow the contents.
        if (a.Sizes.Items(index) >= 0) continue;
        if (!later) {
            SetAutoSize(axis, index, true);
            continue;
        }
        const uint32_t* m = a.Sizing.Memory();
        // The binary search needs the ascending order that the insert below keeps. With 2, 5, 9
        // queued, index 5 is found at position 1 and not added again, while 7 gives position 2 and
        // goes in before the 9.
        const int at = int(std::lower_bound(m, m + a.Sizing.Count(), uint32_t(index)) - m);
        if (at == a.Sizing.Count() || a.Sizing.Items(at) != index) a.Sizing.Insert(at, index);
    }
}

void TRichGridData::WorkOffSizing() {
    if (FCols.Sizing.Count() == 0 && FRows.Sizing.Count() == 0) return;
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    for (TCellAxis axis : {TCellAxis::Col, TCellAxis::Row}) {
        TAxisData& a = AxisData(axis);
        TCommonArray queued;
        // The queue is copied and emptied before the work starts, so an index queued while the
        // sizes are being set stays for a later run and does not disturb this loop.
        queued.Assign(&a.Sizing);
        a.Sizing.Clear();
        for (int i = 0; i < queued.Count(); ++i) {
            const int index = queued.Items(i);
            // A queued index may be out of date: the axis may have become shorter or the line may
            // have been given a fixed size since.
            if (index < CountOf(axis) && a.Sizes.Items(index) < 0) SetAutoSize(axis, index, true);
        }
    }
}

// Keeps queued indices on their lines when lines are inserted: for 3 new lines at 4, a queue of 2,
// 5 becomes 2, 8. Adding the same count to the whole tail keeps the order and the uniqueness.
void TRichGridData::SizingInsert(TCommonArray& set, int index, int count) {
    for (int i = 0; i < set.Count(); ++i)
        if (set.Items(i) >= index) set.SetItems(i, set.Items(i) + count);
}

// Deleting 2 lines at 5 turns 2, 5, 9 into 2, 7: the 5 goes with its line and the 9 moves up. The
// loop runs backwards so that removing an entry does not shift those still to be visited.
void TRichGridData::SizingDelete(TCommonArray& set, int index, int count) {
    for (int i = set.Count(); i-- > 0;) {
        const int v = set.Items(i);
        if (v >= index + count)
            set.SetItems(i, v - count);
        else if (v >= index)
            set.Delete(i);
    }
}

void TRichGridData::SizingCut(TCommonArray& set, int count) {
    for (int i = set.Count(); i-- > 0;)
        if (set.Items(i) >= count) set.Delete(i);
}

// --- best sizes ---

namespace {

// The width or height of a picture cell's picture; false when it has none.
bool PictureExtent(IGridCell& cell, bool width, int& extent) {
    // The extent is written just on success, so the caller must not use it after false. The
    // picture pointer is borrowed from the data object, which the local reference holds while the
    // size is read.
    Ref<ICellDataProperty> data = Ref<IGridCell>(&cell).As<ICellDataProperty>();
    Ref<IGraphicCellData> graphic = data ? data->CreateCellData().As<IGraphicCellData>() : Ref<IGraphicCellData>();
    TPicture* picture = graphic ? graphic->GetPicture() : nullptr;
    if (!picture || picture->Empty()) return false;
    extent = width ? picture->Width() : picture->Height();
    return true;
}

} // namespace

// A cell of a text type with no stored text shows nothing unless a listener makes its text or its
// shown text, so it is passed over without a cursor.
bool TRichGridData::ShowsNothing(int col, int row, TCellDataType type) {
    return (type == cdtAuto || type == cdtText) && !FEventAgent->HasCellShowTextConvetor() &&
           !FEventAgent->HasCellListeners() && GetCellText(col, row).empty();
}

// Cells are measured by what they show: the shown text, or a picture cell's picture. A field that
// spans lines of the axis takes no part.
int TRichGridData::CalcBestSize(TCellAxis axis, int index) {
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    const bool cols = axis == TCellAxis::Col;
    const TCellAxis across = cols ? TCellAxis::Row : TCellAxis::Col;
    int maxSize = 0, minSize = 0;
    for (int i = 0; i < CountOf(across); ++i) {
        const int c = cols ? index : i, r = cols ? i : index;
        const TGridField f = FPropGrid.GetCellField(c, r);
        if (cols ? f.Right > f.Left : f.Bottom > f.Top) continue;
        const TCellDataType type = FPropGrid.GetPropShortly(c, r).GetDataType();
        if (ShowsNothing(c, r, type)) continue;
        Ref<IGridCell> cell = GetCellShortly(c, r);
        int size;
        if (type == cdtGraphic) {
            if (!PictureExtent(*cell, cols, size)) continue;
        } else {
            const String text = cell->GetShowText();
            if (text.empty()) continue;
            const int fh = cell->GetFontHeight();
            if (cols) {
                size = BestTextWidth(text, fh, GetSize(across, i) - 5, cell->GetVertText(), cell->GetWrapLine(),
                                     cell->GetMultiLine(), cell->GetIndent());
            } else {
                // The indent takes its room from the lines.
                const int room = GetSize(across, i) - std::abs(cell->GetIndent() * fh) - 5;
                size = BestTextHeight(text, fh, room, cell->GetVertText(), cell->GetWrapLine(), cell->GetMultiLine());
            }
        }
        maxSize = std::max(maxSize, size);
        minSize = std::min(minSize, size);
    }
    // Both extremes start at 0, so the largest is never below 0 and the smallest leaves 0 just
    // when a measured size is negative. A line where all cells were passed over hands in 0 and 0
    // along with its present size.
    return BestLineSize(maxSize, minSize, GetSize(axis, index));
}
