/*
 * Turns the compact cells of a row into values, stores their texts and keeps the row's
 * verification state. A text cell holds just a pointer and a length, so its text stays readable
 * until the pool is cleared. Marking a field or adding a message puts the row into drs_Error;
 * ResetState wipes both before a check, and SetVerified settles the state from what the check left
 * behind.
 */
#include "importer/model/DataRow.h"

#include <algorithm>
#include <cstring>

#include "runtime/Exception.h"

TValue TCell::ToValue() const {
    switch (Kind) {
    case TValueKind::Empty: return TValue();
    case TValueKind::Null: return TValue::Null();
    case TValueKind::Text: return TValue::Text(String(Text, Length));
    case TValueKind::Int: return TValue::Int(Int);
    case TValueKind::Float: return TValue::Float(Float);
    case TValueKind::Date: return TValue::Date(Float);
    case TValueKind::Bool: return TValue::Bool(Bool);
    case TValueKind::Entry: return TValue::Entry(Entry);
    }
    return TValue();
}

// No terminating zero is written, so the caller has to keep the length beside the pointer.
const wchar_t* TTextPool::Store(StringView text) {
    constexpr size_t chunk = 32768; // characters
    if (text.empty()) return L"";
    if (text.size() > chunk / 4) {
        // A long text gets a chunk of its own, kept behind the current one.
        auto block = std::make_unique<wchar_t[]>(text.size());
        std::memcpy(block.get(), text.data(), text.size() * sizeof(wchar_t));
        const wchar_t* p = block.get();
        // FUsed and FCapacity describe the last chunk, so the shared chunk must remain at the
        // back.
        FChunks.insert(FChunks.empty() ? FChunks.end() : FChunks.end() - 1, std::move(block));
        return p;
    }
    if (FCapacity - FUsed < text.size()) {
        FChunks.push_back(std::make_unique<wchar_t[]>(chunk));
        FUsed = 0;
        FCapacity = chunk;
    }
    wchar_t* p = FChunks.back().get() + FUsed;
    std::memcpy(p, text.data(), text.size() * sizeof(wchar_t));
    FUsed += text.size();
    return p;
}

TDataRow::TDataRow(int32_t fieldCount, int32_t rowIndex)
    : FRowIndex(rowIndex), FColCount(fieldCount), FCols(std::make_unique<TCell[]>(size_t(std::max(fieldCount, 0)))) {
    // 33 fields need (33 + 31) / 32 - 1 = 1 extra word, 32 fields need none. Field 40 is then bit
    // 8 of FMaskMore[0].
    if (fieldCount > 32) FMaskMore = std::make_unique<uint32_t[]>(size_t((fieldCount + 31) / 32 - 1));
}

bool TDataRow::FieldError(int32_t index) const noexcept {
    if (index < 0 || index >= FColCount) return false;
    const uint32_t word = index < 32 ? FMask0 : FMaskMore[size_t(index / 32 - 1)];
    return (word >> (index % 32)) & 1;
}

bool TDataRow::HasFieldErrors() const noexcept {
    if (FMask0) return true;
    for (int32_t w = 0; w < (FColCount + 31) / 32 - 1; ++w)
        if (FMaskMore[size_t(w)]) return true;
    return false;
}

int32_t TDataRow::FirstErrField() const noexcept {
    for (int32_t i = 0; i < FColCount; ++i)
        if (FieldError(i)) return i;
    return -1;
}

void TDataRow::AddErrMsg(StringView text) {
    if (text.empty()) {
        if (FErrMsgs.empty()) std::vector<String>().swap(FErrMsgs);
        return;
    }
    if (FErrMsgs.size() == FErrMsgs.capacity()) FErrMsgs.reserve(FErrMsgs.empty() ? 4 : FErrMsgs.size() * 2);
    FErrMsgs.emplace_back(text);
    FState = drs_Error;
}

void TDataRow::SetErrMsg(StringView text) {
    FErrMsgs.clear();
    AddErrMsg(text);
}

void TDataRow::ResetState() {
    FState = drs_NeedVerify;
    std::vector<String>().swap(FErrMsgs);
    FMask0 = 0;
    for (int32_t w = 0; w < (FColCount + 31) / 32 - 1; ++w) FMaskMore[size_t(w)] = 0;
}

// A check that failed without a message or a marked field leaves drs_NeedVerify, so the row is
// checked again next time.
bool TDataRow::SetVerified(bool failed) {
    if (!FErrMsgs.empty() || HasFieldErrors())
        FState = drs_Error;
    else if (!failed && FState == drs_NeedVerify)
        FState = drs_OK;
    return FState == drs_OK;
}

// Clearing a bit does not lift drs_Error; that takes ResetState or Invalidate. An index out of
// range raises here, while FieldError just answers false.
void TDataRow::SetFieldError(int32_t index, bool on) {
    if (index < 0 || index >= FColCount) throw EListError(L"字段下标越界");
    uint32_t& word = MaskWord(index);
    const uint32_t bit = 1u << (index % 32);
    if (on) {
        word |= bit;
        FState = drs_Error;
    } else {
        word &= ~bit;
    }
}

String TDataRow::BuildErrMsg() const {
    String text;
    for (size_t i = 0; i < FErrMsgs.size(); ++i) {
        if (i) text += L"\r\n";
        text += FErrMsgs[i];
    }
    return text;
}
