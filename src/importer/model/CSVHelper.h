// The importer's only reader and writer of delimited text: a whole text held as lines with a cursor on
// one of them, the current line split into columns on demand, edited columns written back, warnings
// collected for a message box, and errors that carry the 1-based line number. One record is one line.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/String.h"

class TCSVHelper {
public:
    explicit TCSVHelper(bool strictCol = false);
    TCSVHelper(const TCSVHelper&) = delete;
    TCSVHelper& operator=(const TCSVHelper&) = delete;
    ~TCSVHelper();

    // A file named by a byte-order mark is read in that encoding, any other in the system's ANSI code page.
    void LoadFromFile(StringView fileName);
    void LoadFromText(StringView text);
    // Written in the system's ANSI code page without a byte-order mark, every line followed by CR LF.
    void SaveToFile(StringView fileName);
    String SaveToText();

    // Puts the cursor back on the first line, as after a load.
    void Rewind();
    void Next();
    // (The cursor past the last line; "EOF" itself is a macro of the C library.)
    bool Eof() const noexcept { return FLineIndex >= LineCount(); }
    int32_t LineCount() const noexcept { return int32_t(FLines.size()); }
    int32_t LineIndex() const noexcept { return FLineIndex; }
    int32_t ColCount() const;
    bool StrictCol() const noexcept { return FStrictCol; }
    wchar_t Delimiter() const noexcept { return FDelimiter; }
    void SetDelimiter(wchar_t delimiter) noexcept { FDelimiter = delimiter; }
    bool ShowWaringsOnDestroying() const noexcept { return FShowWaringsOnDestroying; }
    void SetShowWaringsOnDestroying(bool show) noexcept { FShowWaringsOnDestroying = show; }

    String GetCol(int32_t index) const { return String(ColView(index)); }
    // The column without a copy; valid until the cursor moves or a column is written.
    StringView ColView(int32_t index) const;
    void SetCol(int32_t index, StringView value);

    void Append(int32_t colCount = 0);

    [[noreturn]] void RaiseErrorMessage(StringView message) const;
    void WarningErrorMessage(StringView message);
    String GetWarningMessages() const;
    size_t WarningCount() const noexcept { return FWarnings.size(); }
    void ShowWarings() const;

private:
    // A line is a stretch of the loaded text or, once written, of the text of written lines.
    struct TLine {
        uint32_t Start; // high bit: in FWritten
        uint32_t Length;
    };
    static constexpr uint32_t WrittenBit = 0x80000000u;
    // A column of the current line: a stretch of the line, or of FUnquoted for a value with doubled quotes.
    struct TSpan {
        const wchar_t* Text;
        uint32_t Length;
    };

    void SplitLine();
    void FlushLine();
    void CheckCursor() const;
    StringView LineText(const TLine& line) const;
    void AddLines(StringView text);

    String FText;    // the loaded text
    String FWritten; // lines written back or appended, one after another
    std::vector<TLine> FLines;
    std::vector<TSpan> FSpans;   // the columns as read
    String FUnquoted;            // unquoted values of the current line
    std::vector<String> FEdited; // the columns once one was written
    int32_t FLineIndex = -1;
    int32_t FColCount = 0;
    bool FStrictCol;
    bool FLineChanged = false;
    wchar_t FDelimiter = L',';
    std::vector<String> FWarnings;
    bool FShowWaringsOnDestroying = true;
};
