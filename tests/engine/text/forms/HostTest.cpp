// A plain host window drives the text engine's configuration pages through the library's exports
// only: the library is loaded by path, its pages dock into a window of the host, and the host types
// and clicks into them as a user does. The host's loop is a plain one; it knows nothing of the
// library's windows beyond what any program can see of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/exports/EngineClient.h"
#include "runtime/Windows.h"
#include "support/Files.h"
#include "support/Gbk.h"
#include "ui/Windows.h"

#include <commctrl.h>

// Filled in by main before the tests start and read again each time a TPlenvo is built.
extern std::string gPlenvoPath;

namespace {
using FnSetAsString = int32_t(__stdcall*)(void*, int32_t, const char*, int32_t);

struct TPlenvo : TEngineClient {
    TPlenvo() : TEngineClient(FromAnsi(gPlenvoPath)) {}
};

// GetTempPathW ends its result with a backslash, so callers append a bare file name.
std::wstring TempFolder() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return folder;
}

// ---- what the host sees of the library's windows

// The visible edit windows in reading order; multi-line ones only when asked for.
std::vector<HWND> Edits(HWND parent, bool multiLine = false) {
    std::vector<HWND> out;
    // The flag has to equal the style bit, so with multiLine true the single-line edits are left
    // out. On the import format page one call gives the four fields and the other gives just the
    // row preview.
    for (const TSeenWindow& s : VisibleChildren(parent))
        if (_wcsicmp(s.Class.c_str(), L"Edit") == 0 &&
            ((GetWindowLongW(s.Wnd, GWL_STYLE) & ES_MULTILINE) != 0) == multiLine)
            out.push_back(s.Wnd);
    return out;
}

// A page without a list gives null, which the wait conditions use to tell that the page with the
// list has not come up yet.
HWND ListViewOf(HWND parent) {
    for (const TSeenWindow& s : VisibleChildren(parent))
        if (s.Class == WC_LISTVIEWW) return s.Wnd;
    return nullptr;
}

// Replaces the text of the focused edit as typed.
void Retype(const std::wstring& text) {
    // The keys go to whatever holds the focus, so a caller must have waited for the right edit
    // first. An empty text leaves the edit cleared.
    SendKeyWithCtrl('A');
    SendKey(VK_BACK);
    SendText(text);
    WaitForInput();
}

std::wstring ListText(HWND list, int item, int sub = 0) {
    wchar_t buf[256] = {};
    // The message carries pointers into this process, which works because the library is loaded
    // here and its windows belong to the same process.
    LVITEMW it{};
    it.iSubItem = sub;
    it.pszText = buf;
    it.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(item), LPARAM(&it));
    return buf;
}

std::wstring ColumnText(HWND list, int column) {
    wchar_t buf[256] = {};
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = buf;
    // If the list has no such column the buffer keeps its zeros and the result is an empty string.
    c.cchTextMax = 256;
    SendMessageW(list, LVM_GETCOLUMNW, WPARAM(column), LPARAM(&c));
    return buf;
}

int ColumnCount(HWND list) {
    HWND header = HWND(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // A list without a header gives -1, so it cannot be taken for a list with zero columns.
    return header ? int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : -1;
}

int ItemCount(HWND list) { return int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

void ClickItem(HWND list, int item) {
    // LVM_GETITEMRECT reads the wanted kind of rectangle from the left field, then overwrites the
    // whole structure with the result in client coordinates.
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, WPARAM(item), LPARAM(&r));
    POINT p{r.left + 20, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    Click(p);
}

// The message boxes that the pages show: their texts are kept, and each is answered with Enter.
struct TBoxes {
    // Both lists are static because a timer procedure gets no pointer to an object. They therefore
    // outlive a host and are shared by the tests.
    static inline std::vector<std::wstring> Seen;
    static inline std::vector<HWND> Answered;
    static BOOL CALLBACK Answer(HWND wnd, LPARAM) {
        wchar_t cls[32];
        GetClassNameW(wnd, cls, 32);
        // Returning TRUE goes on to the thread's next window, so the host and other windows are
        // passed over. A box with another caption is not answered, and the call that opened it
        // would keep waiting.
        if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(wnd) || WindowText(wnd) != L"提示") return TRUE;
        // The timer can tick again while an answered box is still closing. Without this check its
        // text would be recorded twice and a second Enter would go out, perhaps into the page
        // underneath.
        if (std::find(Answered.begin(), Answered.end(), wnd) != Answered.end()) return TRUE;
        Answered.push_back(wnd);
        wchar_t text[512] = {};
        // The text has to be fetched before Enter is sent, since the box and its controls are gone
        // once it closes.
        GetDlgItemTextW(wnd, 0xFFFF, text, 512);
        Seen.push_back(text);
        // Enter goes to the window in front, so the box is brought there first.
        SetForegroundWindow(wnd);
        SendKey(VK_RETURN);
        return TRUE;
    }
    // Runs on the test's own thread. While ConfigCheckSucceed waits inside a message box, the
    // box's modal loop dispatches this timer, and that is what lets the box be answered and the
    // call return.
    static void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), Answer, 0); }
    // Reading also empties the list, so each expectation covers just the boxes shown since the
    // previous Take.
    static std::vector<std::wstring> Take() { return std::exchange(Seen, {}); }
};

