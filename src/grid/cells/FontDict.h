// The font name dictionary and the font size table of a property matrix. Records hold indexes into
// them; entry 0 is the document's default font or size.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Stream.h"
#include "runtime/String.h"

// 64 names; an empty entry is free.
class TFontNameDict {
public:
    static constexpr int DefaultCount = 64;

    TFontNameDict() : FFontNames(DefaultCount) {}

    int GetCount() const { return int(FFontNames.size()); }
    const String& GetDftFont() const { return FFontNames[0]; }
    void SetDftFont(StringView name) { FFontNames[0] = name; }
    // An empty entry, or one past the dictionary, reads as the default font.
    const String& GetFontName(int index) const;
    void SetFontName(int index, StringView name);
    // Without regard to case; -1 when absent.
    int IndexOf(StringView fontName) const;
    // The name's index, adding it when absent; 0 when the dictionary is full.
    int Lookup(StringView fontName);
    // The first empty entry takes the name; -1 when none is empty.
    int AddFontName(StringView name);
    void Reset();
    // Every entry of this dictionary from the source's entry at the same index.
    void Assign(const TFontNameDict& source);
    void AssignUnused(const TFontNameDict& source);

    // int32 count, then stored strings. Loading refuses a count outside 1..64 and changes nothing
    // unless the whole dictionary was read.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

private:
    std::vector<String> FFontNames;
};

// Sizes in hundredths of a point; entries 1.. ascending. A size / 75 is the pixel height at 96 dpi.
class TFontSizeDict {
public:
    static constexpr int DefaultCount = 64;

    TFontSizeDict();

    int GetCount() const { return int(FSizeTable.size()); }
    // Resizes without touching the values (new entries are 0).
    void SetCount(int count);
    double GetDftSize() const { return FSizeTable[0] / 100.0; }
    void SetDftSize(double size) { SetSize(0, size); }
    // An index past the table reads the default size.
    double GetSize(int index) const { return Entry(index) / 100.0; }
    void SetSize(int index, double size);
    int32_t GetHeight(int index) const;
    // Sizes between entries round down to the smaller one; 0 below entry 1 or on the default size.
    int GetSizeIndex(double size) const;
    int GetHeightIndex(double height) const;
    void Reset();
    void Assign(const TFontSizeDict& source) { FSizeTable = source.FSizeTable; }
    // Entries 1.. that are 0 take the source's.
    void AssignUnused(const TFontSizeDict& source);

    // int32 count, then int32 sizes; the count must be 1..64.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

private:
    int32_t Entry(int index) const {
        return index >= 0 && index < GetCount() ? FSizeTable[size_t(index)] : FSizeTable[0];
    }
    int IndexOfHundredths(int64_t h) const;

    std::vector<int32_t> FSizeTable;
};
