// The 35 functions through which an engine library serves its host, with the standard calling
// convention and plain 32-bit values. Texts are bytes of the system ANSI code page; text results go
// through the caller's buffer: Len is set to the text's length, and the text is copied (without a NUL)
// and True (-1) returned only when the buffer is given and the caller's Len was large enough.
// No error leaves a function: it becomes the function's failure answer and, where an engine is
// known, an error message (kind 35) to the host's message callback.
#pragma once

#include <cstdint>

#include "engine/framework/Transport.h"

using TEngineCreator = Ref<ITransEngine> (*)();
using TMessageProc = void(__stdcall*)(void* userData, int32_t kind, const char* text);
using TStatusProc = void(__stdcall*)(void* userData, const char* caption, const char* text);

// Set by the library's start-up; either creator may be missing.
void SetEngineCreator(int32_t kind, TEngineCreator creator);
void SetEngineInfo(StringView name, StringView description, int32_t typeMask);
// Library unload: releases every handle that is left and forgets name and description.
void FinalizeEnginePort();

extern "C" {
int32_t __stdcall EngineInit(int32_t kind, void** engine);
int32_t __stdcall EngineFina(void* engine);
int32_t __stdcall EngineGetType();
int32_t __stdcall EngineGetName(char* buf, int32_t* len);
int32_t __stdcall EngineDiscription(char* buf, int32_t* len);
int32_t __stdcall EngineSetEvent(void* engine, void* userData, int32_t kind, void* proc);
int32_t __stdcall EngineGetOptions(void* engine, char* buf, int32_t* len);
int32_t __stdcall EngineSetOptions(void* engine, const char* options);
int32_t __stdcall EngineEstablished(void* engine);
int32_t __stdcall MoveFirst(void* engine);
int32_t __stdcall MoveNext(void* engine);
int32_t __stdcall IsEof(void* engine);
int32_t __stdcall DataCount(void* engine);
int32_t __stdcall Append(void* engine);
int32_t __stdcall Post(void* engine);

int32_t __stdcall ConfigInit(void* engine, HWND parent, int32_t mode, void** config);
int32_t __stdcall ConfigFina(void* config);
void* __stdcall ConfigPort(void* config);
int32_t __stdcall ConfigIsBOF(void* config);
int32_t __stdcall ConfigIsEOF(void* config);
int32_t __stdcall ConfigCheckSucceed(void* config);
int32_t __stdcall ConfigNext(void* config);
int32_t __stdcall ConfigPrevious(void* config);
int32_t __stdcall ConfigFirst(void* config);
int32_t __stdcall ConfigLast(void* config);
int32_t __stdcall ConfigUpdate(void* config);

int32_t __stdcall FieldGetCount(void* engine);
int32_t __stdcall FieldSetCount(void* engine, int32_t count);
int32_t __stdcall FieldGetName(void* engine, int32_t index, char* buf, int32_t* len);
int32_t __stdcall FieldSetName(void* engine, int32_t index, const char* name, int32_t nameLen);
int32_t __stdcall FieldGetType(void* engine, int32_t index);
int32_t __stdcall FieldSetType(void* engine, int32_t index, int32_t fieldType);
void* __stdcall FieldGetProc(int32_t engineKind, int32_t fieldType);
int32_t __stdcall FieldFindbyName(void* engine, const char* name);
int32_t __stdcall FieldIsEmpty(void* engine, int32_t index);
}

// The typed accessors that FieldGetProc hands out, by engine kind and field type code.
namespace FieldAccess {
void* Find(int32_t engineKind, int32_t fieldType);

// Kind 1 (import).
using TGetAsString = int32_t(__stdcall*)(void* engine, int32_t index, char* buf, int32_t* len); // 0, 65
using TGetAsInteger = int32_t(__stdcall*)(void* engine, int32_t index);                         // 1-6, 8
using TGetAsInt64 = int64_t(__stdcall*)(void* engine, int32_t index);                           // 7
using TGetAsSingle = float(__stdcall*)(void* engine, int32_t index);                            // 17
using TGetAsDouble = double(__stdcall*)(void* engine, int32_t index);                           // 18
using TGetAsFloatText = TGetAsString;                                                           // 19
using TGetAsGUID = int32_t(__stdcall*)(GUID* value, void* engine, int32_t index);               // 33
using TGetAsDateTime = int32_t(__stdcall*)(SYSTEMTIME* value, void* engine, int32_t index);     // 49-51
using TGetAsWideString = int32_t(__stdcall*)(void* engine, int32_t index, wchar_t* buf,
                                             int32_t* len); // 66, Len in characters
using TGetAsStream = int32_t(__stdcall*)(void* engine, int32_t index, void* buf, int32_t offset, int32_t* len); // 67
// Kind 2 (export).
using TSetAsString = int32_t(__stdcall*)(void* engine, int32_t index, const char* text, int32_t textLen); // 0, 65, 19
using TSetAsInteger = int32_t(__stdcall*)(void* engine, int32_t index, int32_t value);                    // 1-6, 8
using TSetAsInt64 = int32_t(__stdcall*)(void* engine, int32_t index, int64_t value);                      // 7
using TSetAsSingle = int32_t(__stdcall*)(void* engine, int32_t index, float value);                       // 17
using TSetAsDouble = int32_t(__stdcall*)(void* engine, int32_t index, double value);                      // 18
using TSetAsGUID = int32_t(__stdcall*)(void* engine, int32_t index, const GUID* value);                   // 33
using TSetAsDateTime = int32_t(__stdcall*)(void* engine, int32_t index, const SYSTEMTIME* value);         // 49-51
using TSetAsWideString = int32_t(__stdcall*)(void* engine, int32_t index, const wchar_t* text, int32_t textBytes); // 66
using TSetAsStream = int32_t(__stdcall*)(void* engine, int32_t index, const void* data, int32_t len,
                                         int32_t last); // 67
} // namespace FieldAccess
