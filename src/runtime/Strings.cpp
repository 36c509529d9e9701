#include "runtime/Strings.h"

#include <algorithm>
#include <limits>

#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"
#include "runtime/StrUtils.h"
#include "runtime/Stream.h"

namespace {
constexpr wchar_t NameValueSeparator = L'=', Delimiter = L',', QuoteChar = L'"';
} // namespace

void TStrings::RaiseIndexError(int index) { throw EListError(Format(L"列表索引越界 (%d)", index)); }

int TStrings::CompareStrings(StringView a, StringView b) const { return AnsiCompareText(a, b); }

void TStrings::Set(int index, StringView s) {
    void* object = GetObject(index);
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    Delete(index);
    InsertObject(index, s, object);
}

void TStrings::Exchange(int a, int b) {
    const String sa = Get(a), sb = Get(b);
    void *oa = GetObject(a), *ob = GetObject(b);
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    Set(a, sb), SetObject(a, ob);
    Set(b, sa), SetObject(b, oa);
}

int TStrings::AddObject(StringView s, void* object) {
    const int index = Count();
    InsertObject(index, s, object);
    return index;
}

void TStrings::Move(int from, int to) {
    if (from == to) return;
    const String s = Get(from);
    void* object = GetObject(from);
    if (to < 0 || to >= Count()) RaiseIndexError(to);
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    Delete(from);
    InsertObject(to, s, object);
}

int TStrings::IndexOf(StringView s) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(StringView name) const {
    for (int i = 0, n = Count(); i < n; ++i) {
        const String s = Get(i);
        const size_t at = s.find(NameValueSeparator);
        if (at != String::npos && CompareStrings(StringView(s).substr(0, at), name) == 0) return i;
    }
    return -1;
}

String TStrings::GetName(int index) const {
    const String s = Get(index);
    const size_t at = s.find(NameValueSeparator);
    return at == String::npos ? String() : s.substr(0, at);
}

String TStrings::GetValueFromIndex(int index) const {
    if (index < 0) return {};
    const String s = Get(index);
    const size_t at = s.find(NameValueSeparator);
    return at == String::npos ? String() : s.substr(at + 1);
}

String TStrings::GetValue(StringView name) const {
    const int i = IndexOfName(name);
    return i < 0 ? String() : GetValueFromIndex(i);
}

void TStrings::SetValue(StringView name, StringView value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i < 0) {
        Add(String(name) + NameValueSeparator + String(value));
    } else {
        Set(i, String(name) + NameValueSeparator + String(value));
    }
}

String TStrings::GetText() const {
    String text;
    for (int i = 0, n = Count(); i < n; ++i) text.append(Get(i)).append(L"\r\n");
    return text;
}

void TStrings::SetText(StringView text) {
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    Clear();
    for (size_t i = 0; i < text.size();) {
        size_t j = i;
        while (j < text.size() && text[j] != L'\r' && text[j] != L'\n') ++j;
        Add(text.substr(i, j - i));
        if (j < text.size() && text[j] == L'\r') ++j;
        if (j < text.size() && text[j] == L'\n') ++j;
        i = j;
    }
}

String TStrings::GetCommaText() const {
    const int n = Count();
    if (n == 1 && Get(0).empty()) return String(2, QuoteChar);
    String text;
    for (int i = 0; i < n; ++i) {
        const String s = Get(i);
        bool quote = false;
        for (wchar_t c : s)
            if (c == QuoteChar || c == Delimiter || c <= L' ') {
                quote = true;
                break;
            }
        if (i > 0) text += Delimiter;
        text += quote ? AnsiQuotedStr(s, QuoteChar) : s;
    }
    return text;
}

