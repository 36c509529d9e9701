// The control with a client site of our own: ambient properties, drawing for the container,
// property bags, class information and the refusals of its connection point.
#include <gtest/gtest.h>

#include <map>

#include "runtime/Interface.h"
#include "runtime/Variant.h"
#include "support/Files.h"
#include "support/HostObjects.h"

namespace {
// Creates the control directly through COM and plays its container, so a test decides what the
// site answers and sees what the control asks of it. The fixture registers the library once for
// the suite, makes a new control without a site for each test, and closes it before OLE shuts
// down. Tests hand the control a site or a property bag made here, then read the outcome through
// IDispatch, a drawn pixel, the bag or the site's counters.
constexpr CLSID ControlClsid = detail::ParseGuid("3B0D7E52-8F41-4C0B-9C6B-2E5A7D9F1A04");
constexpr IID EventsIid = detail::ParseGuid("3B0D7E52-8F41-4C0B-9C6B-2E5A7D9F1A03");
constexpr DISPID DispText = 1;

// A container's site that answers the ambient properties it is given.
class TSite : public TDispatchSite {
public:
    // Changing an entry does not notify the control; a test follows the change with
    // OnAmbientPropertyChange.
    std::map<DISPID, TVariant> Ambient;

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
        auto it = Ambient.find(id);
        if (it == Ambient.end()) return DISP_E_MEMBERNOTFOUND;
        // VariantCopy clears its target first, so the caller must pass an initialized VARIANT.
        return ::VariantCopy(result, const_cast<VARIANT*>(&it->second.Get()));
    }
};

// A site for in-place activation inside a window of the test; it counts the activation calls.
class TInPlaceSite : public TPlainSite<ComObject<IOleClientSite, IOleInPlaceSite>> {
public:
    // Becomes the parent of the control's window, so it must be set before the activating verb.
    HWND Window = nullptr;
    int UIActivated = 0, UIDeactivated = 0, Deactivated = 0;

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* wnd) override {
        *wnd = Window;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return ++UIActivated, S_OK; }
    // With no frame and no document window, the control has no border space to negotiate. Position
    // and clip are the same 300 by 200 rectangle in client coordinates of Window, so nothing is
    // cut off.
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO) override {
        *frame = nullptr, *doc = nullptr;
        *pos = *clip = RECT{5, 5, 305, 205};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return ++UIDeactivated, S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return ++Deactivated, S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }
};

class TBag : public ComObject<IPropertyBag> {
public:
    std::map<String, TVariant> Values;
    // A missing name is answered with an error, not an empty value, so that Load can tell an
    // absent property from an empty one.
    HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
        auto it = Values.find(name);
        return it == Values.end() ? E_INVALIDARG : ::VariantCopy(value, const_cast<VARIANT*>(&it->second.Get()));
    }
    HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override {
        Values[name] = TVariant(*value);
        return S_OK;
    }
};

Ref<IFontDisp> MakeFont(const wchar_t* name) {
    // The size is a CY, counted in ten-thousandths of a point: 120000 means 12 points.
    FONTDESC desc{sizeof desc, const_cast<wchar_t*>(name), {{120000, 0}}, FW_NORMAL, GB2312_CHARSET, 0, 0, 0};
    Ref<IFontDisp> font;
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function returning
    // void.
    EXPECT_EQ(::OleCreateFontIndirect(&desc, IID_IFontDisp, font.PutVoid()), S_OK);
    return font;
}

// A missing library or export gives E_FAIL, so a failed load shows up as a failed registration.
HRESULT CallControlLibrary(const char* name) {
    HMODULE library = ::LoadLibraryW(BuiltFile(L"axtest.dll").c_str()); // stays loaded
    auto f = library ? reinterpret_cast<HRESULT(WINAPI*)()>(::GetProcAddress(library, name)) : nullptr;
    return f ? f() : E_FAIL;
}

class SiteTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(CallControlLibrary("DllRegisterServer"), S_OK); }
    static void TearDownTestSuite() { CallControlLibrary("DllUnregisterServer"); }

    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        // Needs the registry entries made by SetUpTestSuite.
        ASSERT_EQ(::CoCreateInstance(ControlClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, FObject.PutVoid()),
                  S_OK);
    }
    void TearDown() override {
        // Closing comes first, while the control still has its site to notify. FObject is null if
        // SetUp failed, as TearDown runs even then.
        if (FObject) FObject->Close(OLECLOSE_NOSAVE), FObject->SetClientSite(nullptr);
        // The last reference held here must go before OleUninitialize, which may unload the
        // control's library.
        FObject.Reset();
        ::OleUninitialize();
    }

    TVariant Get(DISPID id) {
        DISPPARAMS none{};
        TVariant v;
        EXPECT_EQ(
            FObject.As<IDispatch>()->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, v.Put(), nullptr, nullptr),
            S_OK);
        return v;
    }
    String FontName() {
        TVariant v = Get(DISPID_FONT);
        // IDispatch derives from IUnknown, so punkVal reads the font from a VT_DISPATCH as well as
        // a VT_UNKNOWN.
        Ref<IFont> font = Ref<IUnknown>(v.Get().punkVal).As<IFont>();
        // The caller owns the returned BSTR. It stays null on failure, which gives an empty name,
        // and SysFreeString accepts null.
        BSTR name = nullptr;
        EXPECT_TRUE(font && font->get_Name(&name) == S_OK);
        String result = name ? name : L"";
        ::SysFreeString(name);
        return result;
    }
    // The colour that the passive control draws in the middle of a rectangle.
    COLORREF DrawnColor() {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible
        // with it would lose the colour.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 40, 40);
        ::ReleaseDC(nullptr, screen);
        // Kept to be selected back, since a bitmap must not be deleted while a DC holds it.
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        const RECTL bounds{0, 0, 40, 40};
        EXPECT_EQ(FObject.As<IViewObject>()->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr,
                                                  nullptr, 0),
                  S_OK);
        const COLORREF c = ::GetPixel(dc, 20, 20);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        return c;
    }

    Ref<IOleObject> FObject;
};

TEST_F(SiteTest, FollowsTheAmbientPropertiesUntilItsOwnAreSet) {
    auto site = MakeRef<TSite>();
    site->Ambient[DISPID_AMBIENT_BACKCOLOR] = TVariant(int(RGB(0, 255, 0)));
    site->Ambient[DISPID_AMBIENT_FONT] = TVariant(static_cast<IDispatch*>(MakeFont(L"宋体").Get()));
    // The ambient values are set beforehand, because no change notice is sent for this first
    // reading.
    ASSERT_EQ(FObject->SetClientSite(site.Get()), S_OK);
    EXPECT_EQ(DrawnColor(), RGB(0, 255, 0));
    EXPECT_EQ(FontName(), L"宋体");

    site->Ambient[DISPID_AMBIENT_BACKCOLOR] = TVariant(int(RGB(255, 0, 0)));
    ASSERT_EQ(FObject.As<IOleControl>()->OnAmbientPropertyChange(DISPID_AMBIENT_BACKCOLOR), S_OK);
    EXPECT_EQ(DrawnColor(), RGB(255, 0, 0));

    // A font put by the host stays when the ambient font changes.
    DISPPARAMS put{};
    // A property put passes its new value as an argument named DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    // SimSun is the Latin name of the typeface 宋体. The check compares strings, so it still tells
    // the host's font from the ambient one.
    TVariant font(static_cast<IDispatch*>(MakeFont(L"SimSun").Get()));
    put.rgvarg = const_cast<VARIANT*>(&font.Get());
    put.cArgs = 1, put.cNamedArgs = 1, put.rgdispidNamedArgs = &named;
    ASSERT_EQ(FObject.As<IDispatch>()->Invoke(DISPID_FONT, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr,
                                              nullptr),
              S_OK);
    site->Ambient[DISPID_AMBIENT_FONT] = TVariant(static_cast<IDispatch*>(MakeFont(L"宋体").Get()));
    // DISPID_UNKNOWN says that unspecified ambient properties changed, so the font is covered by
    // this notice too.
    ASSERT_EQ(FObject.As<IOleControl>()->OnAmbientPropertyChange(DISPID_UNKNOWN), S_OK);
    EXPECT_EQ(FontName(), L"SimSun");
}

