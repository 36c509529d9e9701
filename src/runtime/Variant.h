// TVariant owns one VARIANT: copies copy its string or array and add a reference to its interface,
// and the destructor clears it. Conversions go through the system's variant conversion in the user's
// locale, except where our own text forms are wanted: floating-point and date values become text
// as FloatToStr and DateTimeToStr write it.
#pragma once

#include <cstdint>

#include "runtime/DateTime.h"
#include "runtime/Exception.h"
#include "runtime/String.h"
#include "runtime/Windows.h"

// A conversion that the value does not allow, or a value outside the range of the wanted type.
VT_EXCEPTION(EVariantError, EConvertError);

class TVariant {
public:
    TVariant() noexcept { ::VariantInit(&FValue); }
    TVariant(const TVariant& other) : TVariant(other.FValue) {}
    TVariant(TVariant&& other) noexcept : FValue(other.FValue) { ::VariantInit(&other.FValue); }
    TVariant& operator=(const TVariant& other);
    TVariant& operator=(TVariant&& other) noexcept;
    ~TVariant() { ::VariantClear(&FValue); }

    // A copy of a VARIANT that someone else owns.
    explicit TVariant(const VARIANT& value);
    // A copy of the value a VT_BYREF variant points at (or of a plain one).
    static TVariant Indirect(const VARIANT& value);
    // Takes over a VARIANT that the caller owns, such as a call's result.
    static TVariant Attach(VARIANT value) noexcept;

    TVariant(bool value) noexcept;
    TVariant(int value) noexcept;
    TVariant(long value) noexcept : TVariant(int(value)) {}
    TVariant(unsigned value) noexcept;
    TVariant(int64_t value) noexcept;
    TVariant(double value) noexcept;
    TVariant(long double value) noexcept : TVariant(double(value)) {}
    TVariant(const wchar_t* text) : TVariant(StringView(text ? text : L"")) {}
    TVariant(StringView text);
    // Adds a reference; a null interface gives a VT_DISPATCH or VT_UNKNOWN variant holding none.
    TVariant(IDispatch* dispatch) noexcept;
    TVariant(IUnknown* unknown) noexcept;
    static TVariant FromDate(TDateTime value) noexcept;
    static TVariant Null() noexcept;

    VARTYPE Type() const noexcept { return FValue.vt; }
    bool IsEmpty() const noexcept { return FValue.vt == VT_EMPTY; }
    bool IsNull() const noexcept { return FValue.vt == VT_NULL; }
    bool IsEmptyOrNull() const noexcept { return IsEmpty() || IsNull(); }

    const VARIANT& Get() const noexcept { return FValue; }
    // The cleared slot, for an out-parameter of a call.
    VARIANT* Put() noexcept;
    // Gives up ownership; the caller clears the result.
    VARIANT Detach() noexcept;
    void Clear() noexcept;

    // The value in another type; ChangeType raises EVariantError where the conversion is refused.
    TVariant ChangeType(VARTYPE type) const;

    // Empty gives "", 0, false; Null raises, as any value that does not convert.
    String ToString() const;
    int ToInt() const;
    int64_t ToInt64() const;
    bool ToBool() const;

private:
    VARIANT FValue;
};

// The text of a variant; Empty and Null give "".
String VarToStr(const TVariant& value);
String VarToStr(const VARIANT& value);
// The type's name in messages ("Integer", "OleStr", ...).
String VarTypeName(VARTYPE type);
