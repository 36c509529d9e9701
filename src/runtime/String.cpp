#include "runtime/String.h"

#include <array>
#include <mutex>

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
struct LeadByteTable {
    unsigned codePage = ~0u;
    std::array<bool, 256> lead{};
};

const LeadByteTable& TableFor(unsigned cp) {
    // The two tables that matter (the ANSI code page and 936) are built once; others on each call.
    static LeadByteTable ansi, gbk;
    static std::once_flag once;
    std::call_once(once, [] {
        for (auto* t : {&ansi, &gbk}) {
            t->codePage = t == &ansi ? ::GetACP() : CodePage::Gbk;
            CPINFO info{};
            if (::GetCPInfo(t->codePage, &info))
                for (int i = 0; i + 1 < MAX_LEADBYTES && (info.LeadByte[i] || info.LeadByte[i + 1]); i += 2)
                    for (unsigned b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b) t->lead[b] = true;
        }
    });
    if (cp == CodePage::Ansi || cp == ansi.codePage) return ansi;
    return gbk;
}
} // namespace

bool IsLeadByte(unsigned char byte, unsigned cp) {
    if (cp != CodePage::Ansi && cp != CodePage::Gbk && cp != ::GetACP()) return ::IsDBCSLeadByteEx(cp, byte);
    return TableFor(cp).lead[byte];
}
