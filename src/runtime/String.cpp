#include "runtime/String.h"

#include <array>

#include "runtime/Windows.h"

AnsiString ToCodePage(StringView text, unsigned cp) {
    if (text.empty()) return {};
    const int n = ::WideCharToMultiByte(cp, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    AnsiString bytes(size_t(n), '\0');
    ::WideCharToMultiByte(cp, 0, text.data(), int(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

String FromCodePage(AnsiView bytes, unsigned cp) {
    if (bytes.empty()) return {};
    const int n = ::MultiByteToWideChar(cp, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    String text(size_t(n), L'\0');
    ::MultiByteToWideChar(cp, 0, bytes.data(), int(bytes.size()), text.data(), n);
    return text;
}

unsigned AnsiCodePage() { return ::GetACP(); }

namespace {
constexpr std::array<unsigned char, 256> Unfilled() {
    std::array<unsigned char, 256> table{};
    table.fill(2);
    return table;
}
} // namespace

constinit std::array<unsigned char, 256> detail::ansiLeadBytes = Unfilled();
constinit std::array<unsigned char, 256> detail::gbkLeadBytes = Unfilled();

bool detail::FillLeadBytes(unsigned cp, unsigned char byte) noexcept {
    std::array<unsigned char, 256> lead{};
    CPINFO info{};
    if (::GetCPInfo(cp, &info))
        for (int i = 0; i + 1 < MAX_LEADBYTES && (info.LeadByte[i] || info.LeadByte[i + 1]); i += 2)
            for (unsigned b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b) lead[b] = 1;
    auto& table = cp == CodePage::Ansi ? ansiLeadBytes : gbkLeadBytes;
    for (size_t b = 0; b < lead.size(); ++b) std::atomic_ref(table[b]).store(lead[b], std::memory_order_relaxed);
    return lead[byte] != 0;
}

bool detail::IsOtherLeadByte(unsigned char byte, unsigned cp) noexcept {
    if (cp == AnsiCodePage()) return IsLeadByte(byte);
    return ::IsDBCSLeadByteEx(cp, byte);
}
