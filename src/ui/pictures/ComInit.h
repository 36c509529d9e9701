// COM for the calls of this folder that need it: a host has it started on its thread already; a
// program that has not gets it for the scope of the call.
#pragma once

#include "runtime/Windows.h"

class TComScope {
public:
    TComScope() : FStarted(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;
    ~TComScope() {
        if (FStarted) ::CoUninitialize();
    }

private:
    bool FStarted; // S_OK and S_FALSE both want a matching CoUninitialize
};
