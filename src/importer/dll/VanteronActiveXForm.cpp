/*
 * Puts a form with one grid frame behind a COM control that a host embeds. The host's methods pass
 * through HostMethod, which refuses work while the frame is busy, shows errors in a message box
 * and returns text as a BSTR. Properties go either to the live form or to FSettings, a store
 * beside it. In the other direction, handlers hooked onto the form fire its events to the host;
 * the constructor hooks them last and the destructor unhooks them before the form goes.
 * StartVanteron and StopVanteron enclose the life of all this.
 */
#include "importer/dll/VanteronActiveXForm.h"

#include <climits>
#include <cstring>

#include <olectl.h>

#include "com/ComBstr.h"
#include "importer/frame/ImporterStartup.h"
#include "runtime/MessageBox.h"
#include "ui/controls/Platform.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Colors.h"
#include "ui/services/FileDialog.h"

namespace {
constexpr DWORD SafeOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
constexpr IID ObjectSafetyIid = detail::ParseGuid("CB5BDC81-93C1-11CF-8F20-00805F2CD064");
// The host tells the events apart by these numbers alone, so they have to agree with the event
// interface it was built against; renumbering one breaks existing hosts.
constexpr DISPID EvActivate = 0xC9, EvClick = 0xCA, EvCreate = 0xCB, EvDblClick = 0xCC, EvDestroy = 0xCD,
                 EvDeactivate = 0xCE, EvKeyPress = 0xCF, EvMouseEnter = 0xD0, EvMouseLeave = 0xD1, EvPaint = 0xD2;

// VARIANT_TRUE is -1, not 1: a plain cast of true would fail a host's comparison with
// VARIANT_TRUE.
VARIANT_BOOL Bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// Whether a value that the host passed lies in its enumeration. The value is read as the integer
// that it is on the wire: the host may pass any.
template <class E> bool InRange(const E& value, int32_t last) {
    // Copying the bytes, rather than comparing the enumeration itself, keeps the compiler from
    // assuming that the value is one of the enumerators. It needs E to be 32 bits wide.
    int32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    return raw >= 0 && raw <= last;
}
// Each bound is an enumerator taken as the last one: the test holds while the values run from 0
// without gaps, and an enumerator added behind it is refused until the bound moves.
bool InRange(const TxActiveFormBorderStyle& value) { return InRange(value, afbRaised); }
bool InRange(const TxPrintScale& value) { return InRange(value, poPrintToFit); }
bool InRange(const TxPopupMode& value) { return InRange(value, pmExplicit); }
// Lets VT_VALUE_SETTING check a number as it checks an enumeration; every LONG passes, negative
// ones too.
bool InRange(LONG) { return true; }

// An automation colour names a system colour by its index behind the high bit; ours behind a high
// byte of its own.
OLE_COLOR ToOleColor(TColor color) {
    // System colour index 5 gives 0x80000005; any other colour keeps its low 24 bits.
    return IsSystemColor(color) ? OLE_COLOR(0x80000000u | (color & 0xFF)) : OLE_COLOR(color & 0xFFFFFF);
}
// False for a value that is no colour.
bool FromOleColor(OLE_COLOR value, TColor& color) {
    COLORREF rgb = 0;
    // The call serves as the validity test. For a system colour its RGB result is dropped and the
    // index kept, so 0x8000000F becomes SystemColorBit | 0x0F and still follows the user's colour
    // scheme.
    if (FAILED(::OleTranslateColor(value, nullptr, &rgb))) return false;
    color = (value & 0xFF000000u) == 0x80000000u ? TColor(SystemColorBit | (value & 0xFF)) : TColor(rgb);
    return true;
}
} // namespace

// Gives exactly the bits that a style owns. Both outputs are cleared first, so afbNone yields
// none, and SetAxBorderStyle can take the old style's bits off by asking for them again.
void TVanteronForm::BorderBits(TxActiveFormBorderStyle style, DWORD& bits, DWORD& exBits) {
    bits = exBits = 0;
    switch (style) {
    case afbNone: break;
    case afbSingle: bits = WS_BORDER; break;
    case afbSunken: exBits = WS_EX_CLIENTEDGE; break;
    case afbRaised:
        bits = WS_DLGFRAME;
        exBits = WS_EX_WINDOWEDGE;
        break;
    }
}

