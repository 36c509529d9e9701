#include "engine/exports/EnginePort.h"
#include "engine/exports/LogAdapter.h"
#include "engine/exports/PortSupport.h"
#include "grid/calendar/TwoDigitYears.h"

using namespace PortSupport;

namespace {
struct TLibrary {
    TEngineCreator Creators[2] = {};
    AnsiString Name, Description;
    int32_t TypeMask = 0;
};

TLibrary& Library() {
    static TLibrary library;
    return library;
}

using EntryPtr = std::shared_ptr<TLiveEntry>;

// The desktop's settings that the library's date conversions follow. They are read on the first
// engine that a host makes, which every field, page and record of the library comes after, and not
// at load: the registry is no place to go under the loader lock. A magic static runs it once even
// when two threads make their first engines together.
void ReadDesktopSettingsOnce() {
    static const bool read = (ReadTwoDigitYearWindow(), true);
    (void)read;
}

// Runs `body` on a known engine handle; an unknown one gives `unknown`, an error `failure`.
template <class R, class F> R WithEngine(void* handle, R unknown, R failure, F&& body) noexcept {
    const EntryPtr entry = LiveHandles::FindEngine(handle);
    if (!entry) return unknown;
    return Guarded(entry.get(), failure, [&] { return body(*entry); });
}

template <class R, class F> R WithConfig(void* handle, R unknown, F&& body) noexcept {
    const EntryPtr entry = LiveHandles::FindConfig(handle);
    if (!entry) return unknown;
    return Guarded(entry.get(), unknown, [&] { return body(*entry->Config); });
}
} // namespace

void SetEngineCreator(int32_t kind, TEngineCreator creator) {
    if (kind == EngineKind::Import || kind == EngineKind::Export) Library().Creators[kind - 1] = creator;
}

void SetEngineInfo(StringView name, StringView description, int32_t typeMask) {
    Library().Name = ToAnsi(name);
    Library().Description = ToAnsi(description);
    Library().TypeMask = typeMask;
}

void FinalizeEnginePort() {
    LiveHandles::Clear();
    Library().Name.clear();
    Library().Description.clear();
}

void PortSupport::Report(const TLiveEntry* entry, StringView text) noexcept {
    try {
        if (!entry || !entry->Engine) return;
        if (auto sink = entry->Engine.As<ITransEvents>())
            sink->Message(MessageKind::Error + MessageKind::Engine, ToAnsi(text));
    } catch (...) {
        // The host's callback failed as well: the failure answer still tells it.
    }
}

void PortSupport::ReportCurrent(const TLiveEntry* entry) noexcept {
    try {
        throw;
    } catch (const Exception& e) {
        Report(entry, e.Message());
    } catch (const std::bad_alloc&) {
        Report(entry, L"内存不足");
    } catch (const std::exception& e) {
        Report(entry, FromUtf8(e.what()));
    } catch (...) {
        Report(entry, L"引擎内部错误");
    }
}

// ---- engine functions

int32_t __stdcall EngineInit(int32_t kind, void** engine) {
    if (kind != EngineKind::Import && kind != EngineKind::Export) return errEngineKind;
    const TEngineCreator creator = Library().Creators[kind - 1];
    if (!creator || !engine) return errNoEngineObject;
    return Guarded<int32_t>(nullptr, errNoEngineObject, [&] {
        ReadDesktopSettingsOnce();
        Ref<ITransEngine> created = creator();
        if (!created) return errNoEngineObject;
        created->SetEvents(MakeRef<TLibTransLogAdapter>());
        *engine = LiveHandles::AddEngine(created);
        return 0;
    });
}

int32_t __stdcall EngineFina(void* engine) {
    const EntryPtr entry = LiveHandles::FindEngine(engine);
    if (!entry) return False;
    const int32_t done = Guarded<int32_t>(entry.get(), False, [&] {
        entry->Engine->Fina();
        return True;
    });
    LiveHandles::Remove(engine); // the handle goes even when closing failed
    return done;
}

int32_t __stdcall EngineGetType() { return Library().TypeMask; }

int32_t __stdcall EngineGetName(char* buf, int32_t* len) { return PutText(Library().Name, buf, len); }

int32_t __stdcall EngineDiscription(char* buf, int32_t* len) { return PutText(Library().Description, buf, len); }

