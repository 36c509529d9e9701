// Writes records of fields to a byte stream, delimited or in fixed-width columns. Rows are separated,
// not terminated: a record written at stream position 0 gets no separator before it. Output is
// gathered in a buffer and written in large pieces; Flush hands the rest to the stream and raises the
// stream's write error (a full disk) to the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Stream.h"
#include "runtime/String.h"

// What a column that has a place in the record but was never set holds.
inline constexpr char kUnsetField[] = "qornull";

class TRuvTextWriter {
public:
    TRuvTextWriter() = default;
    explicit TRuvTextWriter(TStream* stream) { SetStream(stream); }
    ~TRuvTextWriter();
    TRuvTextWriter(const TRuvTextWriter&) = delete;
    TRuvTextWriter& operator=(const TRuvTextWriter&) = delete;

    // Flushes what is pending to the old stream first.
    void SetStream(TStream* stream);
    TStream* GetStream() const noexcept { return FStream; }
    void Flush();

    int32_t FieldCount() const noexcept { return FCount; }
    void SetFieldCount(int32_t count);
    void SetField(int32_t index, AnsiView value);
    void ClearFields() noexcept { FCount = 0; }
    void WriteRecord();
    void GetFormattedField(int32_t index, AnsiString& text) const;
    bool NeedsQuoting(AnsiView value) const noexcept;
    void WriteText(AnsiView text);

    const AnsiString& GetRowSeparator() const noexcept { return FRowSeparator; }
    const AnsiString& GetColumnSeparator() const noexcept { return FColumnSeparator; }
    const AnsiString& GetQuote() const noexcept { return FQuote; }
    int32_t GetFixedWidth() const noexcept { return FFixedWidth; }
    void SetRowSeparator(AnsiView v) { FRowSeparator = v, FDirty = true; }
    void SetColumnSeparator(AnsiView v) { FColumnSeparator = v, FDirty = true; }
    void SetQuote(AnsiView v) { FQuote = v, FDirty = true; }
    void SetFixedWidth(int32_t v) noexcept { FFixedWidth = v < 0 ? 0 : v; }
    void SetBrackets(AnsiView open, AnsiView close) { FBracketOpen = open, FBracketClose = close, FDirty = true; }
    void SetSkipEmpty(bool v) noexcept { FSkipEmpty = v; }

    void AssignTo(TRuvTextWriter& other) const;

private:
    static constexpr size_t kFlushAt = 0x10000;
    void AppendFormatted(AnsiView field, AnsiString& out) const;
    void Prepare() const;

    TStream* FStream = nullptr;
    int64_t FFlushed = 0;            // stream position after the last flush
    AnsiString FOut;                 // bytes not yet handed to the stream
    std::vector<AnsiString> FFields; // the first FCount are the record's; the rest keep their storage
    int32_t FCount = 0;
    AnsiString FRowSeparator = "\r\n", FColumnSeparator = ",", FQuote = "\"";
    AnsiString FBracketOpen, FBracketClose;
    int32_t FFixedWidth = 0;
    bool FSkipEmpty = false;
    // Bytes that may start a separator, a bracket, a quote or a blank: a field without any is written as it is.
    mutable bool FSpecial[256] = {};
    mutable bool FDirty = true;
};
