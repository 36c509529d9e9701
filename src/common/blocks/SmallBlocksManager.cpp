/*
 * Stores unnamed blocks in one stream, where a block's file offset serves as its handle and its
 * length is stored in the 4 bytes before its data. A map of used ranges hands out 16-byte pages;
 * it is saved behind the last used range, and the header points to it. Changes to the map go
 * through Changed, which writes it at once or leaves that to EndUpdate. Access to an existing
 * block starts with StoredSize, which checks the handle and leaves the storage positioned at the
 * data.
 */
#include "common/blocks/SmallBlocksManager.h"

#include <algorithm>
#include <vector>

#include "common/streams/MemStream.h"
#include "runtime/ScopeGuard.h"

using namespace blocks;

namespace {
constexpr char kMark[4] = {'S', 'B', 'M', 0};
constexpr int32_t kPage = 16;

// Adds the 4-byte size field before rounding: 12 data bytes take 16, 13 take 32.
int32_t Occupied(int32_t size) { return int32_t(Rounded(int64_t(size) + 4, kPage)); }
} // namespace

TSmallBlocksManager::~TSmallBlocksManager() {
    try {
        // Writes a pending map even if an update is still open; the storage must therefore still
        // exist here.
        if (FBlockInfoModified && FBlockStorage) WriteMap();
    } catch (...) {
    }
    TSmallBlocksManager::ResetAll();
}

void TSmallBlocksManager::ResetAll() {
    FBlockManager.Clear();
    FBlockStorage = nullptr;
    FUpdateCount = 0;
    FBlockInfoModified = false;
    FBlockHeader = TBlockManagerHeader{};
    if (FBlockStream) FBlockStream->Associate(nullptr, 0, 0);
}

void TSmallBlocksManager::Associate(TStream* stream) {
    VT_ASSERT(FBlockManager.Count() == 0 && FBlockStorage == nullptr && stream != nullptr);
    stream->SetPosition(0);
    FBlockStorage = stream;
    auto failed = ScopeExit([this] { ResetAll(); });
    if (stream->GetSize() == 0) {
        FBlockHeader = NewHeader(kMark, kPage);
        stream->WriteBuffer(&FBlockHeader, HeaderSize);
        // No map is stored yet. BMDataSize stays 0 until the first change, and a reload then takes
        // only the header as used.
        FBlockManager.IncludeRange(0, HeaderSize - 1);
        failed.Dismiss();
        return;
    }
    FBlockHeader = ReadHeader(*stream, kMark);
    if (FBlockHeader.BMPageSize != kPage) throw EBMError(L"分块管理器页面大小不支持");
    FBlockManager.IncludeRange(0, HeaderSize - 1);
    if (FBlockHeader.BMDataSize != 0) {
        const int64_t start = FBlockHeader.BMDataStart, length = FBlockHeader.BMDataSize;
        // The map's place must fit in 32 bits, rounded up to whole pages, because the range map
        // works with int32_t.
        if (start < HeaderSize || length < 0 || start + length > stream->GetSize() || FBlockHeader.BMDSHigh != 0 ||
            start + Rounded(length, kPage) - 1 > INT32_MAX)
            RaiseBlockInfo();
        TMemStream bytes;
        bytes.SetSize(length);
        stream->SetPosition(start);
        stream->ReadBuffer(bytes.Memory(), int32_t(length));
        TRangeManager map;
        try {
            map.LoadFromStream(bytes);
        } catch (const Exception&) {
            // Whatever goes wrong while parsing the map is reported as a damaged container.
            RaiseBlockInfo();
        }
        // Everything in use lies before the map, and the header is in use.
        const int32_t n = map.Count();
        if (n == 0 || map.GetRangeStart(0) < 0 || map.GetRangeEnd(n - 1) >= start || !map.InRange(0) ||
            map.GetRangeEnd(0) < HeaderSize - 1)
            RaiseBlockInfo();
        FBlockManager.Clear();
        FBlockManager.IncludeRanges(map);
        // The saved map leaves out its own pages, so they are added here; otherwise a new block
        // could be placed over it.
        FBlockManager.IncludeRange1(int32_t(start), int32_t(Rounded(length, kPage)));
    }
    failed.Dismiss();
}

void TSmallBlocksManager::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FBlockInfoModified) WriteMap();
}

void TSmallBlocksManager::Changed() {
    FBlockInfoModified = true;
    if (FUpdateCount == 0) WriteMap();
}

