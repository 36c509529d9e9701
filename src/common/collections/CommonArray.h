// The slot array of every saved or shared field: memory from the library's private heap, and a
// stream form of mark 0x00110001, int32 count and the slots.
#pragma once

#include "common/collections/32bArray.h"
#include "runtime/Stream.h"

class TCommonArray : public T32bArray {
public:
    static constexpr int32_t StreamMark = 0x00110001;

    explicit TCommonArray(int32_t initCapacity = 0);
    ~TCommonArray() override;

    uint32_t* ReallocItems(uint32_t* memory, int32_t newCapacity) override; // growth zero-filled

    // Replaces the contents; a wrong mark, or a count that the stream cannot hold, raises.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    // The values as decimal text joined by the separator ("" for an empty array).
    String ToString(StringView seperator = L",") const;
    // The same text into a file, as GBK bytes without a terminator.
    void SaveString(StringView fileName, StringView seperator = L",") const;
    // Reads decimal numbers joined by the separator (the form ToString writes) into the array.
    void ParseString(StringView stringNumbers, StringView seperator = L",");

protected:
    std::unique_ptr<T32bArray> NewEmpty() const override;
};
