// Writes small workbooks record by record for the cases that no outside writer makes on demand: formula
// results, continuation records split where a test wants them, encryption, older versions.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/String.h"

using Bytes = std::vector<uint8_t>;

class TBytes {
public:
    TBytes& U8(unsigned v);
    TBytes& U16(unsigned v);
    TBytes& U32(uint32_t v);
    TBytes& F64(double v);
    // A 16-bit-counted string, compressed when every character fits a byte.
    TBytes& Str16(StringView text);
    TBytes& Str8(StringView text);
    const Bytes& Get() const { return FBytes; }

private:
    TBytes& Chars(StringView text);
    Bytes FBytes;
};

// Globals, one BOUNDSHEET per sheet (offsets filled in), and the sheets, each between BOF and EOF.
class TWorkbookBuilder {
public:
    TWorkbookBuilder& Global(uint16_t type, const TBytes& data);
    TWorkbookBuilder& Sheet(StringView name, uint8_t kind = 0); // starts a sheet; 2 is a chart
    TWorkbookBuilder& Cell(uint16_t type, const TBytes& data);  // a record of the current sheet
    Bytes Build(uint16_t version = 0x0600) const;

private:
    struct TSheet {
        String Name;
        uint8_t Kind;
        Bytes Records;
    };
    Bytes FGlobals;
    std::vector<TSheet> FSheets;
};

void AddRecord(Bytes& out, uint16_t type, const Bytes& data);
// Writes `stream` as the stream `name` of a new structured-storage file.
void WriteCompoundFile(const String& path, const Bytes& stream, const wchar_t* name = L"Workbook");
// ReadFileBytes and WriteFileBytes with the bytes as the builder has them.
Bytes ReadBytes(const String& path);
void WriteBytes(const String& path, const Bytes& bytes);
