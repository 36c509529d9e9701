// A plain host window drives the device engines' pages through the library's exports only, typing and
// clicking as a user does, over the stand-in remote API whose device files live in a local folder.
// Every wait is for what the test expects to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ce/rapi/StandInDevice.h"
#include "engine/exports/EngineClient.h"
#include "runtime/Windows.h"
#include "support/DialogWatcher.h"
#include "support/Files.h"
#include "support/Gbk.h"
#include "support/TempFolder.h"
#include "ui/Keys.h"
#include "ui/Windows.h"

namespace {
using FnGetAsString = int32_t(__stdcall*)(void*, int32_t, char*, int32_t*);
using FnSetAsString = int32_t(__stdcall*)(void*, int32_t, const char*, int32_t);

// The library's functions, bound by name as a host binds them; texts come back as the host reads them.
struct TCeLibrary : TEngineClient {
    using TEngineClient::TEngineClient;
    String Options(void* engine) const { return FromGbkBytes(TEngineClient::Options(engine)); }
    String FieldName(void* engine, int32_t index) const {
        return FromGbkBytes(TEngineClient::FieldName(engine, index));
    }
    std::vector<String> FieldNames(void* engine) const {
        std::vector<String> names(size_t(std::max(FieldGetCount(engine), 0)));
        for (size_t i = 0; i < names.size(); ++i) names[i] = FieldName(engine, int32_t(i));
        return names;
    }
};

// What the host sees of the library's windows.
struct TFinder {
    String Class, Text;
    HWND Found = nullptr;
};

BOOL CALLBACK FindVisible(HWND wnd, LPARAM p) {
    auto& f = *reinterpret_cast<TFinder*>(p);
    wchar_t cls[64];
    ::GetClassNameW(wnd, cls, 64);
    if (::IsWindowVisible(wnd) && (f.Class.empty() || _wcsicmp(cls, f.Class.c_str()) == 0) &&
        (f.Text.empty() || WindowText(wnd) == f.Text)) {
        f.Found = wnd;
        return FALSE;
    }
    return TRUE;
}

HWND Find(HWND parent, StringView cls, StringView text = {}) {
    TFinder f{String(cls), String(text)};
    ::EnumChildWindows(parent, FindVisible, LPARAM(&f));
    return f.Found;
}

bool Checked(HWND box) { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

int ItemCount(HWND list) { return int(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

String ItemText(HWND list, int item) {
    wchar_t buf[256] = {};
    LVITEMW it{};
    it.pszText = buf;
    it.cchTextMax = 256;
    ::SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(item), LPARAM(&it));
    return buf;
}

std::vector<String> Items(HWND list) {
    std::vector<String> items(size_t(std::max(ItemCount(list), 0)));
    for (size_t i = 0; i < items.size(); ++i) items[i] = ItemText(list, int(i));
    return items;
}

void ClickItem(HWND list, int item) {
    RECT r{LVIR_LABEL, 0, 0, 0};
    ::SendMessageW(list, LVM_GETITEMRECT, WPARAM(item), LPARAM(&r));
    POINT p{r.left + 12, (r.top + r.bottom) / 2};
    ::ClientToScreen(list, &p);
    SendMouse(p);
    SendMouse(p, MOUSEEVENTF_LEFTDOWN);
    SendMouse(p, MOUSEEVENTF_LEFTUP);
    PumpUntil(
        [&] {
            return ::SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == item &&
                   !(::GetAsyncKeyState(VK_LBUTTON) & 0x8000) && !::GetQueueStatus(QS_INPUT);
        },
        5000);
}

// Replaces the text of the focused edit as a user does, and waits until the edit shows it.
void Retype(HWND edit, StringView text) {
    SendKey(VK_HOME);
    SendKey(VK_END, true);
    SendKey(VK_DELETE);
    SendText(text);
    PumpUntil([&] { return WindowText(edit) == text; }, 5000);
}

void PressKey(WORD key, bool shift = false) {
    SendKey(key, shift);
    PumpUntil([] { return !::GetQueueStatus(QS_INPUT); }, 3000);
}

// The host's callbacks: status lines and engine messages, in the library's code page.
struct TSink {
    std::vector<String> Status, Messages;
    static void __stdcall OnStatus(TSink* self, const char* caption, const char* text) {
        self->Status.push_back(FromGbkBytes(caption) + L"|" + FromGbkBytes(text));
    }
    static void __stdcall OnMessage(TSink* self, int32_t kind, const char* text) {
        self->Messages.push_back(std::to_wstring(kind) + L":" + FromGbkBytes(text));
    }
    String LastStatus() const { return Status.empty() ? L"" : Status.back(); }
};

LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return ::DefWindowProcW(wnd, msg, wp, lp); }

// The host: a top-level window with a panel of 500 by 210 pixels that the pages dock into, and its own
// plain message loop (the test's pumps).
struct THost {
    HWND Window, Panel;
    THost() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = L"PlainCeHostWindow";
        ::RegisterClassW(&wc);
        Window = ::CreateWindowExW(0, wc.lpszClassName, L"设备配置", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 150, 120,
                                   560, 300, nullptr, nullptr, wc.hInstance, nullptr);
        Panel = ::CreateWindowExW(WS_EX_CONTROLPARENT, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  20, 20, 500, 210, Window, nullptr, wc.hInstance, nullptr);
        ::ShowWindow(Window, SW_SHOW);
        ::SetForegroundWindow(Window);
        PumpUntil([&] { return ::GetForegroundWindow() == Window; }, 5000);
    }
    ~THost() { ::DestroyWindow(Window); }
};

// The captions of the page's buttons, check boxes and labels that do not fit their windows, measured
// with each window's own font.
std::vector<String> ClippedCaptions(HWND parent) {
    struct TWalk {
        std::vector<String> Clipped;
        static BOOL CALLBACK One(HWND wnd, LPARAM p) {
            if (!::IsWindowVisible(wnd)) return TRUE;
            wchar_t cls[64];
            ::GetClassNameW(wnd, cls, 64);
            const String text = WindowText(wnd);
            const bool edit = _wcsicmp(cls, L"Edit") == 0 || _wcsicmp(cls, WC_LISTVIEWW) == 0;
            if (text.empty() || edit) return TRUE;
            const LONG style = ::GetWindowLongW(wnd, GWL_STYLE);
            const bool box =
                _wcsicmp(cls, L"Button") == 0 && (style & 0xF) != BS_PUSHBUTTON && (style & 0xF) != BS_DEFPUSHBUTTON;
            HDC dc = ::GetDC(wnd);
            HGDIOBJ old = ::SelectObject(dc, HFONT(::SendMessageW(wnd, WM_GETFONT, 0, 0)));
            RECT r{0, 0, 0, 0};
            ::DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
            ::SelectObject(dc, old);
            ::ReleaseDC(wnd, dc);
            RECT client;
            ::GetClientRect(wnd, &client);
            const int room = client.right - (box ? 13 + 6 : _wcsicmp(cls, L"Button") == 0 ? 8 : 0);
            if (r.right > room || r.bottom > client.bottom) reinterpret_cast<TWalk*>(p)->Clipped.push_back(text);
            return TRUE;
        }
    } walk;
    ::EnumChildWindows(parent, &TWalk::One, LPARAM(&walk));
    return walk.Clipped;
}

const wchar_t kNotFound[] = L"无法找到数据存放文件,请检查驱动程序是否安装\r\n正确或者数据文件是否存在";
} // namespace

