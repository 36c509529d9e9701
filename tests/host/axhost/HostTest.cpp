// A plain host program with its own message loop puts the test control into the system's ActiveX
// container window ("AtlAxWin" with the ProgID) and drives it with real keys and the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/Interface.h"
#include "runtime/String.h"
#include "runtime/Variant.h"
#include "support/Files.h"
#include "support/HostObjects.h"
#include "ui/Keys.h"

namespace {
constexpr IID EventsIid = detail::ParseGuid("3B0D7E52-8F41-4C0B-9C6B-2E5A7D9F1A03");
constexpr CLSID ControlClsid = detail::ParseGuid("3B0D7E52-8F41-4C0B-9C6B-2E5A7D9F1A04");
constexpr DISPID DispText = 1, DispItems = 2, DispItemIndex = 3, DispFocusName = 4, DispOnSubmit = 1;

// The host's sink of the control's events: it keeps the texts of OnSubmit.
class TSink : public TEventSink<EventsIid> {
public:
    std::vector<String> Submitted;

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        if (id != DispOnSubmit || params->cArgs != 1 || params->rgvarg[0].vt != VT_BSTR) return DISP_E_MEMBERNOTFOUND;
        Submitted.emplace_back(params->rgvarg[0].bstrVal);
        return S_OK;
    }
};

HWND ContainerWindow = nullptr;

LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The host lays out its container window itself; the container passes the size on to the control.
    if (msg == WM_SIZE && ContainerWindow)
        ::MoveWindow(ContainerWindow, 10, 10, LOWORD(lParam) - 20, HIWORD(lParam) - 20, TRUE);
    return ::DefWindowProcW(wnd, msg, wParam, lParam);
}

class AxHostTest : public testing::Test {
protected:
    // Once per program: the control is registered and the container's window class exists.
    static void SetUpTestSuite() {
        FControlLibrary = ::LoadLibraryW(BuiltFile(L"axtest.dll").c_str());
        FAtl = ::LoadLibraryW(L"atl.dll");
        if (FControlLibrary) FRegistered = Export<HRESULT(WINAPI*)()>(FControlLibrary, "DllRegisterServer")() == S_OK;
        if (FAtl) FAtlReady = Export<BOOL(WINAPI*)()>(FAtl, "AtlAxWinInit")();
    }
    static void TearDownTestSuite() {
        if (FRegistered) Export<HRESULT(WINAPI*)()>(FControlLibrary, "DllUnregisterServer")();
    }

    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_TRUE(FControlLibrary) << "axtest.dll not found";
        ASSERT_TRUE(FRegistered);
        ASSERT_TRUE(FAtlReady);

        WNDCLASSW wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
        wc.lpszClassName = L"AxHostTestWindow";
        ::RegisterClassW(&wc);
        FHost = ::CreateWindowExW(0, wc.lpszClassName, L"宿主", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 60, 60, 400, 320,
                                  nullptr, nullptr, wc.hInstance, nullptr);
        ContainerWindow = ::CreateWindowExW(0, L"AtlAxWin", L"AxTest.AxTestControl", WS_CHILD | WS_VISIBLE, 10, 10, 360,
                                            260, FHost, nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(ContainerWindow);
        ::ShowWindow(FHost, SW_SHOW);
        ::SetForegroundWindow(FHost);
        PumpUntil([&] { return ::GetForegroundWindow() == FHost && ::GetWindow(ContainerWindow, GW_CHILD); });
        Loop();

        Ref<IUnknown> control;
        ASSERT_EQ(Export<HRESULT(WINAPI*)(HWND, IUnknown**)>(FAtl, "AtlAxGetControl")(ContainerWindow, control.Put()),
                  S_OK);
        FControl = control.As<IDispatch>();
        FActive = control.As<IOleInPlaceActiveObject>();
        ASSERT_TRUE(FControl && FActive);
        FSink = MakeRef<TSink>();
        Ref<IConnectionPoint> point;
        ASSERT_EQ(control.As<IConnectionPointContainer>()->FindConnectionPoint(EventsIid, point.Put()), S_OK);
        ASSERT_EQ(point->Advise(static_cast<IDispatch*>(FSink.Get()), &FCookie), S_OK);
        FPoint = point;
    }

