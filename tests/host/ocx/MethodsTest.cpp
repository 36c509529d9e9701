// The host's methods by late binding, first on a control without a container, then on controls in
// the system's container with the real open dialog.
#include <gtest/gtest.h>

#include <set>

#include "OcxHost.h"
#include "support/DialogWatcher.h"
#include "support/HostObjects.h"
#include "ui/Windows.h"

namespace {
// The first column of every data line of an import text (the asset numbers).
std::vector<String> Keys(const String& csv) {
    std::vector<String> keys;
    size_t at = csv.find(L"\r\n");
    while (at != String::npos && at + 2 < csv.size()) {
        const size_t next = csv.find(L"\r\n", at + 2);
        const String line = csv.substr(at + 2, next - at - 2);
        keys.push_back(line.substr(0, line.find(L',')));
        at = next;
    }
    return keys;
}

// A control in a host window, the samples pushed.
class OcxHosted : public HostedControl {};
} // namespace

TEST(OcxMethods, LateBoundWithoutContainerTakesThePushedTexts) {
    TDialogWatcher watcher;
    Ref<IDispatch> control;
    CLSID clsid{};
    ASSERT_EQ(::CLSIDFromProgID(L"Vanteron.VanteronView", &clsid), S_OK);
    ASSERT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, control.PutVoid()), S_OK);
    PushSamples(control.Get(), watcher);
    EXPECT_EQ(CallByName(control.Get(), L"DoSetColumnOrder", {L""}).ToString(), L"全部");
    EXPECT_EQ(CallByName(control.Get(), L"DoSetColumnOrder", {L"房屋及车辆"}).ToString(), L"房屋及车辆");
    EXPECT_EQ(CallByName(control.Get(), L"DoVerify", {L""}).ToString(), L"0");
    EXPECT_EQ(CallByName(control.Get(), L"DoImport", {0}).ToString(), L"");
    EXPECT_EQ(CallByName(control.Get(), L"DoDelete", {10}).ToString(), L"0");
    EXPECT_EQ(CallByName(control.Get(), L"Caption").ToString(), L"VanteronView");
    // The form's properties: what is put is read back.
    EXPECT_EQ(CallByName(control.Get(), L"Color").ToInt(), 0xFFFFFF);
    const struct {
        const wchar_t* Name;
        TVariant Value;
    } puts[] = {{L"Color", TVariant(0x123456)},      {L"Enabled", TVariant(false)},
                {L"AxBorderStyle", TVariant(2)},     {L"PixelsPerInch", TVariant(120)},
                {L"DoubleBuffered", TVariant(true)}, {L"HelpFile", TVariant(L"卡片.chm")},
                {L"PopupMode", TVariant(1)}};
    for (const auto& p : puts) {
        PutByName(control.Get(), p.Name, p.Value);
        EXPECT_EQ(CallByName(control.Get(), p.Name).ToString(), p.Value.ToString()) << ToUtf8(p.Name);
    }
    const TVariant font = CallByName(control.Get(), L"Font");
    ASSERT_EQ(font.Get().vt, VT_DISPATCH);
    EXPECT_TRUE(font.Get().pdispVal);

    // An error in a pushed text is shown with its line; the call still succeeds with an empty result.
    EXPECT_EQ(CallByName(control.Get(), L"DoSetTemplateSets", {TVariant(L"x,数据起始行\r\n")}).ToString(), L"");
    auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Text, L"第1行出现错误:数据模板设置格式有误");
    // A structure with a bad field type: one box with its line; the call still succeeds.
    String structure = SampleText(L"structure.csv");
    const size_t bad = structure.find(L",INT,");
    ASSERT_NE(bad, String::npos);
    structure.replace(bad, 5, L",WHAT,");
    const size_t line = 1 + std::count(structure.begin(), structure.begin() + ptrdiff_t(bad), L'\n');
    EXPECT_EQ(CallByName(control.Get(), L"DoSetStructure", {TVariant(StringView(structure))}).ToString(), L"");
    seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].Text.substr(0, seen[1].Text.find(L':') + 1), L"第" + std::to_wstring(line) + L"行出现错误:")
        << ToUtf8(seen[1].Text);
}

