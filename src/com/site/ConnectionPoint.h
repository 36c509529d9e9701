// The connection point of a control's event dispinterface: the sinks that the host advises, and the
// firing of an event through IDispatch::Invoke on each of them.
#pragma once

#include <utility>
#include <vector>

#include "runtime/Interface.h"
#include "runtime/Windows.h"

class TConnectionPoint : public IConnectionPoint {
public:
    // `outer` is the control: it holds this point as a member and counts its references.
    TConnectionPoint(IConnectionPointContainer& outer, const IID& events) noexcept : FOuter(outer), FEvents(events) {}
    TConnectionPoint(const TConnectionPoint&) = delete;
    TConnectionPoint& operator=(const TConnectionPoint&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return FOuter.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return FOuter.Release(); }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;

    const IID& Events() const noexcept { return FEvents; }
    bool Connected() const noexcept { return !FSinks.empty(); }
    // Calls the event on every sink advised now, with `args` in call order (a by-reference argument
    // comes back changed by the sinks). A sink that fails is passed over; a sink may unadvise or
    // release the control while it runs.
    void Fire(DISPID id, VARIANT* args, UINT count);
    // Drops every sink (the control is closing).
    void Clear() noexcept { FSinks.clear(); }

private:
    IConnectionPointContainer& FOuter;
    IID FEvents;
    DWORD FNextCookie = 1;
    std::vector<std::pair<DWORD, Ref<IDispatch>>> FSinks; // in the order of advising
};

// An enumerator over a list of interface pointers or connections, for the Enum* methods.
Ref<IEnumConnectionPoints> MakeConnectionPointEnumerator(std::vector<Ref<IConnectionPoint>> points);
