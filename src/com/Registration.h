// What an in-process server writes into HKEY_CLASSES_ROOT, and how it takes it back.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "runtime/String.h"
#include "runtime/Windows.h"

struct TComClass;

// One key under HKEY_CLASSES_ROOT, with one value (its default value when Name is empty) or none.
struct TRegEntry {
    String Key;
    String Name;
    std::optional<String> Value;
};

// Identity of the module's type library, when it has one.
struct TTypeLibId {
    GUID Libid;
    unsigned short Major, Minor;
};

// The keys of one class, parents before children; every key that registration creates is listed, so
// that unregistration can remove exactly these.
std::vector<TRegEntry> ClassEntries(const TComClass& c, StringView modulePath, const std::optional<TTypeLibId>& lib);

void WriteEntries(std::span<const TRegEntry> entries);
// Deletes the keys of `entries`, children first. A key that is missing is passed over; a key that has
// gained subkeys of someone else stays.
void DeleteEntries(std::span<const TRegEntry> entries);

// The type library embedded in the module as resource 1 TYPELIB is registered (or unregistered) too.
void RegisterServer(std::span<const TComClass> classes, StringView modulePath);
void UnregisterServer(std::span<const TComClass> classes, StringView modulePath);

String GuidText(const GUID& guid);