class CePages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TTempFolder;
        PrepareStandIn(*folder);
        lib = new TCeLibrary(Argument(1));
    }
    static void TearDownTestSuite() {
        delete lib;
        ::SetDllDirectoryW(nullptr);
        delete folder;
    }
    void SetUp() override { ASSERT_TRUE(lib->Module && lib->ConfigInit) << "CePlenvo.dll"; }

    void* NewEngine(int32_t kind) {
        void* engine = nullptr;
        EXPECT_EQ(lib->EngineInit(kind, &engine), 0);
        lib->EngineSetEvent(engine, &sink, 0x10002, reinterpret_cast<void*>(&TSink::OnStatus));
        lib->EngineSetEvent(engine, &sink, 0x10001, reinterpret_cast<void*>(&TSink::OnMessage));
        return engine;
    }
    // Runs a page check the way a host's Next button does, and gives its answer with the boxes it showed.
    std::pair<int32_t, std::vector<String>> Check(void* config) {
        const size_t before = watcher.Seen().size();
        const int32_t result = lib->ConfigCheckSucceed(config);
        std::vector<String> shown;
        const auto seen = watcher.Seen();
        for (size_t i = before; i < seen.size(); ++i) shown.push_back(seen[i].Caption + L"|" + seen[i].Text);
        return {result, shown};
    }

    static TTempFolder* folder;
    static TCeLibrary* lib;
    TDialogWatcher watcher;
    TSink sink;
};
TTempFolder* CePages::folder = nullptr;
TCeLibrary* CePages::lib = nullptr;

