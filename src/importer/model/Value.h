// The value of one field: empty, null, text, 64-bit integer, double, date-time, boolean or a reference to
// a base data entry. A reference is a kind of its own, never mistaken for a number.
#pragma once

#include <cstdint>

#include "runtime/String.h"

class TBaseDataEntry;

enum class TValueKind : uint8_t { Empty, Null, Text, Int, Float, Date, Bool, Entry };

class TValue {
public:
    TValue() noexcept : FInt(0) {}
    static TValue Null() { return TValue(TValueKind::Null); }
    static TValue Text(String text) {
        TValue v(TValueKind::Text);
        v.FText = std::move(text);
        return v;
    }
    static TValue Int(int64_t value) {
        TValue v(TValueKind::Int);
        v.FInt = value;
        return v;
    }
    static TValue Float(double value) {
        TValue v(TValueKind::Float);
        v.FFloat = value;
        return v;
    }
    static TValue Date(double value) {
        TValue v(TValueKind::Date);
        v.FFloat = value;
        return v;
    }
    static TValue Bool(bool value) {
        TValue v(TValueKind::Bool);
        v.FBool = value;
        return v;
    }
    // No entry gives the empty value.
    static TValue Entry(TBaseDataEntry* entry) {
        if (!entry) return TValue();
        TValue v(TValueKind::Entry);
        v.FEntry = entry;
        return v;
    }

    TValueKind Kind() const noexcept { return FKind; }
    bool IsEmpty() const noexcept { return FKind == TValueKind::Empty; }
    bool IsEmptyOrNull() const noexcept { return FKind == TValueKind::Empty || FKind == TValueKind::Null; }
    bool IsNumeric() const noexcept {
        return FKind == TValueKind::Int || FKind == TValueKind::Float || FKind == TValueKind::Date ||
               FKind == TValueKind::Bool;
    }
    const String& AsText() const noexcept { return FText; } // the text of a text value
    int64_t AsInt() const noexcept { return FInt; }
    double AsFloat() const noexcept { return FFloat; } // a double or a date
    bool AsBool() const noexcept { return FBool; }
    TBaseDataEntry* AsEntry() const noexcept { return FEntry; }

    // The text form of any value: dates as "YYYY-MM-DD[ hh:mm:ss]", booleans "True"/"False", an entry
    // its code, empty and null as empty text.
    String ToText() const;
    // Numbers for arithmetic and comparison: booleans as -1 and 0, a text read as a number (else
    // EConvertError), a date as its day number. Empty and null give 0.
    double ToFloat() const;
    // Booleans by the variant rules: a number is true unless 0; a text must read as a boolean or a
    // number, else EConvertError; an entry is true.
    bool ToBool() const;

private:
    explicit TValue(TValueKind kind) noexcept : FKind(kind), FInt(0) {}

    TValueKind FKind = TValueKind::Empty;
    union {
        int64_t FInt;
        double FFloat;
        bool FBool;
        TBaseDataEntry* FEntry;
    };
    String FText;
};
