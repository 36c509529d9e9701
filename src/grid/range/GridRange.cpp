/*
 * Keeps a set of cell fields as half-open rectangles and answers selection questions by searching
 * them. Edits of the grid arrive through the two listener adapters and end in the Axis methods,
 * which adjust the rectangles and the stored grid counts together. Resets and count changes take
 * two steps: AxisAnnounce stores the new count beforehand, and AxisReset or AxisCountChange
 * applies it afterwards. Inserts and deletes carry their own numbers and need no announcement.
 */
#include "grid/range/GridRange.h"

#include <algorithm>

#include "common/collections/32bArray.h"
#include "grid/api/IntfFactory.h"

TGridRange::TGridRange() = default;

HRESULT TGridRange::QueryMore(REFIID iid, void** out) {
    if (IsEqualIID(iid, IidOf<IGridColListener>()))
        *out = ColListener();
    else if (IsEqualIID(iid, IidOf<IGridRowListener>()))
        *out = RowListener();
    else
        return E_NOINTERFACE;
    // One count serves the range and both adapters, whose AddRef and Release forward to it. A
    // listener pointer therefore keeps the whole range alive.
    AddRef();
    return S_OK;
}

bool TGridRange::IsEmpty() { return FFields.Count() == 0; }

bool TGridRange::IsSingleCell() { return FFields.Count() == 1 && FFields.GetRects(0)->IsAPoint(); }

bool TGridRange::IsSingleField() { return FFields.Count() == 1; }

// True when the fields together fill every crossing of their covered columns and rows. Columns 1-2
// and 4-5, each over rows 1-3, pass; if the second field covers only rows 1-2, the crossing of
// column 4 and row 3 is missing and the answer is false. An empty range or a single field gives
// false.
bool TGridRange::IsFullCross() {
    if (FFields.Count() <= 1) return false;
    // Coverage is the same all along a stretch between two rectangle edges, so one column (row) of
    // each covered stretch stands for it: whole-column selections cost no more than small ones.
    const std::vector<int> cols = Stretches(true), rows = Stretches(false);
    for (int c : cols)
        for (int r : rows)
            if (!FFields.FindFirstByPoint(c, r)) return false;
    return true;
}

bool TGridRange::IsColSelected(int Col) { return FFields.FindSurrounding(Col, 1, Col + 1, FGridRowCount) > 0; }

bool TGridRange::IsRowSelected(int Row) { return FFields.FindSurrounding(1, Row, FGridColCount, Row + 1) > 0; }

bool TGridRange::IsCellSelected(int Col, int Row) { return FFields.FindFirstByPoint(Col, Row) != nullptr; }

// Adding 1 turns the inclusive edges into the list's half-open ones: columns 2 to 3 are searched
// as 2 to 4.
bool TGridRange::IsFieldSelected(int Left, int Top, int Right, int Bottom) {
    return FFields.FindSurrounding(Left, Top, Right + 1, Bottom + 1) > 0;
}

bool TGridRange::ColIntersects(int Col) { return FFields.FindIntersecting(Col, 1, Col + 1, FGridRowCount) > 0; }

bool TGridRange::RowIntersects(int Row) { return FFields.FindIntersecting(1, Row, FGridColCount, Row + 1) > 0; }

bool TGridRange::FieldIntersects(int Left, int Top, int Right, int Bottom) {
    return FFields.FindIntersecting(Left, Top, Right + 1, Bottom + 1) > 0;
}

void TGridRange::Clear() { FFields.Clear(); }

void TGridRange::Assign(IGridRange* Source) {
    if (Source == static_cast<IGridRange*>(this)) return; // clearing first would lose the fields
    Clear();
    // A null source leaves the range empty.
    if (!Source) return;
    const int n = Source->GetCount();
    for (int i = 0; i < n; ++i) {
        TGridField f;
        Source->GetField(i, f);
        AddField(f.Left, f.Top, f.Right, f.Bottom);
    }
}

int TGridRange::AddCell(int Col, int Row) { return AddField(Col, Row, Col, Row); }

int TGridRange::AddField(int Left, int Top, int Right, int Bottom) {
    FFields.AddRect(Left, Top, Right + 1, Bottom + 1);
    // The index of the last rectangle, or -1 if the list is empty.
    return FFields.Count() - 1;
}

void TGridRange::DeleteField(int Index) { FFields.DeleteRect(Index); }

void TGridRange::SetCell(int Col, int Row) { SetField(Col, Row, Col, Row); }

void TGridRange::SetField(int Left, int Top, int Right, int Bottom) {
    Clear();
    AddField(Left, Top, Right, Bottom);
}

void TGridRange::LoadFromStream(TStream& Stream) { FFields.LoadFromStream(Stream); }

