/*
 * Builds, copies, clears and compares the typed values that formulas work with, and turns
 * statistic and period words into small numbers. A factory sets the type and one payload and
 * leaves the rest at their zero defaults, so DataType must be read before a payload. Clear wipes
 * the payloads but neither the type nor the null flag, so code that recycles a value sets those
 * two itself. TSyntaxData extends Clear and Assign to its cell reference.
 */
#include "server/formula/SyntaxCommon.h"

#include <array>
#include <cmath>

#include "server/formula/FormulaRuntime.h"

TCommonData TCommonData::Integer(int32_t v) {
    TCommonData d;
    d.DataType = sdtInteger, d.AsInteger = v;
    return d;
}
TCommonData TCommonData::Float(long double v) {
    TCommonData d;
    d.DataType = sdtFloat, d.AsFloat = v;
    return d;
}
TCommonData TCommonData::Str(AnsiView v) {
    TCommonData d;
    d.DataType = sdtString, d.AsString = v;
    return d;
}
TCommonData TCommonData::Boolean(bool v) {
    TCommonData d;
    d.DataType = sdtBoolean, d.AsBoolean = v;
    return d;
}
TCommonData TCommonData::Date(double v) {
    TCommonData d;
    d.DataType = sdtDate, d.AsDate = v;
    return d;
}
// A null keeps a real type, so Compare can still match it with values of that type.
TCommonData TCommonData::Null(int type) {
    TCommonData d;
    d.DataType = type, d.IsNull = true;
    return d;
}

AnsiString TCommonData::AsText() const {
    if (IsNull) return "null";
    switch (DataType) {
    case sdtInteger: return std::to_string(AsInteger);
    case sdtFloat: return formula::FloatToText(AsFloat);
    case sdtString: return AsString;
    case sdtBoolean: return AsBoolean ? "1" : "0";
    case sdtDate: return formula::ShortDateText(AsDate);
    default: return {};
    }
}

void TCommonData::Clear() {
    AsInteger = 0, AsFloat = 0, AsBoolean = 0, AsDate = 0;
    AsString.clear();
}

void TCommonData::Assign(const TCommonData& source) {
    if (&source == this) return;
    DataType = source.DataType, IsNull = source.IsNull;
    AsInteger = source.AsInteger, AsFloat = source.AsFloat, AsBoolean = source.AsBoolean, AsDate = source.AsDate;
    AsString = source.AsString; // keeps this value's capacity: no allocation for short or empty texts
}

int TCommonData::Compare(const TCommonData& other) const {
    // The type test comes first: a null integer against a null string gives 255, not 0.
    if (DataType != other.DataType) return 255;
    if (IsNull && other.IsNull) return 0;
    // A null value compares as the empty value of its type.
    TCommonData a, b;
    const TCommonData* x = this;
    const TCommonData* y = &other;
    // Copies are made only when exactly one side is null. A null integer becomes 0 here, so it
    // equals Integer(0) and is less than Integer(5).
    if (IsNull || other.IsNull) {
        a.Assign(*this), b.Assign(other);
        a.Clear(), b.Clear();
        if (!IsNull) a.Assign(*this);
        if (!other.IsNull) b.Assign(other);
        x = &a, y = &b;
    }
    switch (DataType) {
    case sdtInteger: return x->AsInteger < y->AsInteger ? -1 : x->AsInteger > y->AsInteger ? 1 : 0;
    case sdtFloat:
        // The tolerance is tested before the order: 2.000001 and 2.0 differ by about 1e-6 and
        // count as equal.
        if (std::fabs(x->AsFloat - y->AsFloat) < FormulaTolerance) return 0;
        return x->AsFloat < y->AsFloat ? -1 : 1;
    case sdtString: return formula::CompareTextAnsi(x->AsString, y->AsString);
    case sdtBoolean: return (x->AsBoolean != 0) == (y->AsBoolean != 0) ? 0 : 255;
    case sdtDate: {
        // The time of day is dropped: 45000.25 and 45000.75 both become 45000 and are equal.
        const double dx = std::trunc(x->AsDate), dy = std::trunc(y->AsDate);
        return dx == dy ? 0 : dx > dy ? 1 : -1;
    }
    default: return 0;
    }
}

void TSyntaxCell::Reset() {
    SuffixName.clear(), CellName.clear(), TableName.clear(), Condition.clear(), Dimensions.clear();
    DefaultPeriodOffset = PeriodKind = PeriodOffset = 0;
    ByName = true;
    Row = Col = 0;
    Dollar = HasCondition = false;
    Statistic = ssNone;
    Value.DataType = sdtNone, Value.IsNull = false;
    Value.Clear();
    Tag1 = Tag2 = 0;
}

void TSyntaxData::Clear() {
    TCommonData::Clear();
    Cell.Reset();
}

void TSyntaxData::Assign(const TCommonData& source) {
    TCommonData::Assign(source);
    // For a source of another type this value keeps its old Cell, which no longer counts because
    // DataType is not sdtCell.
    if (source.DataType == sdtCell)
        if (auto* s = dynamic_cast<const TSyntaxData*>(&source); s && s != this) Cell.Assign(s->Cell);
}

namespace {
bool SameWord(AnsiView a, AnsiView b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Only ASCII letters are folded; all other bytes must match exactly.
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}
} // namespace

int StatisticIndex(AnsiView word) {
    // The order follows TSyntaxStatistic: "max" is found at index 2 and gives 3, which is ssMax.
    static const char* const words[] = {"SUM", "COUNT", "MAX", "MIN", "AVG", "FIRST", "LAST", "LJ", "AUTOSUM"};
    if (word.empty()) return 0;
    for (int i = 0; i < 9; ++i)
        if (SameWord(word, words[i])) return i + 1;
    return -1;
}

int PeriodIndex(AnsiView word) {
    // Both tables run in step: "h" and "半年" sit at index 1 and give 2.
    static const char* const letters[] = {"N", "H", "J", "Y", "X", "Z", "R", "B"};
    static const std::array<AnsiString, 8> chinese = {ToAnsi(L"年"), ToAnsi(L"半年"), ToAnsi(L"季"), ToAnsi(L"月"),
                                                      ToAnsi(L"旬"), ToAnsi(L"周"),   ToAnsi(L"日"), ToAnsi(L"期")};
    for (int i = 0; i < 8; ++i)
        if (SameWord(word, letters[i]) || word == chinese[size_t(i)]) return i + 1;
    return -1;
}