// Runs first: the driver is not there yet. The import page says the file cannot be found, and nothing
// breaks.
TEST_F(CePages, WithoutTheRemoteApiTheImportPageSaysTheFileCannotBeFound) {
    if (::GetModuleHandleW(L"rapi.dll")) GTEST_SKIP() << "the remote API is loaded already";
    THost host;
    void* engine = NewEngine(1);
    void* config = nullptr;
    ASSERT_EQ(lib->ConfigInit(engine, host.Panel, 1, &config), 0);
    lib->ConfigFirst(config);
    HWND edit = Find(host.Panel, L"Edit");
    ASSERT_TRUE(edit);
    Click(edit, 20);
    Retype(edit, L"\\assets.txt");
    EXPECT_EQ(Check(config), (std::pair<int32_t, std::vector<String>>{-1, {String(L"警告|") + kNotFound}}));
    EXPECT_TRUE(PumpUntil([&] { return Focus() == edit; })) << "the name is to be mended";
    EXPECT_EQ(lib->FieldGetCount(lib->ConfigPort(config)), 0);
    lib->ConfigFina(config);
    lib->MoveFirst(engine);
    EXPECT_EQ(lib->IsEof(engine), 1);
    EXPECT_EQ(sink.Messages, std::vector<String>{L"35:无法连接设备,请检查驱动程序是否安装正确"});
    lib->EngineFina(engine);
}