int32_t __stdcall EngineSetEvent(void* engine, void* userData, int32_t kind, void* proc) {
    return WithEngine<int32_t>(engine, False, False, [&](TLiveEntry& e) {
        auto sink = e.Engine.As<ITransEvents>();
        auto implementing = sink.As<IImplementingObject>();
        if (!implementing) return False;
        // Only our own adapter stands behind the sinks that EngineInit installs.
        auto* adapter = static_cast<TLibTransLogAdapter*>(implementing->GetObject());
        if (static_cast<IImplementingObject*>(adapter) != implementing.Get()) return False;
        adapter->SetUserData(userData);
        if (kind == evtEngineMessage) adapter->SetMessageProc(reinterpret_cast<TMessageProc>(proc));
        if (kind == evtEngineStatus) adapter->SetStatusProc(reinterpret_cast<TStatusProc>(proc));
        return True;
    });
}

int32_t __stdcall EngineGetOptions(void* engine, char* buf, int32_t* len) {
    return WithEngine<int32_t>(engine, False, False,
                               [&](TLiveEntry& e) { return PutText(e.Engine->GetOptions(), buf, len); });
}

int32_t __stdcall EngineSetOptions(void* engine, const char* options) {
    const EntryPtr entry = LiveHandles::FindEngine(engine);
    if (!entry) return errEngineHandle;
    // A failure counts as a source or target that could not be opened.
    const int32_t failure = entry->Export ? errExportFileOpen : errImportFileOpen;
    return Guarded<int32_t>(entry.get(), failure,
                            [&] { return entry->Engine->SetOptions(options ? AnsiView(options) : AnsiView()); });
}

int32_t __stdcall EngineEstablished(void* engine) {
    return WithEngine<int32_t>(engine, errEngineHandle, 0,
                               [&](TLiveEntry& e) { return e.Engine->Established() ? 1 : 0; });
}

int32_t __stdcall MoveFirst(void* engine) {
    return WithEngine<int32_t>(engine, False, False, [&](TLiveEntry& e) {
        if (!e.Import) return False;
        e.Import->First();
        return True;
    });
}

int32_t __stdcall MoveNext(void* engine) {
    return WithEngine<int32_t>(engine, False, False, [&](TLiveEntry& e) {
        if (!e.Import) return False;
        e.Import->Next();
        return True;
    });
}

// A failing source answers "at the end", so that the host's loop stops.
int32_t __stdcall IsEof(void* engine) {
    return WithEngine<int32_t>(engine, -1, -1,
                               [&](TLiveEntry& e) { return e.Import ? (e.Import->Eof() ? 1 : 0) : -1; });
}

int32_t __stdcall DataCount(void* engine) {
    return WithEngine<int32_t>(engine, -1, -1, [&](TLiveEntry& e) { return e.Import ? e.Import->DataCount() : -1; });
}

int32_t __stdcall Append(void* engine) {
    return WithEngine<int32_t>(engine, False, False, [&](TLiveEntry& e) {
        if (!e.Export) return False;
        e.Export->Append();
        return True;
    });
}

int32_t __stdcall Post(void* engine) {
    return WithEngine<int32_t>(engine, False, False, [&](TLiveEntry& e) {
        if (!e.Export) return False;
        e.Export->Post();
        return True;
    });
}

// ---- configuration functions

int32_t __stdcall ConfigInit(void* engine, HWND parent, int32_t mode, void** config) {
    return WithEngine<int32_t>(engine, errEngineHandle, errNoEngineObject, [&](TLiveEntry& e) {
        const int32_t type = e.Engine->GetType();
        if (type != EngineKind::Import && type != EngineKind::Export) return errEngineKind;
        Ref<IEngineConfig> form = e.Engine->GetConfig();
        if (!form || !config) return errNoEngineObject;
        form->Init(parent, mode);
        *config = LiveHandles::AddConfig(form);
        return 0;
    });
}

int32_t __stdcall ConfigFina(void* config) {
    const EntryPtr entry = LiveHandles::FindConfig(config);
    if (!entry) return False;
    const int32_t done = Guarded<int32_t>(entry.get(), False, [&] {
        entry->Config->Fina();
        return True;
    });
    LiveHandles::Remove(config);
    return done;
}

