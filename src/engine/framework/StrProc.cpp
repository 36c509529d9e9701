#include "engine/framework/StrProc.h"

#include <cstring>

#include "engine/framework/QualifiedScan.h"

namespace {
// One walk of the buffer for a separator outside quoted and bracketed text (`anyOf`: any byte of
// `separators`); `state` tells how the walk ended.
const char* ScanOutsideQuotes(const char* buf, size_t len, AnsiView separators, bool anyOf, AnsiView close,
                              AnsiView open, AnsiView quote, TQualifiedScanner::State& state) {
    TQualifiedScanner scanner;
    scanner.Setup(separators, anyOf, {}, false, quote, open, close, TQuoteRule::Csv);
    const char* resume;
    return scanner.Scan(buf, buf + len, true, state, resume);
}
} // namespace

AnsiString BufToStr(const char* buf, size_t len) { return buf && len ? AnsiString(buf, len) : AnsiString(); }

const char* StrPosLen(const char* buf, size_t len, AnsiView pattern) {
    if (!buf || !len || pattern.empty() || pattern.size() > len) return nullptr;
    const AnsiView text(buf, len);
    for (size_t i = 0; len - i >= pattern.size(); i += CharStep(text, i))
        if (std::memcmp(buf + i, pattern.data(), pattern.size()) == 0) return buf + i;
    return nullptr;
}

const char* StrScanQualified(const char* buf, size_t len, AnsiView separator, AnsiView close, AnsiView open,
                             AnsiView quote) {
    if (!buf || separator.empty()) return nullptr;
    TQualifiedScanner::State state;
    const char* found = ScanOutsideQuotes(buf, len, separator, false, close, open, quote, state);
    return found == buf + len ? nullptr : found;
}

const char* StrScanQualifiedLeading(const char* buf, size_t len, AnsiView separatorChars, AnsiView close, AnsiView open,
                                    AnsiView quote) {
    if (!buf || separatorChars.empty()) return nullptr;
    TQualifiedScanner::State state;
    if (const char* found = ScanOutsideQuotes(buf, len, separatorChars, true, close, open, quote, state)) return found;
    if (state.InQuote || !len) return nullptr;
    // The walk ends on the end only when its last step, over a quote, a bracket or a byte that may
    // start one, takes it there; plain bytes after the last such step leave nothing to find.
    const AnsiView text(buf, len);
    size_t last = 0;
    for (size_t i = 0; i < len; i += CharStep(text, i)) last = i;
    if (len - last != 1) return nullptr;
    const bool brackets = !open.empty() && !close.empty();
    auto endsWith = [&](AnsiView token) { return !token.empty() && text.ends_with(token); };
    auto startsToken = [&](AnsiView token) { return !token.empty() && token[0] == buf[last]; };
    const bool stepped = separatorChars.find(buf[last]) != AnsiView::npos || endsWith(quote) || startsToken(quote) ||
                         (brackets && (endsWith(open) || endsWith(close) || startsToken(open) || startsToken(close)));
    return stepped ? buf + len : nullptr;
}

const char* StrScanAnyOf(const char* buf, size_t len, AnsiView chars) {
    if (!buf) return nullptr;
    const AnsiView text(buf, len);
    for (size_t i = 0; i < len; i += CharStep(text, i))
        if (chars.find(buf[i]) != AnsiView::npos) return buf + i;
    return nullptr;
}

bool CharInBuf(char c, const char* buf, size_t len) { return buf && std::memchr(buf, c, len) != nullptr; }

AnsiView TrimBytes(AnsiView value) {
    size_t b = 0, e = value.size();
    while (b < e && uint8_t(value[b]) <= 32) ++b;
    while (e > b && uint8_t(value[e - 1]) <= 32) --e;
    return value.substr(b, e - b);
}

void SplitStr(AnsiView text, AnsiView separator, std::vector<AnsiString>& list) {
    if (text.empty()) return;
    if (separator.empty()) {
        list.emplace_back(TrimBytes(text));
        return;
    }
    for (;;) {
        const char* found = StrPosLen(text.data(), text.size(), separator);
        if (!found) {
            list.emplace_back(TrimBytes(text));
            return;
        }
        const size_t at = size_t(found - text.data());
        list.emplace_back(TrimBytes(text.substr(0, at)));
        text.remove_prefix(at + separator.size());
        if (text.empty()) return;
    }
}