TEST_F(CePages, TheImportPageFindsTheDeviceFileAndShowsItsColumns) {
    InstallStandIn(*folder, Argument(2));
    PutDeviceFile(*folder, L"盘点.txt", L"编号|名称|数量\r\nA1|東芝笔记本|2\r\nA2|椅子|5");
    THost host;
    void* engine = NewEngine(1);
    void* config = nullptr;
    ASSERT_EQ(lib->ConfigInit(engine, host.Panel, 1, &config), 0);
    EXPECT_EQ(lib->ConfigIsBOF(config), -1);
    EXPECT_EQ(lib->ConfigIsEOF(config), -1) << "one page is the first and the last";
    lib->ConfigFirst(config);
    EXPECT_EQ(sink.LastStatus(), L"导入配置|请设置存放数据的文件名及是否包含列标题。");
    HWND edit = Find(host.Panel, L"Edit"), title = Find(host.Panel, L"Button", L"包含标题行");
    ASSERT_TRUE(edit && title);
    ASSERT_TRUE(Find(host.Panel, L"", L"文件名："));

    // No name; a name that the device does not have; a device that refuses the session; the file.
    EXPECT_EQ(Check(config), (std::pair<int32_t, std::vector<String>>{-1, {L"提示|请指定导入文件名"}}));
    EXPECT_TRUE(PumpUntil([&] { return Focus() == edit; }));
    Retype(edit, L"\\没有.txt");
    EXPECT_EQ(Check(config), (std::pair<int32_t, std::vector<String>>{-1, {String(L"警告|") + kNotFound}}));
    ::SetEnvironmentVariableW(L"VT_RAPI_FAIL", L"init");
    EXPECT_EQ(Check(config).first, -1);
    ::SetEnvironmentVariableW(L"VT_RAPI_FAIL", nullptr);
    ASSERT_FALSE(sink.Messages.empty());
    EXPECT_EQ(sink.Messages.back().substr(0, 3), L"35:") << "the refused session is told to the host";
    EXPECT_TRUE(PumpUntil([&] { return Focus() == edit; }));
    Retype(edit, L"\\盘点.txt");
    EXPECT_EQ(Check(config), (std::pair<int32_t, std::vector<String>>{0, {}}));
    EXPECT_EQ(StandInSessions(), 0);
    void* port = lib->ConfigPort(config);
    ASSERT_EQ(port, engine) << "the page edits the host's engine";
    EXPECT_EQ(lib->FieldNames(port), (std::vector<String>{L"编号", L"盘点标志", L"备注"}))
        << "without titles the columns have their default names";

    // Tab reaches the title switch, the space bar sets it, and the columns are then the title line's.
    EXPECT_TRUE(PumpUntil([&] { return Focus() == edit; }));
    PressKey(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return Focus() == title; }));
    PressKey(VK_SPACE);
    EXPECT_TRUE(PumpUntil([&] { return Checked(title); }));
    PressKey(VK_TAB, true);
    EXPECT_TRUE(PumpUntil([&] { return Focus() == edit; })) << "Shift+Tab goes back";
    Capture("ce_import");
    EXPECT_EQ(ClippedCaptions(host.Panel), std::vector<String>{});
    EXPECT_EQ(Check(config), (std::pair<int32_t, std::vector<String>>{0, {}}));
    EXPECT_EQ(lib->FieldNames(lib->ConfigPort(config)), (std::vector<String>{L"编号", L"名称", L"数量"}));
    // The file changed on the device meanwhile: checked again, it is read afresh.
    PutDeviceFile(*folder, L"盘点.txt", L"编号|名称|数量|地点\r\nA1|東芝笔记本|2|东楼\r\nA2|椅子|5|西楼");
    EXPECT_EQ(Check(config), (std::pair<int32_t, std::vector<String>>{0, {}}));
    EXPECT_EQ(lib->FieldNames(lib->ConfigPort(config)), (std::vector<String>{L"编号", L"名称", L"数量", L"地点"}));
    lib->ConfigUpdate(config);
    EXPECT_EQ(lib->Options(engine), L"文件名=\\盘点.txt;\r\n数据列=编号,名称,数量,地点;\r\n包含标题=1");
    lib->ConfigNext(config); // past the only page: it stays
    lib->ConfigPrevious(config);
    EXPECT_EQ(lib->ConfigIsEOF(config), -1);
    lib->ConfigFina(config);
    EXPECT_EQ(lib->ConfigPort(config), nullptr);

    // The engine reads the device's records with their Chinese text.
    auto get = reinterpret_cast<FnGetAsString>(lib->FieldGetProc(1, 65));
    ASSERT_TRUE(get);
    std::vector<String> names;
    for (lib->MoveFirst(engine); lib->IsEof(engine) == 0; lib->MoveNext(engine)) {
        char buf[64];
        int32_t len = sizeof buf;
        names.push_back(get(engine, 1, buf, &len) ? FromGbkBytes(AnsiView(buf, size_t(len))) : L"<none>");
    }
    EXPECT_EQ(names, (std::vector<String>{L"東芝笔记本", L"椅子"}));
    EXPECT_EQ(lib->EngineFina(engine), -1);
    EXPECT_EQ(StandInSessions(), 0);
}

