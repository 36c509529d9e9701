#include "com/site/OleControl.h"

#include "com/ComBstr.h"
#include "com/ComError.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Colors.h"

namespace {
// A container's colour: a system colour by its index behind the high bit, as our colours name it.
TColor FromOleColor(int64_t value) {
    const auto ole = uint32_t(value);
    return (ole & 0xFF000000u) == 0x80000000u ? TColor(SystemColorBit | (ole & 0xFF)) : TColor(ole & 0xFFFFFF);
}
// HIMETRIC (0.01 mm) and pixels of the screen.
int PixelsPerInch(int axis) {
    HDC dc = ::GetDC(nullptr);
    const int ppi = ::GetDeviceCaps(dc, axis);
    ::ReleaseDC(nullptr, dc);
    return ppi;
}
LONG ToHimetric(int pixels, int axis) { return ::MulDiv(pixels, 2540, PixelsPerInch(axis)); }
int ToPixels(LONG himetric, int axis) { return ::MulDiv(himetric, PixelsPerInch(axis), 2540); }

// Takes what an automation font describes: its own name and size, not those of the system font that
// realises it (a replacement face, a rounded height).
void AssignFont(IFont& source, TFont& target) {
    BSTR name = nullptr;
    CY size{};
    BOOL bold = FALSE, italic = FALSE, underline = FALSE, strike = FALSE;
    SHORT charset = DEFAULT_CHARSET;
    ComCheck(source.get_Name(&name), L"取字体名称");
    const String face = FromBstr(name);
    ::SysFreeString(name);
    ComCheck(source.get_Size(&size), L"取字体大小");
    source.get_Bold(&bold), source.get_Italic(&italic), source.get_Underline(&underline);
    source.get_Strikethrough(&strike), source.get_Charset(&charset);
    TFontStyles style;
    if (bold) style = style | TFontStyle::Bold;
    if (italic) style = style | TFontStyle::Italic;
    if (underline) style = style | TFontStyle::Underline;
    if (strike) style = style | TFontStyle::StrikeOut;
    target.SetName(face);
    target.SetSize(int((size.int64 + 5000) / 10000));
    target.SetStyle(style);
    target.SetCharset(BYTE(charset));
}

// The controls of this thread that are active in place. When the focus moves into one of them by
// the mouse or by the host, the container is told that it has become the active object, so that the
// host's loop hands it the keys from then on.
std::vector<TOleControl*> ActiveControls;
HHOOK FocusHook = nullptr;

LRESULT CALLBACK FocusHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_SETFOCUS)
        for (TOleControl* c : std::vector(ActiveControls)) c->FocusMoving(HWND(wParam));
    return ::CallNextHookEx(FocusHook, code, wParam, lParam);
}
} // namespace

void TOleControl::FocusMoving(HWND to) noexcept {
    Guarded([&] {
        if (FUIActive || !to || !Form().HandleAllocated()) return;
        if (to == Form().Handle() || ::IsChild(Form().Handle(), to)) ActivateUI(false);
    });
}

void TOleControl::WatchFocus(bool watch) {
    std::erase(ActiveControls, this);
    if (watch) ActiveControls.push_back(this);
    if (!ActiveControls.empty() && !FocusHook)
        FocusHook = ::SetWindowsHookExW(WH_CBT, FocusHookProc, nullptr, ::GetCurrentThreadId());
    else if (ActiveControls.empty() && FocusHook)
        ::UnhookWindowsHookEx(std::exchange(FocusHook, nullptr));
}

TOleControl::TOleControl(const CLSID& clsid, const IID& events) noexcept : FClsid(clsid), FEvents(*this, events) {
    FExtent = {ToHimetric(320, LOGPIXELSX), ToHimetric(240, LOGPIXELSY)};
}

TOleControl::~TOleControl() { WatchFocus(false); }

