// Byte-string procedures of the text reader, the writer and the option string: qualified separator
// search, splitting, the program's own quoting, padding, and a small hashed dispatcher from a key
// to a handler. Texts are bytes of the system ANSI code page; a buffer is a pointer with a count.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/String.h"

// Every double-byte code page takes its trail bytes from 0x40 up: a lead byte before a lower byte (a
// separator, a quote, a line end) is a lone byte of a cut character.
inline bool IsTrailByte(uint8_t byte) noexcept { return byte >= 0x40; }

// Length in bytes of the character at bytes[i]: 2 for a lead byte with its trail byte, else 1.
inline size_t CharStep(AnsiView bytes, size_t i) noexcept {
    return CharLength(bytes, i) == 2 && IsTrailByte(uint8_t(bytes[i + 1])) ? 2 : 1;
}

AnsiString BufToStr(const char* buf, size_t len);
// First occurrence of `pattern` in the buffer, on a character boundary; nullptr when there is none.
const char* StrPosLen(const char* buf, size_t len, AnsiView pattern);
// First `separator` outside quoted and bracketed text (brackets count only when both are set).
const char* StrScanQualified(const char* buf, size_t len, AnsiView separator, AnsiView close, AnsiView open,
                             AnsiView quote);
// The same with a set of single-byte separators. Returns buf + len when the walk steps onto the end
// outside quotes, nullptr when an open quote runs to the end or no separator, quote or bracket is left.
const char* StrScanQualifiedLeading(const char* buf, size_t len, AnsiView separatorChars, AnsiView close, AnsiView open,
                                    AnsiView quote);
const char* StrScanAnyOf(const char* buf, size_t len, AnsiView chars);
bool CharInBuf(char c, const char* buf, size_t len);

// Appends the trimmed pieces between occurrences of `separator`; a separator at the very end adds no
// empty last piece.
void SplitStr(AnsiView text, AnsiView separator, std::vector<AnsiString>& list);

AnsiString QuoteStr(AnsiView value, AnsiView quote);
// QuoteStr appended to `out`.
void AppendQuoted(AnsiString& out, AnsiView value, AnsiView quote);
AnsiString UnquoteStr(AnsiView value, AnsiView quote);
AnsiString StripEnclosing(AnsiView value, AnsiView quote);
// Value filled with `fill` up to `width` bytes; a longer value comes back unchanged.
AnsiString PadRight(AnsiView value, char fill, size_t width);
AnsiString StrRemoveChar(AnsiView value, char c);

// Trims bytes of value 32 or less at both ends.
AnsiView TrimBytes(AnsiView value);

// Where a cut of `text` at most `width` bytes long ends on a character boundary.
size_t CharBoundaryAtMost(AnsiView text, size_t width);

// A hash table from a byte-exact key to a handler with its data pointer. A later registration of a
// key hides the earlier one.
class TStrDispatcher {
public:
    using THandler = void (*)(void* data, const AnsiString& value);

    explicit TStrDispatcher(size_t bucketCount = 256);
    ~TStrDispatcher();
    TStrDispatcher(const TStrDispatcher&) = delete;
    TStrDispatcher& operator=(const TStrDispatcher&) = delete;

    void Add(AnsiView key, THandler handler, void* data);
    bool Find(AnsiView key, THandler& handler, void*& data) const;
    void Clear();
    uint32_t Hash(AnsiView key) const noexcept;
    void SetCaseInsensitive(bool value) noexcept { FCaseInsensitive = value; }

private:
    struct TDispItem {
        std::unique_ptr<TDispItem> Next;
        AnsiString Key;
        THandler Handler;
        void* Data;
    };
    const std::unique_ptr<TDispItem>* FindItem(AnsiView key) const;
    bool KeyEquals(AnsiView a, AnsiView b) const noexcept;

    std::vector<std::unique_ptr<TDispItem>> FBuckets;
    bool FCaseInsensitive = false;
};
