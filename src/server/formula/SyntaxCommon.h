// Typed values of the formula language and the cell reference a value may carry.
// Texts are bytes of the system ANSI code page, as the formulas themselves are.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/String.h"

enum TSyntaxDataType : int {
    sdtNone = 0,
    sdtInteger = 1,
    sdtFloat = 2,
    sdtString = 3,
    sdtBoolean = 4,
    sdtDate = 5,
    sdtCell = 6,
};

// Values compared closer than this count as equal; a difference or divisor within it counts as zero.
inline constexpr long double FormulaTolerance = 1e-5L;

// One typed value. Every payload is present at once; DataType says which one counts.
// The value owns no heap memory unless its string does, so copying numbers never allocates.
class TCommonData {
public:
    TCommonData() = default;
    TCommonData(const TCommonData&) = default;
    TCommonData& operator=(const TCommonData&) = default;
    virtual ~TCommonData() = default;

    static TCommonData Integer(int32_t v);
    static TCommonData Float(long double v);
    static TCommonData Str(AnsiView v);
    static TCommonData Boolean(bool v);
    static TCommonData Date(double v);
    static TCommonData Null(int type);

    // "null" for a null value, otherwise the value's usual text (a boolean is "1" or "0").
    AnsiString AsText() const;
    // Zeroes every payload; the type and the null flag stay.
    virtual void Clear();
    virtual void Assign(const TCommonData& source);
    // 0 when equal; 255 when the types differ (or two booleans differ); otherwise negative or positive.
    int Compare(const TCommonData& other) const;
    void ClearIfNull() {
        if (IsNull) Clear();
    }
    bool IsNumeric() const { return DataType == sdtInteger || DataType == sdtFloat; }
    void SetFloat(long double v) { DataType = sdtFloat, IsNull = false, AsFloat = v; }
    void SetBoolean(bool v) { DataType = sdtBoolean, IsNull = false, AsBoolean = v; }

    int DataType = sdtNone;
    bool IsNull = false;
    int32_t AsInteger = 0;
    long double AsFloat = 0;
    AnsiString AsString;
    uint8_t AsBoolean = 0;
    double AsDate = 0; // days since 30 December 1899; only the whole part matters when compared
};

enum TSyntaxStatistic : int { ssNone, ssSum, ssCount, ssMax, ssMin, ssAvg, ssFirst, ssLast, ssLj, ssAutoSum };

// One cell reference of the cell grammar, with the value read for it.
class TSyntaxCell {
public:
    void Reset();
    void Assign(const TSyntaxCell& source) { *this = source; }

    AnsiString SuffixName; // the name after "@"
    int DefaultPeriodOffset = 0;
    int PeriodKind = 0; // 0 none, 1-8 the period words
    int PeriodOffset = 0;
    bool ByName = true;
    AnsiString CellName;
    AnsiString TableName;
    int32_t Row = 0;
    int32_t Col = 0;
    bool Dollar = false;
    bool HasCondition = false;
    AnsiString Condition;
    std::vector<std::pair<AnsiString, AnsiString>> Dimensions; // key = value, keys unique
    int Statistic = ssNone;
    TCommonData Value;
    int32_t Tag1 = 0, Tag2 = 0; // kept for cell providers
};

// A value that may also be a cell reference.
class TSyntaxData : public TCommonData {
public:
    using TCommonData::TCommonData;
    TSyntaxData() = default;
    TSyntaxData(const TCommonData& v) : TCommonData(v) {}
    void Clear() override;
    void Assign(const TCommonData& source) override;

    TSyntaxCell Cell;
};

// Index 1-9 of a statistic word ("SUM" ... "AUTOSUM", any letter case), 0 for an empty word, -1 when unknown.
int StatisticIndex(AnsiView word);
// Index 1-8 of a period word, a letter ("N") or its Chinese word ("年"), -1 when unknown.
int PeriodIndex(AnsiView word);
