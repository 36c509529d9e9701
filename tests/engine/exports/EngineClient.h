// A host's view of a built engine library, as a client in plain C has it: the library loaded by path and
// each of its 35 functions bound by name. A function that the library lacks stays null; Bound counts the
// others. Nothing of the library is linked.
#pragma once

#include <cstdint>

#include "runtime/String.h"
#include "runtime/Windows.h"

// Owns the loaded module, so the pointers are valid only while this object lives, and copying is
// deleted to keep one FreeLibrary per load. A caller checks Module, then Bound or the single
// pointer, before calling through it. Each alias must agree with the export's real signature and
// calling convention: Bind casts without any check, and a wrong parameter list shows up only when
// the call is made.
struct TEngineClient {
    using FnKindOut = int32_t(__stdcall*)(int32_t, void**);
    using FnHandle = int32_t(__stdcall*)(void*);
    using FnVoid = int32_t(__stdcall*)();
    using FnText = int32_t(__stdcall*)(char*, int32_t*);
    using FnSetEvent = int32_t(__stdcall*)(void*, void*, int32_t, void*);
    using FnHandleText = int32_t(__stdcall*)(void*, char*, int32_t*);
    using FnHandleCText = int32_t(__stdcall*)(void*, const char*);
    using FnConfigInit = int32_t(__stdcall*)(void*, HWND, int32_t, void**);
    using FnConfigPort = void*(__stdcall*)(void*);
    using FnHandleInt = int32_t(__stdcall*)(void*, int32_t);
    using FnFieldGetName = int32_t(__stdcall*)(void*, int32_t, char*, int32_t*);
    using FnFieldSetName = int32_t(__stdcall*)(void*, int32_t, const char*, int32_t);
    using FnHandleIntInt = int32_t(__stdcall*)(void*, int32_t, int32_t);
    using FnGetProc = void*(__stdcall*)(int32_t, int32_t);

    // Null when the load failed; every pointer below then stays null and Bound stays 0.
    HMODULE Module = nullptr;
    FnKindOut EngineInit = nullptr;
    FnHandle EngineFina = nullptr, EngineEstablished = nullptr, MoveFirst = nullptr, MoveNext = nullptr,
             IsEof = nullptr, DataCount = nullptr, Append = nullptr, Post = nullptr;
    FnVoid EngineGetType = nullptr;
    FnText EngineGetName = nullptr, EngineDiscription = nullptr;
    FnSetEvent EngineSetEvent = nullptr;
    FnHandleText EngineGetOptions = nullptr;
    FnHandleCText EngineSetOptions = nullptr, FieldFindbyName = nullptr;
    FnConfigInit ConfigInit = nullptr;
    FnHandle ConfigFina = nullptr, ConfigIsBOF = nullptr, ConfigIsEOF = nullptr, ConfigCheckSucceed = nullptr,
             ConfigNext = nullptr, ConfigPrevious = nullptr, ConfigFirst = nullptr, ConfigLast = nullptr,
             ConfigUpdate = nullptr;
    FnConfigPort ConfigPort = nullptr;
    FnHandle FieldGetCount = nullptr;
    FnHandleInt FieldSetCount = nullptr, FieldGetType = nullptr, FieldIsEmpty = nullptr;
    FnFieldGetName FieldGetName = nullptr;
    FnFieldSetName FieldSetName = nullptr;
    FnHandleIntInt FieldSetType = nullptr;
    FnGetProc FieldGetProc = nullptr;
    // Reaches 35 when every name asked for in the constructor was found.
    int Bound = 0;

    // `path` may be the build's own (Unix) form.
    explicit TEngineClient(String path) {
        // Wine maps drive Z: to the Unix root by default, so "/build/a.dll" becomes
        // "Z:/build/a.dll" here and "Z:\build\a.dll" after the loop. A relative path gets no
        // drive, just the change of slashes.
        if (!path.empty() && path[0] == L'/') path = L"Z:" + path;
        for (wchar_t& c : path)
            if (c == L'/') c = L'\\';
        Module = ::LoadLibraryW(path.c_str());
        if (!Module) return;
        // The strings must match the export table letter for letter, "EngineDiscription" and
        // "FieldFindbyName" included: GetProcAddress is case-sensitive, and a tidied spelling
        // would leave the slot null.
        Bind(EngineInit, "EngineInit"), Bind(EngineFina, "EngineFina"), Bind(EngineGetType, "EngineGetType");
        Bind(EngineGetName, "EngineGetName"), Bind(EngineDiscription, "EngineDiscription");
        Bind(EngineSetEvent, "EngineSetEvent"), Bind(EngineGetOptions, "EngineGetOptions");
        Bind(EngineSetOptions, "EngineSetOptions"), Bind(EngineEstablished, "EngineEstablished");
        Bind(MoveFirst, "MoveFirst"), Bind(MoveNext, "MoveNext"), Bind(IsEof, "IsEof"), Bind(DataCount, "DataCount");
        Bind(Append, "Append"), Bind(Post, "Post");
        Bind(ConfigInit, "ConfigInit"), Bind(ConfigFina, "ConfigFina"), Bind(ConfigPort, "ConfigPort");
        Bind(ConfigIsBOF, "ConfigIsBOF"), Bind(ConfigIsEOF, "ConfigIsEOF");
        Bind(ConfigCheckSucceed, "ConfigCheckSucceed"), Bind(ConfigNext, "ConfigNext");
        Bind(ConfigPrevious, "ConfigPrevious"), Bind(ConfigFirst, "ConfigFirst"), Bind(ConfigLast, "ConfigLast");
        Bind(ConfigUpdate, "ConfigUpdate");
        Bind(FieldGetCount, "FieldGetCount"), Bind(FieldSetCount, "FieldSetCount");
        Bind(FieldGetName, "FieldGetName"), Bind(FieldSetName, "FieldSetName");
        Bind(FieldGetType, "FieldGetType"), Bind(FieldSetType, "FieldSetType");
        Bind(FieldGetProc, "FieldGetProc"), Bind(FieldFindbyName, "FieldFindbyName");
        Bind(FieldIsEmpty, "FieldIsEmpty");
    }
    TEngineClient(const TEngineClient&) = delete;
    TEngineClient& operator=(const TEngineClient&) = delete;
    ~TEngineClient() {
        if (Module) ::FreeLibrary(Module);
    }

    // The engine's options by the two-call protocol, in the library's bytes.
    AnsiString Options(void* engine) const {
        // The first call passes no buffer and learns the length; the second passes a buffer of
        // that size, with `len` again telling the library how much room there is. EngineGetOptions
        // must be bound, as it is called without a check.
        int32_t len = 0;
        EngineGetOptions(engine, nullptr, &len);
        AnsiString text(size_t(len), '\0');
        EngineGetOptions(engine, text.data(), &len);
        return text;
    }
    // A field's name in the library's bytes, or "<none>".
    AnsiString FieldName(void* engine, int32_t index) const {
        char buf[256];
        // Goes in as the room in `buf` and comes back as the length of the name, which is why the
        // result is built from `len` and not from a terminator.
        int32_t len = sizeof buf;
        return FieldGetName(engine, index, buf, &len) ? AnsiString(buf, size_t(len)) : "<none>";
    }

private:
    // F is deduced from the slot, so the cast always yields that member's own type. Needs a loaded
    // Module, which the constructor's early return ensures. A missing name stores null and is not
    // counted.
    template <class F> void Bind(F& slot, const char* name) {
        slot = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(Module, name)));
        if (slot) ++Bound;
    }
};
