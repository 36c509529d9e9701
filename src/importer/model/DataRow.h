// One imported row: a compact cell per field, the error bit of each field, the verification messages
// and the verification state.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "importer/model/Value.h"
#include "runtime/String.h"

// A cell holds its value in 16 bytes; a text lives in the data set's text pool, which outlives the row.
struct TCell {
    TValueKind Kind = TValueKind::Empty;
    uint32_t Length = 0; // of a text
    union {
        int64_t Int = 0;
        double Float; // a double or a date
        bool Bool;
        TBaseDataEntry* Entry;
        const wchar_t* Text;
    };

    bool IsEmptyOrNull() const noexcept { return Kind == TValueKind::Empty || Kind == TValueKind::Null; }
    StringView TextView() const noexcept { return Kind == TValueKind::Text ? StringView(Text, Length) : StringView(); }
    TValue ToValue() const;
};
static_assert(sizeof(TCell) == 16);

// Append-only storage for the texts of cells; freed as a whole when the rows are cleared.
class TTextPool {
public:
    const wchar_t* Store(StringView text);
    void Clear() noexcept { FChunks.clear(), FUsed = FCapacity = 0; }

private:
    std::vector<std::unique_ptr<wchar_t[]>> FChunks;
    size_t FUsed = 0;
    size_t FCapacity = 0;
};

enum TDataRowState : uint8_t { drs_NeedVerify = 0, drs_Error = 1, drs_OK = 2 };

class TDataRow {
public:
    TDataRow(int32_t fieldCount, int32_t rowIndex);
    TDataRow(TDataRow&&) noexcept = default;
    TDataRow& operator=(TDataRow&&) noexcept = default;

    TDataRowState State() const noexcept { return FState; }
    int32_t RowIndex() const noexcept { return FRowIndex; }
    int32_t ColCount() const noexcept { return FColCount; }
    TCell& Col(int32_t index) noexcept { return FCols[size_t(index)]; }
    const TCell& Col(int32_t index) const noexcept { return FCols[size_t(index)]; }
    int32_t MsgCount() const noexcept { return int32_t(FErrMsgs.size()); }
    const String& Msg(int32_t index) const { return FErrMsgs.at(size_t(index)); }
    int32_t FirstErrField() const noexcept;
    bool FieldError(int32_t index) const noexcept;
    bool HasFieldErrors() const noexcept;

    void AddErrMsg(StringView text);
    void SetErrMsg(StringView text);
    void ResetState();
    // A row that carries a message or a marked field is never valid, whatever was stored after them.
    bool SetVerified(bool failed);
    void Invalidate() noexcept { FState = drs_NeedVerify; }
    void SetFieldError(int32_t index, bool on);
    String BuildErrMsg() const;

private:
    uint32_t& MaskWord(int32_t index) noexcept { return index < 32 ? FMask0 : FMaskMore[size_t(index / 32 - 1)]; }

    TDataRowState FState = drs_NeedVerify;
    int32_t FRowIndex;
    int32_t FColCount;
    std::unique_ptr<TCell[]> FCols;
    uint32_t FMask0 = 0;
    std::unique_ptr<uint32_t[]> FMaskMore; // words 1.. for structures of more than 32 fields
    std::vector<String> FErrMsgs;
};
