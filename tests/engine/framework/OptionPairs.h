// Option strings as lists of key and value, read back and written by the framework's own reader and
// writer: for the tests that a written string reads back as it was, and for the configurations that
// tests hand an engine or the server.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/framework/Options.h"

using Pairs = std::vector<std::pair<AnsiString, AnsiString>>;

// Every option of `text` in order, none taken by a known key.
inline Pairs ReadOptions(const AnsiString& text) {
    TStringStream stream(text);
    TOPtionsReader reader(stream);
    Pairs pairs;
    reader.OnUnknownOption = [&](const AnsiString& k, const AnsiString& v) { pairs.emplace_back(k, v); };
    reader.Execute();
    return pairs;
}

inline AnsiString WriteOptions(const Pairs& pairs) {
    TOptionText text;
    for (const auto& [k, v] : pairs) text.Add(k, v);
    return text.Text();
}

// An option string from keys in the system's words and values as the engines take them.
inline AnsiString Options(std::initializer_list<std::pair<const wchar_t*, AnsiString>> records) {
    TOptionText text;
    for (const auto& [key, value] : records) text.Add(ToAnsi(key), value);
    return text.Text();
}
