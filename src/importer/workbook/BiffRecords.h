// The record layer of a workbook stream: records with their continuation records gathered, little-endian
// reads that never pass the end, and the workbook's strings, whose characters may run on into a
// continuation record. Every read checks what is left; a short record raises EBiffDamaged.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/String.h"

// The stream does not hold what its records claim. The reader turns it into a message naming the file.
VT_EXCEPTION(EBiffDamaged, Exception);

using ByteView = std::basic_string_view<uint8_t>;

namespace biff {

inline constexpr uint16_t rtContinue = 0x003C;

// One record: its type and its data, followed by the data of the continuation records after it.
struct TRecord {
    uint16_t Type = 0;
    size_t Offset = 0;           // of the record's header in the stream
    std::vector<ByteView> Parts; // Parts[0] is the record's own data
};

// Walks the records of a stream from a given offset.
class TRecordCursor {
public:
    TRecordCursor(ByteView stream, size_t offset) : FStream(stream), FPos(offset) {}
    // False at the end of the stream; a header or a record running past the end raises EBiffDamaged.
    bool Next(TRecord& record);

private:
    ByteView FStream;
    size_t FPos;
};

// Reads across the parts of one record. A part boundary is crossed silently, except inside the characters
// of a string, where the next part begins with a fresh flag byte (compressed or not).
class TPartsReader {
public:
    explicit TPartsReader(const std::vector<ByteView>& parts) : FParts(parts) {}
    explicit TPartsReader(const TRecord& record) : FParts(record.Parts) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    double F64();
    void Skip(size_t count);
    bool AtEnd();
    size_t Left() const; // bytes left in all parts

    // A string with a 16-bit (XLUnicodeString) or an 8-bit (ShortXLUnicodeString) character count;
    // rich-text runs and phonetic data are passed over.
    String WideString();
    String ShortString();

private:
    String Characters(size_t count, uint8_t flags);
    String StringBody(size_t count);
    const uint8_t* Take(size_t count); // within the current part, moving on to the next one first at its end

    const std::vector<ByteView>& FParts;
    size_t FPart = 0;
    size_t FPos = 0;
};

} // namespace biff