    void TearDown() override {
        if (FPoint) FPoint->Unadvise(FCookie);
        FPoint.Reset(), FActive.Reset(), FControl.Reset();
        if (FHost) ::DestroyWindow(FHost); // the container closes and releases the control
        ContainerWindow = nullptr;
        Loop();
        ::OleUninitialize();
    }

    template <class F> static F Export(HMODULE module, const char* name) {
        return reinterpret_cast<F>(::GetProcAddress(module, name));
    }

    // The host's own loop: keys go first to the active control, as every container does it. It runs
    // until the input sent so far and what it brought about have been handled.
    void Loop() {
        THostLoop host([this](MSG& msg) { return TakenByActive(FActive.Get(), msg); });
        WaitForInput();
    }

    TVariant Get(DISPID id) {
        DISPPARAMS none{};
        TVariant result;
        EXPECT_EQ(FControl->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.Put(), nullptr, nullptr), S_OK);
        return result;
    }
    String Text(DISPID id) { return Get(id).ToString(); }

    HWND ControlChild(const wchar_t* className) {
        HWND form = ::GetWindow(ContainerWindow, GW_CHILD);
        return form ? ::FindWindowExW(form, nullptr, className, nullptr) : nullptr;
    }

    void Key(WORD key, bool shift = false) {
        SendKey(key, shift);
        Loop();
    }

    // Neither library is unloaded before the process ends: the control library's window classes and its
    // utility window live as long as the process.
    static inline HMODULE FControlLibrary = nullptr, FAtl = nullptr;
    static inline bool FRegistered = false, FAtlReady = false;
    HWND FHost = nullptr;
    Ref<IDispatch> FControl;
    Ref<IOleInPlaceActiveObject> FActive;
    Ref<TSink> FSink;
    Ref<IConnectionPoint> FPoint;
    DWORD FCookie = 0;
};

TEST_F(AxHostTest, ShowsTakesFocusAndGetsKeysThroughTheHostsLoop) {
    HWND edit = ControlChild(L"Edit");
    ASSERT_TRUE(edit) << "the control's form is not in the container";
    EXPECT_TRUE(::IsWindowVisible(edit));

    // A click takes the focus into the control.
    RECT r;
    ::GetWindowRect(edit, &r);
    SendMouse({r.left + 5, r.top + 5}, MOUSEEVENTF_LEFTDOWN);
    SendMouse({r.left + 5, r.top + 5}, MOUSEEVENTF_LEFTUP);
    Loop();
    EXPECT_EQ(Text(DispFocusName), L"edit");

    // Chinese text, then Enter presses the default button: the item is added and the host hears of it.
    SendText(L"资产卡片");
    Loop();
    EXPECT_EQ(Text(DispText), L"资产卡片");
    Key(VK_RETURN);
    EXPECT_EQ(Text(DispItems), L"资产卡片\n");
    EXPECT_EQ(Text(DispText), L"");
    ASSERT_EQ(FSink->Submitted.size(), 1u);
    EXPECT_EQ(FSink->Submitted[0], L"资产卡片");

    // Tab moves inside the control and wraps around; Enter on the focused button clicks it.
    SendText(L"盘点");
    Loop();
    Key(VK_TAB);
    EXPECT_EQ(Text(DispFocusName), L"button");
    Key(VK_RETURN);
    EXPECT_EQ(Text(DispItems), L"资产卡片\n盘点\n");
    EXPECT_EQ(FSink->Submitted.size(), 2u);
    Key(VK_TAB);
    EXPECT_EQ(Text(DispFocusName), L"list");
    // Arrows reach the list.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Get(DispItemIndex).ToInt(), 1);
    Key(VK_UP);
    EXPECT_EQ(Get(DispItemIndex).ToInt(), 0);
    Key(VK_TAB);
    EXPECT_EQ(Text(DispFocusName), L"edit");
    Key(VK_TAB, true);
    EXPECT_EQ(Text(DispFocusName), L"list");
    Capture("axhost_keys");
}

