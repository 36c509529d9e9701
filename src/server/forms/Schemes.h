// The host's named schemes as one INI text: a section per scheme, whose key "ident" holds the
// scheme's configuration text, the first line after "ident=" and the further lines as lines of
// their own. Names are told apart by their exact letters: two schemes whose names differ in letter
// case only are two schemes.
#pragma once

#include <vector>

#include "runtime/String.h"

class TSchemes {
public:
    struct TScheme {
        String Name;
        std::vector<String> Lines; // trimmed, none empty, none beginning with ";"
    };

    TSchemes() = default;
    // Every line is trimmed, empty lines and those beginning with ";" are dropped, blanks around the
    // first "=" are removed; "[name]" starts a section. Lines before the first section are dropped.
    explicit TSchemes(StringView text);

    // Each section as its header, its lines and an empty line, CR LF after each.
    String Text() const;
    const std::vector<TScheme>& Items() const { return FItems; }
    int Count() const { return int(FItems.size()); }
    int IndexOf(StringView name) const; // exact name; -1 when none
    // The configuration text of a scheme: its lines joined by CR LF, less the "ident=" in front.
    String Config(StringView name) const;
    // Stores a configuration text as the value of "ident" in the scheme, adding the scheme at the end
    // when there is none of that exact name. The text is read in as the INI text would read it.
    void SetConfig(StringView name, StringView config);
    void Erase(StringView name);

private:
    static void AddLine(std::vector<String>& lines, StringView line);
    std::vector<TScheme> FItems;
};
