/*
 * Stores named blocks in one stream by pairing a sorted name table with a map of the used bytes.
 * Associate fills both from the storage. Name lookups go through LowerBound, and writes go through
 * Prepare, which finds or makes the entry and gets it enough pages before data is written. Block
 * data reaches the storage at once, while a changed name, place or size only sets a flag until
 * UpdateBlocks writes a new directory and header. The storage must outlive the manager or be
 * dropped with ResetAll, since the destructor may still write to it.
 */
#include "common/blocks/BlocksManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/memory/HeapAllocator.h"
#include "common/text/StreamString.h"
#include "common/text/TextUtils.h"
#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"

using namespace blocks;

namespace {
constexpr char kMark[4] = {'N', 'B', 'M', 0};
constexpr int32_t kMaxPageSize = 0x100000;

// CompareStringW answers 1, 2 or 3 for less, equal and greater, so subtracting CSTR_EQUAL (2)
// gives the usual negative, zero or positive result. The order follows the user's locale.
int CompareNames(StringView a, StringView b) {
    const int r =
        ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(), int(b.size()));
    return r - CSTR_EQUAL;
}

void CheckName(StringView name) {
    if (!IsValidBlockName(name)) throw EBMError(Format(L"数据块名%s不合法", name));
}

// Copies `count` bytes from `from` to `to` inside one stream, forwards, through a buffer of at most
// one allocation granule.
void MoveBytes(TStream& s, int64_t from, int64_t to, int32_t count) {
    const int32_t chunk = std::min(count, AllocGranularity());
    std::vector<char> buffer(size_t(std::max(chunk, 1)));
    for (int32_t done = 0; done < count;) {
        const int32_t n = std::min(chunk, count - done);
        s.SetPosition(from + done);
        s.ReadBuffer(buffer.data(), n);
        s.SetPosition(to + done);
        s.WriteBuffer(buffer.data(), n);
        done += n;
    }
}
} // namespace

TCustomBlocksManager::TCustomBlocksManager() {
    auto buffer = std::make_unique<TLargeMemStream>();
    // The leading :: picks the free function; the member PageSize() would give the container's own
    // page size.
    buffer->SetHoldSize(::PageSize());
    FBufferStream = std::move(buffer);
}

TCustomBlocksManager::~TCustomBlocksManager() {
    try {
        FUpdateCount = 0; // an update left open must not lose the directory
        UpdateBlocks();
    } catch (...) {
    }
    TCustomBlocksManager::ResetAll();
}

// Drops the state without writing a pending directory, so call UpdateBlocks first if the changes
// matter. FPageSize survives and applies to the next new container.
void TCustomBlocksManager::ResetAll() {
    FBlockManager.Clear();
    FBlockNames.clear();
    FBlockHeader = TBlockManagerHeader{};
    FBlockStorage = nullptr;
    FBlockInfoModified = false;
    FUpdateCount = 0;
    FBufferStream->Reset();
    FDirectory.Reset();
    if (FBlockStream) FBlockStream->Associate(nullptr, 0, 0);
}

void TCustomBlocksManager::Associate(TStream* stream) {
    VT_ASSERT(FBlockManager.Count() == 0 && FBlockStorage == nullptr && stream != nullptr);
    stream->SetPosition(0);
    FBlockStorage = stream;
    // Until Dismiss, an exception on the way out resets the manager, so a half-read directory is
    // never left in use.
    auto failed = ScopeExit([this] { ResetAll(); });
    if (stream->GetSize() == 0) {
        FBlockHeader = NewHeader(kMark, FPageSize);
        WriteHeader();
        // The header's bytes 0 to 31 count as used, so no block can be placed at 0; that is what
        // lets Start 0 mean "no pages".
        FBlockManager.IncludeRange(0, HeaderSize - 1);
    } else {
        FBlockHeader = ReadHeader(*stream, kMark);
        if (FBlockHeader.BMPageSize < 1 || FBlockHeader.BMPageSize > kMaxPageSize)
            throw EBMError(L"分块管理器页面大小不支持");
        // Must be set before LoadDirectory, which rounds lengths with it.
        FPageSize = FBlockHeader.BMPageSize;
        FBlockManager.IncludeRange(0, HeaderSize - 1);
        if (FBlockHeader.BMDataSize != 0) LoadDirectory();
    }
    failed.Dismiss();
}

