#include "engine/exports/LiveHandles.h"

#include <algorithm>

namespace {
struct TLiveList {
    SRWLOCK Lock = SRWLOCK_INIT;
    std::vector<std::shared_ptr<TLiveEntry>> Entries;
};

TLiveList& List() {
    static TLiveList list; // made on first use; emptied by Clear at unload
    return list;
}

class TShared {
public:
    explicit TShared(SRWLOCK& lock) : FLock(lock) { ::AcquireSRWLockShared(&FLock); }
    ~TShared() { ::ReleaseSRWLockShared(&FLock); }
    TShared(const TShared&) = delete;
    TShared& operator=(const TShared&) = delete;

private:
    SRWLOCK& FLock;
};

class TExclusive {
public:
    explicit TExclusive(SRWLOCK& lock) : FLock(lock) { ::AcquireSRWLockExclusive(&FLock); }
    ~TExclusive() { ::ReleaseSRWLockExclusive(&FLock); }
    TExclusive(const TExclusive&) = delete;
    TExclusive& operator=(const TExclusive&) = delete;

private:
    SRWLOCK& FLock;
};

void* Add(std::shared_ptr<TLiveEntry> entry) {
    TLiveList& list = List();
    TExclusive lock(list.Lock);
    for (const auto& e : list.Entries)
        if (e->Handle == entry->Handle) return e->Handle;
    list.Entries.push_back(std::move(entry));
    return list.Entries.back()->Handle;
}

std::shared_ptr<TLiveEntry> Find(void* handle, bool config) {
    if (!handle) return nullptr;
    TLiveList& list = List();
    TShared lock(list.Lock);
    for (const auto& e : list.Entries)
        if (e->Handle == handle) return (config ? bool(e->Config) : bool(e->Engine)) ? e : nullptr;
    return nullptr;
}
} // namespace

void* LiveHandles::AddEngine(const Ref<ITransEngine>& engine) {
    auto entry = std::make_shared<TLiveEntry>();
    entry->Handle = engine.Get();
    entry->Engine = engine;
    entry->Port = engine->GetPort();
    if (auto import = entry->Port.As<IImport>()) entry->Import = import.Get();
    if (auto target = entry->Port.As<IExport>()) entry->Export = target.Get();
    return Add(std::move(entry));
}

void* LiveHandles::AddConfig(const Ref<IEngineConfig>& config) {
    auto entry = std::make_shared<TLiveEntry>();
    entry->Handle = config.Get();
    entry->Config = config;
    return Add(std::move(entry));
}

void LiveHandles::Remove(void* handle) {
    std::shared_ptr<TLiveEntry> gone;
    TLiveList& list = List();
    {
        TExclusive lock(list.Lock);
        auto it =
            std::find_if(list.Entries.begin(), list.Entries.end(), [&](const auto& e) { return e->Handle == handle; });
        if (it == list.Entries.end()) return;
        gone = std::move(*it);
        list.Entries.erase(it);
    }
    // `gone` releases the object here, outside the lock: its destruction may call back into the list.
}

std::shared_ptr<TLiveEntry> LiveHandles::FindEngine(void* handle) { return Find(handle, false); }
std::shared_ptr<TLiveEntry> LiveHandles::FindConfig(void* handle) { return Find(handle, true); }

void LiveHandles::Clear() {
    std::vector<std::shared_ptr<TLiveEntry>> gone;
    TLiveList& list = List();
    {
        TExclusive lock(list.Lock);
        gone.swap(list.Entries);
    }
}
