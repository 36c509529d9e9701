// The exported functions of an engine library as the host binds them by name. Every one uses the
// standard calling convention; texts are bytes of the system ANSI code page, and text results come
// through the caller's buffer (the length first, then the text).
#pragma once

#include <cstdint>

#include "engine/exports/EnginePort.h" // the typed accessors
#include "runtime/String.h"
#include "runtime/Windows.h"

namespace libfn {
using GetText = int32_t(__stdcall*)(char* buf, int32_t* len);
using GetType = int32_t(__stdcall*)();
using AppInit = void(__stdcall*)(void* application, void* screen);
using AppFina = void(__stdcall*)();
using EngineInit = int32_t(__stdcall*)(int32_t kind, void** engine);
using OnHandle = int32_t(__stdcall*)(void* handle);
using SetEvent = int32_t(__stdcall*)(void* engine, void* userData, int32_t kind, void* proc);
using GetOptions = int32_t(__stdcall*)(void* engine, char* buf, int32_t* len);
using SetOptions = int32_t(__stdcall*)(void* engine, const char* options);
using ConfigInit = int32_t(__stdcall*)(void* engine, HWND parent, int32_t mode, void** config);
using ConfigPort = void*(__stdcall*)(void* config);
using SetCount = int32_t(__stdcall*)(void* engine, int32_t count);
using FieldGetName = int32_t(__stdcall*)(void* engine, int32_t index, char* buf, int32_t* len);
using FieldSetName = int32_t(__stdcall*)(void* engine, int32_t index, const char* name, int32_t len);
using FieldGetType = int32_t(__stdcall*)(void* engine, int32_t index);
using FieldSetType = int32_t(__stdcall*)(void* engine, int32_t index, int32_t type);
using FieldGetProc = void*(__stdcall*)(int32_t kind, int32_t type);
using FieldFind = int32_t(__stdcall*)(void* engine, const char* name);
using FieldIsEmpty = int32_t(__stdcall*)(void* engine, int32_t index);

} // namespace libfn

// Binds `name` of `module` into `fn`; false (and `fn` null) when the library lacks it.
template <class F> bool Bind(HMODULE module, const char* name, F& fn) {
    fn = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    return fn != nullptr;
}

// A text through the two-call protocol: the length with no buffer, then the text.
template <class Call> AnsiString FetchText(Call&& call) {
    int32_t len = 0;
    call(nullptr, &len);
    if (len <= 0) return {};
    AnsiString text(size_t(len), '\0');
    int32_t given = len;
    if (!call(text.data(), &given) || given < 0 || given > len) return {};
    text.resize(size_t(given));
    return text;
}