void TVanteronForm::WndProc(TMessage& m) {
    // The inherited handling comes first, so the form has finished with WM_SETFOCUS before the
    // focus moves on to a child.
    TForm::WndProc(m);
    // The container gives the focus to the control's window (as it is activated, or back from a
    // dialog of the host): it goes on to the grid that had it last, or to the first one, where the
    // keys are awaited. From a window of the form itself it stays where it was put.
    if (m.Msg != WM_SETFOCUS) return;
    // WParam is the window losing the focus. It is null if there is none, and the focus is then
    // passed on just as if it came from outside.
    if (HWND from = HWND(m.WParam); from && (from == Handle() || ::IsChild(Handle(), from))) return;
    // An active control that cannot take the focus now leaves it on the form; the search for a
    // first control runs only when there is no active one.
    if (TWinControl* active = ActiveControl(); active && active != this && active->CanFocus())
        active->SetFocus();
    else if (!active)
        SelectNext(nullptr, true, true);
}

// A border style chosen before the window exists takes effect here, and again whenever the window
// is created anew.
void TVanteronForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    DWORD bits = 0, exBits = 0;
    BorderBits(FAxBorderStyle, bits, exBits);
    params.Style |= bits;
    params.ExStyle |= exBits;
}

// Exchanges only the border's own bits: going from afbSingle to afbSunken clears WS_BORDER and
// sets WS_EX_CLIENTEDGE, and the window's other styles stay.
void TVanteronForm::SetAxBorderStyle(TxActiveFormBorderStyle style) {
    if (style == FAxBorderStyle) return;
    DWORD oldBits = 0, oldEx = 0, bits = 0, exBits = 0;
    BorderBits(FAxBorderStyle, oldBits, oldEx);
    BorderBits(style, bits, exBits);
    FAxBorderStyle = style;
    // With no window yet, the stored style is enough: CreateParams reads it later.
    if (!HandleAllocated()) return;
    // Windows keeps the old frame after a style change until SWP_FRAMECHANGED makes it work out
    // the client area again, so that call has to follow both style writes and precede the layout.
    const HWND wnd = Handle();
    ::SetWindowLongW(wnd, GWL_STYLE, LONG((DWORD(::GetWindowLongW(wnd, GWL_STYLE)) & ~oldBits) | bits));
    ::SetWindowLongW(wnd, GWL_EXSTYLE, LONG((DWORD(::GetWindowLongW(wnd, GWL_EXSTYLE)) & ~oldEx) | exBits));
    ::SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame takes its client area: the children are laid out again in what is left.
    AlignControls();
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The form belongs to the view through FForm. The frame gets the form as its owner, and FCardFrame
// is a plain pointer to it that is not deleted here.
TVanteronView::TVanteronView() : FForm(std::make_unique<TVanteronForm>(nullptr)) {
    TForm& form = *FForm;
    form.SetBorderStyle(TFormBorderStyle::None);
    form.SetClientSize(434, 320);
    form.SetColor(TColor(0xFFFFFF));
    form.Font().SetName(L"Tahoma");
    form.Font().SetHeight(-11);
    form.SetCaption(L"VanteronView");
    FCardFrame = new TFrameVanteronGrid(&form);
    FCardFrame->SetName(L"FCardFrame");
    FCardFrame->SetParent(&form);
    FCardFrame->SetAlign(TAlign::Client);
    // Hooked last, so that nothing the setup above sets off reaches Fire.
    HookFormEvents();
}

TVanteronView::~TVanteronView() {
    // The form goes with us; what it does on its way out reaches no host any more.
    TForm& form = *FForm;
    // Members are destroyed after this body, so the form would otherwise still call handlers that
    // hold a pointer to a half-destroyed view.
    form.OnActivate = form.OnDeactivate = form.OnClick = form.OnDblClick = nullptr;
    form.OnMouseEnter = form.OnMouseLeave = nullptr;
    form.OnPaint = nullptr;
    form.OnKeyPress = nullptr;
}

void TVanteronView::HookFormEvents() {
    TForm& form = *FForm;
    form.OnActivate = [this](TControl&) { Fire(EvActivate); };
    form.OnDeactivate = [this](TControl&) { Fire(EvDeactivate); };
    form.OnClick = [this](TControl&) { Fire(EvClick); };
    form.OnDblClick = [this](TControl&) { Fire(EvDblClick); };
    form.OnMouseEnter = [this](TControl&) { Fire(EvMouseEnter); };
    form.OnMouseLeave = [this](TControl&) { Fire(EvMouseLeave); };
    form.OnPaint = [this](TCustomControl&) { Fire(EvPaint); };
    // The one event with an argument, and one that the host can answer: what it writes into the
    // argument replaces the key. If it writes 0x41 for a typed "a", the form goes on with "A".
    form.OnKeyPress = [this](TWinControl&, wchar_t& key) {
        // With nobody listening, the key passes through untouched.
        if (!EventsConnected()) return;
        SHORT code = SHORT(key);
        VARIANT arg;
        // By reference to the local code, which therefore has to outlive the FireEvent call and is
        // read back after it.
        arg.vt = VT_I2 | VT_BYREF;
        arg.piVal = &code;
        FireEvent(EvKeyPress, &arg, 1);
        // Through USHORT, so that a code above 0x7FFF comes back whole: 0xFFFD travels as -3 and
        // returns as 0xFFFD.
        key = wchar_t(USHORT(code));
    };
}

void TVanteronView::Loaded() {
    // The form exists from the construction on, before any host could listen; the host hears of it
    // once the container has initialised the control.
    if (FCreated) return;
    // Set before the event, so that a handler that leads back into Loaded does not get a second
    // EvCreate.
    FCreated = true;
    Fire(EvCreate);
}

HRESULT TVanteronView::Close(DWORD saveOption) {
    // The host may drop its last reference while it handles EvDestroy; this one keeps the object
    // alive for the base's Close.
    const Ref<IVanteronView> keep(this);
    Fire(EvDestroy);
    return Base::Close(saveOption);
}

HRESULT TVanteronView::QueryMore(REFIID iid, void** out) {
    // The cast picks the vtable that matches the requested interface, and the AddRef is the
    // reference that the caller will release.
    if (IsEqualIID(iid, ObjectSafetyIid)) {
        *out = static_cast<IObjectSafety*>(this);
        AddRef();
        return S_OK;
    }
    return Base::QueryMore(iid, out);
}

// --- IObjectSafety ---

HRESULT TVanteronView::GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) {
    if (!supported || !enabled) return E_POINTER;
    Ref<IUnknown> probe;
    // Asks the object itself, so an interface it does not implement gets E_NOINTERFACE. The
    // reference gained is dropped by probe. For every other interface the answer is the same two
    // bits.
    if (FAILED(QueryInterface(riid, probe.PutVoid()))) return E_NOINTERFACE;
    *supported = SafeOptions;
    *enabled = SafeOptions;
    return S_OK;
}

