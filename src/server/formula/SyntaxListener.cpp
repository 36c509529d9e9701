/*
 * Keeps the tables in which functions are found by name, and the global list of providers that
 * serves all parsers. A function is owned by its table's list, while the hash buckets hold plain
 * pointers to it, so both must change together. Changes to a table or to the global list move one
 * shared version number on, which tells holders of resolved names to look them up again.
 */
#include "server/formula/SyntaxListener.h"

#include <algorithm>

#include "server/formula/CommonFunctions.h"

namespace {
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// Folds case exactly as SameName does; otherwise equal names could land in different buckets and a
// lookup would miss. "ab" and "AB" both give 65 * 31 + 66 = 2081, which is bucket 33 of 256.
size_t HashName(AnsiView name) {
    size_t h = 0;
    for (char c : name) h = h * 31 + static_cast<unsigned char>(Upper(c));
    return h;
}

bool SameName(AnsiView a, AnsiView b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

std::vector<Ref<ISyntaxFunctionListener>>& GlobalList() {
    static std::vector<Ref<ISyntaxFunctionListener>> list;
    return list;
}

uint32_t Version = 0;

Ref<ISyntaxFunctionListener>& StandardLibrary() {
    static Ref<ISyntaxFunctionListener> library;
    return library;
}
} // namespace

uint32_t FunctionsVersion() { return Version; }
void NoteFunctionsChanged() { ++Version; }

TSyntaxFunctionParam& TSyntaxFunction::AddParam(AnsiView name, StringView caption, bool raw, bool optional,
                                                int dataType) {
    auto p = std::make_unique<TSyntaxFunctionParam>();
    p->Name = name, p->Caption = caption, p->Raw = raw, p->Optional = optional, p->DataType = dataType;
    FParams.push_back(std::move(p));
    return *FParams.back();
}

TSyntaxFunction* TSyntaxFunctions::AddFunction(AnsiView name, StringView caption) {
    if (FindFunction(name)) return nullptr;
    FList.push_back(std::make_unique<TSyntaxFunction>(name, caption));
    TSyntaxFunction* f = FList.back().get();
    // The pointer stays valid when FList grows, because the list moves only the unique_ptr and not
    // the function.
    FBuckets[HashName(name) % BucketCount].push_back(f);
    NoteFunctionsChanged();
    return f;
}

void TSyntaxFunctions::RemoveFunction(AnsiView name) {
    TSyntaxFunction* f = FindFunction(name);
    if (!f) return;
    auto& bucket = FBuckets[HashName(name) % BucketCount];
    // The bucket entry goes first, since erasing from FList destroys the function it points to.
    std::erase(bucket, f);
    std::erase_if(FList, [f](const auto& p) { return p.get() == f; });
    NoteFunctionsChanged();
}

TSyntaxFunction* TSyntaxFunctions::FindFunction(AnsiView name) const {
    for (TSyntaxFunction* f : FBuckets[HashName(name) % BucketCount])
        if (SameName(f->Name, name)) return f;
    return nullptr;
}

void RegisterFunctionListener(ISyntaxFunctionListener* listener) {
    auto& list = GlobalList();
    // A null or already listed provider is not added, so one call to UnregisterFunctionListener is
    // enough to take a provider out.
    if (listener && std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == listener; }))
        list.emplace_back(listener);
    NoteFunctionsChanged();
}

void UnregisterFunctionListener(ISyntaxFunctionListener* listener) {
    std::erase_if(GlobalList(), [&](const auto& r) { return r.Get() == listener; });
    NoteFunctionsChanged();
}

const std::vector<Ref<ISyntaxFunctionListener>>& GlobalFunctionListeners() { return GlobalList(); }

void StartFormulaLibrary() {
    // A second start without a stop changes nothing.
    if (StandardLibrary()) return;
    StandardLibrary() = MakeRef<TSyntaxCommonFunctionListener>();
    RegisterFunctionListener(StandardLibrary().Get());
}

void StopFormulaLibrary() {
    if (!StandardLibrary()) return;
    // The list entry is found by pointer, so the reference is released only after it is removed.
    UnregisterFunctionListener(StandardLibrary().Get());
    StandardLibrary().Reset();
}
