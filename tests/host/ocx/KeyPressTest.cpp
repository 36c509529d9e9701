// The host hears the keys typed into the control when it asks for them, and may change them: the
// character that it leaves in the event's argument is the one that the control takes.
#include <gtest/gtest.h>

#include "OcxHost.h"
#include "support/HostObjects.h"
#include "ui/Keys.h"

namespace {
// A sink that keeps the characters it hears and turns every "9" into an "8".
class TKeySink : public TEventSink<EventsIid> {
public:
    String Heard;

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        if (id != 0xCF || !params || params->cArgs != 1 || params->rgvarg[0].vt != (VT_I2 | VT_BYREF)) return S_OK;
        SHORT& key = *params->rgvarg[0].piVal;
        Heard += wchar_t(key);
        if (key == L'9') key = L'8';
        return S_OK;
    }
};

class OcxKeyPress : public HostedControl {};
} // namespace

TEST_F(OcxKeyPress, TheHostChangesTheTypedCharacter) {
    const String opened = OpenSampleCards();
    ASSERT_EQ(opened.substr(0, opened.find(L"\r\n")), L"12") << ToUtf8(opened);
    ASSERT_EQ(CallByName(FControl.Get(), L"DoVerify", {TVariant(L"")}).ToString(), L"4");

    auto sink = MakeRef<TKeySink>();
    Ref<IConnectionPoint> point;
    ASSERT_EQ(FControl.As<IConnectionPointContainer>()->FindConnectionPoint(EventsIid, point.Put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie), S_OK);
    PutByName(FControl.Get(), L"KeyPreview", TVariant(true));

    // Card 5's value is not its quantity times its price. The host turns the typed 23900 into the
    // right value, 23800. The value column starts after the number column and seven fields of 90,
    // 120, 100, 100, 60, 50 and 80 pixels.
    Ref<IOleInPlaceActiveObject> active = FControl.As<IOleInPlaceActiveObject>();
    POINT at{2 + 40 + 90 + 120 + 100 + 100 + 60 + 50 + 80 + 30, 2 + 5 * 20 + 10};
    ::ClientToScreen(FHost.Container(), &at);
    SendMouse(at, MOUSEEVENTF_LEFTDOWN);
    SendMouse(at, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(HostLoopUntil([&] { return ::IsChild(FHost.Container(), ::GetFocus()) != FALSE; }, active.Get()));
    SendText(L"23900");
    EXPECT_TRUE(HostLoopUntil([&] { return sink->Heard.size() >= 5; }, active.Get())) << ToUtf8(sink->Heard);
    EXPECT_EQ(sink->Heard.substr(0, 5), L"23900");
    Capture("ocx_keypress_changed");
    SendKey(VK_RETURN);
    EXPECT_TRUE(HostLoopUntil(
        [&] { return CallByName(FControl.Get(), L"DoVerify", {TVariant(L"")}).ToString() == L"5"; }, active.Get()));

    // Without the preview, the host hears nothing.
    PutByName(FControl.Get(), L"KeyPreview", TVariant(false));
    const size_t heard = sink->Heard.size();
    SendText(L"1");
    HostLoopUntil([&] { return sink->Heard.size() > heard; }, active.Get(), 500);
    EXPECT_EQ(sink->Heard.size(), heard);
    SendKey(VK_ESCAPE);
    point->Unadvise(cookie);
}

// The container gives the focus to the control's own window, as a host does back from a dialog of its
// own: the focus goes on into the control, where the keys are awaited, and does not stay on the
// control's window, which has no use for them.
TEST_F(OcxKeyPress, FocusGivenToTheControlsWindowReachesItsGrid) {
    const String opened = OpenSampleCards();
    ASSERT_EQ(opened.substr(0, opened.find(L"\r\n")), L"12") << ToUtf8(opened);

    HWND window = ::GetWindow(FHost.Container(), GW_CHILD);
    ASSERT_TRUE(window);
    Ref<IOleInPlaceActiveObject> active = FControl.As<IOleInPlaceActiveObject>();
    ::SetForegroundWindow(FHost.Handle());
    for (int i = 0; i < 2; ++i) { // the first time and again, once the grid has had the focus
        ::SetFocus(FHost.Handle());
        ::SetFocus(window);
        EXPECT_TRUE(HostLoopUntil([&] { return ::IsChild(window, ::GetFocus()) != FALSE; }, active.Get()))
            << "the focus stayed on " << (::GetFocus() == window ? "the control's window" : "another window");
    }
}
