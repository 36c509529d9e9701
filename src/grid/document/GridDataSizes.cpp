// Column widths and row heights of the document: stored sizes (negative = automatic), the default
// sizes, the best size of a line from its texts, and the lines queued for a new automatic size while
// an update runs.
#include <algorithm>
#include <vector>

#include "grid/document/RichGridData.h"
#include "runtime/ScopeGuard.h"

// --- sizes ---

int TRichGridData::GetSize(TCellAxis axis, int index) {
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    return std::abs(AxisData(axis).Sizes.Items(index));
}

bool TRichGridData::GetAutoSize(TCellAxis axis, int index) {
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    return AxisData(axis).Sizes.Items(index) < 0;
}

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
    if (old == value) return;
    bool can = true;
    Listeners(axis).BeforeSizeChange(index, value, can);
    if (!can) return;
    TGridChange change{TGridChange::Size, axis};
    change.Index = index;
    change.Value = value;
    change.Title = axis == TCellAxis::Col ? L"改变栏宽" : L"改变行高";
    auto action = Recording() ? NewUndoAction(change) : nullptr;
    a.Sizes.SetItems(index, value);
    FAxisModified = true;
    if (action) FUndoManager.AddAction(std::move(action));
    Listeners(axis).AfterSizeChange(index, old);
    UpdateLines(axis, index, 0x7FFFFFFF);
    UpdateConjLines(axis, index, index);
}

void TRichGridData::SetAutoSize(TCellAxis axis, int index, bool value) {
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    if (value) {
        SetSize(axis, index, -(axis == TCellAxis::Col ? CalcBestColWidth(index) : CalcBestRowHeight(index)));
        return;
    }
    TAxisData& a = AxisData(axis);
    if (a.Sizes.Items(index) < 0) a.Sizes.SetItems(index, -a.Sizes.Items(index));
}

