// Scopes used inside the parser: a pooled temporary value and a flag kept for a scope.
#pragma once

#include "server/formula/SyntaxParser.h"

// A temporary value of the parser's pool, given back when it goes out of scope.
class TSyntaxParser::Temp {
public:
    explicit Temp(TSyntaxParser& p) : FParser(p), FValue(p.TakeTemp()) {}
    ~Temp() { FParser.GiveTemp(FValue); }
    Temp(const Temp&) = delete;
    Temp& operator=(const Temp&) = delete;
    TSyntaxData& operator*() const { return *FValue; }
    TSyntaxData* operator->() const { return FValue; }
    TSyntaxData* Get() const { return FValue; }

private:
    TSyntaxParser& FParser;
    TSyntaxData* FValue;
};

// Keeps a flag set for a scope and puts the old value back.
template <class T> class Keep {
public:
    Keep(T& slot, T value) : FSlot(slot), FOld(slot) { slot = value; }
    ~Keep() { FSlot = FOld; }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;

private:
    T& FSlot;
    T FOld;
};
