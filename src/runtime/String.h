// Text types and code pages. A String is UTF-16 text; an AnsiString holds bytes of some code page,
// which the code that made it names. Stored strings of our binary formats are always code page 936.
#pragma once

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

// True when `byte` starts a two-byte character in code page `cp` (0 = the system's ANSI code page).
// Table-driven: cheap enough to call for every byte of a file.
bool IsLeadByte(unsigned char byte, unsigned cp = CodePage::Ansi);

// Length in bytes of the character that starts at bytes[i] (1 or 2; 1 for a lead byte at the end).
inline size_t CharLength(AnsiView bytes, size_t i, unsigned cp = CodePage::Ansi) {
    return IsLeadByte(static_cast<unsigned char>(bytes[i]), cp) && i + 1 < bytes.size() ? 2 : 1;
}