void TSmallBlocksManager::WriteMap() {
    VT_ASSERT(FBlockStorage != nullptr);
    FBlockInfoModified = false;
    // The old map's pages are released first, so the saved ranges describe only the header and the
    // blocks, as Associate expects.
    if (FBlockHeader.BMDataStart > 0 && FBlockHeader.BMDataSize > 0)
        FBlockManager.ExcludeRange1(FBlockHeader.BMDataStart, int32_t(Rounded(FBlockHeader.BMDataSize, kPage)));
    const int32_t n = FBlockManager.Count();
    const int32_t start = n == 0 ? HeaderSize : FBlockManager.GetRangeEnd(n - 1) + 1;
    TMemStream bytes;
    FBlockManager.SaveToStream(bytes);
    const int32_t length = int32_t(bytes.GetSize());
    FBlockStorage->SetPosition(start);
    FBlockStorage->WriteBuffer(bytes.Memory(), length);
    FBlockHeader.BMDataStart = start;
    FBlockHeader.BMDataSize = length;
    FBlockManager.IncludeRange1(start, int32_t(Rounded(length, kPage)));
    // The header goes last, when the map it points to has been written.
    FBlockStorage->SetPosition(0);
    FBlockStorage->WriteBuffer(&FBlockHeader, HeaderSize);
}

void TSmallBlocksManager::SetInfoBlock(int32_t value) {
    if (value == FBlockHeader.Reserved1) return;
    FBlockHeader.Reserved1 = value;
    // The value lives in the header, which WriteMap rewrites along with the map. This happens at
    // once, even while FUpdateCount is above 0.
    if (FBlockStorage) WriteMap();
}

// Returns the offset of the new pages, or 0 for none, which cannot be a block because the header
// is there. Neither this nor FreeBlockSpace marks the map as changed; the caller must run Changed.
int32_t TSmallBlocksManager::AllocBlockSpace(int32_t size) {
    if (size <= 0) return 0;
    return FBlockManager.RequestRange(Occupied(size));
}

void TSmallBlocksManager::FreeBlockSpace(int32_t blockPointer, int32_t size) {
    if (blockPointer > 0 && size > 0) FBlockManager.ExcludeRange1(blockPointer, Occupied(size));
}

// Leaves the storage just after the size field, and ReadBlock, LoadBlock and WriteBlock go on from
// there without seeking. Without a storage its size counts as 0, so the call raises an error.
int32_t TSmallBlocksManager::StoredSize(int32_t blockPointer) {
    const int64_t storageSize = FBlockStorage ? FBlockStorage->GetSize() : 0;
    if (blockPointer < HeaderSize || blockPointer + int64_t(4) > storageSize) RaiseBlockInfo();
    FBlockStorage->SetPosition(blockPointer);
    const int32_t size = FBlockStorage->ReadValue<int32_t>();
    if (size < 0 || blockPointer + int64_t(4) + size > storageSize) RaiseBlockInfo();
    return size;
}

int32_t TSmallBlocksManager::NewBlock(const void* buffer, int32_t writeCount) {
    if (writeCount < 1 || !FBlockStorage) return 0;
    // Keeps the rounded length within int32_t: the largest count accepted occupies 2147483632
    // bytes.
    if (writeCount > INT32_MAX - 32) RaiseBlockInfo();
    const int32_t p = AllocBlockSpace(writeCount);
    FBlockStorage->SetPosition(p);
    FBlockStorage->WriteValue(writeCount);
    FBlockStorage->WriteBuffer(buffer, writeCount);
    Changed();
    return p;
}

namespace {
// The bytes that a block takes from a stream: from its position to its end, or all of it when the
// position stands at the end. A memory stream lends its memory.
struct StreamBytes {
    explicit StreamBytes(TStream& s) {
        int64_t at = s.GetPosition();
        const int64_t size = s.GetSize();
        // An empty stream ends up with Count 0, for which NewBlock makes no block and returns 0.
        if (at >= size) at = 0;
        Count = int32_t(std::min<int64_t>(size - at, INT32_MAX - 32));
        if (auto* memory = dynamic_cast<TMemoryStream*>(&s)) {
            Data = static_cast<const char*>(memory->Memory()) + at;
        } else {
            Copy.resize(size_t(std::max(Count, 0)));
            s.SetPosition(at);
            s.ReadBuffer(Copy.data(), Count);
            Data = Copy.data();
        }
    }
    const char* Data = nullptr;
    int32_t Count = 0;
    std::vector<char> Copy;
};
} // namespace