void TStrings::SetCommaText(StringView text) {
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    Clear();
    auto isBlank = [&](size_t p) { return p < text.size() && text[p] >= 1 && text[p] <= L' '; };
    size_t p = 0;
    while (isBlank(p)) ++p;
    while (p < text.size()) {
        if (text[p] == QuoteChar) {
            String s;
            for (++p; p < text.size(); ++p) {
                if (text[p] == QuoteChar) {
                    if (p + 1 < text.size() && text[p + 1] == QuoteChar) {
                        s += QuoteChar, ++p;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text[p];
            }
            Add(s);
        } else {
            const size_t start = p;
            while (p < text.size() && text[p] != Delimiter && text[p] > L' ') ++p;
            Add(text.substr(start, p - start));
        }
        while (isBlank(p)) ++p;
        if (p < text.size() && text[p] == Delimiter) {
            if (p + 1 == text.size()) Add(L"");
            ++p;
            while (isBlank(p)) ++p;
        }
    }
}

void TStrings::BeginUpdate() {
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::AddStrings(const TStrings& source) {
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    for (int i = 0, n = source.Count(); i < n; ++i) AddObject(source.Get(i), source.GetObject(i));
}

void TStrings::Assign(const TStrings& source) {
    if (&source == this) return;
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    Clear();
    AddStrings(source);
}

bool TStrings::Equals(const TStrings& other) const {
    const int n = Count();
    if (n != other.Count()) return false;
    for (int i = 0; i < n; ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

namespace {
struct Mark {
    TEncoding encoding;
    AnsiView bytes;
};
constexpr Mark marks[] = {
    {TEncoding::Utf8, "\xEF\xBB\xBF"}, {TEncoding::Utf16, "\xFF\xFE"}, {TEncoding::Utf16BE, "\xFE\xFF"}};

AnsiView MarkOf(TEncoding encoding) {
    for (const Mark& m : marks)
        if (m.encoding == encoding) return m.bytes;
    return {};
}

String DecodeUtf16(AnsiView bytes, bool bigEndian) {
    String text(bytes.size() / 2, L'\0'); // an odd last byte is no character
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        text[i] = wchar_t(lo | hi << 8);
    }
    return text;
}

AnsiString EncodeUtf16(StringView text, bool bigEndian) {
    AnsiString bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i + (bigEndian ? 1 : 0)] = char(text[i] & 0xFF);
        bytes[2 * i + (bigEndian ? 0 : 1)] = char(text[i] >> 8);
    }
    return bytes;
}
} // namespace

void TStrings::LoadFromStream(TStream& stream, std::optional<TEncoding> encoding) {
    const int64_t size = std::max<int64_t>(0, stream.GetSize() - stream.GetPosition());
    if (size > std::numeric_limits<int32_t>::max()) throw EReadError(L"文本太大，无法读入字符串列表");
    AnsiString bytes(size_t(size), '\0');
    stream.ReadBuffer(bytes.data(), int32_t(size));
    AnsiView body = bytes;
    bool marked = false;
    TEncoding chosen = encoding.value_or(TEncoding::Ansi);
    for (const Mark& m : marks)
        if ((!encoding || *encoding == m.encoding) && body.starts_with(m.bytes)) {
            chosen = m.encoding, marked = true;
            body.remove_prefix(m.bytes.size());
            break;
        }
    String text;
    switch (chosen) {
    case TEncoding::Ansi: text = FromAnsi(body); break;
    case TEncoding::Utf8: text = FromUtf8(body); break;
    case TEncoding::Utf16: text = DecodeUtf16(body, false); break;
    case TEncoding::Utf16BE: text = DecodeUtf16(body, true); break;
    }
    SetText(text);
    FEncoding = chosen;
    FWriteBOM = marked || chosen == TEncoding::Ansi;
}

void TStrings::SaveToStream(TStream& stream, std::optional<TEncoding> encoding) const {
    const TEncoding chosen = encoding.value_or(FEncoding);
    const String text = GetText();
    AnsiString bytes;
    if (FWriteBOM) bytes = MarkOf(chosen);
    switch (chosen) {
    case TEncoding::Ansi: bytes += ToAnsi(text); break;
    case TEncoding::Utf8: bytes += ToUtf8(text); break;
    case TEncoding::Utf16: bytes += EncodeUtf16(text, false); break;
    case TEncoding::Utf16BE: bytes += EncodeUtf16(text, true); break;
    }
    if (bytes.size() > size_t(std::numeric_limits<int32_t>::max())) throw EWriteError(L"文本太大，无法写出");
    stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

void TStrings::LoadFromFile(StringView fileName, std::optional<TEncoding> encoding) {
    TFileStream file(fileName, FileMode::OpenRead | FileMode::ShareDenyWrite);
    LoadFromStream(file, encoding);
}

void TStrings::SaveToFile(StringView fileName, std::optional<TEncoding> encoding) const {
    TFileStream file(fileName, FileMode::Create);
    SaveToStream(file, encoding);
}
