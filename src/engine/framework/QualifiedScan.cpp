#include "engine/framework/QualifiedScan.h"

#include <algorithm>
#include <cstring>

#include "engine/framework/StrProc.h"

namespace {
constexpr uint8_t kLead = 1, kToken = 2, kInTarget = 4, kInOther = 8;
} // namespace

void TQualifiedScanner::Setup(AnsiView target, bool targetIsSet, AnsiView other, bool otherIsSet, AnsiView quote,
                              AnsiView open, AnsiView close, TQuoteRule rule) {
    FTarget = target, FOther = other, FQuote = quote, FOpen = open, FClose = close;
    FTargetIsSet = targetIsSet, FOtherIsSet = otherIsSet, FRule = rule;
    FBrackets = !FOpen.empty() && !FClose.empty();
    std::memset(FClass, 0, sizeof FClass);
    for (int b = 0; b < 256; ++b)
        if (IsLeadByte(uint8_t(b))) FClass[b] |= kLead;
    auto mark = [&](const AnsiString& token, bool isSet, uint8_t setBit) {
        if (token.empty()) return;
        if (isSet)
            for (char c : token) FClass[uint8_t(c)] |= kToken | setBit;
        else
            FClass[uint8_t(token[0])] |= kToken;
    };
    mark(FTarget, FTargetIsSet, kInTarget);
    mark(FOther, FOtherIsSet, kInOther);
    mark(FQuote, false, 0);
    if (FBrackets) mark(FOpen, false, 0), mark(FClose, false, 0);
    size_t longest = 2;
    for (const AnsiString* t : {&FTarget, &FOther, &FQuote, &FOpen, &FClose}) longest = std::max(longest, t->size());
    FLookahead = longest;
}

bool TQualifiedScanner::Matches(const char* p, const char* end, const AnsiString& token) const noexcept {
    return !token.empty() && size_t(end - p) >= token.size() && std::memcmp(p, token.data(), token.size()) == 0;
}

bool TQualifiedScanner::TargetAt(const char* p, const char* end) const noexcept {
    if (FTargetIsSet) return p < end && (FClass[uint8_t(*p)] & kInTarget);
    return Matches(p, end, FTarget);
}

bool TQualifiedScanner::OtherAt(const char* p, const char* end) const noexcept {
    return FOtherIsSet ? p < end && (FClass[uint8_t(*p)] & kInOther) != 0 : Matches(p, end, FOther);
}

bool TQualifiedScanner::TerminatorAt(const char* p, const char* end) const noexcept {
    if (p >= end) return true;
    return TargetAt(p, end) || OtherAt(p, end) || (FBrackets && Matches(p, end, FClose));
}

void TQualifiedScanner::DecideRun(State& s, bool beforeTerminator) const noexcept {
    const int32_t n = s.Run;
    s.Run = 0;
    bool toggle;
    if (FRule == TQuoteRule::Tripled)
        toggle = n % 3 == 1;
    else if (!s.InQuote)
        toggle = n % 3 == 1 || (n % 2 == 1 && !beforeTerminator);
    else if (beforeTerminator)
        toggle = n % 2 == 1 || n % 3 == 1;
    else
        toggle = n % 2 != 0 && n % 3 != 0;
    if (toggle) s.InQuote = !s.InQuote;
}

const char* TQualifiedScanner::Scan(const char* p, const char* end, bool final, State& s, const char*& resume) const {
    return Scan(p, end, final, s, resume, nullptr);
}

const char* TQualifiedScanner::Scan(const char* p, const char* end, bool final, State& s, const char*& resume,
                                    const TOtherSink* others) const {
    const size_t need = FLookahead;
    for (;;) {
        // Plain bytes and plain double-byte characters need no decision: skip them fast. A lead byte
        // is skipped only with its trail byte in view; one before a byte that no code page takes for a
        // trail byte (a separator, a quote) is a lone byte of a cut character.
        if (s.Run == 0)
            for (uint8_t c; p < end && (c = FClass[uint8_t(*p)]) <= kLead;) {
                if (c == 0)
                    ++p;
                else if (end - p >= 2)
                    p += IsTrailByte(uint8_t(p[1])) ? 2 : 1;
                else
                    break;
            }
        if (p >= end) {
            if (s.Run > 0 && final) DecideRun(s, true);
            resume = end;
            return nullptr;
        }
        if (!final && size_t(end - p) < need) {
            resume = p;
            return nullptr;
        }
        if (!FQuote.empty() && Matches(p, end, FQuote)) {
            ++s.Run;
            p += FQuote.size();
            continue;
        }
        if (s.Run > 0) DecideRun(s, TerminatorAt(p, end));
        if (!s.InQuote) {
            if (s.Depth == 0 && TargetAt(p, end)) {
                resume = p;
                return p;
            }
            if (others && s.Depth == 0 && OtherAt(p, end)) {
                others->Found->push_back(others->Base + uint32_t(p - others->Origin));
                p += FOtherIsSet ? 1 : FOther.size();
                continue;
            }
            if (FBrackets && Matches(p, end, FOpen)) {
                ++s.Depth;
                p += FOpen.size();
                continue;
            }
            if (FBrackets && Matches(p, end, FClose)) {
                if (s.Depth > 0) --s.Depth;
                p += FClose.size();
                continue;
            }
        }
        // One whole character.
        p += (FClass[uint8_t(*p)] & kLead) && end - p >= 2 && IsTrailByte(uint8_t(p[1])) ? 2 : 1;
    }
}
