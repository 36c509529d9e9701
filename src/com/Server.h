// An in-process server: the table of its classes and the logic of its four exports. A library's dll/
// folder holds one TComServer and forwards the exports to it:
//
//     constexpr TComClass Classes[] = {{__uuidof(Widget), L"Library.Widget.1", ...}};
//     constinit TComServer Server(Classes, &StartLibrary);
//     STDAPI DllGetClassObject(REFCLSID c, REFIID i, void** out) { return Server.GetClassObject(c, i, out); }
//     STDAPI DllCanUnloadNow() { return Server.CanUnloadNow(); }   // and so on
//
// Both are constant-initialised and trivially destroyed: nothing of theirs runs under the loader lock.
// What a library's DllMain still does at FreeLibrary (taking down its windows and window classes) is
// its own.
#pragma once

#include <span>

#include "com/ClassFactory.h"
#include "runtime/Windows.h"

enum class TThreadingModel { Single, Apartment, Free, Both, Neutral };

// Registration flags of a class.
namespace ClassFlags {
inline constexpr unsigned Control = 1;             // an ActiveX control: Control, MiscStatus, ToolboxBitmap32
inline constexpr unsigned SafeForScripting = 2;    // implemented category "safe for scripting"
inline constexpr unsigned SafeForInitializing = 4; // implemented category "safe for initialising from data"
} // namespace ClassFlags

struct TComClass {
    CLSID Clsid;
    const wchar_t* ProgId;                   // "Library.Class.1"; null for none
    const wchar_t* VersionIndependentProgId; // "Library.Class"; null for none
    const wchar_t* Description;
    TThreadingModel Threading = TThreadingModel::Apartment;
    TCreator Creator = nullptr;
    unsigned Flags = 0;
    DWORD MiscStatus = 0;  // OLEMISC_* of a control
    int ToolboxBitmap = 0; // resource id of a control's toolbox bitmap; 0 for none
};

class TComServer {
public:
    // `start` is the library's start-up; it runs once, before the first class object is handed out,
    // on the caller's thread and never under the loader lock. It may raise; the call then fails and
    // the next call tries again. `stop` is its end: it runs when CanUnloadNow agrees after a start,
    // also on the caller's thread, so it may free the libraries that the start-up loaded, which the
    // loader lock forbids at detach. A class object asked for later starts the library again.
    constexpr TComServer(std::span<const TComClass> classes, void (*start)() = nullptr,
                         void (*stop)() = nullptr) noexcept
        : FClasses(classes), FStart(start), FStop(stop) {}

    // The start-up, for exports other than DllGetClassObject that hand out objects; it may raise.
    void Start();
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out) noexcept;
    // S_OK when no lock is held and no object lives, after the end of a started library; S_FALSE
    // otherwise, also when the end fails.
    HRESULT CanUnloadNow() noexcept;
    // Registers the type library embedded in the module and every class, in HKEY_CLASSES_ROOT. When a
    // step fails, what was written is taken back.
    HRESULT RegisterServer() noexcept;
    // Removes what RegisterServer writes, and nothing else. Unregistering twice is no error.
    HRESULT UnregisterServer() noexcept;

    std::span<const TComClass> Classes() const noexcept { return FClasses; }

private:
    std::span<const TComClass> FClasses;
    void (*FStart)();
    void (*FStop)();
    SRWLOCK FStartLock = SRWLOCK_INIT;
    bool FStarted = false;
};