TEST_F(OcxHosted, OpensVerifiesAndHandsEachValidRowOverOnce) {

    // The sample cards as a GBK file, then the same cards in UTF-8 with a byte-order mark.
    const AnsiString gbk = ReadFileBytes(SampleFile(L"cards.csv"));
    const String gbkFile = FFolder.File(L"卡片.csv"), utf8File = FFolder.File(L"卡片UTF8.csv");
    WriteFileBytes(gbkFile, gbk);
    WriteFileBytes(utf8File, "\xEF\xBB\xBF" + ToUtf8(FromGbk(gbk)));
    const String loaded = OpenThroughDialog(FControl.Get(), FWatcher, gbkFile);
    const size_t lines = std::count(gbk.begin(), gbk.end(), '\n') - 1;
    EXPECT_EQ(loaded.substr(0, loaded.find(L"\r\n")), std::to_wstring(lines)) << ToUtf8(loaded);
    EXPECT_EQ(loaded.substr(loaded.find(L"&FN") + 3), gbkFile);
    HostLoop();
    Capture("ocx_loaded_gbk");
    const String valid = CallByName(FControl.Get(), L"DoVerify", {L""}).ToString();
    EXPECT_EQ(OpenThroughDialog(FControl.Get(), FWatcher, utf8File).substr(0, loaded.find(L"&FN")),
              loaded.substr(0, loaded.find(L"&FN")));
    EXPECT_EQ(CallByName(FControl.Get(), L"DoVerify", {L""}).ToString(), valid);
    const int validCount = std::stoi(valid);
    ASSERT_GT(validCount, 1);
    ASSERT_LT(validCount, int(lines)) << "the samples hold faulty cards";

    // Batches of two until nothing valid is left: every valid card comes once, the faulty ones stay.
    std::vector<String> imported;
    for (int batch = 0; batch < 20; ++batch) {
        const String text = CallByName(FControl.Get(), L"DoImport", {2}).ToString();
        ASSERT_EQ(text.substr(0, 5), L"ZCBH,") << ToUtf8(text);
        const std::vector<String> keys = Keys(text);
        if (keys.empty()) break;
        EXPECT_LE(keys.size(), 2u);
        imported.insert(imported.end(), keys.begin(), keys.end());
    }
    EXPECT_EQ(int(imported.size()), validCount);
    EXPECT_EQ(std::set<String>(imported.begin(), imported.end()).size(), imported.size());
    EXPECT_EQ(CallByName(FControl.Get(), L"DoVerify", {L""}).ToString(), L"0");
    EXPECT_EQ(CallByName(FControl.Get(), L"DoDelete", {100}).ToString(), L"0");
    HostLoop();
    Capture("ocx_faulty_left");
}

TEST_F(OcxHosted, ReadsAWorkbookThroughItsTemplate) {
    const String book = FFolder.File(L"cards.xls");
    WriteFileBytes(book, ReadFileBytes(L"data\\cards.xls"));
    const String loaded = OpenThroughDialog(FControl.Get(), FWatcher, book);
    EXPECT_EQ(loaded, L"3\r\n&FN" + book);
    HostLoop();
    Capture("ocx_workbook");
    // The third card's value is not its quantity times its price.
    EXPECT_EQ(CallByName(FControl.Get(), L"DoVerify", {L""}).ToString(), L"2");
    const String text = CallByName(FControl.Get(), L"DoImport", {10}).ToString();
    EXPECT_EQ(Keys(text), (std::vector<String>{L"ZX001", L"ZX002"}));

    // A file that is no workbook leaves the card that is left as it was.
    const String broken = FFolder.File(L"broken.xls");
    WriteFileBytes(broken, "not a workbook at all");
    const size_t before = FWatcher.Seen().size();
    EXPECT_EQ(OpenThroughDialog(FControl.Get(), FWatcher, broken), L"");
    EXPECT_GT(FWatcher.Seen().size(), before + 1); // the dialog and the message
    EXPECT_EQ(CallByName(FControl.Get(), L"DoDelete", {10}).ToString(), L"0");
    EXPECT_EQ(CallByName(FControl.Get(), L"DoVerify", {L""}).ToString(), L"0");
}

TEST(OcxMethods, CancellingTheDialogReturnsNothing) {
    TDialogWatcher watcher;
    THostWindow host;
    Ref<IDispatch> control = host.Control();
    ASSERT_TRUE(control);
    watcher.Answer(IDCANCEL);
    EXPECT_EQ(CallByName(control.Get(), L"DoOpenFile", {L"CSV文件|*.csv"}).ToString(), L"");
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_TRUE(watcher.Seen()[0].FileDialog);
}

TEST(OcxMethods, TwoControlsLiveSideBySideAndTheLibraryGoesWithTheLast) {
    TDialogWatcher watcher;
    {
        THostWindow host(2, 900, 480);
        Ref<IDispatch> left = host.Control(0), right = host.Control(1);
        ASSERT_TRUE(left && right);
        PushSamples(left.Get(), watcher);
        EXPECT_EQ(CallByName(right.Get(), L"DoSetColumnOrder", {L""}).ToString(), L"");
        EXPECT_EQ(CallByName(left.Get(), L"DoSetColumnOrder", {L""}).ToString(), L"全部");
        HostLoop();
        Capture("ocx_two");
        EXPECT_TRUE(::GetModuleHandleW(L"VanteronOCX.ocx"));
        left.Reset(), right.Reset();
        host.Close();
    }
    ::CoFreeUnusedLibrariesEx(0, 0);
    HostLoop();
    ::CoFreeUnusedLibrariesEx(0, 0);
    EXPECT_FALSE(::GetModuleHandleW(L"VanteronOCX.ocx"));
}