struct TStatus {
    std::vector<std::string> Lines;
    // Gets back the pointer that was handed to EngineSetEvent. Caption and text are kept as the
    // bytes received, joined by a bar, which is why expectations are written with Gbk.
    static void __stdcall Proc(void* self, const char* caption, const char* text) {
        static_cast<TStatus*>(self)->Lines.push_back(std::string(caption) + "|" + text);
    }
    // Gives an empty string before the first call, so a wait condition may poll it at once.
    std::string Last() const { return Lines.empty() ? "" : Lines.back(); }
};

LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(wnd, msg, wp, lp); }

// The host: a top-level window with a panel of 500 by 210 pixels that the pages dock into.
struct THost {
    HWND Window, Panel;
    UINT_PTR Watcher;
    THost() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = L"PlainHostWindow";
        // The class stays registered after a host is gone. For a second host in the same process
        // this call fails and the window is made from the first registration.
        RegisterClassW(&wc);
        Window = CreateWindowExW(0, wc.lpszClassName, L"配置向导", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 150, 120, 560,
                                 300, nullptr, nullptr, wc.hInstance, nullptr);
        // The control-parent style lets Tab navigation step into the panel's children instead of
        // treating the panel as one control.
        Panel = CreateWindowExW(WS_EX_CONTROLPARENT, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 20,
                                20, 500, 210, Window, nullptr, wc.hInstance, nullptr);
        ShowWindow(Window, SW_SHOW);
        SetForegroundWindow(Window);
        // With no window given, the system picks the timer's id, and KillTimer needs that returned
        // value. The ticks arrive through whichever message loop is running on this thread.
        Watcher = SetTimer(nullptr, 0, 60, &TBoxes::Watch);
        // Keys and clicks would reach another program if the tests began before the window is in
        // front.
        PumpUntil([&] { return GetForegroundWindow() == Window && IsWindowVisible(Panel); });
    }
    ~THost() {
        // The timer belongs to no window, so destroying the host would not stop it. The panel,
        // being a child, goes with the window.
        KillTimer(nullptr, Watcher);
        DestroyWindow(Window);
    }
};

std::string U8(const std::wstring& w) {
    // The count includes the closing zero: for 东 it is 4, and the string gets 3 bytes. The second
    // call writes that zero onto the string's own terminator.
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n > 0 ? n - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    return s;
}

// Lists are compared in UTF-8 so that a failed expectation prints readable text instead of
// character codes.
std::vector<std::string> U8(const std::vector<std::wstring>& v) {
    std::vector<std::string> out;
    out.reserve(v.size());
    for (const auto& w : v) out.push_back(U8(w));
    return out;
}
} // namespace

class ConfigHost : public ::testing::Test {
protected:
    TPlenvo P;
    // A failed assertion here keeps the test body from running, so the bodies can call the exports
    // without checking the library again. Boxes left over from an earlier test are dropped.
    void SetUp() override {
        ASSERT_NE(P.Module, nullptr) << gPlenvoPath;
        ASSERT_NE(P.ConfigInit, nullptr);
        TBoxes::Take();
    }
};