HRESULT TVanteronView::SetInterfaceSafetyOptions(REFIID, DWORD, DWORD) { return S_OK; }

// --- the host's methods ---

HRESULT TVanteronView::HostMethod(BSTR* result, const std::function<void(String& result)>& body) {
    // Tested ahead of everything else, because the text is written through this pointer even when
    // the body fails.
    if (!result) return E_POINTER;
    *result = nullptr;
    // A box or a pump inside may let the host release us; we stay until the call is over.
    const Ref<IVanteronView> keep(this);
    // An Exception ends inside, as a message to the user, and the host then gets whatever text the
    // body had set, often an empty one. Other exception types pass on to Call.
    return Call([&] {
        String text;
        try {
            // A message loop running during a load can let the host call in again. Thrown inside
            // the try, the refusal reaches the user like any other error, and the body never runs.
            if (FCardFrame->Busy()) throw Exception(L"正在加载数据，请等待加载完成后再操作。");
            body(text);
        } catch (const Exception& e) {
            ShowMessage(e.Message());
        }
        *result = ComBstr(text).Detach();
    });
}

// The shared path of the five setters that take CSV text; they differ only in the frame's loader
// given as load. The body leaves its result alone, so the host gets an empty text.
HRESULT TVanteronView::PushText(BSTR csv, BSTR* result, void (TFrameVanteronGrid::*load)(TCSVHelper&)) {
    return HostMethod(result, [&](String&) {
        // The helper goes before an error is shown: its warnings come first.
        TCSVHelper helper(false);
        helper.LoadFromText(FromBstr(csv));
        (FCardFrame->*load)(helper);
    });
}

