/*
 * Keeps a delimited text as one string with a list of line ranges and splits just the line under
 * the cursor. A load runs through AddLines, Rewind and Next, which calls SplitLine; ColView then
 * serves the columns. The first SetCol on a line copies its columns to FEdited, and FlushLine
 * later joins them, appends the result to FWritten and points the line's range there. Next, Append
 * and SaveToText flush before they go on. Line ranges are offsets, so they survive the growth of
 * FWritten.
 */
#include "importer/model/CSVHelper.h"

#include "runtime/Format.h"
#include "runtime/MessageBox.h"
#include "runtime/ScopeGuard.h"
#include "runtime/Stream.h"
#include "runtime/Windows.h"

TCSVHelper::TCSVHelper(bool strictCol) : FStrictCol(strictCol) {}

TCSVHelper::~TCSVHelper() {
    if (FShowWaringsOnDestroying) ShowWarings();
}

void TCSVHelper::AddLines(StringView text) {
    FText.assign(text);
    FWritten.clear();
    FLines.clear();
    // Offsets share their 32 bits with WrittenBit, so the text has to stay below 2^31 characters.
    if (FText.size() >= WrittenBit) throw Exception(L"文本过大");
    const wchar_t* p = FText.data();
    const size_t n = FText.size();
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = p[i];
        if (c != L'\r' && c != L'\n') continue;
        FLines.push_back({uint32_t(start), uint32_t(i - start)});
        // CR LF counts as one break, and so does a lone CR or LF. The text "a", CR LF, "b" gives
        // the ranges {0,1} and {3,1}.
        if (c == L'\r' && i + 1 < n && p[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    // A break at the very end of the text starts no further line.
    if (start < n) FLines.push_back({uint32_t(start), uint32_t(n - start)});
}

void TCSVHelper::LoadFromText(StringView text) {
    AddLines(text);
    Rewind();
}

void TCSVHelper::LoadFromFile(StringView fileName) {
    FText.clear();
    FWritten.clear();
    FLines.clear();
    // Runs on failure as well: with the lines cleared above, a file that can't be read leaves an
    // empty text with the cursor at Eof.
    auto rewind = ScopeExit([&] { Rewind(); });
    AnsiString bytes;
    {
        TFileStream file(fileName, FileMode::OpenRead | FileMode::ShareDenyNone);
        const int64_t size = file.GetSize();
        if (size > 0x3FFFFFFF) throw Exception(L"文件过大");
        bytes.resize(size_t(size));
        if (size) file.ReadBuffer(bytes.data(), int32_t(size));
    }
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    String text;
    if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        text = FromUtf8(AnsiView(bytes).substr(3));
    } else if (bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        const bool bigEndian = byte(0) == 0xFE;
        // An odd last byte is dropped. The bytes FF FE 41 00 give one character: a is 0x41, b is
        // 0, and b << 8 | a is "A".
        text.resize((bytes.size() - 2) / 2);
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned a = byte(2 + 2 * i), b = byte(3 + 2 * i);
            text[i] = wchar_t(bigEndian ? (a << 8 | b) : (b << 8 | a));
        }
    } else {
        text = FromAnsi(bytes);
    }
    AnsiString().swap(bytes);
    AddLines(text);
}

