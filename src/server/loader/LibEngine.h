// Engine libraries seen as engines: the factory of one loaded library, the engine wrapper over an
// engine handle, and the wrapper of its configuration form. Handles that the library gives are passed
// back unchanged and never dereferenced.
#pragma once

#include <memory>
#include <vector>

#include "server/loader/LibPort.h"
#include "server/transfer/TransUtils.h"

class TLibITransEngineFactory : public ComObject<ITransEngineFactory> {
public:
    TLibITransEngineFactory() = default;
    ~TLibITransEngineFactory() override;

    // Loads the library without error boxes; false, with the library freed, when it is no engine library.
    bool Load(StringView path);
    AnsiString GetName() override { return FName; }
    int32_t GetType() override { return FGetType ? FGetType() : 0; }
    AnsiString GetDescription() override;
    // Raises ETransEngineError when the library lacks a function that every engine needs.
    Ref<ITransEngine> CreateEngine() override;

    HMODULE Module() const noexcept { return FModule; }
    const String& Path() const noexcept { return FPath; }

private:
    HMODULE FModule = nullptr;
    String FPath;
    AnsiString FName;
    libfn::GetText FGetName = nullptr, FDiscription = nullptr;
    libfn::GetType FGetType = nullptr;
    libfn::AppFina FAppFina = nullptr;
};

class TLibEngineConfig;

class TLibTransEngine : public ComObject<ITransEngine, IImplementingObject> {
public:
    // Keeps the factory, and with it the library, for as long as the engine lives.
    explicit TLibTransEngine(Ref<TLibITransEngineFactory> factory);
    ~TLibTransEngine() override;
    // False when a function that every engine needs is missing.
    bool Bound() const noexcept { return FBound; }

    AnsiString GetName() override { return FFactory->GetName(); }
    int32_t GetType() override { return FGetType(); }
    Ref<ITransPort> GetPort() override { return FPort; }
    void SetEvents(Ref<ITransEvents> events) override;
    bool Init(int32_t kind) override;
    bool IsInitialized() override { return FInitialized; }
    void Fina() override;
    Ref<IEngineConfig> GetConfig() override;
    AnsiString GetOptions() override;
    int32_t SetOptions(AnsiView options) override;
    bool Established() override { return !FEstablished || FEstablished(FHandle) != 0; }
    void* GetObject() override { return this; }

    const Ref<ITransEvents>& Events() const noexcept { return FEvents; }
    HMODULE Module() const noexcept { return FFactory->Module(); }
    void Report(int32_t kind, StringView text);
    // Keeps a wrapper that is done with until the engine goes: references to it may still be out, and
    // they count on the engine. Its calls then reach the library with a handle that the library no
    // longer knows, which it answers as unknown.
    void Retire(std::unique_ptr<TCollectObject> wrapper);

protected:
    HRESULT QueryMore(REFIID iid, void** out) override;

private:
    void InstallEvents();

    Ref<TLibITransEngineFactory> FFactory;
    bool FBound = false;
    void* FHandle = nullptr;
    bool FInitialized = false;
    Ref<ITransEvents> FEvents;
    libfn::GetType FGetType = nullptr;
    libfn::EngineInit FInit = nullptr;
    libfn::OnHandle FFina = nullptr, FEstablished = nullptr;
    libfn::SetEvent FSetEvent = nullptr;
    libfn::GetOptions FGetOptions = nullptr;
    libfn::SetOptions FSetOptions = nullptr;
    std::unique_ptr<TLibEngineConfig> FConfig;
    std::unique_ptr<TCollectObject> FPortObject;
    ITransPort* FPort = nullptr; // the interface of FPortObject
    std::vector<std::unique_ptr<TCollectObject>> FRetired;
};

// The configuration form of a library engine, docked into a window of the server.
class TLibEngineConfig : public IEngineConfig, public TCollectObject {
public:
    TLibEngineConfig(TLibTransEngine& engine, void* handle, int32_t kind);
    ~TLibEngineConfig() override;
    // False when the library has no configuration form.
    bool Bind(HMODULE module);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    VT_LIB_COLLECTED_IUNKNOWN

    // Raises ETransConfigError when the library refuses the form with a code other than "declined".
    bool Init(HWND parent, int32_t mode) override;
    void Fina() override;
    bool IsBOF() override { return !FIsBOF || FIsBOF(FConfig) != 0; }
    bool IsEOF() override { return !FIsEOF || FIsEOF(FConfig) != 0; }
    bool CheckSucceed() override { return !FCheckSucceed || FCheckSucceed(FConfig) == 0; }
    void Update() override { FUpdate(FConfig); }
    void First() override { Call(FFirst); }
    void Last() override { Call(FLast); }
    void Next() override { Call(FNext); }
    void Previous() override { Call(FPrevious); }
    Ref<ITransPort> GetPort() override;

private:
    void Call(libfn::OnHandle fn) {
        if (fn) fn(FConfig);
    }

    TLibTransEngine& FEngine;
    void* FHandle;
    int32_t FKind;
    void* FConfig = nullptr;
    HWND FParent = nullptr;
    libfn::ConfigInit FInit = nullptr;
    libfn::OnHandle FFina = nullptr, FUpdate = nullptr, FIsBOF = nullptr, FIsEOF = nullptr, FCheckSucceed = nullptr,
                    FFirst = nullptr, FLast = nullptr, FNext = nullptr, FPrevious = nullptr;
    libfn::ConfigPort FConfigPort = nullptr;
    std::unique_ptr<TCollectObject> FPortObject;
    ITransPort* FPort = nullptr;
};

// Loads every engine library of `folder` (and of its sub-folders named like libraries) into the
// engine registry; the server's own file is passed over.
void LoadEngineFolder(StringView folder);
// True when the library at `path` was registered.
bool LoadEngineLibrary(StringView path);
