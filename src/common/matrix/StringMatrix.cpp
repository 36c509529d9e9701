/*
 * Each element holds a pointer to a reference-counted string, null standing for empty text, and
 * PutText replaces it. SetCells segregates a single cell before writing, while ClearCells and
 * LoadFromStream detach units in bulk and then write directly. Import lets a TTextLoader callback
 * grow the matrix and store cells; export walks a rectangle in WriteLines and leaves the form of
 * each cell to a callback. TGridStrings presents one column or row as a string list whose edits go
 * through SetCells.
 */
#include "common/matrix/StringMatrix.h"

#include <algorithm>
#include <cstring>

#include "common/streams/StdFileStream.h"
#include "common/text/StreamString.h"
#include "common/text/TextLoader.h"
#include "common/text/TextUtils.h"
#include "runtime/Format.h"
#include "runtime/StringList.h"

namespace {

// The pointer is borrowed: the reference count stays as it is, so the result must not be used
// after the cell changes.
TSharedString* Shared(const uint8_t* elem) {
    TSharedString* s;
    std::memcpy(&s, elem, sizeof(void*)); // the element holds the pointer itself
    return s;
}

// Replaces the element's text; the storage's reference rules hold (nil = empty).
void PutText(uint8_t* elem, StringView text) {
    // The new string starts with the one reference this element owns. It is built before the old
    // string is released, so text may point into the old one.
    TSharedString* fresh = text.empty() ? nullptr : new TSharedString{1, String(text)};
    TSharedString* old = Shared(elem);
    std::memcpy(elem, &fresh, sizeof(void*));
    if (old && --old->RefCount == 0) delete old;
}

inline bool IsGbkLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// The longest head of the bytes that fits `width` without cutting a character.
size_t FitBytes(const AnsiString& bytes, size_t width) {
    // The scan starts at the first byte because a GBK trail byte can look like a lead byte or a
    // plain letter. For a letter and a two-byte character in width 2, end becomes 1, then 1 + 2
    // exceeds 2 and the result is 1.
    size_t end = 0;
    while (end < bytes.size()) {
        const size_t len = IsGbkLead(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size() ? 2 : 1;
        if (end + len > width) break;
        end += len;
    }
    return end;
}

} // namespace

TStringMatrix::TStringMatrix() : FStorage(4, etString) {}

String TStringMatrix::GetCells(int32_t col, int32_t row) const {
    const TSharedString* s = Shared(FStorage.GetElemPtr(col, row));
    return s ? s->Text : String();
}

void TStringMatrix::SetCells(int32_t col, int32_t row, StringView text) {
    const TSharedString* s = Shared(FStorage.GetElemPtr(col, row));
    // Null and empty text count as equal. Returning early keeps the column and the row shared when
    // nothing would change.
    if (s ? s->Text == text : text.empty()) return;
    FStorage.SegregateCell(col, row);
    // The pointer is fetched anew, because segregation may have given the cell another physical
    // place.
    PutText(FStorage.GetElemPtr(col, row), text);
}

void TStringMatrix::ClearCells(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // After Separate the units of the rectangle serve it alone: emptying each once is enough.
    FStorage.ColAxis()->Separate(left, right);
    FStorage.RowAxis()->Separate(top, bottom);
    std::vector<int32_t> cols, rows;
    for (int32_t c = left; c <= right; ++c) cols.push_back(FStorage.ColAxis()->Unit(c));
    for (int32_t r = top; r <= bottom; ++r) rows.push_back(FStorage.RowAxis()->Unit(r));
    // Indexes that share a unit yield duplicates: columns 4, 5, 6 on units 7, 7, 9 leave 7 and 9,
    // and the search below then picks columns 4 and 6.
    for (auto* units : {&cols, &rows}) {
        std::sort(units->begin(), units->end());
        units->erase(std::unique(units->begin(), units->end()), units->end());
    }
    // Any logical index on a unit reaches the cell; take the first of each.
    std::vector<int32_t> colIndex, rowIndex;
    for (int32_t u : cols)
        for (int32_t c = left; c <= right; ++c)
            if (FStorage.ColAxis()->Unit(c) == u) {
                colIndex.push_back(c);
                break;
            }
    for (int32_t u : rows)
        for (int32_t r = top; r <= bottom; ++r)
            if (FStorage.RowAxis()->Unit(r) == u) {
                rowIndex.push_back(r);
                break;
            }
    for (int32_t c : colIndex)
        for (int32_t r : rowIndex) PutText(FStorage.GetElemPtr(c, r), {});
}

void TStringMatrix::SaveToStream(TStream& stream) const {
    stream.WriteValue<int32_t>(ColCount());
    stream.WriteValue<int32_t>(RowCount());
    for (int32_t c = 0; c < ColCount(); ++c)
        for (int32_t r = 0; r < RowCount(); ++r) {
            const TSharedString* s = Shared(FStorage.GetElemPtr(c, r));
            // Sharing is not recorded: a text reached from many positions is written once for each
            // of them.
            WriteStreamString(stream, s ? StringView(s->Text) : StringView());
        }
}

void TStringMatrix::LoadFromStream(TStream& stream) {
    const int32_t cols = stream.ReadValue<int32_t>();
    const int32_t rows = stream.ReadValue<int32_t>();
    const int64_t left = stream.GetSize() - stream.GetPosition();
    // Every cell takes at least its four length bytes; a matrix without cells still maps each of its
    // columns or rows, so their count is held to a sane size.
    constexpr int32_t MaxEmptyAxis = 0x400000;
    if (cols < 0 || rows < 0 || int64_t(cols) * rows * 4 > left || (cols == 0 && rows > MaxEmptyAxis) ||
        (rows == 0 && cols > MaxEmptyAxis))
        throw EMatrix(Format(L"数据流读取错误，矩阵大小〖%d x %d〗无效", cols, rows));
    Reset(cols, rows);
    // Every cell gets a place of its own at once, so that filling them copies nothing.
    FStorage.ColAxis()->SegregateAll();
    FStorage.RowAxis()->SegregateAll();
    String text;
    for (int32_t c = 0; c < cols; ++c)
        for (int32_t r = 0; r < rows; ++r) {
            ReadStreamString(stream, text);
            // Reset left the cells empty, so empty texts need no write, and with nothing shared
            // any more PutText can be called without SetCells.
            if (!text.empty()) PutText(FStorage.GetElemPtr(c, r), text);
        }
}

void TStringMatrix::LoadWith(TStream& stream, const std::function<void(TTextLoader&)>& setup) {
    Clear();
    TTextLoader loader;
    setup(loader);
    // The matrix grows as cells arrive: on an empty one, a delivery at x = 2, y = 0 makes three
    // columns and one row. Growth comes before SetCells, which needs existing indexes.
    loader.SetOnSetText([this](int x, int y, const String& value) {
        if (x >= ColCount()) SetColCount(x + 1);
        if (y >= RowCount()) SetRowCount(y + 1);
        SetCells(x, y, value);
    });
    loader.LoadText(stream);
}

void TStringMatrix::LoadText(TStream& stream, bool quoteConcern, char sprChar) {
    LoadWith(stream, [&](TTextLoader& loader) {
        loader.SetSeperateChar(sprChar);
        loader.SetQuoteConcern(quoteConcern);
    });
}

void TStringMatrix::SaveText(TStream& stream, bool quoteConcern, char sprChar) const {
    // Without columns or rows an edge becomes -1; WriteLines swaps it to the front, finds it
    // negative and writes nothing.
    ExportText(stream, 0, 0, ColCount() - 1, RowCount() - 1, sprChar, quoteConcern, false);
}

template <class WriteCell> void TStringMatrix::WriteLines(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b,
                                                          bool reverse, char separator, WriteCell writeCell) const {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (l < 0 || t < 0 || r >= ColCount() || b >= RowCount()) return;
    // Columns 1..3 and rows 0..9 give 10 lines of 3 cells, or 3 lines of 10 cells with reverse.
    const int32_t lines = reverse ? r - l + 1 : b - t + 1, cells = reverse ? b - t + 1 : r - l + 1;
    AnsiString line;
    for (int32_t i = 0; i < lines; ++i) {
        line.clear();
        for (int32_t j = 0; j < cells; ++j) {
            // A zero separator, as the fixed-width export passes, joins the cells directly.
            if (j && separator) line += separator;
            const TSharedString* s =
                Shared(reverse ? FStorage.GetElemPtr(l + i, t + j) : FStorage.GetElemPtr(l + j, t + i));
            writeCell(line, s ? StringView(s->Text) : StringView());
        }
        if (i + 1 < lines)
            line += "\r\n";
        else
            line += '\0';
        stream.WriteBuffer(line.data(), int32_t(line.size()));
    }
}

bool TStringMatrix::ExportText(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b, char sprChar,
                               bool quoteConcern, bool reverse) const {
    const wchar_t separator = wchar_t(static_cast<unsigned char>(sprChar));
    WriteLines(stream, l, t, r, b, reverse, sprChar, [&](AnsiString& line, StringView text) {
        // Quoting looks at wide characters before the conversion, since a GBK trail byte may equal
        // a separator such as |. The view is used up within this statement, before a temporary
        // behind it can end.
        line += ToGbk(quoteConcern ? StringView(QuoteIfNeeded(text, separator)) : text);
    });
    return true;
}

bool TStringMatrix::ExportText(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b, int32_t fixedWidth,
                               bool tailSpace, bool reverse) const {
    // A negative width would become huge as size_t, so it counts as 0, and the cells then add no
    // bytes.
    const size_t width = size_t(std::max(fixedWidth, 0));
    WriteLines(stream, l, t, r, b, reverse, 0, [&](AnsiString& line, StringView text) {
        const AnsiString bytes = ToGbk(text);
        // keep never exceeds width, so width - keep cannot wrap. A two-byte character that meets
        // one free byte is left out and a space fills that byte.
        const size_t keep = FitBytes(bytes, width);
        if (!tailSpace) line.append(width - keep, ' ');
        line.append(bytes, 0, keep);
        if (tailSpace) line.append(width - keep, ' ');
    });
    return true;
}

bool TStringMatrix::ExportToFile(StringView fileName, int32_t l, int32_t t, int32_t r, int32_t b, char sprChar,
                                 bool quoteConcern, bool reverse) const {
    TStdFileStream file(fileName, FileMode::Create);
    return ExportText(file, l, t, r, b, sprChar, quoteConcern, reverse);
}

bool TStringMatrix::ExportToFile(StringView fileName, int32_t l, int32_t t, int32_t r, int32_t b, int32_t fixedWidth,
                                 bool tailSpace, bool reverse) const {
    TStdFileStream file(fileName, FileMode::Create);
    return ExportText(file, l, t, r, b, fixedWidth, tailSpace, reverse);
}

bool TStringMatrix::ImportWith(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b,
                               const std::function<void(TTextLoader&)>& setup) {
    // Parsing into a matrix of its own leaves this one unchanged when the loader raises.
    TStringMatrix loaded;
    loaded.LoadWith(stream, setup);
    // With l = 2, r = 4 and t = b = 1, loaded columns 0..2 of row 0 go to columns 2..4 of row 1. A
    // text of only two columns copies nothing, not even a part.
    CopyCells(loaded, 0, 0, r - l, b - t, l, t);
    return true;
}

bool TStringMatrix::ImportText(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b, char sprChar,
                               bool quoteConcern, bool ignoreRepeatSprChar, bool reverse) {
    return ImportWith(stream, l, t, r, b, [&](TTextLoader& loader) {
        loader.SetSeperateChar(sprChar);
        loader.SetQuoteConcern(quoteConcern);
        loader.SetIgnoreRepeated(ignoreRepeatSprChar);
        loader.SetReverseText(reverse);
    });
}

// The type of the argument after b selects the overload: a char is a separator, an int32_t a
// width. Passing ',' reads delimited text, passing 8 reads fixed columns.
bool TStringMatrix::ImportText(TStream& stream, int32_t l, int32_t t, int32_t r, int32_t b, int32_t fixedWidth,
                               bool trimHeadSpace, bool trimTailSpace, bool reverse) {
    return ImportWith(stream, l, t, r, b, [&](TTextLoader& loader) {
        loader.SetTextWidth(fixedWidth);
        loader.SetTrimLeft(trimHeadSpace);
        loader.SetTrimRight(trimTailSpace);
        loader.SetReverseText(reverse);
    });
}

bool TStringMatrix::ImportFromFile(StringView fileName, int32_t l, int32_t t, int32_t r, int32_t b, char sprChar,
                                   bool quoteConcern, bool ignoreRepeatSprChar, bool reverse) {
    TStdFileStream file(fileName, 0);
    return ImportText(file, l, t, r, b, sprChar, quoteConcern, ignoreRepeatSprChar, reverse);
}

bool TStringMatrix::ImportFromFile(StringView fileName, int32_t l, int32_t t, int32_t r, int32_t b, int32_t fixedWidth,
                                   bool trimHeadSpace, bool trimTailSpace, bool reverse) {
    TStdFileStream file(fileName, 0);
    return ImportText(file, l, t, r, b, fixedWidth, trimHeadSpace, trimTailSpace, reverse);
}

// The list keeps a plain pointer to this matrix and must not outlive it.
std::unique_ptr<TGridStrings> TStringMatrix::CreateColStrings(int32_t index) {
    return std::make_unique<TGridStrings>(*this, index, true);
}

std::unique_ptr<TGridStrings> TStringMatrix::CreateRowStrings(int32_t index) {
    return std::make_unique<TGridStrings>(*this, index, false);
}

// ---- TGridStrings

namespace {
const wchar_t* const Unsupported = L"该操作无效，或不被支持";
}

TGridStrings::TGridStrings(TStringMatrix& grid, int32_t slotNum, bool vertical)
    : FGrid(&grid), FSlotNum(0), FVertical(vertical) {
    SetSlotNum(slotNum);
}

void TGridStrings::SetSlotNum(int32_t slotNum) {
    const int32_t limit = FVertical ? FGrid->ColCount() : FGrid->RowCount();
    // As unsigned, -1 becomes 4294967295, so one comparison rejects negative and too large numbers
    // alike. The constructor comes through here too, so a bad number raises there as well.
    if (uint32_t(slotNum) >= uint32_t(limit)) throw EStringListError(Format(L"下标(%d)非法", slotNum));
    FSlotNum = slotNum;
}

// A column has one item per row and a row one per column; the count is read from the matrix each
// time and follows its size.
int TGridStrings::Count() const { return FVertical ? FGrid->RowCount() : FGrid->ColCount(); }

void TGridStrings::CheckIndex(int index) const {
    if (uint32_t(index) >= uint32_t(Count())) throw EStringListError(Format(L"下标(%d)非法", index));
}

String TGridStrings::Get(int index) const {
    CheckIndex(index);
    return FVertical ? FGrid->GetCells(FSlotNum, index) : FGrid->GetCells(index, FSlotNum);
}

void TGridStrings::Set(int index, StringView s) {
    CheckIndex(index);
    if (FVertical)
        FGrid->SetCells(FSlotNum, index, s);
    else
        FGrid->SetCells(index, FSlotNum, s);
}

void TGridStrings::SetObject(int, void*) { throw EStringListError(Unsupported); }

int TGridStrings::AddObject(StringView, void*) { throw EStringListError(Unsupported); }

void TGridStrings::InsertObject(int index, StringView s, void*) {
    CheckIndex(index);
    // Runs from the end so that each text is read before it is overwritten: a, b, c, d with x
    // inserted at 1 becomes a, x, b, c. The object argument is ignored, and an index equal to
    // Count() is refused, so this cannot append.
    for (int i = Count() - 1; i > index; --i) Set(i, Get(i - 1));
    Set(index, s);
}

void TGridStrings::Delete(int index) {
    CheckIndex(index);
    // Runs upward, reading each text before its place is reused: deleting item 1 of a, b, c, d
    // leaves a, c, d and an empty text.
    for (int i = index; i + 1 < Count(); ++i) Set(i, Get(i + 1));
    Set(Count() - 1, {});
}

void TGridStrings::Move(int curIndex, int newIndex) {
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    // Saved first, because the shifting overwrites it. At most one loop runs: moving 0 to 2 turns
    // a, b, c, d into b, c, a, d, and moving 3 to 1 gives a, d, b, c.
    const String moving = Get(curIndex);
    for (int i = curIndex; i < newIndex; ++i) Set(i, Get(i + 1));
    for (int i = curIndex; i > newIndex; --i) Set(i, Get(i - 1));
    Set(newIndex, moving);
}

void TGridStrings::Clear() {
    // Only the texts go; Count() stays the same, as the matrix keeps its size.
    for (int i = 0; i < Count(); ++i) Set(i, {});
}

void TGridStrings::Assign(const TStrings& source) {
    if (&source == this) return;
    const int n = std::min(Count(), source.Count());
    for (int i = 0; i < Count(); ++i) Set(i, i < n ? StringView(source.Get(i)) : StringView());
}

void TGridStrings::SetText(StringView text) {
    TStringList parsed;
    parsed.SetText(text);
    // Lines beyond Count() are dropped, and items without a line become empty.
    Assign(parsed);
}