void TCSVHelper::SaveToFile(StringView fileName) {
    // The text is built and converted before the file is opened, so an error up to here leaves an
    // existing file as it was.
    const AnsiString bytes = ToAnsi(SaveToText());
    TFileStream file(fileName, FileMode::Create);
    if (!bytes.empty()) file.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

String TCSVHelper::SaveToText() {
    FlushLine();
    size_t size = 0;
    for (const auto& line : FLines) size += line.Length + 2;
    String text;
    text.reserve(size);
    for (const auto& line : FLines) {
        text += LineText(line);
        text += L"\r\n";
    }
    return text;
}

StringView TCSVHelper::LineText(const TLine& line) const {
    if (line.Start & WrittenBit) return StringView(FWritten).substr(line.Start & ~WrittenBit, line.Length);
    return StringView(FText).substr(line.Start, line.Length);
}

void TCSVHelper::Rewind() {
    FLineIndex = -1;
    FLineChanged = false;
    FColCount = 0;
    Next();
}

void TCSVHelper::Next() {
    // One step past the last line is allowed and is what makes Eof true; a second step raises.
    if (FLineIndex >= LineCount()) throw Exception(L"行越界");
    if (FLineIndex >= 0) FlushLine();
    ++FLineIndex;
    FSpans.clear();
    FColCount = 0;
    if (FLineIndex < LineCount()) SplitLine();
}

// An unquoted column points straight into the line, a quoted one into FUnquoted, where its doubled
// quotes are already single. The line a,"b""c", gives three columns: a, b"c and an empty one after
// the last delimiter. An empty line gives none.
void TCSVHelper::SplitLine() {
    const StringView line = LineText(FLines[size_t(FLineIndex)]);
    FUnquoted.resize(line.size()); // never longer than the line, so spans into it stay put
    wchar_t* out = FUnquoted.data();
    const wchar_t* p = line.data();
    const size_t n = line.size();
    size_t i = 0;
    while (i < n) {
        if (p[i] == L'"') {
            // A quoted value: to the next quote that is not doubled, or to the end of the line.
            const wchar_t* begin = out;
            ++i;
            while (i < n) {
                if (p[i] == L'"') {
                    if (i + 1 < n && p[i + 1] == L'"') {
                        *out++ = L'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                *out++ = p[i++];
            }
            FSpans.push_back({begin, uint32_t(out - begin)});
            if (i < n && p[i] == FDelimiter) {
                ++i;
                if (i == n) FSpans.push_back({p + i, 0});
            }
        } else {
            const size_t start = i;
            while (i < n && p[i] != FDelimiter) ++i;
            FSpans.push_back({p + start, uint32_t(i - start)});
            if (i < n) {
                ++i; // the delimiter
                if (i == n) FSpans.push_back({p + i, 0});
            }
        }
    }
    FColCount = int32_t(FSpans.size());
}

void TCSVHelper::CheckCursor() const {
    if (FLineIndex < 0 || FLineIndex >= LineCount()) throw Exception(L"行越界");
}

int32_t TCSVHelper::ColCount() const {
    CheckCursor();
    return FColCount;
}

// Past the last column a lenient reader gets an empty text, a strict one an error; a negative
// index raises in both modes.
StringView TCSVHelper::ColView(int32_t index) const {
    CheckCursor();
    if (index < 0 || index >= FColCount) {
        if (FStrictCol || index < 0) throw EListError(Format(L"列表下标越界(%d)", index));
        return {};
    }
    if (FLineChanged) return FEdited[size_t(index)];
    return StringView(FSpans[size_t(index)].Text, FSpans[size_t(index)].Length);
}

void TCSVHelper::SetCol(int32_t index, StringView value) {
    CheckCursor();
    if (index < 0 || (FStrictCol && index >= FColCount)) throw EListError(Format(L"列表下标越界(%d)", index));
    // Such a column reads as empty anyway, so the line isn't lengthened for it.
    if (index >= FColCount && value.empty()) return;
    if (!FLineChanged) {
        FEdited.resize(size_t(FColCount));
        // FlushLine rewrites the whole line from FEdited, so the untouched columns are copied too.
        for (size_t i = 0; i < FSpans.size(); ++i) FEdited[i].assign(FSpans[i].Text, FSpans[i].Length);
        FLineChanged = true;
    }
    if (index >= FColCount) {
        // Columns in between are created empty: writing index 5 of a three-column line adds 3 and
        // 4 as empty texts and makes the count 6.
        FEdited.resize(size_t(index) + 1);
        FColCount = index + 1;
    }
    FEdited[size_t(index)].assign(value);
}

void TCSVHelper::FlushLine() {
    if (!FLineChanged || FLineIndex < 0 || FLineIndex >= LineCount()) {
        FLineChanged = false;
        return;
    }
    FLineChanged = false;
    const size_t start = FWritten.size();
    const auto count = size_t(FColCount);
    // An empty line would be read back as having no columns, so a single empty column is written
    // as a pair of quotes.
    if (count == 1 && FEdited[0].empty()) {
        FWritten += L"\"\"";
    } else {
        for (size_t i = 0; i < count; ++i) {
            if (i) FWritten += FDelimiter;
            const String& value = FEdited[i];
            bool quote = false;
            for (wchar_t c : value)
                if (c == L'"' || c == FDelimiter || c == L'\0' || c == L'\r' || c == L'\n') {
                    quote = true; // a line break unquoted would split the record in two
                    break;
                }
            if (!quote) {
                FWritten += value;
                continue;
            }
            FWritten += L'"';
            for (wchar_t c : value) {
                // The value a"b is written as "a""b", which SplitLine turns back.
                if (c == L'"') FWritten += L'"';
                FWritten += c;
            }
            FWritten += L'"';
        }
    }
    if (FWritten.size() >= WrittenBit) throw Exception(L"文本过大");
    FLines[size_t(FLineIndex)] = {uint32_t(start) | WrittenBit, uint32_t(FWritten.size() - start)};
    // The written line stays current: read it again from its new text.
    SplitLine();
}

void TCSVHelper::Append(int32_t colCount) {
    if (FLineIndex >= 0) FlushLine();
    FLines.push_back({uint32_t(FWritten.size()) | WrittenBit, 0});
    FLineIndex = LineCount() - 1;
    FSpans.clear();
    FColCount = colCount > 0 ? colCount : 0;
    FEdited.resize(size_t(FColCount));
    for (auto& col : FEdited) col.clear();
    // Marked as changed at once, so the line gets written even if no SetCol follows: Append(3)
    // alone gives two delimiters.
    FLineChanged = true;
}

void TCSVHelper::RaiseErrorMessage(StringView message) const {
    throw Exception(Format(L"第%d行出现错误:%s", FLineIndex + 1, message));
}

void TCSVHelper::WarningErrorMessage(StringView message) {
    if (!message.empty()) FWarnings.push_back(Format(L"第%d行出现错误:%s", FLineIndex + 1, message));
}

String TCSVHelper::GetWarningMessages() const {
    String text;
    for (const auto& line : FWarnings) text += line + L"\r\n";
    return text;
}

void TCSVHelper::ShowWarings() const {
    if (FWarnings.empty()) return;
    ShowMessageBox(GetWarningMessages(), L"警告", MB_OK | MB_ICONWARNING, nullptr);
}
