/*
 * Decodes a BIFF8 workbook stream into sheets whose cells can be looked up by row and column. The
 * constructor reads the global records once, for the sheet offsets, the shared texts, the date
 * system and the date kind of each XF; ReadSheet then walks one sheet's records from its offset
 * and collects compact cells. Finish sorts and indexes those cells, which Value needs for its
 * lookup. Numbers are stored raw with their date kind and become dates, whole numbers or reals
 * when Value is called.
 */
#include "importer/workbook/Workbook.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "runtime/DateTime.h"

using biff::TPartsReader;
using biff::TRecord;
using biff::TRecordCursor;

namespace {

enum : uint16_t {
    rtFormula = 0x0006,
    rtInteger = 0x0002, // of the oldest writers
    rtEof = 0x000A,
    rtFilePass = 0x002F,
    rtDateMode = 0x0022,
    rtBoundSheet = 0x0085,
    rtMulRk = 0x00BD,
    rtMulBlank = 0x00BE,
    rtRString = 0x00D6,
    rtXF = 0x00E0,
    rtSst = 0x00FC,
    rtLabelSst = 0x00FD,
    rtBlank = 0x0201,
    rtNumber = 0x0203,
    rtLabel = 0x0204,
    rtBoolErr = 0x0205,
    rtString = 0x0207,
    rtRk = 0x027E,
    rtFormat = 0x041E,
    rtBof = 0x0809,
};

constexpr uint16_t Biff8 = 0x0600;
constexpr uint16_t BofGlobals = 0x0005;
constexpr uint16_t BofWorksheet = 0x0010;
constexpr uint32_t InlineBit = 0x80000000u;          // a cell's text index that points into the sheet's own texts
// Up to this size a double holds whole numbers exactly; larger ones stay doubles in Value instead
// of becoming integers.
constexpr double MaxExactWhole = 9007199254740992.0; // 2^53

[[noreturn]] void Damaged(const wchar_t* what) { throw EBiffDamaged(what); }

// Bit 1 chooses between a signed 30-bit integer and the upper 30 bits of a double whose remaining
// bits are zero; bit 0 divides by 100. For example 0xC0E7 has both bits set, shifts down to 12345
// and gives 123.45.
double RkValue(uint32_t rk) {
    double value;
    if (rk & 0x02) {
        value = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x01 ? value / 100 : value;
}

String ErrorText(uint8_t code) {
    switch (code) {
    case 0x00: return L"#NULL!";
    case 0x07: return L"#DIV/0!";
    case 0x0F: return L"#VALUE!";
    case 0x17: return L"#REF!";
    case 0x1D: return L"#NAME?";
    case 0x24: return L"#NUM!";
    case 0x2B: return L"#GETTING_DATA";
    default: return L"#N/A";
    }
}

// An Excel day number in the date system of the workbook as our day number; false when it is no date.
bool SerialToDate(double serial, TDateKind kind, bool date1904, TDateTime& result) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(serial >= 0 && serial < 2958466.0)) return false;
    // In the 1900 system a serial of 1 becomes 2 and 60 stays 60; in the 1904 system 0 becomes
    // 1462. A time keeps just its fraction, so 1.75 becomes 0.75, that is 18:00.
    double value;
    if (kind == TDateKind::Time) {
        value = serial - std::floor(serial);
    } else {
        // The 1900 system counts a 29 February 1900 that never was: days before it are one day further on.
        value = date1904 ? serial + 1462 : serial < 60 ? serial + 1 : serial;
        // Rounding to milliseconds comes before the cut to a whole day, so a serial that
        // arithmetic left a hair below midnight counts as the day it was meant to reach, not the
        // one before.
        if (kind == TDateKind::Date) value = std::floor(std::round(value * MSecsPerDay) / MSecsPerDay);
    }
    // The 1904 offset can push a serial that passed the first test beyond the last date; the
    // result is then left untouched.
    if (value > MaxDateTime) return false;
    result = value;
    return true;
}

} // namespace

