#include "engine/framework/TextWriter.h"

#include <algorithm>

#include "engine/framework/StrProc.h"

TRuvTextWriter::~TRuvTextWriter() {
    try {
        Flush();
    } catch (...) {
        // Whoever needs to know of a failed write flushes before letting the writer go.
    }
}

void TRuvTextWriter::SetStream(TStream* stream) {
    if (stream == FStream) return;
    Flush();
    FStream = stream;
    FFlushed = stream ? stream->GetPosition() : 0;
}

void TRuvTextWriter::Flush() {
    if (FOut.empty()) return;
    if (!FStream) {
        FOut.clear();
        return;
    }
    // A failed write drops this piece once, rather than failing again with every later record.
    const int32_t n = int32_t(FOut.size());
    FFlushed += n;
    struct Emptied {
        AnsiString& Text;
        ~Emptied() { Text.clear(); }
    } emptied{FOut};
    FStream->WriteBuffer(FOut.data(), n);
}

void TRuvTextWriter::SetFieldCount(int32_t count) {
    if (count < 0) count = 0;
    if (size_t(count) > FFields.size()) FFields.resize(size_t(count));
    for (int32_t i = FCount; i < count; ++i) FFields[size_t(i)].assign(kUnsetField);
    FCount = count;
}

void TRuvTextWriter::SetField(int32_t index, AnsiView value) {
    if (index < 0) return;
    if (index >= FCount) SetFieldCount(index + 1);
    FFields[size_t(index)].assign(value.data(), value.size());
}

bool TRuvTextWriter::NeedsQuoting(AnsiView value) const noexcept {
    auto has = [&](const AnsiString& token) {
        return !token.empty() && value.find(token) != AnsiView::npos && StrPosLen(value.data(), value.size(), token);
    };
    // A separator that begins as it ends ("::") would also be found across the value's last bytes.
    auto runsInto = [&](const AnsiString& token) {
        if (token.size() < 2 || value.empty()) return false;
        const size_t tail = std::min(value.size(), token.size() - 1);
        AnsiString joined(value.substr(value.size() - tail));
        joined += token;
        return joined.find(token) < tail;
    };
    return has(FColumnSeparator) || has(FRowSeparator) || has(FBracketOpen) || has(FBracketClose) ||
           runsInto(FColumnSeparator) || runsInto(FRowSeparator);
}

void TRuvTextWriter::Prepare() const {
    if (!FDirty) return;
    for (bool& b : FSpecial) b = false;
    for (const AnsiString* token : {&FColumnSeparator, &FRowSeparator, &FQuote, &FBracketOpen, &FBracketClose})
        if (!token->empty()) FSpecial[uint8_t((*token)[0])] = true;
    FSpecial[uint8_t(' ')] = true;
    FDirty = false;
}

void TRuvTextWriter::AppendFormatted(AnsiView text, AnsiString& out) const {
    if (FFixedWidth > 0) {
        const size_t width = size_t(FFixedWidth);
        const size_t cut = CharBoundaryAtMost(text, width); // never half a character
        out.append(text.data(), cut);
        out.append(width - cut, ' ');
        return;
    }
    Prepare();
    bool plain = true;
    for (char c : text)
        if (FSpecial[uint8_t(c)]) {
            plain = false;
            break;
        }
    const bool brackets = !FBracketOpen.empty() && !FBracketClose.empty();
    if (!plain && (!FQuote.empty() || brackets)) {
        const bool needs = NeedsQuoting(text);
        if (needs && brackets) {
            out += FBracketOpen;
            out.append(text);
            out += FBracketClose;
            return;
        }
        if (!FQuote.empty() && (needs || text.find(' ') != AnsiView::npos ||
                                (text.find(FQuote) != AnsiView::npos && StrPosLen(text.data(), text.size(), FQuote)))) {
            AppendQuoted(out, text, FQuote);
            return;
        }
    }
    out.append(text);
}

void TRuvTextWriter::GetFormattedField(int32_t index, AnsiString& text) const {
    text.clear();
    if (index >= FCount && FSkipEmpty) return;
    AppendFormatted(index >= 0 && index < FCount ? AnsiView(FFields[size_t(index)]) : AnsiView(), text);
}

void TRuvTextWriter::WriteRecord() {
    if (FFlushed + int64_t(FOut.size()) != 0) FOut += FRowSeparator;
    for (int32_t i = 0; i < FCount; ++i) {
        const AnsiString& field = FFields[size_t(i)];
        if (FSkipEmpty && field.empty() && FFixedWidth == 0) continue; // a fixed column is never empty
        AppendFormatted(field, FOut);
        if (FFixedWidth == 0 && i + 1 < FCount) FOut += FColumnSeparator;
    }
    if (FOut.size() >= kFlushAt) Flush();
}

void TRuvTextWriter::WriteText(AnsiView text) {
    FOut.append(text);
    if (FOut.size() >= kFlushAt) Flush();
}

void TRuvTextWriter::AssignTo(TRuvTextWriter& other) const {
    other.FFixedWidth = FFixedWidth;
    other.FQuote = FQuote, other.FRowSeparator = FRowSeparator, other.FColumnSeparator = FColumnSeparator;
    other.FBracketOpen = FBracketOpen, other.FBracketClose = FBracketClose;
    other.FDirty = true;
}