void* __stdcall ConfigPort(void* config) {
    return WithConfig<void*>(config, nullptr, [&](IEngineConfig& form) -> void* {
        Ref<ITransPort> port = form.GetPort();
        // The form keeps its working engine in the list while it is docked; the handle is its address.
        Ref<ITransEngine> engine = port.As<ITransEngine>();
        return engine && LiveHandles::FindEngine(engine.Get()) ? static_cast<void*>(engine.Get()) : nullptr;
    });
}

int32_t __stdcall ConfigIsBOF(void* config) {
    return WithConfig<int32_t>(config, errConfigHandle, [](IEngineConfig& f) { return f.IsBOF() ? True : False; });
}

int32_t __stdcall ConfigIsEOF(void* config) {
    return WithConfig<int32_t>(config, errConfigHandle, [](IEngineConfig& f) { return f.IsEOF() ? True : False; });
}

int32_t __stdcall ConfigCheckSucceed(void* config) {
    return WithConfig<int32_t>(config, errConfigHandle, [](IEngineConfig& f) { return f.CheckSucceed() ? 0 : -1; });
}

#define VT_CONFIG_STEP(Name, Method)                                                                                   \
    int32_t __stdcall Name(void* config) {                                                                             \
        return WithConfig<int32_t>(config, False, [](IEngineConfig& f) {                                               \
            f.Method();                                                                                                \
            return True;                                                                                               \
        });                                                                                                            \
    }
VT_CONFIG_STEP(ConfigNext, Next)
VT_CONFIG_STEP(ConfigPrevious, Previous)
VT_CONFIG_STEP(ConfigFirst, First)
VT_CONFIG_STEP(ConfigLast, Last)
VT_CONFIG_STEP(ConfigUpdate, Update)
#undef VT_CONFIG_STEP

// ---- field functions

int32_t __stdcall FieldGetCount(void* engine) {
    return WithEngine<int32_t>(engine, 0, 0, [&](TLiveEntry& e) { return e.Port ? e.Port->GetFieldCount() : 0; });
}

int32_t __stdcall FieldSetCount(void* engine, int32_t count) {
    return WithEngine<int32_t>(engine, errEngineHandle, errEngineHandle, [&](TLiveEntry& e) {
        if (!e.Export) return errEngineHandle;
        e.Export->SetFieldCount(count);
        return 0;
    });
}

int32_t __stdcall FieldGetName(void* engine, int32_t index, char* buf, int32_t* len) {
    return WithEngine<int32_t>(engine, False, False, [&](TLiveEntry& e) {
        Ref<ITransField> field = e.Port ? e.Port->GetField(index) : nullptr;
        return field ? PutText(field->GetName(), buf, len) : False;
    });
}

int32_t __stdcall FieldSetName(void* engine, int32_t index, const char* name, int32_t nameLen) {
    return WithEngine<int32_t>(engine, False, False, [&](TLiveEntry& e) {
        Ref<ITransField> field = e.Port ? e.Port->GetField(index) : nullptr;
        if (!field) return False;
        field->SetName(name && nameLen > 0 ? AnsiView(name, size_t(nameLen)) : AnsiView());
        return True;
    });
}

int32_t __stdcall FieldGetType(void* engine, int32_t index) {
    return WithEngine<int32_t>(engine, 0, 0, [&](TLiveEntry& e) {
        Ref<ITransField> field = e.Port ? e.Port->GetField(index) : nullptr;
        return field ? field->GetFieldType() : 0;
    });
}

int32_t __stdcall FieldSetType(void* engine, int32_t index, int32_t fieldType) {
    return WithEngine<int32_t>(engine, False, False, [&](TLiveEntry& e) {
        if (!e.Export) return False;
        e.Export->SetFieldType(index, fieldType);
        return True;
    });
}

void* __stdcall FieldGetProc(int32_t engineKind, int32_t fieldType) { return FieldAccess::Find(engineKind, fieldType); }

int32_t __stdcall FieldFindbyName(void* engine, const char* name) {
    return WithEngine<int32_t>(engine, -1, -1, [&](TLiveEntry& e) {
        Ref<ITransField> field = e.Port && name ? e.Port->FindField(name) : nullptr;
        return field ? field->GetIndex() : -1;
    });
}

int32_t __stdcall FieldIsEmpty(void* engine, int32_t index) {
    return WithEngine<int32_t>(engine, True, True, [&](TLiveEntry& e) {
        if (!e.Import) return True;
        Ref<IFieldReader> reader = e.Import->GetField(index).As<IFieldReader>();
        return !reader || reader->IsEmpty() ? True : False;
    });
}
