// One move-only owner for every kind of system handle. A Traits class names the empty value and how
// the handle is given back.
#pragma once

#include <utility>

#include "runtime/Windows.h"

template <class Traits> class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Type h) noexcept : FHandle(h) {}
    UniqueHandle(UniqueHandle&& other) noexcept : FHandle(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    Type Get() const noexcept { return FHandle; }
    explicit operator bool() const noexcept { return FHandle != Traits::Empty(); }
    Type Release() noexcept { return std::exchange(FHandle, Traits::Empty()); }
    void Reset(Type h = Traits::Empty()) noexcept {
        Type old = std::exchange(FHandle, h);
        if (old != Traits::Empty()) Traits::Close(old);
    }
    Type* Put() noexcept {
        Reset();
        return &FHandle;
    }

private:
    Type FHandle = Traits::Empty();
};

namespace handle_traits {
template <class T, T empty, auto close> struct Simple {
    using Type = T;
    static Type Empty() noexcept { return empty; }
    static void Close(Type h) noexcept { close(h); }
};
struct File {
    using Type = HANDLE;
    static Type Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) noexcept { ::CloseHandle(h); }
};
struct Kernel {
    using Type = HANDLE;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::CloseHandle(h); }
};
struct Find {
    using Type = HANDLE;
    static Type Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) noexcept { ::FindClose(h); }
};
template <class T> struct Gdi {
    using Type = T;
    static Type Empty() noexcept { return nullptr; }
    static void Close(Type h) noexcept { ::DeleteObject(h); }
};
} // namespace handle_traits

using UniqueFile = UniqueHandle<handle_traits::File>;           // CreateFile
using UniqueKernelHandle = UniqueHandle<handle_traits::Kernel>; // events, mappings, processes
using UniqueFind = UniqueHandle<handle_traits::Find>;           // FindFirstFile
using UniqueModule = UniqueHandle<handle_traits::Simple<HMODULE, nullptr, ::FreeLibrary>>;
using UniqueKey = UniqueHandle<handle_traits::Simple<HKEY, nullptr, ::RegCloseKey>>;
using UniqueHeap = UniqueHandle<handle_traits::Simple<HANDLE, nullptr, ::HeapDestroy>>;
using UniqueGlobal = UniqueHandle<handle_traits::Simple<HGLOBAL, nullptr, ::GlobalFree>>;
using UniqueWindow = UniqueHandle<handle_traits::Simple<HWND, nullptr, ::DestroyWindow>>;
using UniqueMenu = UniqueHandle<handle_traits::Simple<HMENU, nullptr, ::DestroyMenu>>;
using UniqueIcon = UniqueHandle<handle_traits::Simple<HICON, nullptr, ::DestroyIcon>>;
using UniqueCursor = UniqueHandle<handle_traits::Simple<HCURSOR, nullptr, ::DestroyCursor>>;
using UniqueDC = UniqueHandle<handle_traits::Simple<HDC, nullptr, ::DeleteDC>>; // CreateCompatibleDC, CreateDC
using UniqueEnhMetaFile = UniqueHandle<handle_traits::Simple<HENHMETAFILE, nullptr, ::DeleteEnhMetaFile>>;
using UniqueBitmap = UniqueHandle<handle_traits::Gdi<HBITMAP>>;
using UniqueFont = UniqueHandle<handle_traits::Gdi<HFONT>>;
using UniquePen = UniqueHandle<handle_traits::Gdi<HPEN>>;
using UniqueBrush = UniqueHandle<handle_traits::Gdi<HBRUSH>>;
using UniqueRegion = UniqueHandle<handle_traits::Gdi<HRGN>>;
using UniquePalette = UniqueHandle<handle_traits::Gdi<HPALETTE>>;

// A window's device context from GetDC, given back with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND wnd) noexcept : FWnd(wnd), FDC(::GetDC(wnd)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (FDC) ::ReleaseDC(FWnd, FDC);
    }
    HDC Get() const noexcept { return FDC; }

private:
    HWND FWnd;
    HDC FDC;
};

// Selects a GDI object into a device context for the life of the scope.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ obj) noexcept : FDC(dc), FOld(::SelectObject(dc, obj)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() { ::SelectObject(FDC, FOld); }

private:
    HDC FDC;
    HGDIOBJ FOld;
};
