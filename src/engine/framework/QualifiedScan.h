// Finds a separator outside quoted and bracketed text, in whole characters of the system code page:
// the trail byte of a double-byte character never matches a separator, quote or bracket.
//
// Quotes are read in runs. A run of quote marks either toggles the quoted state or stands for quote
// characters of the value. Two readings are supported:
// - Tripled: the writer's own form, in which a quote character of a value is written as three. A run
//   toggles exactly when its length leaves 1 when divided by 3.
// - Csv: the tripled form and ordinary doubled-quote text together. Inside quotes a run that stands
//   before a separator (or the end) closes when it is odd or leaves 1 divided by 3, and otherwise
//   stays; a run before other bytes stays when it is even or a multiple of 3. Outside quotes a run
//   opens when it leaves 1 divided by 3, or when it is odd and other bytes follow it.
// The state survives a pause for more bytes, so a record reads the same wherever a buffer cuts it.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/String.h"

enum class TQuoteRule { Csv, Tripled };

class TQualifiedScanner {
public:
    struct State {
        int32_t Depth = 0;
        int32_t Run = 0; // quote marks seen in a row, not yet decided
        bool InQuote = false;
    };

    // `target` is searched for (a text, or with targetIsSet any one of its bytes). `other` is a further
    // separator that only decides quote runs (also a text or a set). Brackets count only when both are set.
    void Setup(AnsiView target, bool targetIsSet, AnsiView other, bool otherIsSet, AnsiView quote, AnsiView open,
               AnsiView close, TQuoteRule rule);

    // Bytes that must follow a position for it to be decided, unless the data ends there.
    size_t Lookahead() const noexcept { return FLookahead; }

    // Scans [p, end) from the state `s`. Returns where the target starts, or nullptr. When `final` is
    // false the scan pauses fewer than Lookahead() bytes before the end and sets `resume`; a later call
    // goes on from there with the same state. When final, `resume` is set to end.
    const char* Scan(const char* p, const char* end, bool final, State& s, const char*& resume) const;

    // Where the scan meets the further separator outside quotes and brackets: its offset from `Origin`
    // plus `Base` is added to `Found`. The separator is then stepped over whole.
    struct TOtherSink {
        std::vector<uint32_t>* Found;
        const char* Origin;
        uint32_t Base;
    };
    const char* Scan(const char* p, const char* end, bool final, State& s, const char*& resume,
                     const TOtherSink* others) const;

    size_t TargetLength() const noexcept { return FTargetIsSet ? 1 : FTarget.size(); }

private:
    bool Matches(const char* p, const char* end, const AnsiString& token) const noexcept;
    bool TargetAt(const char* p, const char* end) const noexcept;
    bool TerminatorAt(const char* p, const char* end) const noexcept;
    bool OtherAt(const char* p, const char* end) const noexcept;
    void DecideRun(State& s, bool beforeTerminator) const noexcept;

    AnsiString FTarget, FOther, FQuote, FOpen, FClose;
    bool FTargetIsSet = false, FOtherIsSet = false, FBrackets = false;
    TQuoteRule FRule = TQuoteRule::Csv;
    size_t FLookahead = 2;
    // Per byte value: 1 = lead byte of a double-byte character, 2 = may start a token, 4 = in the target set.
    uint8_t FClass[256] = {};
};
