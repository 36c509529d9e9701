// The numbered-block container ("SBM"): byte blocks inside one stream, each known by its file offset
// (its block pointer).
//
// Layout: the 32-byte header (page size 16, Reserved1 = InfoBlock), the blocks, and the allocation
// map (the range set of used bytes in its stream form) after everything in use. A block at pointer
// P is an int32 size N and N bytes, occupying N + 4 rounded up to 16 bytes. No block holds 0 bytes.
#pragma once

#include <memory>

#include "common/blocks/BlockHeader.h"
#include "common/collections/RangeManager.h"
#include "common/streams/StreamPortion.h"

class TSmallBlocksManager {
public:
    TSmallBlocksManager() = default;
    TSmallBlocksManager(const TSmallBlocksManager&) = delete;
    TSmallBlocksManager& operator=(const TSmallBlocksManager&) = delete;
    // Writes a pending map and forgets everything.
    virtual ~TSmallBlocksManager();

    // An empty stream gets a header; another one is read and checked (a damaged one raises EBMError
    // and leaves the manager empty).
    virtual void Associate(TStream* stream);
    virtual void ResetAll();

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    int32_t InfoBlock() const noexcept { return FBlockHeader.Reserved1; }
    // A new value is stored and the map and header written at once, even inside an update.
    void SetInfoBlock(int32_t value);

    // Stores the stream's bytes from its position to its end (from the start when it stands at the
    // end); returns the block pointer, or 0 when there are no bytes.
    int32_t NewBlock(TStream& stream);
    int32_t NewBlock(const void* buffer, int32_t writeCount);
    // The stored size; 0 for a pointer <= 0.
    int32_t GetBlockSize(int32_t blockPointer);
    // Reads min(bufferSize, size) bytes; returns the size.
    int32_t ReadBlock(int32_t blockPointer, void* buffer, int32_t bufferSize);
    // Copies the data into the stream at its position and puts the position back; returns the count.
    int32_t LoadBlock(int32_t blockPointer, TStream& stream);
    // Replaces the data; returns the block pointer, which changes when the block had to move.
    int32_t WriteBlock(int32_t blockPointer, const void* buffer, int32_t writeCount);
    int32_t SaveBlock(int32_t blockPointer, TStream& stream);
    // The manager's own window aimed at the data, nil for a pointer <= 0; re-aimed by every call.
    TStreamPortion* GetBlockShortly(int32_t blockPointer);
    // blockSize <= 0 reads the size from the file.
    bool RemoveBlock(int32_t blockPointer, int32_t blockSize);

    const TRangeManager& Map() const noexcept { return FBlockManager; }

protected:
    virtual int32_t AllocBlockSpace(int32_t size);
    virtual void FreeBlockSpace(int32_t blockPointer, int32_t size);

private:
    // The size field at a pointer that must lie inside the storage with its data.
    int32_t StoredSize(int32_t blockPointer);
    void WriteMap();
    void Changed();

    TStream* FBlockStorage = nullptr; // not owned
    TRangeManager FBlockManager;      // used bytes
    bool FBlockInfoModified = false;
    TBlockManagerHeader FBlockHeader{};
    int32_t FUpdateCount = 0;
    std::unique_ptr<TStreamPortion> FBlockStream;
};
