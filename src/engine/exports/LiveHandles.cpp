#include "engine/exports/LiveHandles.h"

#include <algorithm>

namespace {
// A look-up holds the lock only while it walks the list. A critical section is taken and given back
// without a call into the system when no other thread wants it, which is the rule here: the host
// looks up a handle with every value it moves.
struct TLiveList {
    TLiveList() { ::InitializeCriticalSection(&Lock); }
    ~TLiveList() { ::DeleteCriticalSection(&Lock); }
    TLiveList(const TLiveList&) = delete;
    TLiveList& operator=(const TLiveList&) = delete;

    CRITICAL_SECTION Lock;
    std::vector<std::shared_ptr<TLiveEntry>> Entries;
};

TLiveList& List() {
    static TLiveList list; // made on first use; emptied by Clear at unload
    return list;
}

class TLocked {
public:
    explicit TLocked(CRITICAL_SECTION& lock) : FLock(lock) { ::EnterCriticalSection(&FLock); }
    ~TLocked() { ::LeaveCriticalSection(&FLock); }
    TLocked(const TLocked&) = delete;
    TLocked& operator=(const TLocked&) = delete;

private:
    CRITICAL_SECTION& FLock;
};

void* Add(std::shared_ptr<TLiveEntry> entry) {
    TLiveList& list = List();
    TLocked lock(list.Lock);
    for (const auto& e : list.Entries)
        if (e->Handle == entry->Handle) return e->Handle;
    list.Entries.push_back(std::move(entry));
    return list.Entries.back()->Handle;
}

std::shared_ptr<TLiveEntry> Find(void* handle, bool config) {
    if (!handle) return nullptr;
    TLiveList& list = List();
    TLocked lock(list.Lock);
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
        TLocked lock(list.Lock);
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
        TLocked lock(list.Lock);
        gone.swap(list.Entries);
    }
}
