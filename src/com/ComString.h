// Owners of the automation string and variant. Both are move-only; what they hold is freed with them.
#pragma once

#include <utility>

#include "runtime/String.h"
#include "runtime/Windows.h"

// The text of a BSTR that we do not own (an input argument). A null BSTR is the empty text.
inline String FromBstr(BSTR s) { return s ? String(s, ::SysStringLen(s)) : String(); }

class ComBstr {
public:
    ComBstr() noexcept = default;
    // Raises EOutOfMemory when the system cannot allocate the copy.
    explicit ComBstr(StringView text);
    ComBstr(ComBstr&& other) noexcept : FBstr(other.Detach()) {}
    ComBstr& operator=(ComBstr&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    ~ComBstr() { Reset(); }

    // Takes over a BSTR that the caller owns.
    static ComBstr Adopt(BSTR s) noexcept {
        ComBstr b;
        b.FBstr = s;
        return b;
    }
    BSTR Get() const noexcept { return FBstr; }
    // Gives the BSTR away, for an [out] argument or a result.
    BSTR Detach() noexcept { return std::exchange(FBstr, nullptr); }
    void Reset(BSTR s = nullptr) noexcept { ::SysFreeString(std::exchange(FBstr, s)); }
    // For [out] arguments of calls: frees what is held and gives the slot.
    BSTR* Put() noexcept {
        Reset();
        return &FBstr;
    }
    UINT Length() const noexcept { return ::SysStringLen(FBstr); }
    String ToString() const { return FromBstr(FBstr); }

private:
    BSTR FBstr = nullptr;
};

class ComVariant {
public:
    ComVariant() noexcept { ::VariantInit(&FValue); }
    explicit ComVariant(StringView text);
    // Without these a literal would pick the bool constructor.
    explicit ComVariant(const wchar_t* text) : ComVariant(StringView(text)) {}
    explicit ComVariant(const String& text) : ComVariant(StringView(text)) {}
    explicit ComVariant(int32_t value) noexcept : ComVariant() { V_VT(&FValue) = VT_I4, V_I4(&FValue) = value; }
    explicit ComVariant(double value) noexcept : ComVariant() { V_VT(&FValue) = VT_R8, V_R8(&FValue) = value; }
    explicit ComVariant(bool value) noexcept : ComVariant() {
        V_VT(&FValue) = VT_BOOL, V_BOOL(&FValue) = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    ComVariant(ComVariant&& other) noexcept : FValue(other.FValue) { ::VariantInit(&other.FValue); }
    ComVariant& operator=(ComVariant&& other) noexcept {
        if (this != &other) {
            Clear();
            FValue = other.FValue;
            ::VariantInit(&other.FValue);
        }
        return *this;
    }
    ~ComVariant() { Clear(); }

    // A deep copy of a variant that we do not own; raises EComError when the system refuses.
    static ComVariant CopyOf(const VARIANT& source);
    // Takes over a variant that the caller owns and leaves it empty.
    static ComVariant Adopt(VARIANT& source) noexcept {
        ComVariant v;
        v.FValue = source;
        ::VariantInit(&source);
        return v;
    }

    const VARIANT& Get() const noexcept { return FValue; }
    VARTYPE Type() const noexcept { return V_VT(&FValue); }
    bool IsEmpty() const noexcept { return V_VT(&FValue) == VT_EMPTY; }
    void Clear() noexcept { ::VariantClear(&FValue); }
    // Hands the value to an [out] VARIANT (which the receiver frees) and leaves this one empty.
    void Detach(VARIANT* target) noexcept {
        *target = FValue;
        ::VariantInit(&FValue);
    }
    // For [out] arguments of calls: clears what is held and gives the slot.
    VARIANT* Put() noexcept {
        Clear();
        return &FValue;
    }

    // The value as text by the system's conversions in the user's locale; empty and null give "".
    // A value that has no text form raises EComError.
    String ToString() const;

private:
    VARIANT FValue;
};
