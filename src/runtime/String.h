// Text types and code pages. A String is UTF-16 text; an AnsiString holds bytes of some code page,
// which the code that made it names. Stored strings of our binary formats are always code page 936.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

using String = std::wstring;
using StringView = std::wstring_view;
using AnsiString = std::string;
using AnsiView = std::string_view;

namespace CodePage {
inline constexpr unsigned Ansi = 0; // the system's ANSI code page (CP_ACP)
inline constexpr unsigned Gbk = 936;
inline constexpr unsigned Utf8 = 65001;
} // namespace CodePage

// Bytes of `cp` from text; characters without a form there become the code page's default character.
AnsiString ToCodePage(StringView text, unsigned cp);
// Text from bytes of `cp`; a lead byte at the very end is kept as the code page's replacement.
String FromCodePage(AnsiView bytes, unsigned cp);

inline AnsiString ToAnsi(StringView text) { return ToCodePage(text, CodePage::Ansi); }
inline String FromAnsi(AnsiView bytes) { return FromCodePage(bytes, CodePage::Ansi); }
inline AnsiString ToGbk(StringView text) { return ToCodePage(text, CodePage::Gbk); }
inline String FromGbk(AnsiView bytes) { return FromCodePage(bytes, CodePage::Gbk); }
inline AnsiString ToUtf8(StringView text) { return ToCodePage(text, CodePage::Utf8); }
inline String FromUtf8(AnsiView bytes) { return FromCodePage(bytes, CodePage::Utf8); }

// The system's ANSI code page number (936 on a Chinese system).
unsigned AnsiCodePage();

namespace detail {
// One entry per byte value of the ANSI code page and of 936: 1 for a lead byte, 0 for any other, and 2
// until the first test fills the table. Threads that race to fill it store the same values.
extern std::array<unsigned char, 256> ansiLeadBytes, gbkLeadBytes;
bool FillLeadBytes(unsigned cp, unsigned char byte) noexcept;
bool IsOtherLeadByte(unsigned char byte, unsigned cp) noexcept;
} // namespace detail

// True when `byte` starts a two-byte character in code page `cp` (0 = the system's ANSI code page).
// For the ANSI code page and 936 it is one load from a table: cheap enough for every byte of a file.
inline bool IsLeadByte(unsigned char byte, unsigned cp = CodePage::Ansi) noexcept {
    if (cp != CodePage::Ansi && cp != CodePage::Gbk) return detail::IsOtherLeadByte(byte, cp);
    auto& table = cp == CodePage::Ansi ? detail::ansiLeadBytes : detail::gbkLeadBytes;
    const unsigned char flag = std::atomic_ref(table[byte]).load(std::memory_order_relaxed);
    return flag < 2 ? flag != 0 : detail::FillLeadBytes(cp, byte);
}

// Length in bytes of the character that starts at bytes[i] (1 or 2; 1 for a lead byte at the end).
inline size_t CharLength(AnsiView bytes, size_t i, unsigned cp = CodePage::Ansi) noexcept {
    return IsLeadByte(static_cast<unsigned char>(bytes[i]), cp) && i + 1 < bytes.size() ? 2 : 1;
}
