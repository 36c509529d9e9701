// The records text that ReadData gives back, gathered as the export engine writes it: in blocks that
// are never moved, and turned into the caller's string in one pass at the end.
#pragma once

#include <memory>
#include <vector>

#include "runtime/Stream.h"
#include "runtime/Windows.h"

// An append-only stream: every write goes to the end, and the position is always the end. A write is
// kept whole within one block, and a lead byte at the end of a full block moves on with it, so that a
// block never ends inside a character.
class TRecordsText : public TStream {
public:
    int32_t Read(void*, int32_t) override { return 0; }
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t, TSeekOrigin) override { return FSize; }
    int64_t GetSize() override { return FSize; }
    void SetSize(int64_t) override {}

    // The text in the system ANSI code page, as a string of the caller's; raises EOutOfMemory.
    BSTR ToBstr() const;

private:
    static constexpr size_t kBlock = 1 << 20;
    struct TBlock {
        std::unique_ptr<char[]> Bytes;
        size_t Size = 0, Room = 0;
    };
    static size_t DanglingLeadBytes(const TBlock& block);
    BSTR Convert(const std::vector<int64_t>& lengths) const;

    std::vector<TBlock> FBlocks;
    int64_t FSize = 0;
};