void TRichGridData::SetDftSize(TCellAxis axis, int value) {
    TAxisData& a = AxisData(axis);
    if (value == a.Dft) return;
    if (value < 0) throw EGridDataError(axis == TCellAxis::Col ? L"列宽应大于等于 0" : L"行高应大于等于 0");
    bool can = true;
    Listeners(axis).BeforeSizeChange(-1, value, can);
    if (!can) return;
    TGridChange change{TGridChange::Size, axis};
    change.Index = -1;
    change.Value = value;
    change.Title = axis == TCellAxis::Col ? L"改变栏宽" : L"改变行高";
    auto action = Recording() ? NewUndoAction(change) : nullptr;
    const int old = a.Dft;
    for (int i = 0; i < a.Sizes.Count(); ++i)
        if (a.Sizes.Items(i) == old) a.Sizes.SetItems(i, value);
    a.Dft = value;
    FAxisModified = true;
    if (action) FUndoManager.AddAction(std::move(action));
    Listeners(axis).AfterSizeChange(-1, old);
    UpdateCells(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
}

// The sizing sets are sorted; an index is queued once.
void TRichGridData::AfterCellChanged(int col, int row) {
    const bool later = FUpdating || FUpdateCount > 0 || FIgnoreUpdate > 0;
    for (TCellAxis axis : {TCellAxis::Col, TCellAxis::Row}) {
        const int index = axis == TCellAxis::Col ? col : row;
        TAxisData& a = AxisData(axis);
        if (a.Sizes.Items(index) >= 0) continue;
        if (!later) {
            SetAutoSize(axis, index, true);
            continue;
        }
        const uint32_t* m = a.Sizing.Memory();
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
        queued.Assign(&a.Sizing);
        a.Sizing.Clear();
        for (int i = 0; i < queued.Count(); ++i) {
            const int index = queued.Items(i);
            if (index < CountOf(axis) && a.Sizes.Items(index) < 0) SetAutoSize(axis, index, true);
        }
    }
}

void TRichGridData::SizingInsert(TCommonArray& set, int index, int count) {
    for (int i = 0; i < set.Count(); ++i)
        if (set.Items(i) >= index) set.SetItems(i, set.Items(i) + count);
}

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

// Width units of a text: a character of code 256 or more counts 2, others 1; CR and LF split lines.
std::vector<int> LineUnits(const String& text) {
    std::vector<int> lines(1, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (ch == L'\r' || ch == L'\n') {
            if (ch == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            lines.push_back(0);
            continue;
        }
        lines.back() += ch >= 256 ? 2 : 1;
    }
    return lines;
}

// Lines that the text takes in `extent` pixels, a unit being half the font height wide. The cell
// painter's own measure replaces this one once the rendering primitives are linked in.
int LinesIn(const String& text, int extent, int fontHeight, bool wrap, bool multiLine) {
    std::vector<int> lines = LineUnits(text);
    if (!multiLine) {
        int total = 0;
        for (int units : lines) total += units;
        lines.assign(1, total);
    }
    if (!wrap) return int(lines.size());
    const int perLine = std::max(1, extent * 2 / std::max(1, fontHeight));
    int count = 0;
    for (int units : lines) count += std::max(1, (units + perLine - 1) / perLine);
    return count;
}

int Longest(const std::vector<int>& lines) { return *std::max_element(lines.begin(), lines.end()); }

// max + 5, unless the smallest (negative) measure asks for more: then the line keeps its size, raised
// to that limit.
int BestOf(int maxSize, int minSize, int current) {
    const int result = maxSize + 5, limit = 5 - minSize;
    return limit >= result ? std::max(current, limit) : result;
}

} // namespace

int TRichGridData::CalcBestColWidth(int Index) {
    CheckIndex(TCellAxis::Col, Index, 0, FColCount - 1);
    int maxW = 0, minW = 0;
    for (int r = 0; r < FRowCount; ++r) {
        const TGridField f = FPropGrid.GetCellField(Index, r);
        if (f.Right > f.Left) continue;
        TSimpleCellProperty& p = FPropGrid.GetPropShortly(Index, r);
        if (p.GetDataType() == cdtGraphic) continue; // pictures are measured by their cell data
        const String text = GetCellData(Index, r);
        if (text.empty()) continue;
        const int fh = std::abs(p.GetFontHeight());
        int units;
        if (p.GetVertText())
            units = 2 * LinesIn(text, GetRowHeights(r) - 5, fh, p.GetWrapLine(), p.GetMultiLine());
        else if (p.GetWrapLine())
            units = -2;
        else if (p.GetMultiLine())
            units = Longest(LineUnits(text));
        else
            units = int(text.size());
        if (p.GetIndent() > 0) units += 2 * p.GetIndent();
        const int width = (units * fh + 1) / 2;
        maxW = std::max(maxW, width);
        minW = std::min(minW, width);
    }
    return BestOf(maxW, minW, GetColWidths(Index));
}

int TRichGridData::CalcBestRowHeight(int Index) {
    CheckIndex(TCellAxis::Row, Index, 0, FRowCount - 1);
    int maxH = 0, minH = 0;
    for (int c = 0; c < FColCount; ++c) {
        const TGridField f = FPropGrid.GetCellField(c, Index);
        if (f.Bottom > f.Top) continue;
        TSimpleCellProperty& p = FPropGrid.GetPropShortly(c, Index);
        if (p.GetDataType() == cdtGraphic) continue;
        const String text = GetCellData(c, Index);
        if (text.empty()) continue;
        const int fh = std::abs(p.GetFontHeight());
        int height;
        if (p.GetVertText()) {
            // Characters stack downwards, every one counting 1.
            std::vector<int> lines(1, 0);
            for (wchar_t ch : text) {
                if (ch == L'\r' || ch == L'\n')
                    lines.push_back(0);
                else
                    ++lines.back();
            }
            height = p.GetWrapLine() ? -1 : p.GetMultiLine() ? Longest(lines) : int(text.size());
        } else {
            const int extent = GetColWidths(c) - std::abs(p.GetIndent() * p.GetFontHeight()) - 5;
            height = LinesIn(text, extent, fh, p.GetWrapLine(), p.GetMultiLine()) * (fh + 1) - 1;
        }
        maxH = std::max(maxH, height);
        minH = std::min(minH, height);
    }
    return BestOf(maxH, minH, GetRowHeights(Index));
}
