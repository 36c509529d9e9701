/*
 * Drives the built control the way a container application does, through late-bound IDispatch
 * calls, a top-level window with ATL container children and a pumped message queue. Making a
 * THostWindow creates the containers, lays them out, brings the window to the front and pumps; the
 * fixture then takes the control's IDispatch out of its container and pushes the sample texts
 * before a test body runs. Failed calls by name become exceptions, so a test sees the member's
 * name and not an HRESULT. atl.dll must be loaded and its AtlAxWin class registered before a
 * window is made, or Control() gives an empty reference.
 */
#include "OcxHost.h"

#include <vector>

#include "runtime/Exception.h"
#include "support/HostObjects.h"
#include "ui/Keys.h"

String OcxPath() { return BuiltFile(L"VanteronOCX.ocx"); }

String SampleFile(StringView name) { return ExampleFile(L"cards/" + String(name)); }

String SampleText(StringView name) { return FromGbk(ReadFileBytes(SampleFile(name))); }

TVariant CallByName(IDispatch* object, StringView name, std::initializer_list<TVariant> args) {
    String n(name);
    LPOLESTR names[] = {n.data()};
    DISPID id = 0;
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) throw Exception(L"no member " + n);
    std::vector<VARIANT> reversed;
    // DISPPARAMS holds the arguments last first: for a call (a, b), rgvarg[0] is b. Nothing here
    // clears the VARIANT structs put in the vector.
    for (auto it = std::rbegin(args); it != std::rend(args); ++it) reversed.push_back(it->Get());
    DISPPARAMS params{reversed.data(), nullptr, UINT(reversed.size()), 0};
    TVariant result;
    EXCEPINFO error{};
    // Both flags are passed so that one helper can call a method and read a property, the latter
    // with an empty argument list.
    const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                      &params, result.Put(), &error, nullptr);
    if (FAILED(hr)) throw Exception(L"call of " + n + L" failed");
    return result;
}

void PutByName(IDispatch* object, StringView name, const TVariant& value) {
    String n(name);
    LPOLESTR names[] = {n.data()};
    DISPID id = 0;
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) throw Exception(L"no member " + n);
    VARIANT arg = value.Get();
    // Automation wants the new value of a property as a named argument with this reserved id,
    // hence one argument in all and one of them named.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &named, 1, 1};
    if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                              nullptr)))
        throw Exception(L"put of " + n + L" failed");
}

void HostLoop(IOleInPlaceActiveObject* active) {
    THostLoop host([active](MSG& msg) { return TakenByActive(active, msg); });
    WaitForInput();
}

bool HostLoopUntil(const std::function<bool()>& done, IOleInPlaceActiveObject* active, int ms) {
    THostLoop host([active](MSG& msg) { return TakenByActive(active, msg); });
    return PumpUntil(done, ms);
}

namespace {
LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SIZE) {
        // The host lays out its containers itself, side by side.
        std::vector<HWND> children;
        // The walk runs from the top of the Z order down, and the index n - 1 - i below puts the
        // bottom child leftmost.
        for (HWND c = ::GetWindow(wnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
        const int n = int(children.size()), w = LOWORD(lParam), h = HIWORD(lParam);
        // With a client width of 760 and two children, each share is 752 / 2 = 376: the lefts are
        // 8 and 384, the widths 368, which leaves 8 pixels beside each. Without children the loop
        // doesn't run, so n is not a divisor of zero.
        for (int i = 0; i < n; ++i)
            ::MoveWindow(children[size_t(n - 1 - i)], 8 + i * (w - 8) / n, 8, (w - 8) / n - 8, h - 16, TRUE);
    }
    return ::DefWindowProcW(wnd, msg, wParam, lParam);
}
} // namespace