namespace {
BOOL CALLBACK FindVisibleProgress(HWND wnd, LPARAM found) {
    wchar_t name[64] = {};
    ::GetClassNameW(wnd, name, 64);
    if (String(name) == L"msctls_progress32" && ::IsWindowVisible(wnd)) *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}
// The host closes its window as soon as the control shows its progress bar.
void CALLBACK CloseWhileLoading(HWND host, UINT, UINT_PTR id, DWORD) {
    bool loading = false;
    ::EnumChildWindows(host, FindVisibleProgress, LPARAM(&loading));
    if (!loading) return;
    ::KillTimer(host, id);
    ::DestroyWindow(host);
}
} // namespace

TEST_F(OcxHosted, TheHostMayLetGoOfAControlWhileItLoads) {
    String text = L"资产编号,资产名称,数量\r\n";
    for (int i = 0; i < 40000; ++i) text += L"K" + std::to_wstring(i) + L",桌子,1\r\n";
    const String file = FFolder.File(L"many.csv");
    WriteFileBytes(file, ToGbk(text));
    ::SetTimer(FHost.Handle(), 1, 10, CloseWhileLoading);
    const String loaded = OpenThroughDialog(FControl.Get(), FWatcher, file);
    EXPECT_FALSE(::IsWindow(FHost.Handle())) << "the host's window outlived the load";
    // The call ends as if nothing had happened; the host's last reference then frees the control.
    EXPECT_EQ(loaded.substr(0, loaded.find(L"\r\n")), L"40000");
    EXPECT_EQ(CallByName(FControl.Get(), L"DoDelete", {TVariant(0)}).ToString(), L"0");
    FControl.Reset();
    HostLoop();
}

TEST_F(OcxHosted, SavesTheRowsAndExportsTheMessagesThroughTheSaveDialog) {
    OpenSampleCards();

    FWatcher.AnswerFile(FFolder.File(L"rows.csv"));
    EXPECT_EQ(CallByName(FControl.Get(), L"DoSaveFile", {TVariant(L"")}).ToString(), L"");
    const String rows = FromGbk(ReadFileBytes(FFolder.File(L"rows.csv")));
    EXPECT_EQ(rows.substr(0, rows.find(L"\r\n")).substr(0, 14), L"资产编号,资产名称,资产分类");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), L'\n'), 13); // the titles and the twelve cards

    FWatcher.AnswerFile(FFolder.File(L"messages.csv"));
    EXPECT_EQ(CallByName(FControl.Get(), L"DoExportMsg", {TVariant(L"")}).ToString(), L"");
    const String messages = FromGbk(ReadFileBytes(FFolder.File(L"messages.csv")));
    EXPECT_EQ(messages.substr(0, messages.find(L"\r\n")), L"序号,错误信息,所在行");
    EXPECT_NE(messages.find(L"价值应等于数量乘以单价"), String::npos);
}

namespace {
// The host's sink of the control's events: it keeps their DISPIDs.
class THeardEvents : public TEventSink<EventsIid> {
public:
    std::vector<DISPID> Fired;

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        Fired.push_back(id);
        return S_OK;
    }
};
} // namespace

TEST(OcxMethods, TheHostHearsTheControlGo) {
    auto sink = MakeRef<THeardEvents>();
    THostWindow host;
    Ref<IDispatch> control = host.Control();
    ASSERT_TRUE(control);
    Ref<IConnectionPoint> point;
    ASSERT_EQ(control.As<IConnectionPointContainer>()->FindConnectionPoint(EventsIid, point.Put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie), S_OK);
    point.Reset();
    control.Reset();
    host.Close();
    EXPECT_NE(std::find(sink->Fired.begin(), sink->Fired.end(), DISPID(0xCD)), sink->Fired.end()); // OnDestroy
}