void* TOleControl::FindInterface(REFIID iid) noexcept {
    if (IsEqualIID(iid, IID_IOleObject)) return static_cast<IOleObject*>(this);
    if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject))
        return static_cast<IOleInPlaceObject*>(this);
    if (IsEqualIID(iid, IID_IOleInPlaceActiveObject)) return static_cast<IOleInPlaceActiveObject*>(this);
    if (IsEqualIID(iid, IID_IOleControl)) return static_cast<IOleControl*>(this);
    if (IsEqualIID(iid, IID_IViewObject) || IsEqualIID(iid, IID_IViewObject2)) return static_cast<IViewObject2*>(this);
    if (IsEqualIID(iid, IID_IPersist) || IsEqualIID(iid, IID_IPersistStreamInit))
        return static_cast<IPersistStreamInit*>(this);
    if (IsEqualIID(iid, IID_IPersistPropertyBag)) return static_cast<IPersistPropertyBag*>(this);
    if (IsEqualIID(iid, IID_IProvideClassInfo2)) return static_cast<IProvideClassInfo2*>(this);
    if (IsEqualIID(iid, IID_IConnectionPointContainer)) return static_cast<IConnectionPointContainer*>(this);
    return nullptr;
}

// --- IOleObject ---

HRESULT TOleControl::SetClientSite(IOleClientSite* site) {
    return ComCall(IID_IOleObject, [&] {
        FClientSite = site;
        if (site) ApplyAmbient(DISPID_UNKNOWN);
    });
}

HRESULT TOleControl::GetClientSite(IOleClientSite** site) {
    if (!site) return E_POINTER;
    *site = Ref(FClientSite).Detach();
    return S_OK;
}

HRESULT TOleControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

HRESULT TOleControl::Close(DWORD saveOption) {
    // The container may let go of us in the calls below.
    Ref<IOleObject> self(this);
    return ComCall(IID_IOleObject, [&] {
        if (FInPlaceActive) InPlaceDeactivate();
        if (FClientSite && FDirty && (saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE))
            FClientSite->SaveObject();
        if (FAdviseHolder) FAdviseHolder->SendOnClose();
    });
}

HRESULT TOleControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }
HRESULT TOleControl::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}
HRESULT TOleControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }
HRESULT TOleControl::GetClipboardData(DWORD, IDataObject** data) {
    if (data) *data = nullptr;
    return E_NOTIMPL;
}

HRESULT TOleControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT pos) {
    Ref<IOleObject> self(this);
    if (site && !FClientSite) SetClientSite(site);
    switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE: {
        const HRESULT hr = InPlaceActivate(verb);
        if (SUCCEEDED(hr) && pos) SetObjectRects(pos, pos);
        return hr;
    }
    case OLEIVERB_HIDE:
        return ComCall(IID_IOleObject, [&] {
            UIDeactivate();
            Form().Hide();
        });
    case OLEIVERB_DISCARDUNDOSTATE: return S_OK;
    default: return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
    }
}

HRESULT TOleControl::InPlaceActivate(LONG verb) {
    if (!FClientSite) return E_UNEXPECTED;
    return ComCall(IID_IOleObject, [&] {
        if (!FInPlaceActive) {
            Ref<IOleInPlaceSite> site = FClientSite.As<IOleInPlaceSite>();
            if (!site) ComCheck(E_NOINTERFACE, L"取就地激活站点");
            if (site->CanInPlaceActivate() != S_OK) ComCheck(E_FAIL, L"容器不允许就地激活");
            ComCheck(site->OnInPlaceActivate(), L"就地激活");
            FInPlaceSite = site;
            FInPlaceActive = true;
            HWND parent = nullptr;
            ComCheck(site->GetWindow(&parent), L"取容器窗口");
            RECT pos{}, clip{};
            OLEINPLACEFRAMEINFO info{};
            info.cb = sizeof info;
            FFrame.Reset(), FDocWindow.Reset();
            site->GetWindowContext(FFrame.Put(), FDocWindow.Put(), &pos, &clip, &info);
            TCustomForm& form = Form();
            form.SetParentWindow(parent);
            form.SetBounds(pos.left, pos.top, pos.right - pos.left, pos.bottom - pos.top);
            form.Show();
            form.HandleNeeded();
            WatchFocus(true);
        }
        if (verb != OLEIVERB_INPLACEACTIVATE) ActivateUI(true);
    });
}

