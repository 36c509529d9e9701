// The option string: records of a key, "=" and a value, separated by ";" CR LF. It is the only stored
// form of an engine's settings, and the transfer server writes its configuration text in it, with
// whole option strings nested as values.
//
// A value that holds "=", ";" or a brace is written in braces ("{" CR LF TAB ... "}") when its quotes
// and braces pair up, as in a nested option string, and otherwise in quotes; any other value with a
// blank, a quote or white space at an end is written in quotes. Every value written so reads back as
// it was.
#pragma once

#include <functional>

#include "engine/framework/StrProc.h"
#include "engine/framework/TextReader.h"
#include "engine/framework/TextWriter.h"

class TOptionsWriter {
public:
    explicit TOptionsWriter(TStream& stream);
    ~TOptionsWriter();
    void WriteOption(AnsiView key, AnsiView value);

    // How a key or value is written.
    static AnsiString FormatItem(AnsiView value);

private:
    TRuvTextWriter FWriter;
};

// Writes option records into a text: the usual way for an engine to make its option string.
class TOptionText {
public:
    TOptionText();
    ~TOptionText();
    void Add(AnsiView key, AnsiView value) { FWriter.WriteOption(key, value); }
    const AnsiString& Text() const { return FStream.DataString(); }

private:
    TStringStream FStream;
    TOptionsWriter FWriter;
};

class TOPtionsReader {
public:
    using THandler = TStrDispatcher::THandler;

    explicit TOPtionsReader(TStream& stream);
    void RegisterHandler(AnsiView key, THandler handler, void* data) { FHandlers.Add(key, handler, data); }
    // Applies the whole text, record by record in its order; a handler's error ends it.
    void Execute();
    void Stop() noexcept { FStopped = true; }

    std::function<void(const AnsiString& key, const AnsiString& value)> OnUnknownOption;

private:
    TRuvTextReader FReader;
    TStrDispatcher FHandlers{256};
    bool FStopped = false;
};
