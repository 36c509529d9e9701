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

AnsiString TOptionsWriter::FormatItem(AnsiView value) {
    if (value.empty()) return {};
    const bool separator = value.find_first_of("=;{}") != AnsiView::npos;
    const bool quoted = value.find('"') != AnsiView::npos;
    const bool blankOrEdge =
        value.find(' ') != AnsiView::npos || uint8_t(value.front()) <= 32 || uint8_t(value.back()) <= 32;
    if (!separator && !quoted && !blankOrEdge) return AnsiString(value);
    if (separator && !quoted && value.find_first_of("{}") == AnsiView::npos) {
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