TEST_F(SiteTest, KeepsItsPropertiesInAPropertyBag) {
    auto bag = MakeRef<TBag>();
    bag->Values[L"Text"] = TVariant(L"资产编号");
    Ref<IPersistPropertyBag> persist = FObject.As<IPersistPropertyBag>();
    ASSERT_EQ(persist->Load(bag.Get(), nullptr), S_OK);
    EXPECT_EQ(Get(DispText).ToString(), L"资产编号");
    auto saved = MakeRef<TBag>();
    ASSERT_EQ(persist->Save(saved.Get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(VarToStr(saved->Values[L"Text"]), L"资产编号");
    // A bag without the property leaves it as it is.
    ASSERT_EQ(persist->Load(MakeRef<TBag>().Get(), nullptr), S_OK);
    // Load succeeded although the bag's Read failed for the name.
    EXPECT_EQ(Get(DispText).ToString(), L"资产编号");
}

TEST_F(SiteTest, NamesItsEventsAndRefusesWrongSinksAndCookies) {
    GUID events{};
    ASSERT_EQ(FObject.As<IProvideClassInfo2>()->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
    EXPECT_TRUE(IsEqualIID(events, EventsIid));
    Ref<IConnectionPoint> point;
    ASSERT_EQ(FObject.As<IConnectionPointContainer>()->FindConnectionPoint(EventsIid, point.Put()), S_OK);
    EXPECT_EQ(FObject.As<IConnectionPointContainer>()->FindConnectionPoint(IID_IDispatch, point.Put()),
              CONNECT_E_NOCONNECTION);
    // Fetched again because the refused lookup was given the same variable to write to.
    ASSERT_EQ(FObject.As<IConnectionPointContainer>()->FindConnectionPoint(EventsIid, point.Put()), S_OK);
    DWORD cookie = 0;
    auto notASink = MakeRef<TBag>();
    // TBag offers no event interface, so the connection point cannot get one from it.
    EXPECT_EQ(point->Advise(notASink.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
}
} // namespace

namespace {
TEST_F(SiteTest, MakesItsWindowInTheContainersOnActivationAndDropsItOnDeactivation) {
    auto site = MakeRef<TInPlaceSite>();
    // A popup without a border has its client origin at its window origin, so the site's offset of
    // 5 puts the form at 100 + 5 = 105 on the screen.
    site->Window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 320, 220, nullptr, nullptr,
                                     nullptr, nullptr);
    ASSERT_EQ(FObject->SetClientSite(site.Get()), S_OK);
    // This verb activates the control without making it UI-active, hence the count of 0 below.
    ASSERT_EQ(FObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, site->Window, nullptr), S_OK);
    HWND form = ::GetWindow(site->Window, GW_CHILD);
    ASSERT_TRUE(form);
    RECT r;
    ::GetWindowRect(form, &r);
    EXPECT_EQ(r.left, 105);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(site->UIActivated, 0);

    // The focus coming into the control by other ways than a verb still makes it UI-active.
    ::SetFocus(::FindWindowExW(form, nullptr, L"Edit", nullptr));
    // SetFocus sends its messages before returning, so no message loop is needed before the check.
    EXPECT_EQ(site->UIActivated, 1);
    EXPECT_EQ(Get(5).ToString(), L"A"); // the form is told, once
    ::SetFocus(::FindWindowExW(form, nullptr, L"Button", nullptr));
    // The focus moved within the control, so no second activation is recorded.
    EXPECT_EQ(Get(5).ToString(), L"A");

    ASSERT_EQ(FObject.As<IOleInPlaceObject>()->InPlaceDeactivate(), S_OK);
    // In-place deactivation of a UI-active control includes its UI deactivation, so both counters
    // rise from the single call.
    EXPECT_EQ(site->UIDeactivated, 1);
    EXPECT_EQ(site->Deactivated, 1);
    EXPECT_EQ(Get(5).ToString(), L"AD");
    EXPECT_FALSE(::IsWindow(form));
    EXPECT_FALSE(::GetWindow(site->Window, GW_CHILD));
    ::DestroyWindow(site->Window);
}
} // namespace
