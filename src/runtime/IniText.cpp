#include "runtime/IniText.h"

#include <algorithm>

#include "runtime/NumText.h"
#include "runtime/ScopeGuard.h"
#include "runtime/StrUtils.h"

int TMemIniFile::IndexOfSection(StringView section) const {
    for (size_t i = 0; i < FSections.size(); ++i)
        if (FCaseSensitive ? FSections[i].name == section : SameText(FSections[i].name, section)) return int(i);
    return -1;
}

const TMemIniFile::TSection* TMemIniFile::Find(StringView section) const {
    const int i = IndexOfSection(section);
    return i < 0 ? nullptr : &FSections[size_t(i)];
}

TMemIniFile::TSection& TMemIniFile::Ensure(StringView section) {
    const int i = IndexOfSection(section);
    if (i >= 0) return FSections[size_t(i)];
    FSections.push_back(TSection{String(section), {}});
    FSections.back().lines.SetCaseSensitive(FCaseSensitive);
    return FSections.back();
}

void TMemIniFile::SetCaseSensitive(bool caseSensitive) {
    FCaseSensitive = caseSensitive;
    for (TSection& s : FSections) s.lines.SetCaseSensitive(caseSensitive);
}

String TMemIniFile::ReadString(StringView section, StringView key, StringView fallback) const {
    if (const TSection* s = Find(section)) {
        const int i = s->lines.IndexOfName(key);
        if (i >= 0) return s->lines.GetValueFromIndex(i);
    }
    return String(fallback);
}

void TMemIniFile::WriteString(StringView section, StringView key, StringView value) {
    TStringList& lines = Ensure(section).lines;
    const String line = String(key) + L'=' + String(value);
    const int i = lines.IndexOfName(key);
    if (i >= 0)
        lines.Set(i, line);
    else
        lines.Add(line);
}

int TMemIniFile::ReadInteger(StringView section, StringView key, int fallback) const {
    return StrToIntDef(ReadString(section, key), fallback);
}

void TMemIniFile::WriteInteger(StringView section, StringView key, int value) {
    WriteString(section, key, IntToStr(value));
}

bool TMemIniFile::ReadBool(StringView section, StringView key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(StringView section, StringView key, bool value) {
    WriteString(section, key, value ? L"1" : L"0");
}

double TMemIniFile::ReadFloat(StringView section, StringView key, double fallback) const {
    double v;
    return TryStrToFloat(ReadString(section, key), v) ? v : fallback;
}

void TMemIniFile::WriteFloat(StringView section, StringView key, double value) {
    WriteString(section, key, FloatToStr(value));
}

void TMemIniFile::ReadSection(StringView section, TStrings& into) const {
    into.BeginUpdate();
    auto end = ScopeExit([&] { into.EndUpdate(); });
    into.Clear();
    if (const TSection* s = Find(section))
        for (int i = 0; i < s->lines.Count(); ++i)
            if (s->lines[i].find(L'=') != String::npos) into.Add(s->lines.GetName(i));
}

void TMemIniFile::GetStrings(TStrings& into) const {
    into.BeginUpdate();
    auto end = ScopeExit([&] { into.EndUpdate(); });
    into.Clear();
    TStringList text;
    text.SetText(GetText());
    into.AddStrings(text);
}

void TMemIniFile::SetStrings(const TStrings& lines) {
    FSections.clear();
    TStringList* current = nullptr;
    for (int i = 0, n = lines.Count(); i < n; ++i) {
        const String line = Trim(lines.Get(i));
        if (line.empty() || line[0] == L';') continue;
        if (line.size() >= 2 && line.front() == L'[' && line.back() == L']') {
            current = &Ensure(Trim(StringView(line).substr(1, line.size() - 2))).lines;
        } else if (current) {
            const size_t at = line.find(L'=');
            if (at == String::npos)
                current->Add(line);
            else
                current->Add(TrimRight(StringView(line).substr(0, at)) + L'=' +
                             TrimLeft(StringView(line).substr(at + 1)));
        }
    }
}

String TMemIniFile::GetText() const {
    String text;
    for (const TSection& s : FSections) {
        text.append(L"[").append(s.name).append(L"]\r\n");
        text.append(s.lines.GetText());
        text.append(L"\r\n");
    }
    return text;
}

void TMemIniFile::SetText(StringView text) {
    TStringList lines;
    lines.SetText(text);
    SetStrings(lines);
}