void TOleControl::ActivateUI(bool takeFocus) {
    TCustomForm& form = Form();
    if (!FUIActive && FInPlaceSite) {
        FUIActive = true;
        FInPlaceSite->OnUIActivate();
        if (FFrame) FFrame->SetActiveObject(this, nullptr);
        if (FDocWindow) FDocWindow->SetActiveObject(this, nullptr);
        // A form inside a container gets no activation of its own window: it is active with the control.
        if (form.OnActivate) Guarded([&] { form.OnActivate(form); });
    }
    if (!takeFocus || !form.HandleAllocated()) return;
    HWND focus = ::GetFocus();
    if (focus != form.Handle() && !::IsChild(form.Handle(), focus)) form.SetFocus();
}

HRESULT TOleControl::EnumVerbs(IEnumOLEVERB** verbs) {
    if (!verbs) return E_POINTER;
    return ::OleRegEnumVerbs(FClsid, verbs);
}
HRESULT TOleControl::Update() { return S_OK; }
HRESULT TOleControl::IsUpToDate() { return S_OK; }
HRESULT TOleControl::GetUserClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = FClsid;
    return S_OK;
}
HRESULT TOleControl::GetUserType(DWORD form, LPOLESTR* type) {
    if (!type) return E_POINTER;
    return ::OleRegGetUserType(FClsid, form, type);
}

HRESULT TOleControl::SetExtent(DWORD aspect, SIZEL* size) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!size) return E_POINTER;
    FExtent = *size;
    return ComCall(IID_IOleObject, [&] {
        // An active control is placed by SetObjectRects; only a passive one takes its size from here.
        if (!FInPlaceActive) Form().SetBounds(0, 0, ToPixels(size->cx, LOGPIXELSX), ToPixels(size->cy, LOGPIXELSY));
    });
}

HRESULT TOleControl::GetExtent(DWORD aspect, SIZEL* size) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!size) return E_POINTER;
    *size = FExtent;
    return S_OK;
}

HRESULT TOleControl::Advise(IAdviseSink* sink, DWORD* cookie) {
    if (!FAdviseHolder) {
        const HRESULT hr = ::CreateOleAdviseHolder(FAdviseHolder.Put());
        if (FAILED(hr)) return hr;
    }
    return FAdviseHolder->Advise(sink, cookie);
}
HRESULT TOleControl::Unadvise(DWORD cookie) {
    return FAdviseHolder ? FAdviseHolder->Unadvise(cookie) : OLE_E_NOCONNECTION;
}
HRESULT TOleControl::EnumAdvise(IEnumSTATDATA** advise) {
    if (!advise) return E_POINTER;
    *advise = nullptr;
    return FAdviseHolder ? FAdviseHolder->EnumAdvise(advise) : E_FAIL;
}
HRESULT TOleControl::GetMiscStatus(DWORD aspect, DWORD* status) {
    if (!status) return E_POINTER;
    // What registration wrote under MiscStatus.
    return ::OleRegGetMiscStatus(FClsid, aspect, status);
}
HRESULT TOleControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// --- IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject ---

HRESULT TOleControl::GetWindow(HWND* wnd) {
    if (!wnd) return E_POINTER;
    *wnd = nullptr;
    if (!FInPlaceActive) return E_FAIL;
    return ComCall(IID_IOleWindow, [&] { *wnd = Form().Handle(); });
}
HRESULT TOleControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

HRESULT TOleControl::InPlaceDeactivate() {
    if (!FInPlaceActive) return S_OK;
    Ref<IOleObject> self(this);
    UIDeactivate();
    FInPlaceActive = false;
    WatchFocus(false);
    Ref<IOleInPlaceSite> site = std::move(FInPlaceSite);
    FFrame.Reset(), FDocWindow.Reset();
    const HRESULT hr = ComCall(IID_IOleInPlaceObject, [&] {
        TCustomForm& form = Form();
        form.Hide();
        form.DestroyHandle();
        form.SetParentWindow(nullptr);
    });
    if (site) site->OnInPlaceDeactivate();
    return hr;
}

