// The host's methods by late binding, first on a control without a container, then on controls in
// the system's container with the real open dialog.
#include <gtest/gtest.h>

#include <set>

#include "OcxHost.h"
#include "support/DialogWatcher.h"
#include "support/TempFolder.h"
#include "ui/Keys.h"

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

// Pushes the sample texts and the workbook template; no box may come up.
void PushSamples(IDispatch* control, TDialogWatcher& watcher) {
    for (const auto& [method, file] : Pushed)
        EXPECT_EQ(CallByName(control, method, {TVariant(StringView(SampleText(file)))}).ToString(), L"");
    EXPECT_EQ(CallByName(control, L"DoSetTemplateSets", {TVariant(Templates)}).ToString(), L"");
    for (const TSeenDialog& d : watcher.Seen()) ADD_FAILURE() << "box: " << ToUtf8(d.Caption + L" " + d.Text);
}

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

String OpenThroughDialog(IDispatch* control, TDialogWatcher& watcher, const String& file) {
    watcher.AnswerFile(file);
    return CallByName(control, L"DoOpenFile", {L"卡片文件 (*.csv;*.txt;*.xls)|*.csv;*.txt;*.xls|所有文件|*.*"})
        .ToString();
}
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

TEST(OcxMethods, HostedControlOpensVerifiesAndHandsEachValidRowOverOnce) {
    TTempFolder folder;
    TDialogWatcher watcher;
    THostWindow host;
    Ref<IDispatch> control = host.Control();
    ASSERT_TRUE(control);
    PushSamples(control.Get(), watcher);

    // The sample cards as a GBK file, then the same cards in UTF-8 with a byte-order mark.
    const AnsiString gbk = ReadBytes(SampleFile(L"cards.csv"));
    const String gbkFile = folder.File(L"卡片.csv"), utf8File = folder.File(L"卡片UTF8.csv");
    WriteBytes(gbkFile, gbk);
    WriteBytes(utf8File, "\xEF\xBB\xBF" + ToUtf8(FromGbk(gbk)));
    const String loaded = OpenThroughDialog(control.Get(), watcher, gbkFile);
    const size_t lines = std::count(gbk.begin(), gbk.end(), '\n') - 1;
    EXPECT_EQ(loaded.substr(0, loaded.find(L"\r\n")), std::to_wstring(lines)) << ToUtf8(loaded);
    EXPECT_EQ(loaded.substr(loaded.find(L"&FN") + 3), gbkFile);
    HostLoop(300);
    Capture("ocx_loaded_gbk");
    const String valid = CallByName(control.Get(), L"DoVerify", {L""}).ToString();
    EXPECT_EQ(OpenThroughDialog(control.Get(), watcher, utf8File).substr(0, loaded.find(L"&FN")),
              loaded.substr(0, loaded.find(L"&FN")));
    EXPECT_EQ(CallByName(control.Get(), L"DoVerify", {L""}).ToString(), valid);
    const int validCount = std::stoi(valid);
    ASSERT_GT(validCount, 1);
    ASSERT_LT(validCount, int(lines)) << "the samples hold faulty cards";

    // Batches of two until nothing valid is left: every valid card comes once, the faulty ones stay.
    std::vector<String> imported;
    for (int batch = 0; batch < 20; ++batch) {
        const String text = CallByName(control.Get(), L"DoImport", {2}).ToString();
        ASSERT_EQ(text.substr(0, 5), L"ZCBH,") << ToUtf8(text);
        const std::vector<String> keys = Keys(text);
        if (keys.empty()) break;
        EXPECT_LE(keys.size(), 2u);
        imported.insert(imported.end(), keys.begin(), keys.end());
    }
    EXPECT_EQ(int(imported.size()), validCount);
    EXPECT_EQ(std::set<String>(imported.begin(), imported.end()).size(), imported.size());
    EXPECT_EQ(CallByName(control.Get(), L"DoVerify", {L""}).ToString(), L"0");
    EXPECT_EQ(CallByName(control.Get(), L"DoDelete", {100}).ToString(), L"0");
    HostLoop(300);
    Capture("ocx_faulty_left");
}

