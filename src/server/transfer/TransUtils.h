// The server's registries: the engine factories that the loader makes for each engine library, and the
// script-host factories. The transfer frame creates engines and hosts by name through them.
#pragma once

#include <vector>

#include "engine/framework/Transport.h"

struct ITransEngineFactory : IUnknown {
    virtual AnsiString GetName() = 0;
    virtual int32_t GetType() = 0; // mask of EngineKind bits
    virtual AnsiString GetDescription() = 0;
    virtual Ref<ITransEngine> CreateEngine() = 0;
};

// Maps the fields of an import port onto an export port, record by record.
struct ITransScriptHost : IUnknown {
    virtual void SetImport(Ref<IImport> port) = 0;
    virtual void SetExport(Ref<IExport> port) = 0;
    virtual void SetEvents(Ref<ITransEvents> events) = 0;
    virtual void SetScript(AnsiView text) = 0;
    virtual void AutoMap() = 0;
    virtual void Run() = 0;
    virtual Ref<IImport> GetImport() = 0;
    virtual Ref<IExport> GetExport() = 0;
    virtual bool IsEmpty() = 0;
    virtual AnsiString GetName() = 0;
    virtual AnsiString GetScript() = 0; // every line ended by CR LF
    virtual bool Compile() = 0;
    virtual Ref<ITransConfigWise> GetConfig() = 0;
};

struct ITransScriptHostFactory : IUnknown {
    virtual AnsiString GetName() = 0;
    virtual Ref<ITransScriptHost> CreateHost() = 0;
};

VT_UUID(ITransEngineFactory, "3EDC3C69-BAB7-4A2D-8FB8-C343F1785459")
VT_UUID(ITransScriptHostFactory, "9D659091-4487-4648-9F44-72F691484671")
VT_UUID(ITransScriptHost, "6311F3B1-1291-456B-B78C-EB5F4436D014")

// Names of engines and hosts compare without letter case, by the rules of the user's locale.
bool SameAnsiText(AnsiView a, AnsiView b);

// The engine factories in registration order. Lookups share the lock; registration is exclusive.
class TransEngineFactories {
public:
    TransEngineFactories() = default;
    TransEngineFactories(const TransEngineFactories&) = delete;
    TransEngineFactories& operator=(const TransEngineFactories&) = delete;

    // The index of the new entry; -1, and nothing added, when a factory of that name is listed: the
    // first registration of a name wins.
    int Register(Ref<ITransEngineFactory> factory);
    Ref<ITransEngineFactory> Find(AnsiView name) const;
    // Calls back, in registration order, for every factory whose type holds every bit of `mask`.
    template <class F> void EnumByType(int32_t mask, F&& callback) const {
        for (const auto& f : Snapshot())
            if ((f->GetType() & mask) == mask) callback(f);
    }
    int Count() const;

private:
    std::vector<Ref<ITransEngineFactory>> Snapshot() const;
    Ref<ITransEngineFactory> FindLocked(AnsiView name) const;

    mutable SRWLOCK FLock = SRWLOCK_INIT;
    std::vector<Ref<ITransEngineFactory>> FList;
};

// The script-host factories; used on the thread that runs the COM calls only.
class TTransScriptHosts {
public:
    void Register(Ref<ITransScriptHostFactory> factory);
    Ref<ITransScriptHost> CreateHost(AnsiView name) const; // empty when no factory has that name
    int Count() const { return int(FList.size()); }
    Ref<ITransScriptHost> CreateHostByIndex(int index) const;
    Ref<ITransScriptHostFactory> Factory(int index) const;

private:
    std::vector<Ref<ITransScriptHostFactory>> FList;
};

// The process-wide registries, made on first use.
TransEngineFactories& GetEngineFactories();
TTransScriptHosts& GetScriptHosts();
// Frees both at the end of the server, script hosts first; the engine factories free their libraries.
void FreeTransRegistries();
// Forgets the engine registry without destroying it, so that no library is called or freed: for the
// loader lock, under which the registry would otherwise go with the module's static objects.
void AbandonEngineFactories() noexcept;