// FRowStart[row] and FRowStart[row + 1] bound the row's cells, and a binary search finds the
// column among them. This holds only after Finish. A position without a cell gives null, whether
// it lies inside or outside the extent.
TVariant TSheetData::Value(uint32_t row, uint32_t col) const {
    if (row >= RowCount()) return TVariant::Null();
    const auto first = FCells.begin() + FRowStart[row], last = FCells.begin() + FRowStart[row + 1];
    const auto it = std::lower_bound(first, last, col, [](const TSheetCell& c, uint32_t v) { return c.Col < v; });
    if (it == last || it->Col != col) return TVariant::Null();
    switch (it->Kind) {
    case TCellKind::Number: {
        const double v = it->Number;
        TDateTime date;
        // A date format on a number that is no date, such as -1, falls through and yields the
        // plain number.
        if (it->Date != TDateKind::None && SerialToDate(v, it->Date, FDate1904, date)) return TVariant::FromDate(date);
        // 3.0 becomes the integer 3 while 2.5 stays real. The range test guards the cast, which is
        // undefined for a value that does not fit.
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) <= MaxExactWhole) return TVariant(int64_t(v));
        return TVariant(v);
    }
    // The top bit picks the list and the rest is the index: 0x80000002 is the sheet's own text 2,
    // plain 2 is shared text 2.
    case TCellKind::Text:
        return TVariant(
            StringView(it->Text & InlineBit ? FInlineTexts[it->Text & ~InlineBit] : (*FSharedTexts)[it->Text]));
    case TCellKind::Bool: return TVariant(it->Code != 0);
    case TCellKind::Error: return TVariant(StringView(ErrorText(it->Code)));
    case TCellKind::Blank: break;
    }
    return TVariant::Null();
}

// On entry FRowStart carries nothing but its size, the number of rows seen; on return it holds the
// offset of each row's first cell.
void TSheetData::Finish() {
    const auto before = [](const TSheetCell& a, const TSheetCell& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
    };
    // The sort must be stable: of two cells at one position the later record has to stay behind
    // the earlier, since the pass below keeps the last.
    if (!std::is_sorted(FCells.begin(), FCells.end(), before)) std::stable_sort(FCells.begin(), FCells.end(), before);
    // A cell written twice keeps its last value.
    size_t kept = 0;
    for (size_t i = 0; i < FCells.size(); ++i) {
        if (kept && FCells[kept - 1].Row == FCells[i].Row && FCells[kept - 1].Col == FCells[i].Col)
            FCells[kept - 1] = FCells[i];
        else
            FCells[kept++] = FCells[i];
    }
    FCells.resize(kept);
    uint32_t rows = uint32_t(FRowStart.size()); // the extent noted while reading, blank cells included
    if (!FCells.empty()) rows = std::max(rows, FCells.back().Row + 1);
    // One entry more than there are rows, so the last row has an end as well. Two cells in row 0,
    // none in row 1 and one in row 2 give 0, 2, 2, 3; equal neighbours mark an empty row.
    FRowStart.assign(size_t(rows) + 1, 0);
    size_t c = 0;
    for (uint32_t r = 0; r <= rows; ++r) {
        while (c < FCells.size() && FCells[c].Row < r) ++c;
        FRowStart[r] = uint32_t(c);
    }
}

TWorkbook::TWorkbook(std::vector<uint8_t> stream) : FStream(std::move(stream)) { ReadGlobals(); }

// An XF index beyond the table counts as a plain number and raises nothing.
TDateKind TWorkbook::DateKindOfXF(uint16_t xf) const {
    return xf < FXFDateKinds.size() ? FXFDateKinds[xf] : TDateKind::None;
}

