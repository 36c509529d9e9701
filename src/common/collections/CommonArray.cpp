/*
 * Keeps 32-bit slots in blocks of the global heap and converts them to and from a binary stream
 * and decimal text. Memory requests arrive through the ReallocItems override, which allocates,
 * resizes or frees according to its arguments. SaveToStream and LoadFromStream must agree on the
 * order of mark, count and slots, just as ToString and ParseString must agree on the separator.
 */
#include "common/collections/CommonArray.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>

#include "common/memory/HeapAllocator.h"
#include "runtime/Format.h"

// The base starts at capacity 0 because a virtual call during its construction would not reach
// this class's ReallocItems.
TCommonArray::TCommonArray(int32_t initCapacity) : T32bArray(0) {
    if (initCapacity > 0) AdjustCapacity(initCapacity);
}

// The base destructor can no longer reach this class's ReallocItems: the memory goes back here.
TCommonArray::~TCommonArray() { Clear(true); }

uint32_t* TCommonArray::ReallocItems(uint32_t* memory, int32_t newCapacity) {
    if (newCapacity <= 0) {
        GlobalHeap().FreeMem(memory);
        return nullptr;
    }
    if (!memory) return static_cast<uint32_t*>(GlobalHeap().Alloc(newCapacity * 4));
    return static_cast<uint32_t*>(GlobalHeap().ReAlloc(memory, newCapacity * 4, true));
}

std::unique_ptr<T32bArray> TCommonArray::NewEmpty() const { return std::make_unique<TCommonArray>(); }

void TCommonArray::LoadFromStream(TStream& stream) {
    if (stream.ReadValue<int32_t>() != StreamMark) throw EDynArrError(L"数据流读取错误，非动态数组数据");
    int32_t count = stream.ReadValue<int32_t>();
    if (count < 0) count = 0;
    const int64_t left = stream.GetSize() - stream.GetPosition();
    // Comparing with left / 4 avoids overflow in count * 4: with 10 bytes left, at most 2 slots
    // pass. The test precedes Clear, so a rejected stream leaves the old slots in place.
    if (count > left / 4) throw EDynArrError(Format(L"数据流读取错误，数组长度〖%d〗超出数据范围", count));
    Clear(false);
    AdjustCount(count, false);
    stream.ReadBuffer(Memory(), count * 4);
}

void TCommonArray::SaveToStream(TStream& stream) const {
    stream.WriteValue<int32_t>(StreamMark);
    stream.WriteValue<int32_t>(Count());
    stream.WriteBuffer(Memory(), DataSize());
}

String TCommonArray::ToString(StringView seperator) const {
    String text;
    wchar_t digits[16];
    for (int32_t i = 0; i < Count(); ++i) {
        if (i) text += seperator;
        std::swprintf(digits, 16, L"%d", int(Memory()[i]));
        text += digits;
    }
    return text;
}

void TCommonArray::SaveString(StringView fileName, StringView seperator) const {
    const AnsiString bytes = ToGbk(ToString(seperator));
    TFileStream file(fileName, FileMode::Create);
    file.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

void TCommonArray::ParseString(StringView stringNumbers, StringView seperator) {
    Clear(false);
    if (stringNumbers.empty()) return;
    if (seperator.empty()) seperator = L",";
    for (size_t start = 0;;) {
        const size_t end = std::min(stringNumbers.find(seperator, start), stringNumbers.size());
        const String piece(stringNumbers.substr(start, end - start));
        wchar_t* stop = nullptr;
        // wcstoll sets errno on overflow but never resets it, so a stale value would reject a good
        // number.
        errno = 0;
        const long long value = std::wcstoll(piece.c_str(), &stop, 10);
        // Empty pieces raise, so "1,,2" and "1," both fail; numbers added before the bad piece
        // stay in the array.
        if (piece.empty() || *stop || errno || value < INT32_MIN || value > INT32_MAX)
            throw EConvertError(Format(L"数字【%s】无效", piece));
        Add(int32_t(value));
        if (end == stringNumbers.size()) break;
        start = end + seperator.size();
    }
}
