/*
 * Cuts a workbook stream into records and decodes the numbers and strings inside them.
 * TRecordCursor hands out views into the stream, not copies, and TPartsReader walks those views by
 * part and position, so the stream and the record must outlive the reader. Fixed-size reads come
 * down to Take; strings have their own loop because a flag byte can interrupt their characters.
 */
#include "importer/workbook/BiffRecords.h"

#include <cstring>

#include "runtime/Stream.h"

namespace biff {

namespace {
[[noreturn]] void Damaged() { throw EBiffDamaged(L"记录长度不符"); }
} // namespace

bool TRecordCursor::Next(TRecord& record) {
    record.Parts.clear();
    if (FPos >= FStream.size()) return false;
    const auto readHeader = [&](uint16_t& type, size_t& length) {
        // FPos never passes the end, so these differences cannot wrap below zero.
        if (FStream.size() - FPos < 4) Damaged();
        type = LoadLE16(FStream.data() + FPos);
        length = LoadLE16(FStream.data() + FPos + 2);
        if (FStream.size() - FPos - 4 < length) Damaged();
    };
    size_t length;
    record.Offset = FPos;
    readHeader(record.Type, length);
    record.Parts.push_back(FStream.substr(FPos + 4, length));
    FPos += 4 + length;
    // Fewer than four bytes left end the gathering quietly: this record is still returned, and the
    // next call raises over the stray bytes.
    while (FStream.size() - FPos >= 4 && LoadLE16(FStream.data() + FPos) == rtContinue) {
        uint16_t type;
        readHeader(type, length);
        record.Parts.push_back(FStream.substr(FPos + 4, length));
        FPos += 4 + length;
    }
    return true;
}

// The bytes asked for must lie in one part. The wider reads therefore go through U8, so a number
// split between two parts is still read whole.
const uint8_t* TPartsReader::Take(size_t count) {
    while (FPart < FParts.size() && FPos == FParts[FPart].size()) ++FPart, FPos = 0;
    if (FPart >= FParts.size() || FParts[FPart].size() - FPos < count) Damaged();
    const uint8_t* p = FParts[FPart].data() + FPos;
    FPos += count;
    return p;
}

uint8_t TPartsReader::U8() { return *Take(1); }
// The low byte is read first: the operands of one expression would be read in no fixed order.
uint16_t TPartsReader::U16() {
    const uint8_t low = U8();
    return uint16_t(low | U8() << 8);
}
uint32_t TPartsReader::U32() {
    const uint32_t low = U16();
    return low | uint32_t(U16()) << 16;
}

double TPartsReader::F64() {
    uint8_t bytes[8];
    for (auto& b : bytes) b = U8();
    double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void TPartsReader::Skip(size_t count) {
    while (count) {
        while (FPart < FParts.size() && FPos == FParts[FPart].size()) ++FPart, FPos = 0;
        if (FPart >= FParts.size()) Damaged();
        const size_t step = std::min(count, FParts[FPart].size() - FPos);
        FPos += step;
        count -= step;
    }
}

bool TPartsReader::AtEnd() {
    while (FPart < FParts.size() && FPos == FParts[FPart].size()) ++FPart, FPos = 0;
    return FPart >= FParts.size();
}

size_t TPartsReader::Left() const {
    size_t left = 0;
    for (size_t i = FPart; i < FParts.size(); ++i) left += FParts[i].size() - (i == FPart ? FPos : 0);
    return left;
}

String TPartsReader::WideString() { return StringBody(U16()); }
String TPartsReader::ShortString() { return StringBody(U8()); }

String TPartsReader::StringBody(size_t count) {
    const uint8_t flags = U8();
    // Both sizes stand before the characters and their data behind them, so they are read now and
    // skipped later: 2 runs mean 8 bytes.
    const size_t runs = flags & 0x08 ? U16() : 0;
    const size_t phonetic = flags & 0x04 ? U32() : 0;
    String text = Characters(count, flags);
    Skip(runs * 4);
    Skip(phonetic);
    return text;
}

String TPartsReader::Characters(size_t count, uint8_t flags) {
    String text;
    text.reserve(count); // at most 65535 characters
    bool wide = flags & 0x01;
    // A string that ends exactly at a part boundary leaves the loop before the next part's first
    // byte is taken for a flag.
    while (text.size() < count) {
        if (FPart < FParts.size() && FPos == FParts[FPart].size()) {
            // The characters go on in the next part, which says again whether they are compressed.
            ++FPart, FPos = 0;
            wide = U8() & 0x01;
            continue;
        }
        if (FPart >= FParts.size()) Damaged();
        const ByteView part = FParts[FPart];
        const size_t unit = wide ? 2 : 1;
        // With 10 wide characters missing and 7 bytes left, 3 are taken; the odd byte then gives 0
        // on the next pass and raises.
        const size_t here = std::min(count - text.size(), (part.size() - FPos) / unit);
        if (here == 0) Damaged(); // half a character before the boundary
        const uint8_t* p = part.data() + FPos;
        for (size_t i = 0; i < here; ++i) text += wchar_t(wide ? LoadLE16(p + 2 * i) : p[i]);
        FPos += here * unit;
    }
    return text;
}

} // namespace biff
