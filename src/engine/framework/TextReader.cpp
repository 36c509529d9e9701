#include "engine/framework/TextReader.h"

#include <algorithm>
#include <cstring>

#include "engine/framework/StrProc.h"
#include "runtime/Format.h"

TRuvTextReader::TRuvTextReader(size_t bufferSize) : FBuffer(std::max<size_t>(bufferSize, 8)) {}

void TRuvTextReader::SetStream(TStream* stream) {
    FStream = stream;
    First();
}

void TRuvTextReader::Reset() {
    FCurrent = FBufferEnd = 0;
    FStreamEnd = FStream == nullptr;
    if (FStream) FStream->SetPosition(0);
}

void TRuvTextReader::First() {
    Reset();
    ParseRecord();
}

bool TRuvTextReader::Eof() const noexcept {
    return !FStream || (FStreamEnd && FCurrent == FBufferEnd && FFields.empty());
}

AnsiView TRuvTextReader::GetField(int32_t index) const noexcept {
    if (index < 0 || size_t(index) >= FFields.size()) return {};
    return AnsiView(FFieldText.data() + FFields[size_t(index)].first, FFields[size_t(index)].second);
}

void TRuvTextReader::AssignTo(TRuvTextReader& other) const {
    other.FColumnPositions = FColumnPositions;
    other.FQuote = FQuote, other.FRowSeparator = FRowSeparator, other.FColumnSeparator = FColumnSeparator;
    other.FBracketOpen = FBracketOpen, other.FBracketClose = FBracketClose, other.FBracketPad = FBracketPad;
    other.FTrim = FTrim, other.FRule = FRule, other.FMaxFields = FMaxFields;
    other.FDirty = true;
}

void TRuvTextReader::Prepare() {
    if (!FDirty) return;
    FRowScanner.Setup(FRowSeparator, false, FColumnSeparator, FLeading, FQuote, FBracketOpen, FBracketClose, FRule);
    FFieldScanner.Setup(FColumnSeparator, FLeading, FRowSeparator, false, FQuote, FBracketOpen, FBracketClose, FRule);
    // A token must always fit twice into the buffer, so that a pause for more bytes makes room.
    const size_t need = 4 * std::max(FRowScanner.Lookahead(), FFieldScanner.Lookahead());
    if (FBuffer.size() < need) {
        std::vector<char> bigger(need);
        std::memcpy(bigger.data(), FBuffer.data(), FBufferEnd);
        FBuffer.swap(bigger);
    }
    // Plain delimited records are split by the record scan itself; the other forms parse the record.
    FSplitWhileScanning = !FLeading && !FColumnSeparator.empty() && !FRowSeparator.empty() && FMaxFields == 0;
    FDirty = false;
}

void TRuvTextReader::Fill() {
    if (FCurrent > 0) {
        std::memmove(FBuffer.data(), FBuffer.data() + FCurrent, FBufferEnd - FCurrent);
        FBufferEnd -= FCurrent;
        FCurrent = 0;
    }
    while (!FStreamEnd && FBufferEnd < FBuffer.size()) {
        const int32_t want = int32_t(FBuffer.size() - FBufferEnd);
        const int32_t got = FStream->Read(FBuffer.data() + FBufferEnd, want);
        if (got <= 0) {
            FStreamEnd = true;
            break;
        }
        FBufferEnd += size_t(got);
        if (got < want) FStreamEnd = FStream->GetPosition() >= FStream->GetSize();
    }
}

// Collects the bytes up to the next row separator outside quotes and brackets into FRecord. Returns
// false when no byte was left.
bool TRuvTextReader::ReadRecordText() {
    FRecord.clear();
    FSeparators.clear();
    if (!FStream) return false;
    if (FCurrent == FBufferEnd) Fill();
    if (FCurrent == FBufferEnd) return false;
    TQualifiedScanner::State state;
    size_t scan = FCurrent;
    const bool bySeparator = !FRowSeparator.empty();
    for (;;) {
        const char* base = FBuffer.data();
        const char* resume = base + FBufferEnd;
        const char* found = nullptr;
        const TQualifiedScanner::TOtherSink sink{&FSeparators, base + FCurrent, uint32_t(FRecord.size())};
        if (bySeparator)
            found = FRowScanner.Scan(base + scan, base + FBufferEnd, FStreamEnd, state, resume,
                                     FSplitWhileScanning ? &sink : nullptr);
        if (found) {
            FRecord.append(base + FCurrent, size_t(found - (base + FCurrent)));
            FCurrent = size_t(found - base) + FRowSeparator.size();
            return true;
        }
        if (FStreamEnd && resume == base + FBufferEnd) {
            FRecord.append(base + FCurrent, FBufferEnd - FCurrent);
            FCurrent = FBufferEnd;
            return true;
        }
        // Keep what was decided, make room and read on; the scan state carries over.
        const size_t decided = size_t(resume - base);
        FRecord.append(base + FCurrent, decided - FCurrent);
        FCurrent = decided;
        if (FRecord.size() > FMaxRecordSize)
            throw EReadError(Format(L"文本记录超过 %d 字节，请检查行分隔符和文本限定符", int64_t(FMaxRecordSize)));
        Fill();
        scan = FCurrent;
    }
}

