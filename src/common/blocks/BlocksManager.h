// The named-block container ("NBM"): named byte blocks inside one stream.
//
// Layout: the 32-byte header, the blocks, and a directory of the block names with their places, in
// pages of PageSize bytes allocated first fit. Offsets are not aligned; only lengths are rounded up
// to whole pages. A block of size 0 occupies nothing and has start 0. The directory lists, in the
// order of names compared case-insensitively, each name as a stored string and 12 bytes (int32
// start, int32 reserved 0, int32 size), and ends with an empty stored string.
//
// Writing never shrinks a block: a block that must get shorter is emptied or removed first.
#pragma once

#include <memory>
#include <vector>

#include "common/blocks/BlockHeader.h"
#include "common/collections/RangeManager.h"
#include "common/streams/LargeMemStream.h"
#include "common/streams/StdFileStream.h"
#include "common/streams/StreamPortion.h"

struct TBlockEntry {
    int32_t Start;
    int32_t Reserved;
    int32_t Size;
};
static_assert(sizeof(TBlockEntry) == 12);

class TCustomBlocksManager {
public:
    TCustomBlocksManager();
    TCustomBlocksManager(const TCustomBlocksManager&) = delete;
    TCustomBlocksManager& operator=(const TCustomBlocksManager&) = delete;
    // Writes a pending directory and forgets everything.
    virtual ~TCustomBlocksManager();

    // Takes the stream as the storage: an empty stream gets a header, another one is read (its
    // header and directory are checked; a damaged one raises EBMError and leaves the manager empty).
    virtual void Associate(TStream* stream);
    virtual void ResetAll();

    int32_t PageSize() const noexcept { return FPageSize; }
    // At least 64, rounded up to a multiple of 64; refused while the container holds data.
    void SetPageSize(int32_t size);
    int32_t MaxDataSize() const; // the last used byte + 1
    TMemStream& BufferStream() { return *FBufferStream; }
    TStream* Storage() const noexcept { return FBlockStorage; }

    void BeginUpdate() { ++FUpdateCount; }
    int32_t UpdateCount() const noexcept { return FUpdateCount; }
    void EndUpdate();
    void UpdateBlocks();

    bool BlockExist(StringView blockName) const { return Find(blockName) != nullptr; }
    int32_t GetBlockSize(StringView blockName) const; // -1 when missing
    int32_t BlockCount() const noexcept { return int32_t(FBlockNames.size()); }
    String BlockName(int32_t index) const { return FBlockNames.at(size_t(index)).Name; }
    // The manager's own window aimed at the block (position 0), nil when missing; re-aimed by every call.
    TStreamPortion* GetBlockShortly(StringView blockName);
    int32_t ReadBlock(StringView blockName, void* buffer, int32_t count, int32_t offset);
    // The whole block into BufferStream (position 0); returns its size, or -1.
    int32_t LoadBlock(StringView blockName);
    // Copies from the block's byte offset into stream at its position (count <= 0: to the block's
    // end); a memory stream keeps its position. Returns the count, or -1.
    int32_t LoadBlock(StringView blockName, TStream& stream, int32_t count, int32_t offset);
    // Writes at the block's byte offset, creating or growing the block; returns the bytes written.
    int32_t WriteBlock(StringView blockName, const void* buffer, int32_t count, int32_t offset);
    int32_t SaveBlock(StringView blockName);
    // count 0: all of the stream from its start. Writes from the stream's position (a memory stream
    // keeps its position).
    int32_t SaveBlock(StringView blockName, TStream& stream, int32_t count, int32_t offset);
    bool EmptyBlock(StringView blockName);
    bool RemoveBlock(StringView blockName);

protected:
    virtual void AllocPages(TBlockEntry& entry, int32_t size);
    virtual void ReallocPages(TBlockEntry& entry, int32_t newSize);
    virtual void FreePages(TBlockEntry& entry);

private:
    struct Named {
        String Name;
        TBlockEntry Entry;
    };
    const TBlockEntry* Find(StringView name) const;
    TBlockEntry* Find(StringView name);
    // The entry of the name, made (and the directory marked changed) when it is new.
    TBlockEntry& Prepare(StringView name, int64_t end);
    void LoadDirectory();
    void WriteHeader();
    void Changed();
    size_t LowerBound(StringView name) const;

    TStream* FBlockStorage = nullptr; // not owned
    TRangeManager FBlockManager;      // used bytes
    std::vector<Named> FBlockNames;   // in directory order
    bool FBlockInfoModified = false;
    TBlockManagerHeader FBlockHeader{};
    int32_t FPageSize = 64;
    int32_t FUpdateCount = 0;
    std::unique_ptr<TMemStream> FBufferStream;
    std::unique_ptr<TStreamPortion> FBlockStream;
    TMemStream FDirectory; // the directory's bytes while it is read or written
};

// Works on a stream that the caller owns.
class TBlocksManager : public TCustomBlocksManager {
public:
    TBlocksManager() = default;
    void Associate(TStream* stream) override { TCustomBlocksManager::Associate(stream); }
    void ResetAll() override { TCustomBlocksManager::ResetAll(); }
};

// Opens its own file.
class TBlockedFile : public TCustomBlocksManager {
public:
    TBlockedFile(StringView fileName, unsigned mode);
    ~TBlockedFile() override;
    TStdFileStream& FileStream() { return *FStream; }

private:
    std::unique_ptr<TStdFileStream> FStream;
};
