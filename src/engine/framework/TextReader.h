// Splits a byte stream into records and each record into fields, by separators or by fixed column
// positions. The stream stays the caller's. Records are cut out of one buffer that is refilled by
// moving its unconsumed tail to the front; the fields of a record live in one reused text, so reading
// allocates nothing once the first records have been seen.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/framework/QualifiedScan.h"
#include "runtime/Stream.h"
#include "runtime/String.h"

class TRuvTextReader {
public:
    static constexpr size_t DefaultBufferSize = 0x10000;

    explicit TRuvTextReader(size_t bufferSize = DefaultBufferSize);

    void SetStream(TStream* stream); // attaches (nullptr detaches) and reads the first record
    TStream* GetStream() const noexcept { return FStream; }
    void First();
    void Next() { ParseRecord(); }
    bool Eof() const noexcept;
    void Reset();

    int32_t FieldCount() const noexcept { return int32_t(FFields.size()); }
    AnsiView GetField(int32_t index) const noexcept;

    std::vector<int32_t>& GetColumnPositions() noexcept { return FColumnPositions; }
    void SetColumnPositions(std::vector<int32_t> positions) { FColumnPositions = std::move(positions); }

    const AnsiString& GetQuote() const noexcept { return FQuote; }
    const AnsiString& GetRowSeparator() const noexcept { return FRowSeparator; }
    const AnsiString& GetColumnSeparator() const noexcept { return FColumnSeparator; }
    bool GetTrim() const noexcept { return FTrim; }
    bool GetLeading() const noexcept { return FLeading; }
    void SetQuote(AnsiView v) { FQuote = v, FDirty = true; }
    void SetRowSeparator(AnsiView v) { FRowSeparator = v, FDirty = true; }
    void SetColumnSeparator(AnsiView v) { FColumnSeparator = v, FDirty = true; }
    void SetBrackets(AnsiView open, AnsiView close) { FBracketOpen = open, FBracketClose = close, FDirty = true; }
    void SetTrim(bool v) noexcept { FTrim = v; }
    void SetLeading(bool v) noexcept { FLeading = v, FDirty = true; }
    // Bytes that the writer puts after an opening bracket; they are dropped again with the bracket.
    void SetBracketPad(AnsiView pad) { FBracketPad = pad; }
    void SetQuoteRule(TQuoteRule rule) noexcept { FRule = rule, FDirty = true; }
    // A record longer than this raises EReadError instead of taking the host's memory: a wrong row
    // separator or a stray quote would otherwise make a whole file one record.
    static constexpr size_t DefaultMaxRecordSize = 64 << 20;
    void SetMaxRecordSize(size_t bytes) noexcept { FMaxRecordSize = bytes; }
    // Above 0: the field of that number takes the rest of the record, separators included.
    void SetMaxFields(int32_t count) noexcept { FMaxFields = count, FDirty = true; }

    // Copies the column positions, quote, separators, brackets and trimming (not the leading mode).
    void AssignTo(TRuvTextReader& other) const;

private:
    void Prepare();
    void Fill();
    bool ReadRecordText();
    void ParseRecord();
    void ParseFixed();
    void ParseDelimited();
    void SplitAtSeparators();
    void AddField(const char* p, size_t n);

    TStream* FStream = nullptr;
    std::vector<int32_t> FColumnPositions;
    AnsiString FQuote = "\"", FRowSeparator = "\r\n", FColumnSeparator = ";";
    AnsiString FBracketOpen, FBracketClose, FBracketPad;
    bool FTrim = false, FLeading = false;
    int32_t FMaxFields = 0;
    size_t FMaxRecordSize = DefaultMaxRecordSize;
    TQuoteRule FRule = TQuoteRule::Csv;

    std::vector<char> FBuffer;
    size_t FCurrent = 0, FBufferEnd = 0;
    bool FStreamEnd = true; // the stream has given its last byte

    bool FDirty = true; // settings changed since the scanners were set up
    TQualifiedScanner FRowScanner, FFieldScanner;
    AnsiString FRecord;                                 // text of the current record
    AnsiString FFieldText;                              // the fields' bytes, one after another
    std::vector<std::pair<uint32_t, uint32_t>> FFields; // offset and length in FFieldText
    // Offsets in FRecord of the column separators that the record scan met, when it looks for them.
    std::vector<uint32_t> FSeparators;
    bool FSplitWhileScanning = false;
};
