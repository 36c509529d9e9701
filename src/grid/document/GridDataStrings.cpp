/*
 * Presents the cells of one column or row as list lines and keeps no text of its own: Col and Row
 * turn a line number into a cell, and reads and writes go straight to the document. Inserting,
 * deleting and moving copy text and user pointer from cell to neighbouring cell. The public
 * methods check the index first, since CopyLine and PutLine do not. Changes of several lines run
 * inside the document's update bracket, which a scope guard closes even when a copy throws.
 */
#include "grid/document/GridDataStrings.h"

#include "grid/document/RichGridData.h"
#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"
#include "runtime/StringList.h"

TGridDataStrings::TGridDataStrings(TRichGridData* GridData, bool Vertical, int SlotNum)
    : FGridData(GridData), FVertical(Vertical) {
    // The direction must be set before this call, because SlotCount uses it to choose between
    // columns and rows.
    SetSlotNum(SlotNum);
}

int TGridDataStrings::SlotCount() const { return FVertical ? FGridData->GetColCount() : FGridData->GetRowCount(); }

void TGridDataStrings::SetSlotNum(int Value) {
    if (Value < 0 || Value >= SlotCount()) throw EGridDataError(Format(L"下标(%d)非法", Value));
    FSlotNum = Value;
}

int TGridDataStrings::Count() const { return FVertical ? FGridData->GetRowCount() : FGridData->GetColCount(); }

void TGridDataStrings::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError(Format(L"下标(%d)非法", index));
}

String TGridDataStrings::Get(int index) const {
    CheckIndex(index);
    return FGridData->GetCellData(Col(index), Row(index));
}

void TGridDataStrings::Set(int index, StringView s) {
    CheckIndex(index);
    FGridData->SetCellData(Col(index), Row(index), String(s));
}

void* TGridDataStrings::GetObject(int index) const {
    CheckIndex(index);
    return FGridData->GetCellPtrs(Col(index), Row(index));
}

void TGridDataStrings::SetObject(int index, void* object) {
    CheckIndex(index);
    FGridData->SetCellPtrs(Col(index), Row(index), object);
}

void TGridDataStrings::PutLine(int line, StringView s, void* object) {
    FGridData->SetCellData(Col(line), Row(line), String(s));
    FGridData->SetCellPtrs(Col(line), Row(line), object);
}

void TGridDataStrings::CopyLine(int from, int to) {
    PutLine(to, FGridData->GetCellData(Col(from), Row(from)), FGridData->GetCellPtrs(Col(from), Row(from)));
}

void TGridDataStrings::InsertObject(int index, StringView s, void* object) {
    // The index must name an existing line, so inserting at Count() to append is refused.
    CheckIndex(index);
    FGridData->BeginUpdate();
    auto end = ScopeExit([&] { FGridData->EndUpdate(); });
    // Copying starts at the end so that a line is read before it is overwritten: x inserted at 1
    // into a, b, c, d gives a, x, b, c.
    for (int i = Count() - 1; i > index; --i) CopyLine(i - 1, i);
    PutLine(index, s, object);
}

void TGridDataStrings::Delete(int index) {
    CheckIndex(index);
    FGridData->BeginUpdate();
    auto end = ScopeExit([&] { FGridData->EndUpdate(); });
    const int count = Count();
    for (int i = index; i < count - 1; ++i) CopyLine(i + 1, i);
    PutLine(count - 1, L"", nullptr);
}

void TGridDataStrings::Clear() {
    FGridData->BeginUpdate();
    auto end = ScopeExit([&] { FGridData->EndUpdate(); });
    for (int i = 0, count = Count(); i < count; ++i) PutLine(i, L"", nullptr);
}

void TGridDataStrings::Move(int from, int to) {
    CheckIndex(from);
    CheckIndex(to);
    if (from == to) return;
    FGridData->BeginUpdate();
    auto end = ScopeExit([&] { FGridData->EndUpdate(); });
    // The moved line is saved first because the first copy overwrites it. Just one of the two
    // loops runs, depending on the direction: moving 1 to 3 in a, b, c, d gives a, c, d, b.
    const String text = Get(from);
    void* object = GetObject(from);
    for (int i = from; i < to; ++i) CopyLine(i + 1, i);
    for (int i = from; i > to; --i) CopyLine(i - 1, i);
    PutLine(to, text, object);
}

void TGridDataStrings::SetUpdateState(bool updating) { FGridData->SetUpdating(updating); }

// Appending would need one more line than the document has.
int TGridDataStrings::AddObject(StringView, void*) { throw EGridDataError(L"该操作无效，或不被支持"); }

void TGridDataStrings::Assign(const TStrings& source) {
    // Copying onto itself would change nothing, so no update is opened.
    if (&source == this) return;
    FGridData->BeginUpdate();
    auto end = ScopeExit([&] { FGridData->EndUpdate(); });
    const int count = Count();
    const int copied = std::min(count, source.Count());
    for (int i = 0; i < copied; ++i) PutLine(i, source.Get(i), source.GetObject(i));
    for (int i = copied; i < count; ++i) PutLine(i, L"", nullptr);
}

void TGridDataStrings::SetText(StringView text) {
    TStringList lines;
    lines.SetText(text);
    Assign(lines);
}
