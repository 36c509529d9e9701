// The handles that the library has given its host: engines from EngineInit, configuration forms from
// ConfigInit, and the working engine of each open form. A handle is the address of the object's
// interface; the list holds a reference to each, and a handle that is not in it is unknown.
#pragma once

#include <memory>
#include <vector>

#include "engine/framework/FieldBase.h"

struct TLiveEntry {
    void* Handle = nullptr;
    Ref<ITransEngine> Engine; // set for an engine handle
    Ref<ITransPort> Port;
    IImport* Import = nullptr; // the port's import or export face, held through Port's object
    IExport* Export = nullptr;
    Ref<IEngineConfig> Config; // set for a configuration handle
    // The reader or writer face of the field asked for last: engines mostly hand out one field object.
    Ref<ITransField> LastField;
    Ref<IFieldReader> LastReader;
    ITextValueView* LastView = nullptr; // LastReader's text in place, when it offers that
    Ref<IFieldWriter> LastWriter;
    AnsiString Text; // the text value asked for last; its room is reused from one call to the next
};

namespace LiveHandles {
// Adds an engine; returns its handle. An engine already in the list is not added twice.
void* AddEngine(const Ref<ITransEngine>& engine);
void* AddConfig(const Ref<IEngineConfig>& config);
// Removes the handle; what the list held is released after the lock is given back.
void Remove(void* handle);
std::shared_ptr<TLiveEntry> FindEngine(void* handle);
std::shared_ptr<TLiveEntry> FindConfig(void* handle);
// Releases everything (library unload).
void Clear();
} // namespace LiveHandles