void AppendQuoted(AnsiString& out, AnsiView value, AnsiView quote) {
    if (quote.empty()) {
        out.append(value);
        return;
    }
    if (value == quote) { // a lone quote is written as three, not enclosed
        for (int k = 0; k < 3; ++k) out.append(quote);
        return;
    }
    out.append(quote);
    for (size_t i = 0; i < value.size();) {
        if (value.compare(i, quote.size(), quote) == 0) {
            for (int k = 0; k < 3; ++k) out.append(quote);
            i += quote.size();
        } else {
            const size_t n = CharStep(value, i);
            out.append(value.data() + i, n);
            i += n;
        }
    }
    out.append(quote);
}

AnsiString QuoteStr(AnsiView value, AnsiView quote) {
    AnsiString result;
    result.reserve(value.size() + 2 * quote.size());
    AppendQuoted(result, value, quote);
    return result;
}

AnsiString StripEnclosing(AnsiView value, AnsiView quote) {
    if (!quote.empty() && value.size() >= 2 * quote.size() && value.substr(0, quote.size()) == quote &&
        value.substr(value.size() - quote.size()) == quote)
        return AnsiString(value.substr(quote.size(), value.size() - 2 * quote.size()));
    return AnsiString(value);
}

AnsiString UnquoteStr(AnsiView value, AnsiView quote) {
    if (quote.empty()) return AnsiString(value);
    AnsiString triple;
    for (int k = 0; k < 3; ++k) triple += quote;
    AnsiString once;
    once.reserve(value.size());
    for (size_t i = 0; i < value.size();) {
        if (value.compare(i, triple.size(), triple) == 0) {
            once += quote;
            i += triple.size();
        } else {
            const size_t n = CharStep(value, i);
            once.append(value, i, n);
            i += n;
        }
    }
    return StripEnclosing(once, quote);
}

AnsiString PadRight(AnsiView value, char fill, size_t width) {
    AnsiString result(value);
    if (result.size() < width) result.append(width - result.size(), fill);
    return result;
}

AnsiString StrRemoveChar(AnsiView value, char c) {
    AnsiString result;
    result.reserve(value.size());
    for (size_t i = 0; i < value.size();) {
        const size_t n = CharStep(value, i);
        if (!(n == 1 && value[i] == c)) result.append(value, i, n);
        i += n;
    }
    return result;
}

size_t CharBoundaryAtMost(AnsiView text, size_t width) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = CharStep(text, i);
        if (i + n > width) break;
        i += n;
    }
    return i;
}

// ---- TStrDispatcher

TStrDispatcher::TStrDispatcher(size_t bucketCount) : FBuckets(bucketCount ? bucketCount : 1) {}

TStrDispatcher::~TStrDispatcher() { Clear(); }

uint32_t TStrDispatcher::Hash(AnsiView key) const noexcept {
    uint32_t h = 0;
    for (char c : key) {
        uint8_t b = uint8_t(c);
        if (FCaseInsensitive && b >= 'a' && b <= 'z') b = uint8_t(b - 'a' + 'A');
        h = ((h << 2) | (h >> 30)) ^ b;
    }
    return h;
}

bool TStrDispatcher::KeyEquals(AnsiView a, AnsiView b) const noexcept {
    if (a.size() != b.size()) return false;
    if (!FCaseInsensitive) return a == b;
    for (size_t i = 0; i < a.size(); ++i) {
        auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

void TStrDispatcher::Add(AnsiView key, THandler handler, void* data) {
    auto& head = FBuckets[Hash(key) % FBuckets.size()];
    auto item = std::make_unique<TDispItem>(TDispItem{std::move(head), AnsiString(key), handler, data});
    head = std::move(item);
}

const std::unique_ptr<TStrDispatcher::TDispItem>* TStrDispatcher::FindItem(AnsiView key) const {
    const std::unique_ptr<TDispItem>* link = &FBuckets[Hash(key) % FBuckets.size()];
    while (*link && !KeyEquals((*link)->Key, key)) link = &(*link)->Next;
    return link;
}

bool TStrDispatcher::Find(AnsiView key, THandler& handler, void*& data) const {
    const auto& item = *FindItem(key);
    if (!item) return false;
    handler = item->Handler, data = item->Data;
    return true;
}

void TStrDispatcher::Clear() {
    for (auto& head : FBuckets)
        while (head) head = std::move(head->Next); // iterative, so long chains free without deep recursion
}
