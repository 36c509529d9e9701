// What an engine answers beyond the interfaces its ComObject lists: the port it serves (`Port`, its
// import or export side) and the host's event sink, once the host has set one.
#pragma once

#include "engine/framework/Transport.h"

template <class Port> HRESULT QueryPortOrSink(Port* self, const Ref<ITransEvents>& events, REFIID iid, void** out) {
    if (IsEqualIID(iid, IidOf<ITransPort>())) {
        *out = static_cast<ITransPort*>(self);
        self->AddRef();
        return S_OK;
    }
    if (IsEqualIID(iid, IidOf<ITransEvents>()) && events) {
        *out = events.Get();
        events->AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}