void TGridRange::SaveToStream(TStream& Stream) { FFields.SaveToStream(Stream); }

int TGridRange::GetCount() { return FFields.Count(); }

bool TGridRange::GetField(int Index, TGridField& Field) {
    const TGridRectangle* rc = FFields.GetRects(Index);
    Field = {rc->Left(), rc->Top(), rc->Right() - 1, rc->Bottom() - 1};
    return true;
}

bool TGridRange::GetBounds(TGridField& Field) {
    int32_t l, t, r, b;
    const bool any = FFields.GetSurrounding(l, t, r, b);
    // An empty range resets Field to its default instead of leaving the caller's old values in it.
    Field = any ? TGridField{l, t, r - 1, b - 1} : TGridField{};
    return any;
}

// Lists each line of each rectangle, then sorts and removes repeats: columns 1-3 and 3-4 give 1,
// 2, 3, 3, 4 and finally 1, 2, 3, 4. Work and memory grow with the size of the fields, unlike in
// Stretches.
std::vector<int> TGridRange::Covered(bool cols) const {
    std::vector<int> out;
    for (int32_t i = 0; i < FFields.Count(); ++i) {
        const TGridRectangle* rc = FFields.GetRects(i);
        const int lo = cols ? rc->Left() : rc->Top(), hi = cols ? rc->Right() : rc->Bottom();
        for (int v = lo; v < hi; ++v) out.push_back(v);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<int> TGridRange::Stretches(bool cols) const {
    std::vector<int> edges;
    for (int32_t i = 0; i < FFields.Count(); ++i) {
        const TGridRectangle* rc = FFields.GetRects(i);
        edges.push_back(cols ? rc->Left() : rc->Top());
        edges.push_back(cols ? rc->Right() : rc->Bottom());
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<int> out;
    // An edge counts only if some rectangle covers the line starting there. Half-open columns [1,
    // 3) and [5, 6) have edges 1, 3, 5 and 6; 3 opens a gap and 6 lies past the end, so 1 and 5
    // remain.
    for (int v : edges)
        for (int32_t i = 0; i < FFields.Count(); ++i) {
            const TGridRectangle* rc = FFields.GetRects(i);
            if ((cols ? rc->Left() : rc->Top()) <= v && v < (cols ? rc->Right() : rc->Bottom())) {
                out.push_back(v);
                break;
            }
        }
    return out;
}

void TGridRange::GetCols(T32bArray& List) {
    List.Clear();
    for (int c : Covered(true)) List.Add(c);
}

void TGridRange::GetRows(T32bArray& List) {
    List.Clear();
    for (int r : Covered(false)) List.Add(r);
}

// Stores the count apart from the current one, because AxisCountChange still needs the old value.
void TGridRange::AxisAnnounce(bool cols, int newCount) { (cols ? FNewColCount : FNewRowCount) = newCount; }

void TGridRange::AxisReset(bool cols) {
    // A reset drops the fields instead of adjusting them to the new count.
    Clear();
    (cols ? FGridColCount : FGridRowCount) = cols ? FNewColCount : FNewRowCount;
}

void TGridRange::AxisCountChange(bool cols) {
    if (cols) {
        // The list receives the old and the new count, so the stored count may be overwritten only
        // after this call.
        FFields.AfterColCountChange(FGridColCount, FNewColCount);
        FGridColCount = FNewColCount;
    } else {
        FFields.AfterRowCountChange(FGridRowCount, FNewRowCount);
        FGridRowCount = FNewRowCount;
    }
    DropEmpty();
}

void TGridRange::AxisInsert(bool cols, int index, int count) {
    if (cols) {
        // The count grows by the inserted lines at once, so whole-column and whole-row tests use
        // the new extent.
        FGridColCount += count;
        FFields.AfterColInsert(index, count);
    } else {
        FGridRowCount += count;
        FFields.AfterRowInsert(index, count);
    }
}

void TGridRange::AxisDelete(bool cols, int index, int count) {
    if (cols) {
        FGridColCount -= count;
        FFields.AfterColDelete(index, count);
    } else {
        FGridRowCount -= count;
        FFields.AfterRowDelete(index, count);
    }
    // A field whose lines were all deleted has no extent left and must not go on counting as a
    // field.
    DropEmpty();
}

void TGridRange::DropEmpty() { FFields.RemoveEmpty(); }

namespace {
void CreateRange(const GUID& IID, Ref<IUnknown>& Obj) {
    // Other interface ids leave Obj untouched. Adopt takes over the new object's first reference
    // without adding another.
    if (IsEqualIID(IID, IidOf<IGridRange>())) Obj = Ref<IUnknown>::Adopt(static_cast<IGridRange*>(new TGridRange));
}
} // namespace

void RegisterGridRangeCreator() { RegisterGridIntfCreator(CreateRange); }