TEST(OcxMethods, HostedControlReadsAWorkbookThroughItsTemplate) {
    TTempFolder folder;
    TDialogWatcher watcher;
    THostWindow host;
    Ref<IDispatch> control = host.Control();
    ASSERT_TRUE(control);
    PushSamples(control.Get(), watcher);
    const String book = folder.File(L"cards.xls");
    WriteBytes(book, ReadBytes(L"data\\cards.xls"));
    const String loaded = OpenThroughDialog(control.Get(), watcher, book);
    EXPECT_EQ(loaded, L"3\r\n&FN" + book);
    HostLoop(300);
    Capture("ocx_workbook");
    // The third card's value is not its quantity times its price.
    EXPECT_EQ(CallByName(control.Get(), L"DoVerify", {L""}).ToString(), L"2");
    const String text = CallByName(control.Get(), L"DoImport", {10}).ToString();
    EXPECT_EQ(Keys(text), (std::vector<String>{L"ZX001", L"ZX002"}));

    // A file that is no workbook leaves the card that is left as it was.
    const String broken = folder.File(L"broken.xls");
    WriteBytes(broken, "not a workbook at all");
    const size_t before = watcher.Seen().size();
    EXPECT_EQ(OpenThroughDialog(control.Get(), watcher, broken), L"");
    EXPECT_GT(watcher.Seen().size(), before + 1); // the dialog and the message
    EXPECT_EQ(CallByName(control.Get(), L"DoDelete", {10}).ToString(), L"0");
    EXPECT_EQ(CallByName(control.Get(), L"DoVerify", {L""}).ToString(), L"0");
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
        HostLoop(200);
        Capture("ocx_two");
        EXPECT_TRUE(::GetModuleHandleW(L"VanteronOCX.ocx"));
        left.Reset(), right.Reset();
        host.Close();
    }
    ::CoFreeUnusedLibrariesEx(0, 0);
    HostLoop(100);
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

TEST(OcxMethods, TheHostMayLetGoOfAControlWhileItLoads) {
    TTempFolder folder;
    TDialogWatcher watcher;
    THostWindow host;
    Ref<IDispatch> control = host.Control();
    ASSERT_TRUE(control);
    PushSamples(control.Get(), watcher);
    String text = L"资产编号,资产名称,数量\r\n";
    for (int i = 0; i < 40000; ++i) text += L"K" + std::to_wstring(i) + L",桌子,1\r\n";
    const String file = folder.File(L"many.csv");
    WriteBytes(file, ToGbk(text));
    ::SetTimer(host.Handle(), 1, 10, CloseWhileLoading);
    const String loaded = OpenThroughDialog(control.Get(), watcher, file);
    EXPECT_FALSE(::IsWindow(host.Handle())) << "the host's window outlived the load";
    // The call ends as if nothing had happened; the host's last reference then frees the control.
    EXPECT_EQ(loaded.substr(0, loaded.find(L"\r\n")), L"40000");
    EXPECT_EQ(CallByName(control.Get(), L"DoDelete", {TVariant(0)}).ToString(), L"0");
    control.Reset();
    HostLoop(100);
}

TEST(OcxMethods, SavesTheRowsAndExportsTheMessagesThroughTheSaveDialog) {
    TTempFolder folder;
    TDialogWatcher watcher;
    THostWindow host;
    Ref<IDispatch> control = host.Control();
    ASSERT_TRUE(control);
    PushSamples(control.Get(), watcher);
    const String cards = folder.File(L"cards.csv");
    WriteBytes(cards, ReadBytes(SampleFile(L"cards.csv")));
    OpenThroughDialog(control.Get(), watcher, cards);

    watcher.AnswerFile(folder.File(L"rows.csv"));
    EXPECT_EQ(CallByName(control.Get(), L"DoSaveFile", {TVariant(L"")}).ToString(), L"");
    const String rows = FromGbk(ReadBytes(folder.File(L"rows.csv")));
    EXPECT_EQ(rows.substr(0, rows.find(L"\r\n")).substr(0, 14), L"资产编号,资产名称,资产分类");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), L'\n'), 13); // the titles and the twelve cards

    watcher.AnswerFile(folder.File(L"messages.csv"));
    EXPECT_EQ(CallByName(control.Get(), L"DoExportMsg", {TVariant(L"")}).ToString(), L"");
    const String messages = FromGbk(ReadBytes(folder.File(L"messages.csv")));
    EXPECT_EQ(messages.substr(0, messages.find(L"\r\n")), L"序号,错误信息,所在行");
    EXPECT_NE(messages.find(L"价值应等于数量乘以单价"), String::npos);
}

