// Counted interfaces. An interface is an abstract class over IUnknown with a GUID given by VT_UUID;
// Ref<T> holds one reference. ComObject<I...> implements IUnknown for the interfaces it lists.
#pragma once

#include <atomic>
#include <cstdint>
#include <tuple>
#include <utility>

#include "runtime/Windows.h"

namespace detail {
constexpr unsigned HexDigit(char c) {
    return c >= '0' && c <= '9'   ? unsigned(c - '0')
           : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                                  : unsigned(c - 'A' + 10);
}
constexpr uint32_t HexValue(const char* s, int digits) {
    uint32_t v = 0;
    for (int i = 0; i < digits; ++i) v = v * 16 + HexDigit(s[i]);
    return v;
}
// "6CF1A28D-70D6-4AAC-843C-925EB26A1D39", with or without braces.
constexpr GUID ParseGuid(const char* s) {
    if (*s == '{') ++s;
    return GUID{HexValue(s, 8),
                uint16_t(HexValue(s + 9, 4)),
                uint16_t(HexValue(s + 14, 4)),
                {uint8_t(HexValue(s + 19, 2)), uint8_t(HexValue(s + 21, 2)), uint8_t(HexValue(s + 24, 2)),
                 uint8_t(HexValue(s + 26, 2)), uint8_t(HexValue(s + 28, 2)), uint8_t(HexValue(s + 30, 2)),
                 uint8_t(HexValue(s + 32, 2)), uint8_t(HexValue(s + 34, 2))}};
}
} // namespace detail

// Gives an interface its GUID, so that __uuidof(Type) works. Use at global scope after the declaration;
// an interface of an unnamed namespace may leave the pointer form unused.
#define VT_UUID(Type, text)                                                                                            \
    extern "C++" {                                                                                                     \
    template <> struct __mingw_uuidof_s<Type> { static constexpr IID __uuid_inst = ::detail::ParseGuid(text); };       \
    template <> [[maybe_unused]] constexpr const GUID& __mingw_uuidof<Type>() {                                        \
        return __mingw_uuidof_s<Type>::__uuid_inst;                                                                    \
    }                                                                                                                  \
    template <> [[maybe_unused]] constexpr const GUID& __mingw_uuidof<Type*>() {                                       \
        return __mingw_uuidof_s<Type>::__uuid_inst;                                                                    \
    }                                                                                                                  \
    }

template <class T> constexpr const GUID& IidOf() { return __uuidof(T); }

// One counted reference to an interface (or to any class with AddRef and Release).
template <class T> class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : FPtr(p) {
        if (FPtr) FPtr->AddRef();
    }
    Ref(const Ref& other) noexcept : Ref(other.FPtr) {}
    Ref(Ref&& other) noexcept : FPtr(std::exchange(other.FPtr, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& other) noexcept
        : Ref(static_cast<T*>(other.Get())) {}
    ~Ref() { Reset(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(FPtr, other.FPtr);
        return *this;
    }

    // Takes over a reference that the caller already holds (a result of QueryInterface or CreateInstance).
    static Ref Adopt(T* p) noexcept {
        Ref r;
        r.FPtr = p;
        return r;
    }
    T* Detach() noexcept { return std::exchange(FPtr, nullptr); }
    void Reset() noexcept {
        if (T* p = std::exchange(FPtr, nullptr)) p->Release();
    }
    // For out-parameters of COM calls: releases what is held and gives the slot.
    T** Put() noexcept {
        Reset();
        return &FPtr;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

    T* Get() const noexcept { return FPtr; }
    T* operator->() const noexcept { return FPtr; }
    T& operator*() const noexcept { return *FPtr; }
    explicit operator bool() const noexcept { return FPtr != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.FPtr == b.FPtr; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.FPtr == nullptr; }

    // The interface U of the same object through QueryInterface; empty when the object has none.
    template <class U> Ref<U> As() const noexcept {
        Ref<U> r;
        if (FPtr) FPtr->QueryInterface(IidOf<U>(), r.PutVoid());
        return r;
    }

private:
    T* FPtr = nullptr;
};

template <class T, class... Args> Ref<T> MakeRef(Args&&... args) {
    return Ref<T>::Adopt(new T(std::forward<Args>(args)...)); // ComObject starts with one reference
}

// Implements IUnknown for the listed interfaces (each derived from IUnknown). An interface that
// derives from another of ours lists both. The object starts with one reference, which MakeRef adopts.
template <class... Interfaces> class ComObject : public Interfaces... {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown))
            *out = static_cast<IUnknown*>(static_cast<First*>(this));
        else
            (void)((IsEqualIID(iid, IidOf<Interfaces>()) ? (*out = static_cast<Interfaces*>(this), true) : false) ||
                   ...);
        if (!*out) return QueryMore(iid, out);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefCount; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = --FRefCount;
        if (n == 0) delete this;
        return n;
    }
    ULONG RefCount() const noexcept { return FRefCount; }

protected:
    // A class may answer further interfaces (an aggregate, a member adapter); it AddRefs what it gives.
    virtual HRESULT QueryMore(REFIID, void**) { return E_NOINTERFACE; }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    std::atomic<ULONG> FRefCount{1};
};