void TCustomBlocksManager::LoadDirectory() {
    const int64_t size = FBlockStorage->GetSize();
    const int64_t start = FBlockHeader.BMDataStart, length = FBlockHeader.BMDataSize;
    if (start < HeaderSize || length < 0 || start + length > size || FBlockHeader.BMDSHigh != 0) RaiseBlockInfo();
    FDirectory.Reset();
    FDirectory.SetSize(length);
    FBlockStorage->SetPosition(start);
    FBlockStorage->ReadBuffer(FDirectory.Memory(), int32_t(length));
    try {
        while (FDirectory.GetPosition() < length) {
            String name = FDirectory.ReadString();
            if (name.empty()) break;
            TBlockEntry e;
            FDirectory.ReadBuffer(&e, sizeof e);
            // The whole pages must lie inside the storage and be unused, not just the Size bytes.
            // With 64-byte pages, an entry of 100 bytes at 32 claims 32 to 159 and needs a storage
            // of at least 160 bytes.
            const int64_t occupied = Rounded(e.Size, FPageSize);
            if (e.Size < 0 || (e.Size > 0 && (e.Start < HeaderSize || e.Start + occupied > size)) ||
                (e.Size == 0 && e.Start != 0) || !IsFree(FBlockManager, e.Start, occupied))
                RaiseBlockInfo();
            // Entries are placed by search instead of in file order, because the locale that
            // sorted the file may differ from the current one. The search also finds duplicate
            // names.
            const size_t at = LowerBound(name);
            if (at < FBlockNames.size() && CompareNames(FBlockNames[at].Name, name) == 0) RaiseBlockInfo();
            if (occupied > 0) FBlockManager.IncludeRange1(e.Start, int32_t(occupied));
            FBlockNames.insert(FBlockNames.begin() + ptrdiff_t(at), Named{std::move(name), e});
        }
    } catch (const EBMError&) {
        // EBMError derives from EStreamError, so it is caught first to pass through unchanged.
        throw;
    } catch (const EStreamError&) {
        RaiseBlockInfo(); // a directory cut short
    }
    // The directory's own pages are claimed after the blocks, so an overlap with one of them is
    // caught here. UpdateBlocks later frees this same range.
    const int64_t occupied = Rounded(length, FPageSize);
    if (start + occupied - 1 > INT32_MAX || !IsFree(FBlockManager, start, occupied)) RaiseBlockInfo();
    FBlockManager.IncludeRange1(int32_t(start), int32_t(occupied));
    FDirectory.Reset();
}

void TCustomBlocksManager::WriteHeader() {
    FBlockStorage->SetPosition(0);
    FBlockStorage->WriteBuffer(&FBlockHeader, HeaderSize);
}

void TCustomBlocksManager::SetPageSize(int32_t size) {
    if (size < 64) throw EBMError(L"页面大小不能小于64字节");
    if (size > kMaxPageSize) throw EBMError(L"分块管理器页面大小不支持");
    // Rounds up to a multiple of 64, so 100 becomes 128. The upper limit is itself such a
    // multiple, so rounding cannot pass it.
    size = (size + 63) / 64 * 64;
    if (size == FPageSize) return;
    // One range covering no more than the header is still an empty container. Beyond that, a new
    // page size would change the rounded length of pages already handed out, and freeing them
    // would miss or hit the wrong bytes.
    const bool holdsData = FBlockManager.Count() > 1 ||
                           (FBlockManager.Count() == 1 &&
                            (FBlockManager.GetRangeStart(0) != 0 || FBlockManager.GetRangeEnd(0) > HeaderSize - 1));
    if (holdsData) throw EBMError(L"有数据时不能修改页面大小");
    FPageSize = size;
    if (FBlockStorage) {
        FBlockHeader.BMPageSize = size;
        WriteHeader();
    }
}