TEST_F(OcxHosted, ARowIsMendedWithTheKeyboard) {
    OpenSampleCards();
    ASSERT_EQ(CallByName(FControl.Get(), L"DoVerify", {TVariant(L"")}).ToString(), L"4");
    Ref<IOleInPlaceActiveObject> active = FControl.As<IOleInPlaceActiveObject>();
    // The file dialog has gone: the keys go where the host's window is active again.
    PumpUntil([&] { return ::GetForegroundWindow() == FHost.Handle(); });
    HostLoop(active.Get());
    // Card 5's value is not its quantity times its price: a click on its value, the right one typed in.
    // The value column starts after the number column and seven fields of 90, 120, 100, 100, 60, 50, 80.
    POINT at{2 + 40 + 90 + 120 + 100 + 100 + 60 + 50 + 80 + 30, 2 + 5 * 20 + 10};
    ::ClientToScreen(FHost.Container(), &at);
    SendMouse(at, MOUSEEVENTF_LEFTDOWN);
    SendMouse(at, MOUSEEVENTF_LEFTUP);
    HostLoop(active.Get());
    // Typing sent as soon as the click has been handled is lost now and then on a busy machine (about
    // one run in four): the control needs a moment after the click that no state shown to a host
    // tells. Until that is found, the host gives it that moment as a user would.
    Pump(300);
    SendText(L"23800");
    HostLoop(active.Get());
    PumpUntil([&] { return ClassOf(Focus()) == L"Edit"; }); // typing opened the cell's editor
    SendKey(VK_RETURN);
    HostLoop(active.Get());
    Capture("ocx_mended");
    EXPECT_EQ(CallByName(FControl.Get(), L"DoVerify", {TVariant(L"")}).ToString(), L"5");
}

namespace {
// The visible list box of this thread (the drop-down list of a cell), or nullptr.
HWND OpenList() {
    struct TFind {
        HWND Found = nullptr;
        static BOOL CALLBACK Check(HWND wnd, LPARAM param) {
            wchar_t name[32];
            auto* find = reinterpret_cast<TFind*>(param);
            if (::IsWindowVisible(wnd) && ::GetClassNameW(wnd, name, 32) && String(name) == L"ListBox") {
                find->Found = wnd;
                return FALSE;
            }
            ::EnumChildWindows(wnd, Check, param);
            return find->Found ? FALSE : TRUE;
        }
    } find;
    ::EnumThreadWindows(::GetCurrentThreadId(), TFind::Check, reinterpret_cast<LPARAM>(&find));
    return find.Found;
}
} // namespace

TEST_F(OcxHosted, ARowIsMendedWithTheKeyboardThroughADropDown) {
    OpenSampleCards();
    ASSERT_EQ(CallByName(FControl.Get(), L"DoVerify", {TVariant(L"")}).ToString(), L"4");
    Ref<IOleInPlaceActiveObject> active = FControl.As<IOleInPlaceActiveObject>();
    auto until = [&](auto done) { return HostLoopUntil(done, active.Get()); };
    // Card 4 names a category that does not exist. Its category cell (the third field, after the number
    // column and fields of 90 and 120) is chosen, and its drop-down opened and worked by keys alone.
    POINT at{2 + 40 + 90 + 120 + 50, 2 + 4 * 20 + 10};
    ::ClientToScreen(FHost.Container(), &at);
    SendMouse(at, MOUSEEVENTF_LEFTDOWN);
    SendMouse(at, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(until([&] { return ::IsChild(FHost.Container(), ::GetFocus()); }));
    // F2 edits the cell, and the list of a reference column drops down with it.
    SendKey(VK_F2);
    ASSERT_TRUE(until([] { return OpenList() != nullptr; }));
    HWND editor = ::GetFocus();
    auto editorText = [&] {
        wchar_t text[128];
        return String(text, size_t(std::max(::GetWindowTextW(editor, text, 128), 0)));
    };
    Capture("ocx_dropdown_opened");
    // Down walks the list, the editor showing each entry, until the office equipment is reached.
    for (int guard = 0; guard < 10 && editorText().substr(0, 4) != L"0202"; ++guard) {
        const String before = editorText();
        SendKey(VK_DOWN);
        ASSERT_TRUE(until([&] { return editorText() != before; })) << ToUtf8(before);
    }
    ASSERT_EQ(editorText().substr(0, 4), L"0202");
    Capture("ocx_dropdown_open");
    SendKey(VK_RETURN);
    ASSERT_TRUE(until([] { return OpenList() == nullptr; }));
    ASSERT_TRUE(until([&] { return CallByName(FControl.Get(), L"DoVerify", {TVariant(L"")}).ToString() == L"5"; }));
    Capture("ocx_dropdown_mended");

    // Batches of two: every valid card reaches the host once, the mended one among them.
    std::vector<String> imported;
    for (int batch = 0; batch < 10; ++batch) {
        const std::vector<String> keys = Keys(CallByName(FControl.Get(), L"DoImport", {2}).ToString());
        if (keys.empty()) break;
        imported.insert(imported.end(), keys.begin(), keys.end());
    }
    EXPECT_EQ(imported.size(), 5u);
    EXPECT_EQ(std::set<String>(imported.begin(), imported.end()).size(), imported.size());
    EXPECT_EQ(std::count(imported.begin(), imported.end(), L"ZC2026004"), 1);
}
