// Reads GBK text line by line and cuts each line into cells: at a separator byte (CSV, TAB-separated
// text, optionally with double-quote quoting) or into fields of a fixed byte width. It keeps no table:
// every cell goes to OnSetText with its column and row. A cell never ends inside a double-byte
// character, so a separator byte that is the second half of a character (東 is 96 7C, "|" is 7C)
// does not split, and a fixed width never cuts a character in two.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Stream.h"
#include "runtime/String.h"

class TTextLoader {
public:
    using TOnProgressEvent = std::function<void(TTextLoader& sender, int percentDone)>;
    using TSetStringByCoordMethod = std::function<void(int x, int y, const String& value)>;

    bool TrimLeft() const noexcept { return FTrimLeft; }
    void SetTrimLeft(bool v);
    bool TrimRight() const noexcept { return FTrimRight; }
    void SetTrimRight(bool v);
    // > 0: fixed-width cells of this many bytes (the separator becomes 0).
    int32_t TextWidth() const noexcept { return FTextWidth; }
    void SetTextWidth(int32_t v);
    // A non-zero separator ends fixed-width mode; 0 with no width means one cell per line.
    char SeperateChar() const noexcept { return FSeperateChar; }
    void SetSeperateChar(char v);
    bool QuoteConcern() const noexcept { return FQuoteConcern; }
    void SetQuoteConcern(bool v);
    // Empty cells between separators take no column.
    bool IgnoreRepeated() const noexcept { return FIgnoreRepeated; }
    void SetIgnoreRepeated(bool v);
    // Cells are delivered with column and row exchanged.
    bool ReverseText() const noexcept { return FReverseText; }
    void SetReverseText(bool v);
    void SetOnProgress(TOnProgressEvent e);
    void SetOnSetText(TSetStringByCoordMethod e);

    // From the stream's position to its end; the stream is left after what was read.
    void LoadText(TStream& stream);
    void LoadText(StringView txtFile);

private:
    void CheckIdle() const;
    void CutLine(const std::string& line, int row);
    void Deliver(int col, int row, const char* bytes, size_t count, bool dequote);

    bool FLoading = false;
    bool FTrimLeft = false;
    bool FTrimRight = false;
    int32_t FTextWidth = 0;
    char FSeperateChar = 0;
    bool FQuoteConcern = false;
    bool FIgnoreRepeated = false;
    bool FReverseText = false;
    TOnProgressEvent FOnProgress;
    TSetStringByCoordMethod FOnSetText;
    String FCell; // reused from cell to cell
};
