// The resources of one module, and the engine libraries that the server carries among them.
#pragma once

#include <vector>

#include "runtime/String.h"
#include "runtime/Windows.h"

// Every (type, name) pair of a module's resources, in the order the system enumerates them. A type or
// name given by number keeps its 16-bit identifier and has no text.
class TResList {
public:
    struct TEntry {
        String Type, Name;
        WORD TypeId = 0, NameId = 0; // when given by number
    };

    explicit TResList(HMODULE module);
    int Count() const { return int(FEntries.size()); }
    const TEntry& Item(int i) const { return FEntries[size_t(i)]; }

private:
    std::vector<TEntry> FEntries;
};

// Writes every resource of `module` whose name, with each "_" read as ".", ends in ".dll" into `folder`
// under that name ("PLENVO_DLL" becomes "PLENVO.DLL"). Each file is written beside its place and then
// put there in one step, so that a failed write leaves the old file whole; a file in use stays as it
// is. Failures are not reported: loading goes on with what the folder holds.
void WriteEmbeddedLibraries(HMODULE module, StringView folder);