void TRuvTextReader::AddField(const char* p, size_t n) {
    AnsiView text(p, n);
    if (FTrim) text = TrimBytes(text);
    const size_t at = FFieldText.size();
    const bool brackets = !FBracketOpen.empty() && !FBracketClose.empty();
    if (brackets && text.size() >= FBracketOpen.size() + FBracketClose.size() &&
        text.substr(0, FBracketOpen.size()) == FBracketOpen &&
        text.substr(text.size() - FBracketClose.size()) == FBracketClose) {
        text = text.substr(FBracketOpen.size(), text.size() - FBracketOpen.size() - FBracketClose.size());
        if (!FBracketPad.empty() && text.substr(0, FBracketPad.size()) == FBracketPad)
            text.remove_prefix(FBracketPad.size());
        FFieldText.append(text);
    } else if (!FQuote.empty() && text.find(FQuote) != AnsiView::npos) {
        FFieldText += UnquoteStr(text, FQuote);
    } else {
        FFieldText.append(text);
    }
    FFields.emplace_back(uint32_t(at), uint32_t(FFieldText.size() - at));
}

void TRuvTextReader::ParseRecord() {
    Prepare();
    FFields.clear();
    FFieldText.clear();
    if (!ReadRecordText() || FRecord.empty()) return;
    if (!FColumnPositions.empty())
        ParseFixed();
    else if (FSplitWhileScanning)
        SplitAtSeparators();
    else
        ParseDelimited();
}

// The same fields as ParseDelimited, from the separators that the record scan found.
void TRuvTextReader::SplitAtSeparators() {
    const char* t = FRecord.data();
    const uint32_t size = uint32_t(FRecord.size()), step = uint32_t(FColumnSeparator.size());
    uint32_t start = 0;
    for (uint32_t at : FSeparators) {
        AddField(t + start, at - start);
        start = at + step;
    }
    if (!FSeparators.empty() && FSeparators.back() + 1 == size && t[size - 1] == ',') AddField(t, 0);
    if (start < size) AddField(t + start, size - start);
}

void TRuvTextReader::ParseFixed() {
    const AnsiView t = FRecord;
    size_t start = 0; // 0-based offset of the column's first byte
    for (int32_t position : FColumnPositions) {
        size_t stop = position > 0 ? std::min(size_t(position), t.size()) : 0;
        if (stop < start) stop = start;
        // End on a character boundary: a character that would be cut goes to the next column.
        size_t end = start;
        while (end < stop) {
            const size_t n = CharStep(t, end);
            if (end + n > stop) break;
            end += n;
        }
        AddField(t.data() + start, end - start);
        start = end;
    }
    AddField(t.data() + start, t.size() - start);
}

void TRuvTextReader::ParseDelimited() {
    const char* p = FRecord.data();
    const char* e = p + FRecord.size();
    auto skipLeading = [&] {
        while (p < e && uint8_t(*p) < 33) ++p;
        if (p < e && FColumnSeparator.find(*p) != AnsiString::npos) ++p;
    };
    if (FLeading) skipLeading();
    TQualifiedScanner::State state;
    while (p < e) {
        if (FMaxFields > 0 && int32_t(FFields.size()) + 1 >= FMaxFields) {
            AddField(p, size_t(e - p));
            return;
        }
        const char* resume;
        const char* f = FColumnSeparator.empty() ? nullptr : FFieldScanner.Scan(p, e, true, state, resume);
        if (!f) {
            AddField(p, size_t(e - p));
            return;
        }
        AddField(p, size_t(f - p));
        if (e - f == 1 && *f == ',') AddField(f, 0);
        if (FLeading) {
            p = f;
            skipLeading();
        } else {
            p = f + FColumnSeparator.size();
        }
        state = {};
    }
}
