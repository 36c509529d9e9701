#include "server/transfer/RecordsText.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/Exception.h"

namespace {
// The characters that the system's conversion makes of `bytes`, told from the lead bytes of a double-byte
// code page; -1 where a byte pair is one that the conversion may read otherwise (the caller then asks it).
int64_t DoubleByteLength(const char* bytes, size_t size, const std::array<bool, 256>& lead) {
    int64_t chars = 0;
    for (size_t i = 0; i < size; ++chars) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80 || !lead[b]) {
            ++i;
            continue;
        }
        if (i + 1 >= size) return -1;
        const auto trail = static_cast<unsigned char>(bytes[i + 1]);
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return -1;
        i += 2;
    }
    return chars;
}

struct TCodePage {
    bool DoubleByte = false, SingleByte = false;
    std::array<bool, 256> Lead{};
};

const TCodePage& AnsiCodePageInfo() {
    static const TCodePage page = [] {
        TCodePage p;
        CPINFO info{};
        if (!::GetCPInfo(CP_ACP, &info)) return p;
        p.SingleByte = info.MaxCharSize == 1;
        p.DoubleByte = info.MaxCharSize == 2;
        for (int i = 0; i + 1 < MAX_LEADBYTES && (info.LeadByte[i] || info.LeadByte[i + 1]); i += 2)
            for (unsigned b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b) p.Lead[b] = true;
        return p;
    }();
    return page;
}

BSTR Allocate(int64_t chars) {
    BSTR b = chars <= 0x3FFFFFFF ? ::SysAllocStringLen(nullptr, UINT(chars)) : nullptr;
    if (!b) throw EOutOfMemory(L"内存不足");
    return b;
}
} // namespace

int32_t TRecordsText::Write(const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    const size_t n = size_t(count);
    if (FBlocks.empty() || FBlocks.back().Room - FBlocks.back().Size < n) {
        // A block that ends on a lead byte hands it to the next, so that each converts whole characters.
        const size_t carry = FBlocks.empty() ? 0 : DanglingLeadBytes(FBlocks.back());
        const size_t room = std::max(n + carry, kBlock);
        TBlock next{std::unique_ptr<char[]>(new char[room]), carry, room};
        if (carry) {
            TBlock& last = FBlocks.back();
            last.Size -= carry;
            std::memcpy(next.Bytes.get(), last.Bytes.get() + last.Size, carry);
        }
        FBlocks.push_back(std::move(next));
    }
    TBlock& block = FBlocks.back();
    std::memcpy(block.Bytes.get() + block.Size, buffer, n);
    block.Size += n;
    FSize += count;
    return count;
}

size_t TRecordsText::DanglingLeadBytes(const TBlock& block) {
    // A byte that is no lead byte ends a character; the lead bytes after it pair up from there.
    const TCodePage& page = AnsiCodePageInfo();
    if (!page.DoubleByte) return 0;
    size_t run = 0;
    while (run < block.Size && page.Lead[static_cast<unsigned char>(block.Bytes[block.Size - 1 - run])]) ++run;
    return run % 2;
}

// The blocks converted into a string of `lengths` characters each; nullptr, with nothing left over, when
// the system makes another number of characters of a block.
BSTR TRecordsText::Convert(const std::vector<int64_t>& lengths) const {
    int64_t total = 0;
    for (int64_t n : lengths) total += n;
    BSTR text = Allocate(total);
    wchar_t* out = text;
    for (size_t i = 0; i < FBlocks.size(); ++i) {
        const TBlock& block = FBlocks[i];
        const int n = int(lengths[i]);
        if (n > 0 && ::MultiByteToWideChar(CP_ACP, 0, block.Bytes.get(), int(block.Size), out, n) != n) {
            ::SysFreeString(text);
            return nullptr;
        }
        out += n;
    }
    return text;
}

BSTR TRecordsText::ToBstr() const {
    // The length is told from the bytes where the code page allows, so that the system converts the
    // text only once, straight into a string made at its size. Where that reading fails, and for a
    // code page whose length cannot be told from its bytes, the system counts every block first.
    const TCodePage& page = AnsiCodePageInfo();
    std::vector<int64_t> lengths;
    bool told = page.SingleByte || page.DoubleByte;
    for (const TBlock& block : FBlocks) {
        const int64_t n = page.SingleByte   ? int64_t(block.Size)
                          : page.DoubleByte ? DoubleByteLength(block.Bytes.get(), block.Size, page.Lead)
                                            : -1;
        told = told && n >= 0;
        lengths.push_back(n);
    }
    if (told)
        if (BSTR text = Convert(lengths)) return text;
    for (size_t i = 0; i < FBlocks.size(); ++i)
        lengths[i] = ::MultiByteToWideChar(CP_ACP, 0, FBlocks[i].Bytes.get(), int(FBlocks[i].Size), nullptr, 0);
    if (BSTR text = Convert(lengths)) return text;
    throw EOutOfMemory(L"内存不足");
}

// ---- TGivenText

TGivenText::TGivenText(StringView text) : FText(text) {
    CPINFO info{};
    const UINT most = ::GetCPInfo(CP_ACP, &info) ? std::max<UINT>(info.MaxCharSize, 1) : 4;
    FBytes.resize(kPiece * most);
}

size_t TGivenText::PieceEnd(size_t from) const noexcept {
    size_t end = std::min(FText.size(), from + kPiece);
    if (end < FText.size() && end > from + 1 && FText[end - 1] >= 0xD800 && FText[end - 1] <= 0xDBFF) --end;
    return end;
}

bool TGivenText::ConvertNext() {
    if (FNext >= FText.size()) {
        FSize = FPosition;
        return false;
    }
    const size_t end = PieceEnd(FNext);
    const int n = ::WideCharToMultiByte(CP_ACP, 0, FText.data() + FNext, int(end - FNext), FBytes.data(),
                                        int(FBytes.size()), nullptr, nullptr);
    if (n <= 0) throw EReadError(L"文本转换失败");
    FNext = end;
    FBytesSize = size_t(n), FTaken = 0;
    return true;
}

void TGivenText::Restart() noexcept {
    FNext = 0;
    FBytesSize = FTaken = 0;
    FPosition = 0;
}

int32_t TGivenText::Read(void* buffer, int32_t count) {
    auto* out = static_cast<char*>(buffer);
    int32_t done = 0;
    while (done < count) {
        if (FTaken == FBytesSize && !ConvertNext()) break;
        const size_t n = std::min(FBytesSize - FTaken, size_t(count - done));
        std::memcpy(out + done, FBytes.data() + FTaken, n);
        FTaken += n, done += int32_t(n);
        FPosition += int64_t(n);
    }
    return done;
}

int64_t TGivenText::Seek(int64_t offset, TSeekOrigin origin) {
    const int64_t target = offset + (origin == TSeekOrigin::Begin     ? 0
                                     : origin == TSeekOrigin::Current ? FPosition
                                                                      : GetSize());
    if (target == FPosition) return FPosition;
    if (target < FPosition) Restart();
    char skipped[4096];
    while (FPosition < target && Read(skipped, int32_t(std::min<int64_t>(sizeof skipped, target - FPosition))) > 0) {
    }
    return FPosition;
}

int64_t TGivenText::GetSize() {
    if (FSize >= 0) return FSize;
    // Counted piece by piece, as the bytes are made.
    int64_t size = 0;
    for (size_t from = 0; from < FText.size();) {
        const size_t end = PieceEnd(from);
        size += ::WideCharToMultiByte(CP_ACP, 0, FText.data() + from, int(end - from), nullptr, 0, nullptr, nullptr);
        from = end;
    }
    return FSize = size;
}