HRESULT TVanteronView::DoSetStructure(BSTR csv, BSTR* Value) {
    return PushText(csv, Value, &TFrameVanteronGrid::DataSetLoadStructure);
}
HRESULT TVanteronView::DoSetBasedata(BSTR csv, BSTR* Value) {
    return PushText(csv, Value, &TFrameVanteronGrid::DataSetAppendBaseData);
}
HRESULT TVanteronView::DoSetSysParams(BSTR csv, BSTR* Value) {
    return PushText(csv, Value, &TFrameVanteronGrid::DataSetLoadSysParams);
}
HRESULT TVanteronView::DoSetTemplateSets(BSTR csv, BSTR* Value) {
    return PushText(csv, Value, &TFrameVanteronGrid::DataSetLoadTemplateSet);
}
HRESULT TVanteronView::DoSetInstruction(BSTR csv, BSTR* Value) {
    return PushText(csv, Value, &TFrameVanteronGrid::DataSetLoadVerifiers);
}

HRESULT TVanteronView::DoOpenFile(BSTR fileName, BSTR* Value) {
    return HostMethod(Value, [&](String& result) {
        TOpenDialog dialog;
        // The argument serves as the dialog's filter, in the form "label|pattern", not as a path.
        dialog.Filter = FromBstr(fileName);
        dialog.FilterIndex = 0;
        // On cancel the host gets an empty text, which tells it apart from a load, whose result
        // has at least the "&FN" mark.
        if (!dialog.Execute()) return;
        const String loaded = FCardFrame->DataSetLoadRows(StringView(dialog.FileName));
        // The host splits the answer at the mark: if the frame returns "x" for C:\a.csv, the text
        // is "x&FNC:\a.csv".
        result = loaded + L"&FN" + dialog.FileName;
    });
}

HRESULT TVanteronView::DoSaveFile(BSTR, BSTR* Value) {
    return HostMethod(Value, [&](String&) {
        TSaveDialog dialog;
        dialog.Filter = L"CSV文件(*.csv)|*.csv";
        // Added by the dialog when the user types no extension: "cards" becomes "cards.csv".
        dialog.DefaultExt = L"csv";
        // An owner keeps the dialog in front of the form and blocks the form meanwhile; without a
        // window the dialog has none.
        dialog.Owner = FForm->HandleAllocated() ? FForm->Handle() : nullptr;
        if (dialog.Execute()) FCardFrame->DataSetSaveToFile(dialog.FileName);
    });
}

HRESULT TVanteronView::DoSetColumnOrder(BSTR order, BSTR* Value) {
    return HostMethod(Value, [&](String& result) { result = FCardFrame->DataSetSetFieldsOrder(FromBstr(order)); });
}

HRESULT TVanteronView::DoVerify(BSTR, BSTR* Value) {
    return HostMethod(Value, [&](String& result) { result = std::to_wstring(FCardFrame->DataSetVerify()); });
}

HRESULT TVanteronView::DoImport(LONG maxCount, BSTR* Value) {
    return HostMethod(Value, [&](String& result) {
        {
            // The inner block ends the helper before any row is deleted, and the text is taken
            // from it while it lives. With maxCount at 0 or below, DataSetUpRows still runs, but
            // the text stays empty and no row is deleted.
            TCSVHelper helper(false);
            FCardFrame->DataSetUpRows(helper, maxCount);
            if (maxCount > 0) result = helper.SaveToText();
        }
        // The rows handed over go; should that fail, the host still has their text.
        if (maxCount > 0) FCardFrame->DataSetDeleteRows(maxCount);
    });
}

// Unlike DoImport, hands maxCount to the frame whatever its sign, and returns the frame's number
// as decimal text.
HRESULT TVanteronView::DoDelete(LONG maxCount, BSTR* Value) {
    return HostMethod(Value,
                      [&](String& result) { result = std::to_wstring(FCardFrame->DataSetDeleteRows(maxCount)); });
}

