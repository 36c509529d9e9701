// A legacy (BIFF8) workbook read from its stream: the globals (sheets, shared strings, cell formats and
// the date system) at once, and one worksheet's cells on demand. Cells keep what the writer stored:
// numbers, texts, booleans and errors, formula results included; a number in a date or time format
// is a date.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "importer/workbook/BiffRecords.h"
#include "importer/workbook/NumberFormats.h"
#include "runtime/Variant.h"

VT_EXCEPTION(EBiffEncrypted, Exception); // the workbook is protected by a password
VT_EXCEPTION(EBiffVersion, Exception);   // a workbook of an older or another kind

enum class TCellKind : uint8_t { Blank, Number, Text, Bool, Error };

struct TSheetCell {
    uint32_t Row; // 0-based sheet row
    uint16_t Col; // 0-based sheet column
    TCellKind Kind;
    TDateKind Date; // of a number: how its format shows it
    union {
        double Number;
        uint32_t Text; // index into the sheet's strings
        uint8_t Code;  // a boolean (0 or 1) or an error code
    };
};

// The cells of one worksheet, by row and then by column.
class TSheetData {
public:
    // One past the last row that holds a cell, and one past the last column.
    uint32_t RowCount() const noexcept { return uint32_t(FRowStart.size()) - 1; }
    uint32_t ColCount() const noexcept { return FColCount; }
    // Null for a blank or missing cell.
    TVariant Value(uint32_t row, uint32_t col) const;

private:
    friend class TWorkbook;
    void Finish(); // sorts the cells and indexes the rows

    std::vector<TSheetCell> FCells;
    std::vector<uint32_t> FRowStart; // FCells index of each row's first cell, and the end
    uint32_t FColCount = 0;
    std::vector<String> FInlineTexts;
    const std::vector<String>* FSharedTexts = nullptr; // the workbook's, which outlives the sheet
    bool FDate1904 = false;
};

class TWorkbook {
public:
    struct TSheet {
        String Name;
        uint32_t Offset; // of its first record in the stream
    };

    // Raises EBiffDamaged, EBiffEncrypted or EBiffVersion.
    explicit TWorkbook(std::vector<uint8_t> stream);

    // The worksheets, in the order of the workbook; chart and macro sheets are left out.
    const std::vector<TSheet>& Sheets() const noexcept { return FSheets; }
    std::unique_ptr<TSheetData> ReadSheet(size_t index) const;

private:
    void ReadGlobals();
    TDateKind DateKindOfXF(uint16_t xf) const;

    std::vector<uint8_t> FStream;
    std::vector<TSheet> FSheets;
    std::vector<String> FSharedTexts;
    std::vector<TDateKind> FXFDateKinds; // by cell format (XF) index
    bool FDate1904 = false;
};
