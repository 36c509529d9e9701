/*
 * Builds the bytes of a small BIFF workbook and wraps them in a structured-storage file. TBytes
 * packs the fields of one record, AddRecord puts the type and size in front, and TWorkbookBuilder
 * collects records for the globals and for each sheet. Build joins them and fills in the sheet
 * offsets, and WriteCompoundFile stores the result as a named stream.
 */
#include "BiffBuilder.h"

#include <cstring>
#include <stdexcept>

#include "runtime/Interface.h"
#include "runtime/Windows.h"
#include "support/Files.h"

TBytes& TBytes::U8(unsigned v) {
    FBytes.push_back(uint8_t(v));
    return *this;
}
// The low byte goes first, so 0x0809 is written as 09 08.
TBytes& TBytes::U16(unsigned v) { return U8(v & 0xFF).U8(v >> 8 & 0xFF); }
TBytes& TBytes::U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
TBytes& TBytes::F64(double v) {
    uint8_t b[8];
    std::memcpy(b, &v, 8);
    for (uint8_t x : b) U8(x);
    return *this;
}
// Writes a flag byte, then the characters. One character above 0xFF makes the whole string two
// bytes wide. The count written by Str16 and Str8 is in characters and leaves out the flag.
TBytes& TBytes::Chars(StringView text) {
    bool wide = false;
    for (wchar_t c : text) wide = wide || c > 0xFF;
    U8(wide ? 1 : 0);
    for (wchar_t c : text) wide ? U16(c) : U8(c);
    return *this;
}
TBytes& TBytes::Str16(StringView text) { return U16(unsigned(text.size())).Chars(text); }
TBytes& TBytes::Str8(StringView text) { return U8(unsigned(text.size())).Chars(text); }

// The size field has 16 bits, so data must stay below 65536 bytes.
void AddRecord(Bytes& out, uint16_t type, const Bytes& data) {
    const TBytes header = TBytes().U16(type).U16(unsigned(data.size()));
    out.insert(out.end(), header.Get().begin(), header.Get().end());
    out.insert(out.end(), data.begin(), data.end());
}

TWorkbookBuilder& TWorkbookBuilder::Global(uint16_t type, const TBytes& data) {
    AddRecord(FGlobals, type, data.Get());
    return *this;
}
TWorkbookBuilder& TWorkbookBuilder::Sheet(StringView name, uint8_t kind) {
    FSheets.push_back({String(name), kind, {}});
    return *this;
}
// Needs an earlier call of Sheet, since the record goes to the last sheet added.
TWorkbookBuilder& TWorkbookBuilder::Cell(uint16_t type, const TBytes& data) {
    AddRecord(FSheets.back().Records, type, data.Get());
    return *this;
}

Bytes TWorkbookBuilder::Build(uint16_t version) const {
    Bytes out;
    AddRecord(out, 0x0809, TBytes().U16(version).U16(0x0005).U32(0).U32(0).Get());
    out.insert(out.end(), FGlobals.begin(), FGlobals.end());
    std::vector<size_t> offsetAt;
    for (const auto& sheet : FSheets) {
        // Skips the four bytes of type and size to reach the offset field. A position is kept, not
        // a pointer, because the vector may move as it grows.
        offsetAt.push_back(out.size() + 4);
        AddRecord(out, 0x0085, TBytes().U32(0).U8(0).U8(sheet.Kind).Str8(sheet.Name).Get());
    }
    AddRecord(out, 0x000A, {});
    for (size_t i = 0; i < FSheets.size(); ++i) {
        const auto offset = uint32_t(out.size());
        // The start of a sheet is known only now, so it replaces the zero written earlier.
        std::memcpy(out.data() + offsetAt[i], &offset, 4);
        AddRecord(out, 0x0809, TBytes().U16(version).U16(FSheets[i].Kind == 2 ? 0x0020 : 0x0010).U32(0).U32(0).Get());
        out.insert(out.end(), FSheets[i].Records.begin(), FSheets[i].Records.end());
        AddRecord(out, 0x000A, {});
    }
    return out;
}

void WriteCompoundFile(const String& path, const Bytes& stream, const wchar_t* name) {
    Ref<IStorage> storage;
    if (FAILED(::StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.Put())))
        throw std::runtime_error("StgCreateDocfile");
    Ref<IStream> out;
    if (FAILED(storage->CreateStream(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, out.Put())))
        throw std::runtime_error("CreateStream");
    ULONG written = 0;
    if (!stream.empty() && FAILED(out->Write(stream.data(), ULONG(stream.size()), &written)))
        throw std::runtime_error("Write");
    // The stream is released before the storage is committed.
    out.Reset();
    storage->Commit(STGC_DEFAULT);
}

Bytes ReadBytes(const String& path) {
    const AnsiString bytes = ReadFileBytes(path);
    return Bytes(bytes.begin(), bytes.end());
}

void WriteBytes(const String& path, const Bytes& bytes) {
    WriteFileBytes(path, AnsiView(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