// Walks the three pages in the first mode, steps back to switch from delimited to fixed columns,
// copies the settings into the engine, then opens the pages again on the same engine in the second
// mode.
TEST_F(ConfigHost, ImportPages) {
    const std::wstring data = TempFolder() + L"盘点导入.txt";
    // One title line and 30 records make 31 lines, more than the 20 that the previews show, so the
    // limit can be seen. The last line has no line break.
    std::string bytes = Gbk(L"编号,名称,数量");
    for (int i = 1; i <= 30; ++i)
        bytes += Gbk(L"\r\n" + std::to_wstring(i) + L",东" + std::to_wstring(i) + L"," + std::to_wstring(2 * i));
    WriteFileBytes(data, bytes);

    THost host;
    TStatus status;
    void* engine = nullptr;
    ASSERT_EQ(P.EngineInit(1, &engine), 0);
    P.EngineSetEvent(engine, &status, 0x10002, reinterpret_cast<void*>(&TStatus::Proc));
    void* config = nullptr;
    ASSERT_EQ(P.ConfigInit(engine, host.Panel, 1, &config), 0);
    // The exports answer in two ways: IsBOF and IsEOF give -1 for yes and 0 for no, while
    // CheckSucceed gives 0 when the page passes and -1 when it refuses.
    EXPECT_EQ(P.ConfigIsBOF(config), -1);
    EXPECT_EQ(P.ConfigIsEOF(config), 0);
    P.ConfigFirst(config);
    PumpUntil(
        [&] { return status.Last() == Gbk(L"选择数据文件|只能选择纯文本文件。") && Edits(host.Panel).size() == 1; });
    EXPECT_EQ(status.Last(), Gbk(L"选择数据文件|只能选择纯文本文件。"));
    Capture("import_file");

    // The file page: an empty name, a name with a character no file name has, a missing file, the file.
    EXPECT_EQ(P.ConfigCheckSucceed(config), -1);
    EXPECT_EQ(U8(TBoxes::Take()), U8(std::vector<std::wstring>{L"请指定数据源文件！"}));
    std::vector<HWND> edits = Edits(host.Panel);
    ASSERT_EQ(edits.size(), 1u);
    HWND path = edits[0];
    HWND always = ChildByText(host.Panel, L"总是从该文件导入");
    ASSERT_TRUE(always);
    EXPECT_FALSE(IsWindowEnabled(always)) << "no file, nothing to import always";
    Click(path, 30);
    PumpUntil([&] { return Focus() == path; });
    Retype(L"C:\\盘点?.txt");
    EXPECT_TRUE(IsWindowEnabled(always));
    EXPECT_EQ(P.ConfigCheckSucceed(config), -1);
    EXPECT_EQ(U8(TBoxes::Take()),
              U8(std::vector<std::wstring>{L"文件名无效，文件名称中不能包含符号“/:*?\"<>|”，请重新选择。\t"}));
    DWORD from = 0, to = 0;
    SendMessageW(path, EM_GETSEL, WPARAM(&from), LPARAM(&to));
    // Counting from zero, C, the colon, the backslash, 盘 and 点 take 0 to 4, so the question mark
    // is at 5 and the selection runs from 5 to 6.
    EXPECT_EQ(std::pair(from, to), std::pair(DWORD(5), DWORD(6))) << "the offending character is selected";
    PumpUntil([&] { return Focus() == path; });
    EXPECT_EQ(Focus(), path);
    Retype(TempFolder() + L"没有这个文件.txt"); // the focus came back from the box
    EXPECT_EQ(P.ConfigCheckSucceed(config), -1);
    // One call shows both boxes, one after the other, and the order matters to the comparison.
    EXPECT_EQ(U8(TBoxes::Take()), U8(std::vector<std::wstring>{L"文件不存在，请重新选择。", L"打开文件失败！"}));
    Retype(data);
    EXPECT_EQ(P.ConfigCheckSucceed(config), 0);
    EXPECT_TRUE(TBoxes::Take().empty());
    Click(always);

    // The format page: the row preview shows the first 20 records of the file.
    P.ConfigNext(config);
    PumpUntil([&] {
        return status.Last() == Gbk(L"选择文件格式|指定源文件的文件格式") && Edits(host.Panel, true).size() == 1;
    });
    EXPECT_EQ(status.Last(), Gbk(L"选择文件格式|指定源文件的文件格式"));
    EXPECT_EQ(P.ConfigIsBOF(config), 0);
    std::vector<HWND> memo = Edits(host.Panel, true);
    ASSERT_EQ(memo.size(), 1u);
    std::wstring preview = WindowText(memo[0]);
    // Twenty lines have 19 breaks between them, as none follows the last.
    EXPECT_EQ(std::count(preview.begin(), preview.end(), L'\n'), 19) << U8(preview);
    EXPECT_EQ(preview.substr(0, 8), L"编号,名称,数量");
    Capture("import_format");
    edits = Edits(host.Panel); // row separator, skip rows, quote, title row
    ASSERT_EQ(edits.size(), 4u);
    // The last argument holds Alt down and the one before it is Shift.
    SendKey('R', false, true);
    PumpUntil([&] { return Focus() == edits[0]; });
    EXPECT_EQ(Focus(), edits[0]) << "Alt+R reaches the row separator";
    Retype(L"");
    EXPECT_TRUE(WindowText(memo[0]).empty() || WindowText(memo[0]) != preview) << "the preview follows";
    EXPECT_EQ(P.ConfigCheckSucceed(config), -1);
    EXPECT_EQ(U8(TBoxes::Take()), U8(std::vector<std::wstring>{L"行分隔符不能为空！"}));
    SendText(L"回车换");
    PumpUntil([&] { return WindowText(edits[0]) == L"回车换行"; });
    EXPECT_EQ(WindowText(edits[0]), L"回车换行") << "typing completes the separator name";
    SendKey(VK_RETURN);
    PumpUntil([&] { return WindowText(memo[0]) == preview; });
    EXPECT_EQ(WindowText(memo[0]), preview);
    SendKey(VK_TAB);
    PumpUntil([&] { return Focus() == edits[1]; });
    EXPECT_EQ(Focus(), edits[1]) << "Tab goes on to the skip rows";
    Retype(L"1");
    SendKey('I', false, true);
    PumpUntil([&] { return Focus() == edits[3]; });
    EXPECT_EQ(Focus(), edits[3]) << "Alt+I reaches the title row";
    Retype(L"1");
    // One step up and one step down cancel out, so the field must read 1 again.
    SendKey(VK_UP);
    SendKey(VK_DOWN);
    WaitForInput();
    EXPECT_EQ(WindowText(edits[3]), L"1");
    EXPECT_EQ(P.ConfigCheckSucceed(config), 0);

    // The column page: the engine's own separator (a semicolon) makes one column; with commas,
    // titles come from the first line and data from the second.
    P.ConfigNext(config);
    // The focus is part of the condition because the Retype below goes to whichever edit has it.
    // Waiting for the status text alone could send the keys to the old page.
    PumpUntil([&] {
        return status.Last() == Gbk(L"指定列分隔符|指定源文件的列分隔符") && !Edits(host.Panel).empty() &&
               Focus() == Edits(host.Panel)[0] && ListViewOf(host.Panel);
    });
    EXPECT_EQ(status.Last(), Gbk(L"指定列分隔符|指定源文件的列分隔符"));
    EXPECT_EQ(P.ConfigIsEOF(config), -1);
    ASSERT_FALSE(Edits(host.Panel).empty());
    EXPECT_EQ(Focus(), Edits(host.Panel)[0]) << "the focus moves into the new page";
    EXPECT_EQ(ColumnCount(ListViewOf(host.Panel)), 1);
    Retype(L"#"); // no separator name: taken as it stands
    EXPECT_EQ(ColumnCount(ListViewOf(host.Panel)), 1);
    Retype(L"逗");
    EXPECT_EQ(WindowText(Edits(host.Panel)[0]), L"逗号");
    HWND list = ListViewOf(host.Panel);
    ASSERT_TRUE(list);
    EXPECT_EQ(ColumnCount(list), 3);
    EXPECT_EQ(U8(ColumnText(list, 1)), U8(L"名称"));
    // The title line is taken off the 31 lines and 30 records remain, of which the list shows 20.
    EXPECT_EQ(ItemCount(list), 20);
    EXPECT_EQ(U8(ListText(list, 0, 1)), U8(L"东1"));
    Capture("import_columns");
    void* port = P.ConfigPort(config);
    ASSERT_NE(port, nullptr);
    // The port already reports the columns chosen on the page, although ConfigUpdate has not been
    // called yet. Field numbers start at zero, so 2 is 数量.
    EXPECT_EQ(P.FieldGetCount(port), 3);
    EXPECT_EQ(P.FieldName(port, 2), Gbk(L"数量"));
    EXPECT_EQ(P.ConfigCheckSucceed(config), 0);

    // Fixed columns: the positions edit takes the commas its label asks for, and a trailing comma
    // waits for the next number before the preview changes.
    P.ConfigPrevious(config);
    PumpUntil([&] { return Edits(host.Panel, true).size() == 1; });
    // Alt+X picks fixed columns, after which the next page has a positions edit in place of the
    // separator.
    SendKey('X', false, true);
    WaitForInput();
    P.ConfigNext(config);
    PumpUntil([&] { return Edits(host.Panel).size() == 1 && Focus() == Edits(host.Panel)[0]; });
    edits = Edits(host.Panel);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(Focus(), edits[0]);
    // The letter is typed to show that the edit drops it: 2a,4 becomes 2,4.
    SendText(L"2a,4");
    PumpUntil([&] { return WindowText(edits[0]) == L"2,4"; });
    // The count for 2,4 is measured and serves as the base for what follows: the lone comma leaves
    // it alone and the 6 adds one column.
    const int two = ColumnCount(ListViewOf(host.Panel));
    SendText(L",");
    WaitForInput();
    EXPECT_EQ(WindowText(edits[0]), L"2,4,");
    EXPECT_EQ(ColumnCount(ListViewOf(host.Panel)), two);
    SendText(L"6");
    PumpUntil([&] { return ColumnCount(ListViewOf(host.Panel)) == two + 1; });
    EXPECT_EQ(ColumnCount(ListViewOf(host.Panel)), two + 1);
    Capture("import_fixed");
    P.ConfigNext(config); // past the end: the page stays
    WaitForInput();
    EXPECT_EQ(P.ConfigIsEOF(config), -1);
    EXPECT_EQ(P.ConfigCheckSucceed(config), 0);
    EXPECT_EQ(P.FieldGetCount(P.ConfigPort(config)), two + 1);

    P.ConfigUpdate(config);
    // The positions stand where a column separator would, and the comma chosen earlier on the
    // delimited page does not appear. The options change hands as GBK bytes.
    EXPECT_EQ(P.Options(engine),
              Gbk(L"文件名=" + data + L";\r\n跳过行数=1;\r\n标题行=1;\r\n行分隔符=回车换行;\r\n固定列分隔符=2,4,6"));
    P.ConfigFina(config);
    // The closed handle is still answered: the port is null, and IsBOF gives a code that is
    // neither the -1 nor the 0 of an open one. A caller testing just for nonzero would take it for
    // yes.
    EXPECT_EQ(P.ConfigPort(config), nullptr);
    EXPECT_EQ(P.ConfigIsBOF(config), 0x20000003);

    // The second mode has the file page alone, and no "always" box.
    ASSERT_EQ(P.ConfigInit(engine, host.Panel, 2, &config), 0);
    P.ConfigFirst(config);
    PumpUntil([&] { return Edits(host.Panel).size() == 1; });
    EXPECT_EQ(P.ConfigIsBOF(config), -1);
    EXPECT_EQ(P.ConfigIsEOF(config), -1);
    EXPECT_EQ(ChildByText(host.Panel, L"总是从该文件导入"), nullptr);
    P.ConfigPrevious(config); // before the start: nothing moves
    // No name is typed in this round. The page passes with the file name that the update above
    // left in the engine, so the data file must exist until here.
    EXPECT_EQ(P.ConfigCheckSucceed(config), 0);
    P.ConfigFina(config);
    EXPECT_EQ(P.EngineFina(engine), -1);
    EXPECT_TRUE(TBoxes::Take().empty());
    DeleteFileW(data.c_str());
}

