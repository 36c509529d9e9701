#include "com/site/ConnectionPoint.h"

#include "com/ComError.h"

namespace {
// An item handed out by Next gets its own reference, which the caller releases.
void CopyOut(IConnectionPoint*& target, const Ref<IConnectionPoint>& item) noexcept { target = Ref(item).Detach(); }
void CopyOut(CONNECTDATA& target, const std::pair<DWORD, Ref<IDispatch>>& item) noexcept {
    target.pUnk = Ref<IUnknown>(item.second.Get()).Detach();
    target.dwCookie = item.first;
}

// A snapshot of the items at the time of the call; later changes do not reach it.
template <class IEnum, class Out, class Item> class TEnumerator : public ComObject<IEnum> {
public:
    TEnumerator(std::vector<Item> items, size_t pos) : FItems(std::move(items)), FPos(pos) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG count, Out* out, ULONG* fetched) override {
        if (!out || (count > 1 && !fetched)) return E_POINTER;
        ULONG n = 0;
        for (; n < count && FPos < FItems.size(); ++n) CopyOut(out[n], FItems[FPos++]);
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const size_t left = FItems.size() - FPos;
        FPos += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        FPos = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnum** out) override {
        if (!out) return E_POINTER;
        return ComCall([&] { *out = MakeRef<TEnumerator>(FItems, FPos).Detach(); });
    }

private:
    std::vector<Item> FItems;
    size_t FPos;
};
} // namespace

HRESULT TConnectionPoint::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IConnectionPoint)) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    *out = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT TConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = FEvents;
    return S_OK;
}

HRESULT TConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (!out) return E_POINTER;
    *out = &FOuter;
    FOuter.AddRef();
    return S_OK;
}

HRESULT TConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    // The sink must speak the events' dispinterface; its IDispatch is what we call.
    Ref<IDispatch> dispatch;
    if (FAILED(sink->QueryInterface(FEvents, dispatch.PutVoid())) || !dispatch) return CONNECT_E_CANNOTCONNECT;
    return ComCall([&] {
        FSinks.emplace_back(FNextCookie, std::move(dispatch));
        *cookie = FNextCookie++;
    });
}

HRESULT TConnectionPoint::Unadvise(DWORD cookie) {
    for (auto it = FSinks.begin(); it != FSinks.end(); ++it)
        if (it->first == cookie) {
            Ref<IDispatch> sink = std::move(it->second); // released after the list is consistent again
            FSinks.erase(it);
            return S_OK;
        }
    return CONNECT_E_NOCONNECTION;
}

HRESULT TConnectionPoint::EnumConnections(IEnumConnections** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return ComCall([&] {
        using Item = std::pair<DWORD, Ref<IDispatch>>;
        *out = MakeRef<TEnumerator<IEnumConnections, CONNECTDATA, Item>>(FSinks, 0).Detach();
    });
}

void TConnectionPoint::Fire(DISPID id, VARIANT* args, UINT count) {
    // The sinks of this moment, held while they run: one may unadvise itself or others.
    const auto sinks = FSinks;
    std::vector<VARIANT> reversed(args, args + count);
    for (size_t i = 0; i < count / 2; ++i) std::swap(reversed[i], reversed[count - 1 - i]);
    for (const auto& [cookie, sink] : sinks) {
        DISPPARAMS params{reversed.data(), nullptr, count, 0};
        (void)sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
}

Ref<IEnumConnectionPoints> MakeConnectionPointEnumerator(std::vector<Ref<IConnectionPoint>> points) {
    return MakeRef<TEnumerator<IEnumConnectionPoints, IConnectionPoint*, Ref<IConnectionPoint>>>(std::move(points), 0);
}