namespace {
// The host's sink of the control's events: it keeps their DISPIDs.
class TEventSink : public ComObject<IDispatch> {
public:
    std::vector<DISPID> Fired;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        Fired.push_back(id);
        return S_OK;
    }

protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        if (!IsEqualIID(iid, EventsIid)) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
};
} // namespace

TEST(OcxMethods, TheHostHearsTheControlGo) {
    auto sink = MakeRef<TEventSink>();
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

TEST(OcxMethods, ARowIsMendedWithTheKeyboard) {
    TTempFolder folder;
    TDialogWatcher watcher;
    THostWindow host;
    Ref<IDispatch> control = host.Control();
    ASSERT_TRUE(control);
    PushSamples(control.Get(), watcher);
    const String cards = folder.File(L"cards.csv");
    WriteBytes(cards, ReadBytes(SampleFile(L"cards.csv")));
    OpenThroughDialog(control.Get(), watcher, cards);
    ASSERT_EQ(CallByName(control.Get(), L"DoVerify", {TVariant(L"")}).ToString(), L"4");
    Ref<IOleInPlaceActiveObject> active = control.As<IOleInPlaceActiveObject>();
    HostLoop(200, active.Get());
    // Card 5's value is not its quantity times its price: a click on its value, the right one typed in.
    // The value column starts after the number column and seven fields of 90, 120, 100, 100, 60, 50, 80.
    POINT at{2 + 40 + 90 + 120 + 100 + 100 + 60 + 50 + 80 + 30, 2 + 5 * 20 + 10};
    ::ClientToScreen(host.Container(), &at);
    SendMouse(at, MOUSEEVENTF_LEFTDOWN);
    SendMouse(at, MOUSEEVENTF_LEFTUP);
    HostLoop(200, active.Get());
    SendText(L"23800");
    HostLoop(200, active.Get());
    SendKey(VK_RETURN);
    HostLoop(300, active.Get());
    Capture("ocx_mended");
    EXPECT_EQ(CallByName(control.Get(), L"DoVerify", {TVariant(L"")}).ToString(), L"5");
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

TEST(OcxMethods, ARowIsMendedWithTheKeyboardThroughADropDown) {
    TTempFolder folder;
    TDialogWatcher watcher;
    THostWindow host;
    Ref<IDispatch> control = host.Control();
    ASSERT_TRUE(control);
    PushSamples(control.Get(), watcher);
    const String cards = folder.File(L"cards.csv");
    WriteBytes(cards, ReadBytes(SampleFile(L"cards.csv")));
    OpenThroughDialog(control.Get(), watcher, cards);
    ASSERT_EQ(CallByName(control.Get(), L"DoVerify", {TVariant(L"")}).ToString(), L"4");
    Ref<IOleInPlaceActiveObject> active = control.As<IOleInPlaceActiveObject>();
    auto until = [&](auto done) { return HostLoopUntil(done, active.Get()); };
    // Card 4 names a category that does not exist. Its category cell (the third field, after the number
    // column and fields of 90 and 120) is chosen, and its drop-down opened and worked by keys alone.
    POINT at{2 + 40 + 90 + 120 + 50, 2 + 4 * 20 + 10};
    ::ClientToScreen(host.Container(), &at);
    SendMouse(at, MOUSEEVENTF_LEFTDOWN);
    SendMouse(at, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(until([&] { return ::IsChild(host.Container(), ::GetFocus()); }));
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
    ASSERT_TRUE(until([&] { return CallByName(control.Get(), L"DoVerify", {TVariant(L"")}).ToString() == L"5"; }));
    Capture("ocx_dropdown_mended");

    // Batches of two: every valid card reaches the host once, the mended one among them.
    std::vector<String> imported;
    for (int batch = 0; batch < 10; ++batch) {
        const std::vector<String> keys = Keys(CallByName(control.Get(), L"DoImport", {2}).ToString());
        if (keys.empty()) break;
        imported.insert(imported.end(), keys.begin(), keys.end());
    }
    EXPECT_EQ(imported.size(), 5u);
    EXPECT_EQ(std::set<String>(imported.begin(), imported.end()).size(), imported.size());
    EXPECT_EQ(std::count(imported.begin(), imported.end(), L"ZC2026004"), 1);
}