// Fills in the file page, edits the column list, copies both into the engine, then writes two
// records and compares the finished file byte for byte.
TEST_F(ConfigHost, ExportPages) {
    const std::wstring out = TempFolder() + L"盘点导出.txt";
    // Clears what a run that broke off may have left, so the file read at the end is this run's
    // own.
    DeleteFileW(out.c_str());
    THost host;
    TStatus status;
    void* engine = nullptr;
    ASSERT_EQ(P.EngineInit(2, &engine), 0);
    P.EngineSetEvent(engine, &status, 0x10002, reinterpret_cast<void*>(&TStatus::Proc));
    void* config = nullptr;
    ASSERT_EQ(P.ConfigInit(engine, host.Panel, 1, &config), 0);
    P.ConfigFirst(config);
    PumpUntil([&] {
        return status.Last() == Gbk(L"定制导出文件|请选择用于存放数据的文件和文件格式。") &&
               Edits(host.Panel).size() == 4;
    });
    EXPECT_EQ(status.Last(), Gbk(L"定制导出文件|请选择用于存放数据的文件和文件格式。"));
    Capture("export_file");
    std::vector<HWND> edits = Edits(host.Panel); // file, row, column, quote
    ASSERT_EQ(edits.size(), 4u);
    EXPECT_EQ(P.ConfigCheckSucceed(config), 0) << "no file name passes";
    // The focus is first put into another edit, so that Alt+F has to move it.
    Click(edits[1], 20);
    PumpUntil([&] { return Focus() == edits[1]; });
    SendKey('F', false, true);
    PumpUntil([&] { return Focus() == edits[0]; });
    EXPECT_EQ(Focus(), edits[0]);
    Retype(L"C:\\导出|.txt");
    EXPECT_EQ(P.ConfigCheckSucceed(config), -1);
    EXPECT_EQ(TBoxes::Take().size(), 1u);
    Retype(out);
    SendKey('C', false, true);
    PumpUntil([&] { return Focus() == edits[2]; });
    EXPECT_EQ(Focus(), edits[2]);
    Retype(L"竖");
    EXPECT_EQ(WindowText(edits[2]), L"竖线");
    SendKey(VK_RETURN);
    Click(ChildByText(host.Panel, L"总是导出到该文件"));
    EXPECT_EQ(P.ConfigCheckSucceed(config), 0);

    P.ConfigNext(config);
    PumpUntil([&] {
        return status.Last() == Gbk(L"定制导出文件|请指定数据列(默认为所有数据列)") && ListViewOf(host.Panel) &&
               ChildByText(host.Panel, L"增加");
    });
    EXPECT_EQ(status.Last(), Gbk(L"定制导出文件|请指定数据列(默认为所有数据列)"));
    HWND list = ListViewOf(host.Panel);
    ASSERT_TRUE(list);
    HWND add = ChildByText(host.Panel, L"增加"), del = ChildByText(host.Panel, L"删除"),
         up = ChildByText(host.Panel, L"上移"), down = ChildByText(host.Panel, L"下移");
    ASSERT_TRUE(add && del && up && down);
    // New columns are numbered from zero, giving 新列0, 新列1 and 新列2.
    for (int i = 0; i < 3; ++i) Click(add);
    ASSERT_EQ(ItemCount(list), 3);
    EXPECT_EQ(U8(ListText(list, 2)), U8(L"新列2"));
    // Deleting the middle item leaves 新列0 and 新列2. Two items are then in the list, so the next one
    // added is also called 新列2, and names may repeat.
    ClickItem(list, 1);
    Click(del);
    Click(add);
    ASSERT_EQ(ItemCount(list), 3);
    EXPECT_EQ(U8(ListText(list, 1)), U8(L"新列2"));
    EXPECT_EQ(U8(ListText(list, 2)), U8(L"新列2")) << "the name counts the items before it";
    ClickItem(list, 0);
    Click(up); // the first stays first
    // The item stays selected after the move that did nothing, so this one swaps it with the
    // second and the order becomes 新列2, 新列0, 新列2.
    Click(down);
    EXPECT_EQ(U8(ListText(list, 0)), U8(L"新列2"));
    EXPECT_EQ(U8(ListText(list, 1)), U8(L"新列0"));
    Click(ChildByText(host.Panel, L"导出数据包含列名"));
    Capture("export_columns");
    EXPECT_EQ(P.ConfigCheckSucceed(config), 0);
    void* port = P.ConfigPort(config);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(P.FieldGetCount(port), 3) << "the host sees the edited columns before the update";
    EXPECT_EQ(P.FieldName(port, 1), Gbk(L"新列0"));

    P.ConfigUpdate(config);
    EXPECT_EQ(P.Options(engine), Gbk(L"行分隔符=回车换行;\r\n列分隔符=竖线;\r\n文本限定符=\"\"\";\r\n导出列名=是;"
                                     L"\r\n追加数据=否;\r\n数据列=新列2,新列0,新列2;\r\n文件名=" +
                                     out));
    P.ConfigFina(config);

    // Records written now start with the column names.
    auto set = reinterpret_cast<FnSetAsString>(P.FieldGetProc(2, 65));
    ASSERT_TRUE(set);
    for (const wchar_t* value : {L"东", L"西"}) {
        P.Append(engine);
        for (int i = 0; i < 3; ++i) {
            // The length passed on is in bytes, not characters: 东0 is 3 bytes in GBK.
            const std::string v = Gbk(value + std::to_wstring(i));
            set(engine, i, v.data(), int32_t(v.size()));
        }
        P.Post(engine);
    }
    EXPECT_EQ(P.EngineFina(engine), -1);
    // The file is read after EngineFina has ended the engine's work. The bar separates columns, a
    // line break stands between rows and none follows the last.
    EXPECT_EQ(ReadFileBytes(out), Gbk(L"新列2|新列0|新列2\r\n东0|东1|东2\r\n西0|西1|西2"));
    EXPECT_TRUE(TBoxes::Take().empty());
    DeleteFileW(out.c_str());
}
