// The records text on its two roads: what ReadData gives back, gathered as the export engine writes
// it, and what WriteData is given, read by the import engine.
#pragma once

#include <memory>
#include <vector>

#include "runtime/Stream.h"
#include "runtime/Windows.h"

// The text that ReadData gives back, gathered in blocks that are never moved and turned into the
// caller's string in one pass at the end.
//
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

// The caller's text for WriteData as a read-only stream of its bytes in the system ANSI code page,
// converted a piece at a time as the import engine reads on: the caller's string, which lives for the
// whole call, is neither copied nor converted as a whole. The bytes are those of ToAnsi of the whole
// text, since a piece never ends between the two halves of a surrogate pair.
class TGivenText : public TStream {
public:
    explicit TGivenText(StringView text);

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void*, int32_t) override { return 0; }
    // A seek back starts the conversion again; a seek past the end stops at the end.
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t GetSize() override;
    void SetSize(int64_t) override {}

private:
    static constexpr size_t kPiece = 16384; // characters converted at a time
    size_t PieceEnd(size_t from) const noexcept;
    bool ConvertNext();
    void Restart() noexcept;

    StringView FText;
    size_t FNext = 0;         // the first character not yet converted
    std::vector<char> FBytes; // the bytes of the last piece
    size_t FBytesSize = 0, FTaken = 0;
    int64_t FPosition = 0;
    int64_t FSize = -1; // -1 until known
};
