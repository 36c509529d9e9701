// INI text held in memory: sections of lines, most of them key=value. Section and key names compare
// without regard to case unless CaseSensitive is set. Sections and lines keep their order, and lines that are no
// key=value pair stay in their section as they are.
#pragma once

#include <vector>

#include "runtime/StringList.h"

class TMemIniFile {
public:
    TMemIniFile() = default;
    explicit TMemIniFile(StringView text) { SetText(text); }

    // A missing section or key gives the default; a key present with an empty value gives "".
    String ReadString(StringView section, StringView key, StringView fallback = {}) const;
    // Creates the section and the key as needed. A value with line breaks becomes several lines
    // of the text, and comes back as lines of the section when the text is read in again.
    void WriteString(StringView section, StringView key, StringView value);
    // Decimal or hexadecimal ($FF, 0xFF); anything else gives the default.
    int ReadInteger(StringView section, StringView key, int fallback) const;
    void WriteInteger(StringView section, StringView key, int value);
    // An integer other than 0 is true; "1" and "0" are written.
    bool ReadBool(StringView section, StringView key, bool fallback) const;
    void WriteBool(StringView section, StringView key, bool value);
    // In the user's number format.
    double ReadFloat(StringView section, StringView key, double fallback) const;
    void WriteFloat(StringView section, StringView key, double value);

    // The keys of a section, in place of the items of `into`.
    void ReadSection(StringView section, TStrings& into) const;
    void Clear() { FSections.clear(); }
    void SetCaseSensitive(bool caseSensitive);

    // The text: each section's "[name]" line, its lines, and an empty line.
    void GetStrings(TStrings& into) const;
    // Reads a text: lines are trimmed, empty lines and lines starting with ";" dropped, blanks
    // around the first "=" removed; "[name]" starts a section (a repeated name continues the first
    // one) and lines before the first section are dropped.
    void SetStrings(const TStrings& lines);
    String GetText() const;
    void SetText(StringView text);

private:
    struct TSection {
        String name;
        TStringList lines;
    };
    int IndexOfSection(StringView section) const;
    const TSection* Find(StringView section) const;
    TSection& Ensure(StringView section);

    std::vector<TSection> FSections;
    bool FCaseSensitive = false;
};