int32_t TSmallBlocksManager::NewBlock(TStream& stream) {
    // Must live until NewBlock returns, since Data can point into its Copy.
    const StreamBytes bytes(stream);
    return NewBlock(bytes.Data, bytes.Count);
}

int32_t TSmallBlocksManager::GetBlockSize(int32_t blockPointer) {
    return blockPointer <= 0 ? 0 : StoredSize(blockPointer);
}

int32_t TSmallBlocksManager::ReadBlock(int32_t blockPointer, void* buffer, int32_t bufferSize) {
    if (blockPointer <= 0) return 0;
    const int32_t size = StoredSize(blockPointer);
    const int32_t n = std::min(std::max(bufferSize, 0), size);
    if (n > 0) FBlockStorage->ReadBuffer(buffer, n);
    // Returns the stored size even if the buffer took less, so a caller can pass bufferSize 0 to
    // learn how much it needs.
    return size;
}

int32_t TSmallBlocksManager::LoadBlock(int32_t blockPointer, TStream& stream) {
    if (blockPointer <= 0) return 0;
    const int32_t size = StoredSize(blockPointer);
    if (size <= 0) return 0;
    const int64_t at = stream.GetPosition();
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        if (memory->GetSize() < at + size) memory->SetSize(at + size);
        FBlockStorage->ReadBuffer(static_cast<char*>(memory->Memory()) + at, size);
    } else {
        stream.CopyFrom(*FBlockStorage, size);
    }
    // Puts the position back to the start of the loaded data, for both kinds of stream.
    stream.SetPosition(at);
    return size;
}

// Returns the block's handle, which the caller must keep, as it differs if the block moved. A
// handle of 0 makes a new block; a count of 0 frees a non-empty one and returns 0.
int32_t TSmallBlocksManager::WriteBlock(int32_t blockPointer, const void* buffer, int32_t writeCount) {
    writeCount = std::max(writeCount, 0);
    const int32_t size = blockPointer > 0 ? StoredSize(blockPointer) : 0;
    if (blockPointer > 0 && writeCount == size) {
        if (writeCount > 0) FBlockStorage->WriteBuffer(buffer, writeCount); // just after the size field
        return blockPointer;
    }
    // The new length fits the same pages, so the map stays valid and only size and data are
    // rewritten. A block of 20 bytes occupies 32 and can grow to 28 in place; 29 needs 48 and
    // moves.
    if (blockPointer > 0 && writeCount > 0 && size > 0 && Occupied(writeCount) == Occupied(size)) {
        FBlockStorage->SetPosition(blockPointer);
        FBlockStorage->WriteValue(writeCount);
        FBlockStorage->WriteBuffer(buffer, writeCount);
        return blockPointer;
    }
    BeginUpdate();
    // Runs EndUpdate on the way out, also when NewBlock throws.
    auto end = ScopeExit([this] { EndUpdate(); });
    if (blockPointer > 0 && size > 0) {
        // Released before NewBlock asks for space, so the old pages can be part of the new block.
        FreeBlockSpace(blockPointer, size);
        Changed();
    }
    return NewBlock(buffer, writeCount);
}

int32_t TSmallBlocksManager::SaveBlock(int32_t blockPointer, TStream& stream) {
    const StreamBytes bytes(stream);
    return WriteBlock(blockPointer, bytes.Data, bytes.Count);
}

TStreamPortion* TSmallBlocksManager::GetBlockShortly(int32_t blockPointer) {
    if (blockPointer <= 0) return nullptr;
    const int32_t size = StoredSize(blockPointer);
    if (!FBlockStream) FBlockStream = std::make_unique<TStreamPortion>();
    // The window starts behind the size field and covers only the data. The next call re-aims the
    // same object, so an earlier result then shows the other block.
    FBlockStream->AssociateBounded(FBlockStorage, blockPointer + 4, size);
    return FBlockStream.get();
}

bool TSmallBlocksManager::RemoveBlock(int32_t blockPointer, int32_t blockSize) {
    if (blockPointer <= 0) return false;
    // A positive blockSize is used without reading the storage and must match the stored size, or
    // the wrong number of pages is freed. Zero or less looks it up.
    if (blockSize <= 0) {
        blockSize = StoredSize(blockPointer);
        if (blockSize <= 0) RaiseBlockInfo();
    }
    FreeBlockSpace(blockPointer, blockSize);
    Changed();
    return true;
}
