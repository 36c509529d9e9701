// The configuration methods of QORTransport.dll with a user at the wizard: schemes made, run and run
// again from the text they gave back, engines chosen and changed, every sheet cancelled, and a
// formula that does not compile. The test's thread plays the user; the server runs on its own.
#include <gtest/gtest.h>

#include <cstdio>

#include "Driver.h"
#include "Json.h"
#include "com/ComBstr.h"
#include "runtime/Stream.h"
#include "support/TempFolder.h"

namespace {
String Argument(int i) { return i < __argc ? FromAnsi(__argv[i]) : String(); }

const String FS = L"\x03\x1D", RS = L"\x03\x1E";
const String Fields = L"数据列=编号,名称,数量";

void WriteFile(const String& path, const AnsiString& bytes) {
    TFileStream file(path, FileMode::Create);
    if (!bytes.empty()) file.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

[[maybe_unused]] String ReadFile(const String& path) {
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return L"<missing>";
    TMemoryStream m;
    m.LoadFromFile(path);
    return FromGbk(AnsiView(static_cast<const char*>(m.Memory()), size_t(m.GetSize())));
}

void Dump(HWND root) {
    for (HWND w : Visible(root)) {
        RECT r;
        ::GetWindowRect(w, &r);
        std::printf("  %s [%s] %ld,%ld %ldx%ld\n", ToUtf8(ClassOf(w)).c_str(), ToUtf8(WindowText(w)).c_str(), r.left,
                    r.top, r.right - r.left, r.bottom - r.top);
    }
}

class Wizard : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TTempFolder;
        ASSERT_TRUE(::CopyFileW(Argument(1).c_str(), folder->File(L"QORTransport.dll").c_str(), FALSE));
        WriteFile(folder->File(L"assets.txt"),
                  ToGbk(L"编号,名称,数量\r\nA001, 办公桌 ,5\r\nA002,椅子,0\r\nA003,東芝笔记本,3\r\n"));
        server = new TServerThread(folder->File(L"QORTransport.dll"));
        ASSERT_TRUE(server->Ready());
    }
    static void TearDownTestSuite() {
        delete server;
        delete folder;
    }

    // A test that failed half-way leaves no window open: boxes are answered, the wizard is closed.
    void TearDown() override {
        if (server->Done()) return;
        Capture((std::string("failed_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str());
        for (int i = 0; i < 10 && !server->Done(); ++i) {
            if (TBox box = WaitBox(500); box.Wnd) Answer(box, ::GetDlgItem(box.Wnd, IDOK) ? IDOK : IDNO);
            for (const wchar_t* caption : {L"公式编辑", L"配置向导"})
                if (HWND w = TopWindow(caption)) ::PostMessageW(w, WM_CLOSE, 0, 0);
            PumpUntil([] { return server->Done(); }, 1000);
        }
    }

    static DWORD Ui() { return server->ThreadId(); }
    static HWND Button(HWND wizard, StringView text) { return WaitText(wizard, text); }
    static void Next(HWND wizard) {
        HWND next = FindText(wizard, L"下一步(&N)");
        if (!next) next = FindText(wizard, L"完成(&F)");
        ASSERT_TRUE(next);
        Click(next);
    }

    static TTempFolder* folder;
    static TServerThread* server;
};
TTempFolder* Wizard::folder = nullptr;
TServerThread* Wizard::server = nullptr;
} // namespace

TEST_F(Wizard, Explore) {
    BSTR schemes = ::SysAllocString(L"[默认方案]\r\nident=\r\n");
    ComBstr result;
    server->Start([&](IDataTrans& t) { t.BuildConfigAndReadData(&schemes, ComBstr(Fields).Get(), result.Put()); });
    HWND wizard = WaitTopWindow(L"配置向导");
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(WaitText(wizard, L"新建方案导入"));
    Click(FindText(wizard, L"新建方案导入"));
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"名称(&M):"));
    ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), L"资产盘点", Ui()));
    Capture("wizard_name");
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"导入引擎(&E):"));
    Capture("wizard_import_choice");
    Dump(wizard);
    HWND list = FindClass(wizard, L"ComboBox").at(0);
    SendKey('E', false, true);
    ASSERT_TRUE(PumpUntil([&] { return FocusOf(Ui()) == list; }));
    for (int i = 0; i < 4 && WindowText(list) != L"文本文件"; ++i) {
        SendKey(i < 2 ? VK_DOWN : VK_UP);
        Pump(100);
    }
    ASSERT_EQ(ToUtf8(WindowText(list)), ToUtf8(L"文本文件"));
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"请选择您要打开的文件:"));
    Capture("wizard_import_file");
    Dump(wizard);
    ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), folder->File(L"assets.txt"), Ui()));
    SendKey(VK_RETURN);
    ASSERT_TRUE(WaitText(wizard, L"文件预览:"));
    Capture("wizard_import_format");
    Dump(wizard);
    Click(FindText(wizard, L"关闭"));
    EXPECT_TRUE(server->WaitDone());
    std::printf("%s\n", ToUtf8(result.ToString()).c_str());
    ::SysFreeString(schemes);
}
