// The border that the host chooses for the control is drawn around its window; the form's settings
// that are enumerations take only their values.
#include <gtest/gtest.h>

#include "OcxHost.h"
#include "ui/Keys.h"

TEST(OcxFormSettings, TheControlsWindowGetsTheChosenBorderAndEnumerationsTakeTheirValues) {
    THostWindow host;
    Ref<IDispatch> control = host.Control();
    ASSERT_TRUE(control);
    HWND form = nullptr;
    ASSERT_EQ(control.As<IOleWindow>()->GetWindow(&form), S_OK);
    RECT window{};
    ::GetWindowRect(form, &window);
    const struct {
        int Style;
        DWORD StyleBits, ExBits;
        int Edge; // pixels of border on each side
    } cases[] = {
        {1, WS_BORDER, 0, ::GetSystemMetrics(SM_CXBORDER)},
        {2, 0, WS_EX_CLIENTEDGE, ::GetSystemMetrics(SM_CXEDGE)},
        {3, WS_DLGFRAME, WS_EX_WINDOWEDGE, ::GetSystemMetrics(SM_CXDLGFRAME)},
        {0, 0, 0, 0},
    };
    const DWORD all = WS_BORDER | WS_DLGFRAME, allEx = WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Style);
        PutByName(control.Get(), L"AxBorderStyle", TVariant(c.Style));
        EXPECT_EQ(CallByName(control.Get(), L"AxBorderStyle").ToInt(), c.Style);
        EXPECT_EQ(DWORD(::GetWindowLongW(form, GWL_STYLE)) & all, c.StyleBits);
        EXPECT_EQ(DWORD(::GetWindowLongW(form, GWL_EXSTYLE)) & allEx, c.ExBits);
        RECT client{};
        ::GetClientRect(form, &client);
        EXPECT_EQ(client.right, window.right - window.left - 2 * c.Edge);
        if (c.Style == 2) {
            HostLoopUntil([&] { return !::GetUpdateRect(form, nullptr, FALSE); });
            Capture("ocx_border_sunken");
        }
    }
    // A value outside its enumeration is refused and the setting stays.
    for (const auto& [property, last] : {std::pair{L"AxBorderStyle", 3}, {L"PrintScale", 2}, {L"PopupMode", 2}}) {
        SCOPED_TRACE(ToUtf8(property));
        const int before = CallByName(control.Get(), property).ToInt();
        for (const int value : {last + 1, -1, 7}) {
            DISPID id = 0;
            LPOLESTR name = const_cast<LPOLESTR>(property);
            ASSERT_EQ(control->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
            VARIANT bad;
            bad.vt = VT_I4;
            bad.lVal = value;
            DISPID named = DISPID_PROPERTYPUT;
            DISPPARAMS params{&bad, &named, 1, 1};
            EXPECT_NE(control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                                      nullptr, nullptr),
                      S_OK)
                << value;
            EXPECT_EQ(CallByName(control.Get(), property).ToInt(), before);
        }
        PutByName(control.Get(), property, TVariant(last));
        EXPECT_EQ(CallByName(control.Get(), property).ToInt(), last);
    }
}