HRESULT TOleControl::UIDeactivate() {
    if (!FUIActive) return S_OK;
    FUIActive = false;
    if (FFrame) FFrame->SetActiveObject(nullptr, nullptr);
    if (FDocWindow) FDocWindow->SetActiveObject(nullptr, nullptr);
    if (FInPlaceSite) FInPlaceSite->OnUIDeactivate(FALSE);
    TCustomForm& form = Form();
    if (form.OnDeactivate) Guarded([&] { form.OnDeactivate(form); });
    return S_OK;
}

HRESULT TOleControl::SetObjectRects(LPCRECT pos, LPCRECT) {
    if (!pos) return E_POINTER;
    return ComCall(IID_IOleInPlaceObject, [&] {
        Form().SetBounds(pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top);
        FExtent = {ToHimetric(pos->right - pos->left, LOGPIXELSX), ToHimetric(pos->bottom - pos->top, LOGPIXELSY)};
    });
}
HRESULT TOleControl::ReactivateAndUndo() { return E_NOTIMPL; }

HRESULT TOleControl::TranslateAcceleratorW(LPMSG msg) {
    if (!msg) return E_POINTER;
    bool handled = false;
    const HRESULT hr = ComCall(IID_IOleInPlaceActiveObject, [&] {
        // A key for one of our windows is handled whole by our key handling: Tab, arrows, Enter and
        // Esc move the focus and press buttons inside the control instead of the host's dialog.
        MSG m = *msg;
        handled = Application().PreTranslateMessage(m);
    });
    return FAILED(hr) ? hr : handled ? S_OK : S_FALSE;
}
HRESULT TOleControl::OnFrameWindowActivate(BOOL) { return S_OK; }
HRESULT TOleControl::OnDocWindowActivate(BOOL) { return S_OK; }
HRESULT TOleControl::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
HRESULT TOleControl::EnableModeless(BOOL) { return S_OK; }

// --- IOleControl ---

HRESULT TOleControl::GetControlInfo(CONTROLINFO* info) {
    if (!info) return E_POINTER;
    // The mnemonics of our captions are found by OnMnemonic itself; no accelerator table is given.
    info->cb = sizeof *info;
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

HRESULT TOleControl::OnMnemonic(MSG* msg) {
    if (!msg) return E_POINTER;
    if (msg->message != WM_SYSCHAR && msg->message != WM_CHAR) return S_FALSE;
    bool taken = false;
    const HRESULT hr = ComCall(IID_IOleControl, [&] {
        TCustomForm& form = Form();
        if (form.HandleAllocated()) taken = form.Broadcast(CM_DIALOGCHAR, msg->wParam) != 0;
    });
    return FAILED(hr) ? hr : taken ? S_OK : S_FALSE;
}

HRESULT TOleControl::OnAmbientPropertyChange(DISPID id) {
    return ComCall(IID_IOleControl, [&] { ApplyAmbient(id); });
}

HRESULT TOleControl::FreezeEvents(BOOL freeze) {
    FFreezeCount += freeze ? 1 : (FFreezeCount > 0 ? -1 : 0);
    return S_OK;
}

// --- IProvideClassInfo2, IConnectionPointContainer ---

HRESULT TOleControl::GetClassInfo(ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    return ComCall(IID_IProvideClassInfo, [&] {
        Ref<ITypeInfo> type;
        ComCheck(ComModule::TypeLib()->GetTypeInfoOfGuid(FClsid, type.Put()), L"取类信息");
        *info = type.Detach();
    });
}

HRESULT TOleControl::GetGUID(DWORD kind, GUID* guid) {
    if (!guid) return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
    *guid = FEvents.Events();
    return S_OK;
}

HRESULT TOleControl::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (!points) return E_POINTER;
    *points = nullptr;
    return ComCall(IID_IConnectionPointContainer,
                   [&] { *points = MakeConnectionPointEnumerator({Ref<IConnectionPoint>(&FEvents)}).Detach(); });
}