HRESULT TVanteronView::DoExportMsg(BSTR, BSTR* Value) {
    return HostMethod(Value, [&](String&) { FCardFrame->ExportMsgGrid(); });
}

// --- the form's properties ---

#define VT_BOOL_SETTING(Name)                                                                                          \
    HRESULT TVanteronView::get_##Name(VARIANT_BOOL* Value) {                                                           \
        return Call([&] { *Value = Bool(FSettings.Name); });                                                           \
    }                                                                                                                  \
    HRESULT TVanteronView::put_##Name(VARIANT_BOOL Value) {                                                            \
        return Call([&] {                                                                                              \
            FSettings.Name = Value != VARIANT_FALSE;                                                                   \
            SetDirty();                                                                                                \
        });                                                                                                            \
    }
// The range test stands before Call, so a refused value neither changes the setting nor marks the
// control as changed. Each type used here needs an InRange overload.
#define VT_VALUE_SETTING(Name, Type)                                                                                   \
    HRESULT TVanteronView::get_##Name(Type* Value) {                                                                   \
        return Call([&] { *Value = FSettings.Name; });                                                                 \
    }                                                                                                                  \
    HRESULT TVanteronView::put_##Name(Type Value) {                                                                    \
        if (!InRange(Value)) return CTL_E_INVALIDPROPERTYVALUE;                                                        \
        return Call([&] {                                                                                              \
            FSettings.Name = Value;                                                                                    \
            SetDirty();                                                                                                \
        });                                                                                                            \
    }

// These accessors work on FSettings alone and leave the form as it is. For the boolean ones any
// nonzero value counts as true: a host that puts 1 reads back -1.
VT_BOOL_SETTING(AutoScroll)
VT_BOOL_SETTING(AutoSize)
VT_BOOL_SETTING(Scaled)
VT_BOOL_SETTING(DropTarget)
VT_BOOL_SETTING(ScreenSnap)
VT_BOOL_SETTING(DockSite)
VT_BOOL_SETTING(DoubleBuffered)
VT_BOOL_SETTING(ParentDoubleBuffered)
VT_BOOL_SETTING(UseDockManager)
VT_BOOL_SETTING(AlignWithMargins)
VT_BOOL_SETTING(ParentCustomHint)
VT_VALUE_SETTING(PrintScale, TxPrintScale)
VT_VALUE_SETTING(PopupMode, TxPopupMode)
VT_VALUE_SETTING(PixelsPerInch, LONG)
VT_VALUE_SETTING(SnapBuffer, LONG)
#undef VT_BOOL_SETTING
#undef VT_VALUE_SETTING