TEST_F(CePages, TheExportPageEditsTheColumnsAndTheFile) {
    InstallStandIn(*folder, Argument(2));
    THost host;
    void* engine = NewEngine(2);
    lib->EngineSetOptions(engine, Gbk(L"数据列=编号,名称").c_str());
    void* config = nullptr;
    ASSERT_EQ(lib->ConfigInit(engine, host.Panel, 1, &config), 0);
    lib->ConfigFirst(config);
    EXPECT_EQ(sink.LastStatus(), L"导出配置|请设置导出列标题及存放数据的文件名。");
    HWND list = Find(host.Panel, WC_LISTVIEWW), edit = Find(host.Panel, L"Edit");
    HWND add = Find(host.Panel, L"Button", L"增加"), del = Find(host.Panel, L"Button", L"删除"),
         up = Find(host.Panel, L"Button", L"上移"), down = Find(host.Panel, L"Button", L"下移"),
         title = Find(host.Panel, L"Button", L"包含标题行");
    ASSERT_TRUE(list && edit && add && del && up && down && title);
    EXPECT_EQ(Items(list), (std::vector<String>{L"编号", L"名称"})) << "the list shows the engine's columns";

    // Without a file name, and without columns.
    EXPECT_EQ(Check(config), (std::pair<int32_t, std::vector<String>>{-1, {L"提示|请指定导出文件名"}}));
    EXPECT_TRUE(PumpUntil([&] { return Focus() == edit; }));
    ClickItem(list, 0);
    Click(del);
    EXPECT_TRUE(PumpUntil([&] { return ItemCount(list) == 1; }));
    Click(del);
    EXPECT_TRUE(PumpUntil([&] { return ItemCount(list) == 0; }));
    EXPECT_EQ(Check(config), (std::pair<int32_t, std::vector<String>>{-1, {L"提示|请设置导出列"}}));

    // Three new columns; the middle one goes, a fourth comes; the first moves down and back up.
    for (int i = 1; i <= 3; ++i) {
        Click(add);
        EXPECT_TRUE(PumpUntil([&] { return ItemCount(list) == i; }));
    }
    ClickItem(list, 1);
    Click(del);
    EXPECT_TRUE(PumpUntil([&] { return ItemCount(list) == 2; }));
    Click(add);
    EXPECT_TRUE(PumpUntil([&] { return ItemCount(list) == 3; }));
    EXPECT_EQ(Items(list), (std::vector<String>{L"新列0", L"新列2", L"新列2"}));
    ClickItem(list, 0);
    Click(up); // the first stays first
    Click(down);
    EXPECT_TRUE(PumpUntil([&] { return ItemText(list, 1) == L"新列0"; }));
    EXPECT_EQ(Items(list), (std::vector<String>{L"新列2", L"新列0", L"新列2"}));

    // F2 renames the selected column in place.
    EXPECT_TRUE(PumpUntil([&] { return Focus() == list; }));
    PressKey(VK_F2);
    HWND rename = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return (rename = HWND(::SendMessageW(list, LVM_GETEDITCONTROL, 0, 0))) != nullptr; }));
    SendKeyWithCtrl('A');
    SendText(L"東名");
    PumpUntil([&] { return rename && WindowText(rename) == L"東名"; }, 5000);
    PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return ItemText(list, 1) == L"東名"; }));
    lib->ConfigNext(config); // past the only page: what was edited stays
    EXPECT_EQ(Items(list), (std::vector<String>{L"新列2", L"東名", L"新列2"}));

    // Tab goes from the list through the buttons to the file name.
    EXPECT_TRUE(PumpUntil([&] { return Focus() == list; }));
    PressKey(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return Focus() == add; })) << "Tab leaves the list for the first button";
    Click(edit, 20);
    Retype(edit, L"\\导出.txt");
    PressKey(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return Focus() == title; }));
    PressKey(VK_SPACE);
    EXPECT_TRUE(PumpUntil([&] { return Checked(title); }));
    Capture("ce_export");
    EXPECT_EQ(ClippedCaptions(host.Panel), std::vector<String>{});
    EXPECT_EQ(Check(config), (std::pair<int32_t, std::vector<String>>{0, {}}));
    void* port = lib->ConfigPort(config);
    ASSERT_EQ(port, engine);
    EXPECT_EQ(lib->FieldNames(port), (std::vector<String>{L"新列2", L"東名", L"新列2"}));
    lib->ConfigUpdate(config);
    EXPECT_EQ(lib->Options(engine), L"文件名=\\导出.txt;\r\n数据列=新列2,東名,新列2;\r\n包含标题=1");
    lib->ConfigFina(config);

    // Records written now reach the device, under the title line, when the engine is finalised.
    auto set = reinterpret_cast<FnSetAsString>(lib->FieldGetProc(2, 65));
    ASSERT_TRUE(set);
    for (const wchar_t* value : {L"東", L"西"}) {
        lib->Append(engine);
        for (int32_t i = 0; i < 3; ++i) {
            const AnsiString v = Gbk(value + std::to_wstring(i));
            set(engine, i, v.data(), int32_t(v.size()));
        }
        lib->Post(engine);
    }
    EXPECT_EQ(DeviceFile(*folder, L"导出.txt"), L"<missing>");
    EXPECT_EQ(lib->EngineFina(engine), -1);
    EXPECT_EQ(DeviceFile(*folder, L"导出.txt"), L"新列2|東名|新列2\r\n東0|東1|東2\r\n西0|西1|西2");
    EXPECT_EQ(StandInSessions(), 0);
}
