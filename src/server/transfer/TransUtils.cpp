#include "server/transfer/TransUtils.h"

#include <algorithm>
#include <memory>

#include "runtime/ScopeGuard.h"

bool SameAnsiText(AnsiView a, AnsiView b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(), int(b.size())) ==
           CSTR_EQUAL;
}

int TransEngineFactories::Register(Ref<ITransEngineFactory> factory) {
    if (!factory) return -1;
    const AnsiString name = factory->GetName();
    ::AcquireSRWLockExclusive(&FLock);
    auto unlock = ScopeExit([&] { ::ReleaseSRWLockExclusive(&FLock); });
    if (FindLocked(name)) return -1;
    FList.push_back(std::move(factory));
    return int(FList.size()) - 1;
}

Ref<ITransEngineFactory> TransEngineFactories::FindLocked(AnsiView name) const {
    for (const auto& f : FList)
        if (SameAnsiText(f->GetName(), name)) return f;
    return nullptr;
}

Ref<ITransEngineFactory> TransEngineFactories::Find(AnsiView name) const {
    ::AcquireSRWLockShared(&FLock);
    auto unlock = ScopeExit([&] { ::ReleaseSRWLockShared(&FLock); });
    return FindLocked(name);
}

std::vector<Ref<ITransEngineFactory>> TransEngineFactories::Snapshot() const {
    ::AcquireSRWLockShared(&FLock);
    auto unlock = ScopeExit([&] { ::ReleaseSRWLockShared(&FLock); });
    return FList;
}

int TransEngineFactories::Count() const {
    ::AcquireSRWLockShared(&FLock);
    auto unlock = ScopeExit([&] { ::ReleaseSRWLockShared(&FLock); });
    return int(FList.size());
}

void TTransScriptHosts::Register(Ref<ITransScriptHostFactory> factory) {
    if (factory && std::none_of(FList.begin(), FList.end(), [&](const auto& f) { return f == factory; }))
        FList.push_back(std::move(factory));
}

Ref<ITransScriptHost> TTransScriptHosts::CreateHost(AnsiView name) const {
    for (const auto& f : FList)
        if (SameAnsiText(f->GetName(), name)) return f->CreateHost();
    return nullptr;
}

Ref<ITransScriptHost> TTransScriptHosts::CreateHostByIndex(int index) const {
    auto f = Factory(index);
    return f ? f->CreateHost() : nullptr;
}

Ref<ITransScriptHostFactory> TTransScriptHosts::Factory(int index) const {
    return index >= 0 && index < Count() ? FList[size_t(index)] : nullptr;
}

namespace {
std::unique_ptr<TransEngineFactories>& EngineRegistry() {
    static std::unique_ptr<TransEngineFactories> registry;
    return registry;
}
std::unique_ptr<TTransScriptHosts>& HostRegistry() {
    static std::unique_ptr<TTransScriptHosts> registry;
    return registry;
}
} // namespace

TransEngineFactories& GetEngineFactories() {
    auto& r = EngineRegistry();
    if (!r) r = std::make_unique<TransEngineFactories>();
    return *r;
}

TTransScriptHosts& GetScriptHosts() {
    auto& r = HostRegistry();
    if (!r) r = std::make_unique<TTransScriptHosts>();
    return *r;
}

void FreeTransRegistries() {
    HostRegistry().reset();
    EngineRegistry().reset();
}

void AbandonEngineFactories() noexcept { (void)EngineRegistry().release(); }
