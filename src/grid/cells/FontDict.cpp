/*
 * Keeps two index tables, one of font names and one of sizes in hundredths of a point, so that
 * records can store a small index. Lookup turns a name into an index, adding the name if needed,
 * while the size searches only find existing entries. Entry 0 is the default and the fallback for
 * an index out of range; both Reset methods and both AssignUnused methods leave it alone. Loads
 * fill a new table and move it in last.
 */
#include "grid/cells/FontDict.h"

#include <cmath>

#include "common/text/StreamString.h"
#include "grid/cells/GridCellError.h"
#include "runtime/StrUtils.h"

namespace {

// Reset copies these to entries 1 to 63, so 1050, at array position 16, gets index 17. They must
// ascend because IndexOfHundredths bisects them.
constexpr int32_t DefaultSizes[TFontSizeDict::DefaultCount - 1] = {
    1,    25,   50,   75,    150,   225,   300,   375,   450,   525,   600,   675,   750,   825,   900,   975,
    1050, 1125, 1200, 1275,  1350,  1425,  1500,  1575,  1650,  1725,  1800,  1875,  1950,  2100,  2250,  2400,
    2550, 2700, 2850, 3000,  3150,  3300,  3450,  3600,  3900,  4200,  4500,  4800,  5100,  5400,  6000,  6600,
    7200, 8400, 9600, 10800, 12000, 13500, 15000, 16500, 18000, 22000, 24000, 26000, 28000, 30000, 32000,
};

constexpr int MaxLoadedEntries = 64; // records index 64 entries at most

// Checked before the caller allocates; a count of at least 1 keeps entry 0 present, which the
// getters read without a test.
int32_t ReadTableCount(TStream& stream) {
    const int32_t count = stream.ReadValue<int32_t>();
    if (count < 1 || count > MaxLoadedEntries) throw EGridCell(UnknownDataFormat);
    return count;
}

// Rounds to nearest, halves to even (the default floating-point mode).
int64_t RoundEven(double v) { return int64_t(std::nearbyint(v)); }

} // namespace

const String& TFontNameDict::GetFontName(int index) const {
    if (index < 0 || index >= GetCount() || FFontNames[size_t(index)].empty()) return FFontNames[0];
    return FFontNames[size_t(index)];
}

void TFontNameDict::SetFontName(int index, StringView name) {
    if (index >= 0 && index < GetCount()) FFontNames[size_t(index)] = name;
}

int TFontNameDict::IndexOf(StringView fontName) const {
    for (size_t i = 0; i < FFontNames.size(); ++i)
        if (SameText(FFontNames[i], fontName)) return int(i);
    return -1;
}

int TFontNameDict::AddFontName(StringView name) {
    for (size_t i = 0; i < FFontNames.size(); ++i)
        if (FFontNames[i].empty()) {
            FFontNames[i] = name;
            return int(i);
        }
    return -1;
}

int TFontNameDict::Lookup(StringView fontName) {
    int index = IndexOf(fontName);
    if (index < 0) index = AddFontName(fontName);
    return index < 0 ? 0 : index;
}

void TFontNameDict::Reset() {
    for (size_t i = 1; i < FFontNames.size(); ++i) FFontNames[i].clear();
}

void TFontNameDict::Assign(const TFontNameDict& source) {
    // This dictionary keeps its own length: entries past the source's end are cleared and surplus
    // source entries are dropped.
    for (size_t i = 0; i < FFontNames.size(); ++i)
        FFontNames[i] = i < source.FFontNames.size() ? source.FFontNames[i] : String();
}

void TFontNameDict::AssignUnused(const TFontNameDict& source) {
    for (size_t i = 1; i < FFontNames.size() && i < source.FFontNames.size(); ++i)
        if (FFontNames[i].empty()) FFontNames[i] = source.FFontNames[i];
}

void TFontNameDict::LoadFromStream(TStream& stream) {
    const int32_t count = ReadTableCount(stream);
    std::vector<String> names(static_cast<size_t>(count));
    for (auto& name : names) ReadStreamString(stream, name);
    FFontNames = std::move(names);
}

void TFontNameDict::SaveToStream(TStream& stream) const {
    stream.WriteValue(int32_t(FFontNames.size()));
    for (const auto& name : FFontNames) WriteStreamString(stream, name);
}

TFontSizeDict::TFontSizeDict() : FSizeTable(DefaultCount) { Reset(); }

// One entry must remain, since Entry falls back to entry 0.
void TFontSizeDict::SetCount(int count) { FSizeTable.resize(size_t(count < 1 ? 1 : count)); }

// Nothing is sorted here, so the caller must keep entries 1 and up ascending for the search.
void TFontSizeDict::SetSize(int index, double size) {
    if (index >= 0 && index < GetCount()) FSizeTable[size_t(index)] = int32_t(RoundEven(size * 100));
}

// 1050 hundredths gives 14 pixels; 25 rounds to 0.
int32_t TFontSizeDict::GetHeight(int index) const { return int32_t(RoundEven(Entry(index) / 75.0)); }

// Bisects entries 1 and up, with below holding the last entry seen that is smaller than h. In the
// default table 1070 lies between 1050 and 1125 and yields index 17; a value under entry 1 leaves
// below at 0.
int TFontSizeDict::IndexOfHundredths(int64_t h) const {
    // The default is tested first because it lies outside the ascending part.
    if (h == FSizeTable[0]) return 0;
    int lo = 1, hi = GetCount() - 1, below = 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int32_t v = FSizeTable[size_t(mid)];
        if (v == h) return mid;
        if (v < h)
            below = mid, lo = mid + 1;
        else
            hi = mid - 1;
    }
    return below;
}

// The sign is dropped, so -10.5 finds the same entry as 10.5.
int TFontSizeDict::GetSizeIndex(double size) const { return IndexOfHundredths(std::llabs(RoundEven(size * 100))); }

int TFontSizeDict::GetHeightIndex(double height) const { return IndexOfHundredths(RoundEven(height * 75)); }

void TFontSizeDict::Reset() {
    for (size_t i = 1; i < FSizeTable.size(); ++i)
        FSizeTable[i] = i - 1 < std::size(DefaultSizes) ? DefaultSizes[i - 1] : 0;
}

void TFontSizeDict::AssignUnused(const TFontSizeDict& source) {
    for (size_t i = 1; i < FSizeTable.size() && i < source.FSizeTable.size(); ++i)
        if (FSizeTable[i] == 0) FSizeTable[i] = source.FSizeTable[i];
}

void TFontSizeDict::LoadFromStream(TStream& stream) {
    const int32_t count = ReadTableCount(stream);
    std::vector<int32_t> sizes(static_cast<size_t>(count));
    stream.ReadBuffer(sizes.data(), count * 4);
    FSizeTable = std::move(sizes);
}

void TFontSizeDict::SaveToStream(TStream& stream) const {
    stream.WriteValue(int32_t(FSizeTable.size()));
    stream.WriteBuffer(FSizeTable.data(), int32_t(FSizeTable.size() * 4));
}
