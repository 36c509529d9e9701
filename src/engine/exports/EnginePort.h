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

// The typed accessors that FieldGetProc hands out.
namespace FieldAccess {
void* Find(int32_t engineKind, int32_t fieldType);
}