HRESULT TVanteronView::get_AxBorderStyle(TxActiveFormBorderStyle* Value) {
    return Call([&] { *Value = FForm->AxBorderStyle(); });
}
HRESULT TVanteronView::put_AxBorderStyle(TxActiveFormBorderStyle Value) {
    if (!InRange(Value)) return CTL_E_INVALIDPROPERTYVALUE;
    return Call([&] {
        FForm->SetAxBorderStyle(Value);
        SetDirty();
    });
}
HRESULT TVanteronView::get_Visible(VARIANT_BOOL* Value) {
    return Call([&] { *Value = Bool(FForm->Visible()); });
}
HRESULT TVanteronView::put_Visible(VARIANT_BOOL Value) {
    return Call([&] { FForm->SetVisible(Value != VARIANT_FALSE); });
}
HRESULT TVanteronView::get_Caption(BSTR* Value) {
    // Detach gives the string up to the host, which has to free it.
    return Call([&] { *Value = ComBstr(FForm->Text()).Detach(); });
}
HRESULT TVanteronView::put_Caption(BSTR Value) {
    return Call([&] {
        FForm->SetCaption(FromBstr(Value));
        SetDirty();
    });
}
HRESULT TVanteronView::get_Color(OLE_COLOR* Value) {
    return Call([&] { *Value = ToOleColor(FForm->Color()); });
}
HRESULT TVanteronView::put_Color(OLE_COLOR Value) {
    TColor color = 0;
    // Converted before Call, so a value that is no colour leaves the present one in place.
    if (!FromOleColor(Value, color)) return CTL_E_INVALIDPROPERTYVALUE;
    return Call([&] { SetColor(color); });
}
HRESULT TVanteronView::get_Font(IFontDisp** Value) {
    return Call([&] { *Value = GetFont().Detach(); });
}
HRESULT TVanteronView::put_Font(IFontDisp* Value) {
    return Call([&] { SetFont(Value); });
}
// Automation can assign an object property by value or by reference; both end in the same SetFont.
HRESULT TVanteronView::putref_Font(IFontDisp* Value) { return put_Font(Value); }
HRESULT TVanteronView::get_KeyPreview(VARIANT_BOOL* Value) {
    return Call([&] { *Value = Bool(FForm->KeyPreview()); });
}
HRESULT TVanteronView::put_KeyPreview(VARIANT_BOOL Value) {
    return Call([&] { FForm->SetKeyPreview(Value != VARIANT_FALSE); });
}
HRESULT TVanteronView::get_Active(VARIANT_BOOL* Value) {
    return Call([&] {
        // GetFocus sees only the windows of the calling thread and gives null while another thread
        // has the focus. IsChild accepts descendants at any depth, so a cell editor inside the
        // grid counts too.
        HWND focus = ::GetFocus();
        *Value =
            Bool(FForm->HandleAllocated() && focus && (focus == FForm->Handle() || ::IsChild(FForm->Handle(), focus)));
    });
}
HRESULT TVanteronView::get_HelpFile(BSTR* Value) {
    return Call([&] { *Value = ComBstr(FSettings.HelpFile).Detach(); });
}
HRESULT TVanteronView::put_HelpFile(BSTR Value) {
    return Call([&] { FSettings.HelpFile = FromBstr(Value); });
}
HRESULT TVanteronView::get_AlignDisabled(VARIANT_BOOL* Value) {
    // The form lays its children out at once, never deferred.
    return Call([&] { *Value = VARIANT_FALSE; });
}
HRESULT TVanteronView::get_MouseInClient(VARIANT_BOOL* Value) {
    // Cursor and window rectangle are both in screen coordinates, so nothing is converted.
    // PtInRect leaves out the right and bottom edges: for a window from 100 to 200, x = 199 is
    // inside and 200 is not.
    return Call([&] {
        POINT p;
        RECT r;
        *Value = Bool(FForm->HandleAllocated() && ::GetCursorPos(&p) && ::GetWindowRect(FForm->Handle(), &r) &&
                      ::PtInRect(&r, p));
    });
}
HRESULT TVanteronView::get_VisibleDockClientCount(LONG* Value) {
    return Call([&] { *Value = 0; });
}
HRESULT TVanteronView::get_Enabled(VARIANT_BOOL* Value) {
    return Call([&] { *Value = Bool(FForm->Enabled()); });
}
HRESULT TVanteronView::put_Enabled(VARIANT_BOOL Value) {
    return Call([&] { FForm->SetEnabled(Value != VARIANT_FALSE); });
}
// This and the next three getters read the form's present bounds, so their values change as the
// control is moved or resized.
HRESULT TVanteronView::get_ExplicitLeft(LONG* Value) {
    return Call([&] { *Value = FForm->Left(); });
}
HRESULT TVanteronView::get_ExplicitTop(LONG* Value) {
    return Call([&] { *Value = FForm->Top(); });
}
HRESULT TVanteronView::get_ExplicitWidth(LONG* Value) {
    return Call([&] { *Value = FForm->Width(); });
}
HRESULT TVanteronView::get_ExplicitHeight(LONG* Value) {
    return Call([&] { *Value = FForm->Height(); });
}

// --- start-up ---

void StartVanteron() { StartImporterLibrary(); }
// DllMain calls this on FreeLibrary but not at process exit, and so with the loader lock held. The
// importer ends first, while the application object and the window layer still stand.
void StopVanteron() {
    StopImporterLibrary();
    // No window of ours may outlive the code of its window procedure.
    Application().Finalize();
    ShutdownWindowLayer();
}
