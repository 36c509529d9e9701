// The progress reporter of long data-set operations; the importer's frame implements it.
#pragma once

#include "runtime/Interface.h"
#include "runtime/String.h"

struct IInfoReporter : IUnknown {
    virtual void BeginProgress(int max, StringView text) = 0;
    virtual void StepProgress(int step) = 0;
    virtual void EndProgress() = 0;
};
VT_UUID(IInfoReporter, "5C0B7E2A-3D61-4F8E-9A4B-21D7C6E0F915")
