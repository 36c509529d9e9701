// A memory stream on reserved virtual memory: it reserves address space in steps of GrowSize and
// commits pages only as the contents grow, so that large contents rarely move.
#pragma once

#include "common/streams/MemStream.h"

class TLargeMemStream : public TMemStream {
public:
    TLargeMemStream();
    ~TLargeMemStream() override;

    int32_t GrowSize() const noexcept { return FGrowSize; }
    // Stored as the power of two at or above max(size, 16 allocation granules).
    void SetGrowSize(int32_t size);

protected:
    void* Realloc(int32_t& newCapacity) override;

private:
    int32_t FGrowSize = 0x200000;
    int32_t FReserveSize = 0;
    char* FReserveAddress = nullptr;
    int32_t FCommitSize = 0; // committed from FReserveAddress
};