int32_t TCustomBlocksManager::MaxDataSize() const {
    const int32_t n = FBlockManager.Count();
    return n == 0 ? 0 : FBlockManager.GetRangeEnd(n - 1) + 1;
}

void TCustomBlocksManager::EndUpdate() {
    // Only the call that closes the outermost update writes; a surplus call does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) UpdateBlocks();
}

void TCustomBlocksManager::UpdateBlocks() {
    if (FUpdateCount > 0 || !FBlockInfoModified || !FBlockStorage) return;
    FBlockInfoModified = false;
    // The old directory's pages are given back first, so that RequestRange can reuse them and
    // MaxDataSize no longer counts them.
    if (FBlockHeader.BMDataStart > 0) {
        FBlockManager.ExcludeRange1(FBlockHeader.BMDataStart, int32_t(Rounded(FBlockHeader.BMDataSize, FPageSize)));
        FBlockHeader.BMDataStart = 0;
    }
    FDirectory.Reset();
    for (const Named& n : FBlockNames) {
        FDirectory.WriteString(n.Name);
        FDirectory.WriteBuffer(&n.Entry, sizeof n.Entry);
    }
    // Read back as an empty name, this zero ends the loop in LoadDirectory.
    FDirectory.WriteInteger(0);
    const int32_t length = int32_t(FDirectory.GetSize());
    FBlockHeader.BMDataStart = FBlockManager.RequestRange(int32_t(Rounded(length, FPageSize)));
    FBlockHeader.BMDataSize = length;
    FBlockStorage->SetPosition(FBlockHeader.BMDataStart);
    FBlockStorage->WriteBuffer(FDirectory.Memory(), length);
    WriteHeader();
    // Cuts off what lies behind the last used page, or extends the stream to that page's end.
    // LoadDirectory needs the latter, as it refuses blocks whose last page is not wholly in the
    // storage.
    FBlockStorage->SetSize(MaxDataSize());
    FDirectory.Reset();
}