TEST_F(AxHostTest, ResizesWithTheHostWindow) {
    HWND form = ::GetWindow(ContainerWindow, GW_CHILD);
    HWND list = ControlChild(L"ListBox");
    ASSERT_TRUE(form && list);
    RECT before, listBefore;
    ::GetClientRect(ContainerWindow, &before);
    ::GetWindowRect(list, &listBefore);
    ::SetWindowPos(FHost, nullptr, 0, 0, 560, 420, SWP_NOMOVE | SWP_NOZORDER);
    Loop();
    RECT container, formRect, listAfter;
    ::GetClientRect(ContainerWindow, &container);
    ::GetClientRect(form, &formRect);
    ::GetWindowRect(list, &listAfter);
    EXPECT_EQ(container.right - before.right, 160);
    EXPECT_EQ(formRect.right, container.right);
    EXPECT_EQ(formRect.bottom, container.bottom);
    // The anchored list grows with the form.
    EXPECT_EQ((listAfter.right - listAfter.left) - (listBefore.right - listBefore.left), 160);
    EXPECT_EQ((listAfter.bottom - listAfter.top) - (listBefore.bottom - listBefore.top), 100);
    Capture("axhost_resized");
}
} // namespace

namespace {
TEST_F(AxHostTest, KeepsItsPropertiesInStreamsAndPropertyBagsAndRefusesDamagedData) {
    DISPPARAMS put{};
    DISPID named = DISPID_PROPERTYPUT;
    TVariant text(L"固定资产");
    put.rgvarg = const_cast<VARIANT*>(&text.Get());
    put.cArgs = 1, put.cNamedArgs = 1, put.rgdispidNamedArgs = &named;
    ASSERT_EQ(FControl->Invoke(DispText, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
    Ref<IPersistStreamInit> persist = FControl.As<IPersistStreamInit>();
    ASSERT_TRUE(persist);
    EXPECT_EQ(persist->IsDirty(), S_OK);

    Ref<IStream> stream;
    ASSERT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
    ASSERT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);

    // A second control of the class reads it back.
    Ref<IPersistStreamInit> other;
    ASSERT_EQ(::CoCreateInstance(ControlClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistStreamInit, other.PutVoid()),
              S_OK);
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ASSERT_EQ(other->Load(stream.Get()), S_OK);
    Ref<IDispatch> otherDispatch = other.As<IDispatch>();
    DISPPARAMS none{};
    TVariant value;
    ASSERT_EQ(otherDispatch->Invoke(DispText, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value.Put(), nullptr, nullptr),
              S_OK);
    EXPECT_EQ(value.ToString(), L"固定资产");

    // Cut short, or with a count that no control writes: an error, and the control keeps its text.
    struct Case {
        const char* name;
        std::vector<int32_t> words;
    } cases[] = {{"empty", {}},
                 {"wrong version", {7, 0}},
                 {"huge count", {1, 0x7FFFFFFF}},
                 {"huge name", {1, 1, 0x40000000}},
                 {"name cut short", {1, 1, 4, 0x00410041}}};
    for (const auto& c : cases) {
        Ref<IStream> bad;
        ASSERT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, bad.Put()), S_OK);
        bad->Write(c.words.data(), ULONG(c.words.size()) * 4, nullptr);
        bad->Seek(start, STREAM_SEEK_SET, nullptr);
        EXPECT_TRUE(FAILED(other->Load(bad.Get()))) << c.name;
    }
    ASSERT_EQ(otherDispatch->Invoke(DispText, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value.Put(), nullptr, nullptr),
              S_OK);
    EXPECT_EQ(value.ToString(), L"固定资产");
}
} // namespace