HRESULT TOleControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (!IsEqualIID(iid, FEvents.Events())) return CONNECT_E_NOCONNECTION;
    *point = &FEvents;
    FEvents.AddRef();
    return S_OK;
}

void TOleControl::FireEvent(DISPID id, VARIANT* args, UINT count) {
    if (FFreezeCount > 0) return;
    Ref<IOleObject> self(this); // a sink may release the control
    FEvents.Fire(id, args, count);
}

// --- Ambient properties and the font ---

bool TOleControl::GetAmbientProperty(DISPID id, TVariant& value) {
    Ref<IDispatch> ambient = FClientSite.As<IDispatch>();
    if (!ambient) return false;
    DISPPARAMS none{};
    return SUCCEEDED(ambient->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.Put(),
                                     nullptr, nullptr)) &&
           !value.IsEmpty();
}

void TOleControl::ApplyAmbient(DISPID id) {
    const bool all = id == DISPID_UNKNOWN;
    TVariant v;
    if ((all || id == DISPID_AMBIENT_USERMODE) && GetAmbientProperty(DISPID_AMBIENT_USERMODE, v))
        FAmbient.UserMode = v.ToBool();
    if ((all || id == DISPID_AMBIENT_LOCALEID) && GetAmbientProperty(DISPID_AMBIENT_LOCALEID, v))
        FAmbient.Locale = LCID(v.ToInt());
    if (FAmbientColors && (all || id == DISPID_AMBIENT_BACKCOLOR) && GetAmbientProperty(DISPID_AMBIENT_BACKCOLOR, v))
        Form().SetColor(FromOleColor(v.ToInt64()));
    if (FAmbientFont && (all || id == DISPID_AMBIENT_FORECOLOR) && GetAmbientProperty(DISPID_AMBIENT_FORECOLOR, v))
        Form().Font().SetColor(FromOleColor(v.ToInt64()));
    if (FAmbientFont && (all || id == DISPID_AMBIENT_FONT) && GetAmbientProperty(DISPID_AMBIENT_FONT, v) &&
        (v.Type() == VT_DISPATCH || v.Type() == VT_UNKNOWN)) {
        if (Ref<IFont> font = Ref<IUnknown>(v.Get().punkVal).As<IFont>()) AssignFont(*font, Form().Font());
    }
    AmbientChanged(id);
}

Ref<IFontDisp> TOleControl::GetFont() {
    TFont& font = Form().Font();
    const LOGFONTW lf = font.LogFont();
    String name = font.Name();
    FONTDESC desc{};
    desc.cbSizeofstruct = sizeof desc;
    desc.lpstrName = name.data();
    desc.cySize.int64 = int64_t(font.Size()) * 10000;
    desc.sWeight = SHORT(lf.lfWeight ? lf.lfWeight : FW_NORMAL);
    desc.sCharset = lf.lfCharSet;
    desc.fItalic = lf.lfItalic != 0;
    desc.fUnderline = lf.lfUnderline != 0;
    desc.fStrikethrough = lf.lfStrikeOut != 0;
    Ref<IFontDisp> result;
    ComCheck(::OleCreateFontIndirect(&desc, IID_IFontDisp, result.PutVoid()), L"创建字体对象");
    return result;
}

void TOleControl::SetFont(IDispatch* font) {
    Ref<IFont> f = Ref<IDispatch>(font).As<IFont>();
    if (!f) ComCheck(E_INVALIDARG, L"设置字体");
    FAmbientFont = false;
    AssignFont(*f, Form().Font());
    SetDirty();
}

void TOleControl::SetColor(TColor color) {
    FAmbientColors = false;
    Form().SetColor(color);
    SetDirty();
}

void TOleControl::SetDirty() {
    FDirty = true;
    if (FViewSink) FViewSink->OnViewChange(DVASPECT_CONTENT, -1);
}
