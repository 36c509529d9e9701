// The owner of an automation string. It is move-only and frees its BSTR with it. (Variants are owned
// by TVariant.)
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
