#include "engine/framework/Options.h"

namespace {
constexpr char kQuote[] = "\"";
constexpr char kBracePad[] = "\r\n\t";
} // namespace

TOptionsWriter::TOptionsWriter(TStream& stream) : FWriter(&stream) {
    FWriter.SetColumnSeparator("=");
    FWriter.SetRowSeparator(";\r\n");
    FWriter.SetQuote({}); // the items come formatted
}

TOptionsWriter::~TOptionsWriter() = default;

namespace {
// Whether the reader, having met "{", finds the matching "}" right after `value`: every quote the
// value opens it closes again (a run of quote marks toggles when it leaves 1 divided by 3), and its
// braces outside quotes pair up. What this writer wrote, a nested option string above all, does.
bool ClosesInBraces(AnsiView value) {
    int32_t depth = 0, run = 0;
    bool inQuote = false;
    for (size_t i = 0; i < value.size();) {
        if (value[i] == '"') {
            ++run, ++i;
            continue;
        }
        if (run % 3 == 1) inQuote = !inQuote;
        run = 0;
        if (!inQuote && value[i] == '{') ++depth;
        if (!inQuote && value[i] == '}' && --depth < 0) return false;
        i += CharStep(value, i);
    }
    if (run % 3 == 1) inQuote = !inQuote;
    return !inQuote && depth == 0;
}
} // namespace

AnsiString TOptionsWriter::FormatItem(AnsiView value) {
    if (value.empty()) return {};
    const bool separator = value.find_first_of("=;{}") != AnsiView::npos;
    const bool quoted = value.find('"') != AnsiView::npos;
    const bool blankOrEdge =
        value.find(' ') != AnsiView::npos || uint8_t(value.front()) <= 32 || uint8_t(value.back()) <= 32;
    if (!separator && !quoted && !blankOrEdge) return AnsiString(value);
    if (separator && ClosesInBraces(value)) {
        AnsiString braced = "{";
        braced += kBracePad;
        braced += value;
        braced += '}';
        return braced;
    }
    return QuoteStr(value, kQuote);
}

void TOptionsWriter::WriteOption(AnsiView key, AnsiView value) {
    FWriter.ClearFields();
    FWriter.SetField(0, FormatItem(key));
    FWriter.SetField(1, FormatItem(value));
    FWriter.WriteRecord();
    FWriter.Flush();
}

TOptionText::TOptionText() : FWriter(FStream) {}
TOptionText::~TOptionText() = default;

TOPtionsReader::TOPtionsReader(TStream& stream) {
    FReader.SetColumnSeparator("=");
    FReader.SetRowSeparator(";");
    FReader.SetBrackets("{", "}");
    FReader.SetBracketPad(kBracePad);
    FReader.SetQuote(kQuote);
    FReader.SetTrim(true);
    FReader.SetQuoteRule(TQuoteRule::Tripled);
    FReader.SetMaxFields(2);
    FReader.SetStream(&stream);
}

void TOPtionsReader::Execute() {
    FStopped = false;
    FReader.First();
    AnsiString key, value;
    while (!FReader.Eof() && !FStopped) {
        key.assign(FReader.GetField(0));
        value.assign(FReader.GetField(1));
        THandler handler;
        void* data;
        if (FHandlers.Find(key, handler, data))
            handler(data, value);
        else if (OnUnknownOption)
            OnUnknownOption(key, value);
        FReader.Next();
    }
}