void TWorkbook::ReadGlobals() {
    const ByteView stream(FStream.data(), FStream.size());
    TRecordCursor cursor(stream, 0);
    TRecord record;
    if (!cursor.Next(record)) Damaged(L"空的工作簿流");
    if (record.Type != rtBof) {
        if (record.Type == 0x0009 || record.Type == 0x0209 || record.Type == 0x0409) throw EBiffVersion(L"旧版本");
        Damaged(L"缺少文件头");
    }
    {
        TPartsReader r(record);
        const uint16_t version = r.U16(), type = r.U16();
        if (version != Biff8) throw EBiffVersion(L"旧版本");
        if (type != BofGlobals) Damaged(L"缺少工作簿头");
    }
    // Formats and XF entries are gathered first and matched after the loop, so their order in the
    // stream does not matter.
    std::vector<std::pair<uint16_t, TDateKind>> formats;
    std::vector<uint16_t> xfFormats;
    bool ended = false;
    while (!ended && cursor.Next(record)) {
        TPartsReader r(record);
        switch (record.Type) {
        case rtEof: ended = true; break;
        // Raised at once, before the encrypted content of the following records could be taken for
        // names and texts.
        case rtFilePass: throw EBiffEncrypted(L"加密");
        case rtDateMode: FDate1904 = r.U16() == 1; break;
        case rtFormat: {
            const uint16_t id = r.U16();
            formats.emplace_back(id, DateKindOfFormat(r.WideString()));
            break;
        }
        case rtXF:
            r.U16(); // font
            xfFormats.push_back(r.U16());
            break;
        case rtBoundSheet: {
            const uint32_t offset = r.U32();
            r.U8(); // visibility: hidden sheets are read too
            const uint8_t type = r.U8();
            String name = r.ShortString();
            // Other sheet types are left out, so an index into FSheets counts worksheets and can
            // differ from the sheet's place in the workbook.
            if (type == 0) FSheets.push_back({std::move(name), offset});
            break;
        }
        case rtSst: {
            r.U32(); // references
            const uint32_t unique = r.U32();
            // Each string takes at least three bytes, so the count cannot ask for more than the data holds.
            FSharedTexts.reserve(std::min<size_t>(unique, r.Left() / 3));
            // The stated count may exceed the strings present; the loop then ends with the data,
            // and a cell that refers to a text not read raises in ReadSheet.
            for (uint32_t i = 0; i < unique && !r.AtEnd(); ++i) FSharedTexts.push_back(r.WideString());
            break;
        }
        default: break;
        }
    }
    if (!ended) Damaged(L"工作簿信息不完整");
    FXFDateKinds.reserve(xfFormats.size());
    for (const uint16_t id : xfFormats) {
        // The built-in meaning is the fallback for a number the workbook did not define. If it
        // writes its own format 14 as "0.00", the kind changes from Date to None.
        TDateKind kind = DateKindOfBuiltIn(id);
        for (const auto& [formatId, formatKind] : formats)
            if (formatId == id) kind = formatKind; // the last one written counts
        FXFDateKinds.push_back(kind);
    }
}

