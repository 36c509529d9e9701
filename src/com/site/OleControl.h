// The control side of ActiveX hosting: a form of the window layer that a container embeds, activates
// in place, draws, persists and hears events from. A control class derives from
//     TActiveXControl<IDual, CoClass, IEvents>
// owns its form, answers Form() and Properties(), and fires its events with FireEvent. The form's
// window is made as a child of the container's window on in-place activation and destroyed on
// deactivation. No exception leaves a COM method.
#pragma once

#include <functional>
#include <vector>

#include "com/Dispatch.h"
#include "com/site/ConnectionPoint.h"
#include "runtime/Variant.h"
#include "ui/forms/Form.h"

// One persisted property of a control: its name in streams and property bags, and how it is read
// and written. A setter receives what a container stored, in any type; it converts or raises.
struct TControlProperty {
    String Name;
    std::function<TVariant()> Get;
    std::function<void(const TVariant&)> Set;
};

// What the container tells its controls, read from the client site's IDispatch.
struct TAmbient {
    bool UserMode = true;
    LCID Locale = LOCALE_USER_DEFAULT;
};

class TOleControl : public IOleObject,
                    public IOleInPlaceObject,
                    public IOleInPlaceActiveObject,
                    public IOleControl,
                    public IViewObject2,
                    public IPersistStreamInit,
                    public IPersistPropertyBag,
                    public IProvideClassInfo2,
                    public IConnectionPointContainer {
public:
    TOleControl(const CLSID& clsid, const IID& events) noexcept;
    TOleControl(const TOleControl&) = delete;
    TOleControl& operator=(const TOleControl&) = delete;
    virtual ~TOleControl();

    // The focus is about to move to `to` (from the thread's focus hook): focus that comes into the
    // form makes the control UI-active.
    void FocusMoving(HWND to) noexcept;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR app, LPCOLESTR object) override;
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD which, IMoniker* moniker) override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD reserved, IDataObject** data) override;
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG msg, IOleClientSite* site, LONG index, HWND parent,
                                     LPCRECT pos) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override;
    HRESULT STDMETHODCALLTYPE Update() override;
    HRESULT STDMETHODCALLTYPE IsUpToDate() override;
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** advise) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE* palette) override;

    // IOleWindow, for both in-place interfaces
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* wnd) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;
    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT pos, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
    // IOleInPlaceActiveObject: the keys of the host's message loop reach our controls here. (The
    // system header declares this method after the character-set macro has renamed it.)
    HRESULT STDMETHODCALLTYPE TranslateAcceleratorW(LPMSG msg) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL activate) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL activate) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;

    // IOleControl
    HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override;
    HRESULT STDMETHODCALLTYPE OnMnemonic(MSG* msg) override;
    HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) override;
    HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL freeze) override;

    // IViewObject2
    HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target, HDC targetDC,
                                   HDC dc, LPCRECTL bounds, LPCRECTL metaBounds,
                                   BOOL(STDMETHODCALLTYPE* cont)(ULONG_PTR), ULONG_PTR contArg) override;
    HRESULT STDMETHODCALLTYPE GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target,
                                          HDC targetDC, LOGPALETTE** colors) override;
    HRESULT STDMETHODCALLTYPE Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) override;
    HRESULT STDMETHODCALLTYPE Unfreeze(DWORD freeze) override;
    HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target, LPSIZEL size) override;

    // IPersist, for both persistence interfaces
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    // IPersistStreamInit
    HRESULT STDMETHODCALLTYPE IsDirty() override;
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
    HRESULT STDMETHODCALLTYPE InitNew() override;
    // IPersistPropertyBag
    HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override;
    HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;

    // IProvideClassInfo2
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

protected:
    // The control's form; it has no window until the container activates the control.
    virtual TCustomForm& Form() = 0;
    // The properties kept by the container's streams and property bags.
    virtual std::vector<TControlProperty> Properties() { return {}; }
    // Called after InitNew or Load has set the properties, and after an ambient property changed
    // (DISPID_UNKNOWN: any of them).
    virtual void Loaded() {}
    virtual void AmbientChanged(DISPID id) { (void)id; }

    // Fires event `id` of the event dispinterface on every connected sink, with `args` in call order;
    // nothing happens while the container has frozen events.
    void FireEvent(DISPID id, VARIANT* args = nullptr, UINT count = 0);
    bool EventsConnected() const noexcept { return FEvents.Connected(); }

    // The font property: an automation font object with the form's font; a put copies the given font
    // into the form, which then stops following the container's ambient font.
    Ref<IFontDisp> GetFont();
    void SetFont(IDispatch* font);
    // The form's colour stops following the container's ambient back colour once it is set this way.
    void SetColor(TColor color);
    // The container's ambient property `id`; false when the site has none (or gives none).
    bool GetAmbientProperty(DISPID id, TVariant& value);
    const TAmbient& Ambient() const noexcept { return FAmbient; }
    // The properties changed: the container is told that the control needs saving and redrawing.
    void SetDirty();
    bool InPlaceActive() const noexcept { return FInPlaceActive; }
    // The control is the container's active object (its form's Active).
    bool UIActive() const noexcept { return FUIActive; }

    // The interface of this object that `iid` names among those above, without a reference; nullptr
    // for another interface.
    void* FindInterface(REFIID iid) noexcept;

private:
    HRESULT InPlaceActivate(LONG verb);
    void ApplyAmbient(DISPID id);
    void ReadProperty(const TControlProperty& property, const TVariant& value);
    void ActivateUI(bool takeFocus);
    // While active in place, the control hears of focus moving into its form.
    void WatchFocus(bool watch);
    CLSID FClsid;
    TConnectionPoint FEvents;
    Ref<IOleClientSite> FClientSite;
    Ref<IOleInPlaceSite> FInPlaceSite;
    Ref<IOleInPlaceFrame> FFrame;
    Ref<IOleInPlaceUIWindow> FDocWindow;
    Ref<IOleAdviseHolder> FAdviseHolder;
    Ref<IAdviseSink> FViewSink;
    DWORD FViewAspects = 0, FViewFlags = 0;
    SIZEL FExtent{}; // HIMETRIC; from the form's size until the container sets it
    TAmbient FAmbient;
    int FFreezeCount = 0;
    bool FInPlaceActive = false, FUIActive = false;
    bool FDirty = false;
    bool FAmbientFont = true, FAmbientColors = true;
};

template <class Dual, class CoClass, class Events> class TActiveXControl : public TAutoObject<Dual, CoClass>,
                                                                           public TOleControl {
    using Auto = TAutoObject<Dual, CoClass>;

public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return Auto::QueryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return Auto::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Auto::Release(); }
    // Both bases answer it; the type library's class information is the same.
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override { return TOleControl::GetClassInfo(info); }

protected:
    TActiveXControl() noexcept : TOleControl(IidOf<CoClass>(), IidOf<Events>()) {}

    HRESULT QueryMore(REFIID iid, void** out) override {
        if (void* p = FindInterface(iid)) {
            *out = p;
            AddRef();
            return S_OK;
        }
        return Auto::QueryMore(iid, out);
    }
};