THostWindow::THostWindow(int controls, int width, int height) {
    // A second window registers the same class name again; that call fails, and the class already
    // registered serves it.
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"OcxHostTestWindow";
    ::RegisterClassW(&wc);
    FWindow = ::CreateWindowExW(0, wc.lpszClassName, L"卡片导入宿主", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20,
                                width, height, nullptr, nullptr, wc.hInstance, nullptr);
    // FContainers has room for two. AtlAxWin creates the control named by its window text. The
    // sizes given here are provisional, as the WM_SIZE sent below lays the containers out again.
    for (int i = 0; i < controls && i < 2; ++i)
        FContainers[i] = ::CreateWindowExW(0, L"AtlAxWin", L"Vanteron.VanteronView", WS_CHILD | WS_VISIBLE, 8, 8,
                                           width / controls - 24, height - 60, FWindow, nullptr, wc.hInstance, nullptr);
    ::ShowWindow(FWindow, SW_SHOW);
    RECT r;
    ::GetClientRect(FWindow, &r);
    ::SendMessageW(FWindow, WM_SIZE, 0, MAKELPARAM(r.right, r.bottom));
    ::SetForegroundWindow(FWindow);
    // Coming to the foreground may take a while or be refused, so this waits for it but doesn't
    // use the answer.
    PumpUntil([&] { return ::GetForegroundWindow() == FWindow; });
    HostLoop();
}

THostWindow::~THostWindow() { Close(); }

Ref<IDispatch> THostWindow::Control(int index) {
    using TGetControl = HRESULT(WINAPI*)(HWND, IUnknown**);
    // GetModuleHandleW finds the library only if it is loaded already, and takes no reference to
    // it.
    auto get = reinterpret_cast<TGetControl>(::GetProcAddress(::GetModuleHandleW(L"atl.dll"), "AtlAxGetControl"));
    Ref<IUnknown> control;
    if (!get || !FContainers[index] || get(FContainers[index], control.Put()) != S_OK) return {};
    return control.As<IDispatch>();
}

void THostWindow::Close() {
    if (FWindow) ::DestroyWindow(FWindow);
    // The handles are cleared so that the destructor after an explicit Close() destroys nothing
    // twice.
    FWindow = nullptr;
    FContainers[0] = FContainers[1] = nullptr;
    HostLoop();
}

namespace {
const wchar_t* const Pushed[][2] = {
    {L"DoSetStructure", L"structure.csv"},
    {L"DoSetBasedata", L"basedata.csv"},
    {L"DoSetSysParams", L"sysparams.csv"},
    {L"DoSetInstruction", L"program.csv"},
};
// The template of the workbook fixture: data from sheet row 2, the notes row passed over.
const wchar_t* const Templates = L"cards,数据起始行,2,跳过行起始标题,说明\r\n"
                                 L",资产编号,1\r\n,资产名称,2\r\n,资产分类,3\r\n,数量,4\r\n,单价,5\r\n,价值,6\r\n"
                                 L",取得日期,7\r\n";
} // namespace

void PushSamples(IDispatch* control, TDialogWatcher& watcher) {
    for (const auto& [method, file] : Pushed)
        EXPECT_EQ(CallByName(control, method, {TVariant(StringView(SampleText(file)))}).ToString(), L"");
    EXPECT_EQ(CallByName(control, L"DoSetTemplateSets", {TVariant(Templates)}).ToString(), L"");
    for (const TSeenDialog& d : watcher.Seen()) ADD_FAILURE() << "box: " << ToUtf8(d.Caption + L" " + d.Text);
}

String OpenThroughDialog(IDispatch* control, TDialogWatcher& watcher, const String& file) {
    // The answer must be ready before the call, which comes back only when its file dialog has
    // closed.
    watcher.AnswerFile(file);
    return CallByName(control, L"DoOpenFile", {L"卡片文件 (*.csv;*.txt;*.xls)|*.csv;*.txt;*.xls|所有文件|*.*"})
        .ToString();
}

void HostedControl::SetUp() {
    FControl = FHost.Control();
    ASSERT_TRUE(FControl);
    PushSamples(FControl.Get(), FWatcher);
}

String HostedControl::OpenSampleCards() {
    const String cards = FFolder.File(L"cards.csv");
    // The control opens a copy in the temporary folder, so the file in the source tree stays out
    // of its reach.
    WriteFileBytes(cards, ReadFileBytes(SampleFile(L"cards.csv")));
    return OpenThroughDialog(FControl.Get(), FWatcher, cards);
}