// Binary search for the first entry not less than the name: its position if present, otherwise
// where to insert it. Callers must still compare the entry found, and FBlockNames must stay
// sorted.
size_t TCustomBlocksManager::LowerBound(StringView name) const {
    size_t lo = 0, hi = FBlockNames.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (CompareNames(FBlockNames[mid].Name, name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

const TBlockEntry* TCustomBlocksManager::Find(StringView name) const {
    const size_t at = LowerBound(name);
    return at < FBlockNames.size() && CompareNames(FBlockNames[at].Name, name) == 0 ? &FBlockNames[at].Entry : nullptr;
}

TBlockEntry* TCustomBlocksManager::Find(StringView name) {
    return const_cast<TBlockEntry*>(std::as_const(*this).Find(name));
}

int32_t TCustomBlocksManager::GetBlockSize(StringView blockName) const {
    const TBlockEntry* e = Find(blockName);
    return e ? e->Size : -1;
}

TStreamPortion* TCustomBlocksManager::GetBlockShortly(StringView blockName) {
    const TBlockEntry* e = Find(blockName);
    if (!e || !FBlockStorage) return nullptr;
    if (!FBlockStream) FBlockStream = std::make_unique<TStreamPortion>();
    FBlockStream->AssociateBounded(FBlockStorage, e->Start, e->Size);
    return FBlockStream.get();
}

int32_t TCustomBlocksManager::ReadBlock(StringView blockName, void* buffer, int32_t count, int32_t offset) {
    const TBlockEntry* e = Find(blockName);
    if (!e) return -1;
    if (offset < 0 || offset >= e->Size || count <= 0) return 0;
    // Clips at the block's end: with Size 100 and offset 90, a count of 20 reads 10 bytes.
    const int32_t n = std::min(count, e->Size - offset);
    FBlockStorage->SetPosition(int64_t(e->Start) + offset);
    FBlockStorage->ReadBuffer(buffer, n);
    return n;
}

int32_t TCustomBlocksManager::LoadBlock(StringView blockName) {
    FBufferStream->Reset();
    // Count 0 asks for everything up to the block's end.
    const int32_t n = LoadBlock(blockName, *FBufferStream, 0, 0);
    FBufferStream->SetPosition(0);
    return n < 0 ? -1 : GetBlockSize(blockName);
}

int32_t TCustomBlocksManager::LoadBlock(StringView blockName, TStream& stream, int32_t count, int32_t offset) {
    const TBlockEntry* e = Find(blockName);
    if (!e) return -1;
    if (offset < 0 || offset >= e->Size) return 0;
    const int32_t n = count <= 0 ? e->Size - offset : std::min(count, e->Size - offset);
    FBlockStorage->SetPosition(int64_t(e->Start) + offset);
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        const int64_t at = memory->GetPosition();
        // Grow before taking the Memory() pointer below, as resizing can move the buffer.
        if (memory->GetSize() < at + n) memory->SetSize(at + n);
        FBlockStorage->ReadBuffer(static_cast<char*>(memory->Memory()) + at, n);
        memory->SetPosition(at);
    } else {
        stream.CopyFrom(*FBlockStorage, n);
    }
    return n;
}

void TCustomBlocksManager::Changed() { FBlockInfoModified = true; }

// Makes sure the block exists and holds at least `end` bytes. The reference points into
// FBlockNames, so it is good only until a name is inserted or removed. The caller must run
// UpdateBlocks once its data is written.
TBlockEntry& TCustomBlocksManager::Prepare(StringView name, int64_t end) {
    CheckName(name);
    VT_ASSERT(FBlockStorage != nullptr);
    if (end > INT32_MAX) throw EBMError(L"分块信息错误");
    const size_t at = LowerBound(name);
    if (at < FBlockNames.size() && CompareNames(FBlockNames[at].Name, name) == 0) {
        TBlockEntry& e = FBlockNames[at].Entry;
        // A block that is already long enough keeps its size and leaves the directory unmarked.
        if (e.Size < end) {
            ReallocPages(e, int32_t(end));
            Changed();
        }
        return e;
    }
    FBlockNames.insert(FBlockNames.begin() + ptrdiff_t(at), Named{String(name), TBlockEntry{0, 0, 0}});
    TBlockEntry& e = FBlockNames[at].Entry;
    Changed();
    AllocPages(e, int32_t(end));
    return e;
}

int32_t TCustomBlocksManager::WriteBlock(StringView blockName, const void* buffer, int32_t count, int32_t offset) {
    if (count < 0 || offset < 0) return 0;
    TBlockEntry& e = Prepare(blockName, int64_t(offset) + count);
    if (count > 0) {
        FBlockStorage->SetPosition(int64_t(e.Start) + offset);
        FBlockStorage->WriteBuffer(buffer, count);
    }
    // Has nothing to write when the data fitted into the existing block and no earlier change is
    // pending.
    UpdateBlocks();
    return count;
}

int32_t TCustomBlocksManager::SaveBlock(StringView blockName) {
    FBufferStream->SetPosition(0);
    return SaveBlock(blockName, *FBufferStream, int32_t(FBufferStream->GetSize()), 0);
}

int32_t TCustomBlocksManager::SaveBlock(StringView blockName, TStream& stream, int32_t count, int32_t offset) {
    if (count == 0) {
        stream.SetPosition(0);
        count = int32_t(std::min<int64_t>(stream.GetSize(), INT32_MAX));
    }
    if (count < 0 || offset < 0) return 0;
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        const int64_t at = memory->GetPosition();
        // Limits the count to what remains after the position: size 100, position 40 and count 80
        // give 60.
        count = int32_t(std::clamp<int64_t>(memory->GetSize() - at, 0, count));
        return WriteBlock(blockName, static_cast<const char*>(memory->Memory()) + at, count, offset);
    }
    TBlockEntry& e = Prepare(blockName, int64_t(offset) + count);
    std::vector<char> chunk(size_t(std::min(count, AllocGranularity())) + 1);
    for (int32_t done = 0; done < count;) {
        const int32_t n = std::min(int32_t(chunk.size()), count - done);
        stream.ReadBuffer(chunk.data(), n);
        FBlockStorage->SetPosition(int64_t(e.Start) + offset + done);
        FBlockStorage->WriteBuffer(chunk.data(), n);
        done += n;
    }
    UpdateBlocks();
    return count;
}

// Keeps the name with size 0 and start 0, so the next write allocates afresh and may make the
// block shorter than before.
bool TCustomBlocksManager::EmptyBlock(StringView blockName) {
    TBlockEntry* e = Find(blockName);
    if (!e) return false;
    FreePages(*e);
    Changed();
    UpdateBlocks();
    return true;
}

bool TCustomBlocksManager::RemoveBlock(StringView blockName) {
    const size_t at = LowerBound(blockName);
    if (at >= FBlockNames.size() || CompareNames(FBlockNames[at].Name, blockName) != 0) return false;
    // Free the pages while the entry still exists; erasing it loses their place and length.
    FreePages(FBlockNames[at].Entry);
    FBlockNames.erase(FBlockNames.begin() + ptrdiff_t(at));
    Changed();
    UpdateBlocks();
    return true;
}

// Expects an entry without pages. Size 0 takes none and leaves the entry as it is.
void TCustomBlocksManager::AllocPages(TBlockEntry& entry, int32_t size) {
    VT_ASSERT(size >= 0 && entry.Start == 0);
    if (size == 0) return;
    entry.Size = size;
    entry.Start = FBlockManager.RequestRange(int32_t(Rounded(size, FPageSize)));
}

void TCustomBlocksManager::ReallocPages(TBlockEntry& entry, int32_t newSize) {
    VT_ASSERT(newSize >= 0);
    if (entry.Start == 0) {
        AllocPages(entry, newSize);
        entry.Size = newSize;
        return;
    }
    // Only a change in whole pages touches the map. With 64-byte pages, growing from 100 to 120
    // bytes stays within 128, while 130 needs 192 and so the 64 bytes just behind the block.
    const int64_t l1 = Rounded(entry.Size, FPageSize), l2 = Rounded(newSize, FPageSize);
    if (l2 < l1) {
        FBlockManager.ExcludeRange1(int32_t(entry.Start + l2), int32_t(l1 - l2));
    } else if (l2 > l1) {
        if (IsFree(FBlockManager, entry.Start + l1, l2 - l1)) {
            FBlockManager.IncludeRange1(int32_t(entry.Start + l1), int32_t(l2 - l1));
        } else {
            // Freeing the old pages first lets the new place overlap them. First fit then yields
            // either a lower start in the same gap or a separate gap, so the forward copy in
            // MoveBytes never overwrites bytes it has yet to read. entry.Start and entry.Size must
            // keep their old values until the copy is done.
            FBlockManager.ExcludeRange1(entry.Start, int32_t(l1));
            const int32_t start = FBlockManager.RequestRange(int32_t(l2));
            MoveBytes(*FBlockStorage, entry.Start, start, entry.Size);
            entry.Start = start;
        }
    }
    entry.Size = newSize;
}

// Needs the Size the pages were allocated for, so it is cleared only after the range is released.
void TCustomBlocksManager::FreePages(TBlockEntry& entry) {
    if (entry.Start <= 0) return;
    const int64_t occupied = Rounded(entry.Size, FPageSize);
    if (occupied > 0) FBlockManager.ExcludeRange1(entry.Start, int32_t(occupied));
    entry.Start = 0;
    entry.Size = 0;
}

// ---- TBlockedFile

TBlockedFile::TBlockedFile(StringView fileName, unsigned mode)
    : FStream(std::make_unique<TStdFileStream>(fileName, mode)) {
    Associate(FStream.get());
}

// FStream is destroyed before the base destructor runs, so the directory has to be written here.
// ResetAll then clears the storage pointer, which leaves the base destructor nothing to write.
TBlockedFile::~TBlockedFile() {
    try {
        while (UpdateCount() > 0) EndUpdate();
        UpdateBlocks();
    } catch (...) {
    }
    ResetAll();
}