// The sheet returned borrows the shared texts by pointer, so this workbook must outlive it. An
// index outside FSheets raises through at().
std::unique_ptr<TSheetData> TWorkbook::ReadSheet(size_t index) const {
    auto sheet = std::make_unique<TSheetData>();
    sheet->FSharedTexts = &FSharedTexts;
    sheet->FDate1904 = FDate1904;
    const ByteView stream(FStream.data(), FStream.size());
    TRecordCursor cursor(stream, FSheets.at(index).Offset);
    TRecord record;
    if (!cursor.Next(record) || record.Type != rtBof) Damaged(L"工作表位置不正确");
    {
        TPartsReader r(record);
        r.U16();
        if (r.U16() != BofWorksheet) Damaged(L"工作表位置不正确");
    }
    uint32_t rows = 0; // the extent of every cell, blank ones too
    uint32_t cols = 0;
    const auto note = [&](uint32_t row, uint32_t col) {
        rows = std::max(rows, row + 1);
        cols = std::max(cols, col + 1);
    };
    auto& cells = sheet->FCells;
    // The reference returned is good until the next cell is added, because the vector may then
    // move its cells.
    const auto add = [&](uint16_t row, uint16_t col, TCellKind kind) -> TSheetCell& {
        note(row, col);
        TSheetCell cell{};
        cell.Row = row;
        cell.Col = col;
        cell.Kind = kind;
        cell.Date = TDateKind::None;
        cells.push_back(cell);
        return cells.back();
    };
    const auto addText = [&](uint16_t row, uint16_t col, String text) {
        // The index is taken before the text is appended, so it names the slot the next line
        // fills.
        add(row, col, TCellKind::Text).Text = uint32_t(sheet->FInlineTexts.size()) | InlineBit;
        sheet->FInlineTexts.push_back(std::move(text));
    };
    const auto addNumber = [&](uint16_t row, uint16_t col, uint16_t xf, double value) {
        TSheetCell& cell = add(row, col, TCellKind::Number);
        cell.Number = value;
        cell.Date = DateKindOfXF(xf);
    };
    size_t pendingText = SIZE_MAX; // the cell of a formula whose text result follows in a STRING record
    int depth = 1;                 // charts embedded in the sheet bring their own BOF .. EOF
    while (depth > 0 && cursor.Next(record)) {
        if (record.Type == rtBof) {
            ++depth;
            continue;
        }
        if (record.Type == rtEof) {
            --depth;
            continue;
        }
        // Records of an embedded chart belong to the chart; its cells must not land in the sheet's
        // grid.
        if (depth > 1) continue;
        TPartsReader r(record);
        const uint16_t type = record.Type;
        if (type == rtString) {
            // Fills the slot that addText reserved with an empty text when the formula was read. A
            // STRING record with no formula waiting is passed over.
            if (pendingText != SIZE_MAX) sheet->FInlineTexts[cells[pendingText].Text & ~InlineBit] = r.WideString();
            pendingText = SIZE_MAX;
            continue;
        }
        switch (type) {
        case rtNumber:
        case rtRk:
        case rtLabelSst:
        case rtLabel:
        case rtRString:
        case rtBoolErr:
        case rtFormula:
        case rtBlank:
        case rtInteger: {
            // Any cell record ends the wait, so a later STRING record cannot overwrite an older
            // formula's text. Records of types not handled here may stand between the formula and
            // its STRING without ending it.
            pendingText = SIZE_MAX;
            const uint16_t row = r.U16(), col = r.U16();
            if (type == rtInteger) {
                r.Skip(3); // cell attributes
                addNumber(row, col, UINT16_MAX, r.U16());
                break;
            }
            const uint16_t xf = r.U16();
            switch (type) {
            case rtNumber: addNumber(row, col, xf, r.F64()); break;
            case rtRk: addNumber(row, col, xf, RkValue(r.U32())); break;
            case rtLabelSst: {
                const uint32_t isst = r.U32();
                // Checked while reading, because Value indexes the shared texts without a check of
                // its own.
                if (isst >= FSharedTexts.size()) Damaged(L"共享字符串序号越界");
                add(row, col, TCellKind::Text).Text = isst;
                break;
            }
            case rtLabel:
            case rtRString: addText(row, col, r.WideString()); break;
            case rtBoolErr: {
                const uint8_t value = r.U8();
                // The value byte precedes the flag that says whether it is an error code or a
                // boolean, hence the local variable read first.
                add(row, col, r.U8() ? TCellKind::Error : TCellKind::Bool).Code = value;
                break;
            }
            case rtBlank: note(row, col); break;
            case rtFormula: {
                uint8_t result[8];
                for (auto& b : result) b = r.U8();
                // Two closing 0xFF bytes mark a result that is no number, and the first byte then
                // tells its kind; anything else is the eight bytes of a double.
                if (result[6] != 0xFF || result[7] != 0xFF) {
                    double value;
                    std::memcpy(&value, result, sizeof value);
                    addNumber(row, col, xf, value);
                } else if (result[0] == 0) {
                    // Taken before addText, when the size is still the index of the cell about to
                    // be added. If no STRING record follows, the cell keeps its empty text.
                    pendingText = cells.size();
                    addText(row, col, String());
                } else if (result[0] == 1) {
                    add(row, col, TCellKind::Bool).Code = result[2] != 0;
                } else if (result[0] == 2) {
                    add(row, col, TCellKind::Error).Code = result[2];
                } else if (result[0] == 3) {
                    // An empty text is stored as a cell, so Value gives empty text here and not
                    // null.
                    addText(row, col, String());
                } else {
                    note(row, col);
                }
                break;
            }
            }
            break;
        }
        case rtMulRk:
        case rtMulBlank: {
            pendingText = SIZE_MAX;
            const size_t unit = type == rtMulRk ? 6 : 2;
            // The number of cells follows from the record's own length: 6 bytes are fixed and each
            // cell takes one unit, so a MULRK record of 24 bytes holds (24 - 6) / 6 = 3 cells.
            const size_t size = record.Parts[0].size();
            if (size < 6 + unit || (size - 6) % unit != 0) Damaged(L"记录长度不符");
            const uint16_t row = r.U16(), first = r.U16();
            const size_t count = (size - 6) / unit;
            // Keeps the 16-bit column below from wrapping round: a first column of 65535 allows
            // one cell, not two.
            if (first + count > 0x10000) Damaged(L"列号越界");
            for (size_t i = 0; i < count; ++i) {
                const uint16_t col = uint16_t(first + i);
                const uint16_t xf = r.U16();
                if (type == rtMulRk)
                    addNumber(row, col, xf, RkValue(r.U32()));
                else
                    note(row, col);
            }
            break;
        }
        default: break;
        }
    }
    // The stream ran out before the sheet's own EOF record, so cells may be lacking and no partial
    // sheet is returned.
    if (depth > 0) Damaged(L"工作表不完整");
    sheet->FColCount = cols;
    sheet->FRowStart.resize(rows); // the extent, for Finish
    sheet->Finish();
    return sheet;
}
