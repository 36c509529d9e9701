// The control's colour travels as an automation colour: the system's colours by their index, the
// others as RGB, and the control paints what the host chose.
#include <gtest/gtest.h>

#include <olectl.h>

#include "OcxHost.h"
#include "support/HostObjects.h"

namespace {
// What a control without a window paints into a small bitmap for its container.
COLORREF PaintedColour(IDispatch* control) {
    Ref<IViewObject> view = Ref<IDispatch>(control).As<IViewObject>();
    if (!view) return CLR_INVALID;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 20, 20);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECTL bounds{0, 0, 20, 20};
    const HRESULT hr = view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
    const COLORREF painted = SUCCEEDED(hr) ? ::GetPixel(dc, 10, 10) : CLR_INVALID;
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return painted;
}

// A container's site that offers only its ambient back colour.
class TAmbientSite : public TDispatchSite {
public:
    OLE_COLOR BackColor = 0;

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
        if (id != DISPID_AMBIENT_BACKCOLOR || !result) return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_I4;
        result->lVal = LONG(BackColor);
        return S_OK;
    }
};
} // namespace

TEST(OcxColor, TheContainersSystemColourIsTakenAsSuch) {
    Ref<IOleObject> control;
    ASSERT_EQ(::CoCreateInstance(ViewClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, control.PutVoid()), S_OK);
    auto site = MakeRef<TAmbientSite>();
    site->BackColor = 0x8000000F;
    ASSERT_EQ(control->SetClientSite(site.Get()), S_OK);
    const Ref<IDispatch> automation = control.As<IDispatch>();
    EXPECT_EQ(uint32_t(CallByName(automation.Get(), L"Color").ToInt64()), 0x8000000Fu);
    EXPECT_EQ(PaintedColour(automation.Get()), ::GetSysColor(COLOR_BTNFACE));
    control->SetClientSite(nullptr);
}

TEST(OcxColor, TheHostsColourIsReadBackAndPainted) {
    const struct {
        uint32_t Put;
        COLORREF Painted;
    } cases[] = {
        {0x123456, 0x123456},
        {0x8000000F, ::GetSysColor(COLOR_BTNFACE)}, // the system's colours by their index
        {0x80000005, ::GetSysColor(COLOR_WINDOW)},
        {0xFFFFFF, 0xFFFFFF},
    };
    Ref<IDispatch> control;
    ASSERT_EQ(::CoCreateInstance(ViewClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, control.PutVoid()), S_OK);
    for (const auto& c : cases) {
        PutByName(control.Get(), L"Color", TVariant(int32_t(c.Put)));
        EXPECT_EQ(uint32_t(CallByName(control.Get(), L"Color").ToInt64()), c.Put) << std::hex << c.Put;
        EXPECT_EQ(PaintedColour(control.Get()), c.Painted) << std::hex << c.Put;
    }
    // A colour that is neither RGB nor a system colour is refused, and the colour stays.
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(L"Color");
    ASSERT_EQ(control->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    VARIANT bad;
    bad.vt = VT_I4;
    bad.lVal = int32_t(0x7F000000);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&bad, &named, 1, 1};
    EXPECT_NE(
        control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(uint32_t(CallByName(control.Get(), L"Color").ToInt64()), 0xFFFFFFu);
}
