// The other configuration methods: a configuration text without schemes, the two scheme methods, and
// a script client that reads the JSON answer of a configure-and-run call.
#include "WizardFixture.h"

TEST_F(Wizard, BuildConfigStrGivesATextThatWriteDataRuns) {
    const String target = folder->File(L"plain.txt");
    ComBstr config;
    server->Start([&](IDataTrans& t) { EXPECT_EQ(t.BuildConfigStr(1, ComBstr(L"").Get(), config.Put()), S_OK); });
    HWND wizard = OpenWizard();
    ChooseEngine(wizard, L"导出引擎(&E):", L"文本文件");
    EXPECT_FALSE(::IsWindowEnabled(FindText(wizard, L"上一步(&B)"))) << "no first page, a fixed import side";
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"保存文件(&F)"));
    auto edits = FindClass(wizard, L"Edit");
    ASSERT_TRUE(Retype(edits.at(0), target, Ui()));
    ASSERT_TRUE(Retype(edits.at(2), L"逗号", Ui()));
    HWND always = FindText(wizard, L"总是导出到该文件"); // the text keeps the file
    ASSERT_TRUE(always && PumpUntil([&] { return ::IsWindowEnabled(always); }));
    Click(always);
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"导出数据包含列名"));
    Next(wizard);
    ASSERT_TRUE(MappingGrid(wizard));
    Next(wizard);
    ASSERT_TRUE(server->WaitDone());
    const String text = config.ToString();
    EXPECT_NE(text.find(L"导出引擎名称=文本文件;"), String::npos) << ToUtf8(text);
    EXPECT_EQ(text.find(L"命令"), String::npos) << "saved without a command";

    VARIANT_BOOL ok = VARIANT_FALSE;
    const String data = L"title" + RS + L"A1" + FS + L"桌" + FS + L"1";
    server->Start([&](IDataTrans& t) { t.WriteData(config.Get(), ComBstr(data).Get(), &ok); });
    ASSERT_TRUE(server->WaitDone());
    EXPECT_EQ(ok, VARIANT_TRUE);
    // The caller named no fields: the records have the in-memory engine's five, the last two empty.
    EXPECT_EQ(ToUtf8(ReadFile(target)), ToUtf8(L"A1,桌,1,,"));

    // Any other transfer type loads the text into the frame as it is: both sides may be chosen.
    const String both = L"导入引擎名称=文本文件;\r\n导出引擎名称=文本文件;\r\n";
    ComBstr none;
    server->Start([&](IDataTrans& t) { t.BuildConfigStr(3, ComBstr(both).Get(), none.Put()); });
    wizard = OpenWizard();
    ASSERT_TRUE(WaitText(wizard, L"导入引擎(&E):"));
    EXPECT_EQ(ToUtf8(WindowText(FindClass(wizard, L"ComboBox").at(0))), ToUtf8(L"文本文件"));
    SendKey(VK_ESCAPE);
    ASSERT_TRUE(server->WaitDone());
    EXPECT_EQ(none.ToString(), L"");
}

TEST_F(Wizard, TheSchemeMethodsGiveTheSchemesText) {
    // A stored scheme whose file is not kept: the wizard asks for the file only, and stores nothing new.
    const String schemes =
        L"[默认方案]\r\nident=\r\n[旧]\r\nident=导入引擎名称=文本文件;\r\n\t脚本解释器=赋值公式;\r\n";
    ComBstr result;
    server->Start([&](IDataTrans& t) {
        EXPECT_EQ(t.BuildReadConfigStr(ComBstr(schemes).Get(), ComBstr(Fields).Get(), result.Put()), S_OK);
    });
    HWND wizard = OpenWizard();
    UseScheme(wizard, L"旧");
    ASSERT_TRUE(WaitText(wizard, L"请选择您要打开的文件:"));
    ASSERT_TRUE(WaitText(wizard, L"完成(&F)")) << "nothing follows the file";
    Shot("wizard_scheme_file_only");
    ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), folder->File(L"assets.txt"), Ui()));
    SendKey(VK_RETURN);
    ASSERT_TRUE(server->WaitDone());
    EXPECT_EQ(
        ToUtf8(result.ToString()),
        ToUtf8(L"[默认方案]\r\nident=\r\n\r\n[旧]\r\nident=导入引擎名称=文本文件;\r\n脚本解释器=赋值公式;\r\n\r\n"));

    // With no scheme to use the page says so; cancelled, the answer is empty.
    ComBstr empty;
    server->Start([&](IDataTrans& t) {
        EXPECT_EQ(t.BuildWriteConfigStr(ComBstr(L"").Get(), ComBstr(Fields).Get(), empty.Put()), S_OK);
    });
    wizard = OpenWizard();
    ASSERT_TRUE(WaitText(wizard, L"新建方案导出"));
    Next(wizard);
    EXPECT_EQ(ToUtf8(Expect(IDOK, "scheme_none_chosen")), ToUtf8(L"提示:请选择方案"));
    Press(FindText(wizard, L"关闭"));
    ASSERT_TRUE(server->WaitDone());
    EXPECT_EQ(empty.ToString(), L"");
}

TEST_F(Wizard, AScriptClientReadsTheJsonAnswer) {
    // The server registered for the script's ActiveXObject; its registration goes with the test.
    HMODULE module = ::GetModuleHandleW(folder->File(L"QORTransport.dll").c_str());
    ASSERT_TRUE(module);
    using TRegister = HRESULT(__stdcall*)();
    auto reg = reinterpret_cast<TRegister>(reinterpret_cast<void*>(::GetProcAddress(module, "DllRegisterServer")));
    auto unreg = reinterpret_cast<TRegister>(reinterpret_cast<void*>(::GetProcAddress(module, "DllUnregisterServer")));
    ASSERT_EQ(reg(), S_OK);
    struct TUnregister {
        TRegister Call;
        ~TUnregister() { Call(); }
    } unregister{unreg};

    // A stored scheme, escaped as the server gives it back: its line breaks are "*", its backslashes doubled.
    String config =
        L"[扫描]\r\nident=导入引擎名称=文本文件;\r\n导入引擎配置={\r\n文件名=" + folder->File(L"assets.txt") +
        L";\r\n跳过行数=1;\r\n标题行=1;\r\n列分隔符=逗号};\r\n导出引擎名称=Qor盘点;\r\n脚本解释器=赋值公式;\r\n"
        L"传输脚本={\r\nExport(0)=Import(0)\r\nExport(1)=Trim(Import(1))\r\nExport(2)=Import(2)\r\n}\r\n\r\n";
    String escaped;
    for (size_t i = 0; i < config.size(); ++i) {
        if (config[i] == L'\\')
            escaped += L"\\\\";
        else if (config[i] == L'\r')
            escaped += L'*', ++i;
        else
            escaped += config[i];
    }
    {
        TFileStream file(folder->File(L"schemes.txt"), FileMode::Create);
        const wchar_t bom = 0xFEFF;
        file.WriteBuffer(&bom, 2);
        file.WriteBuffer(escaped.data(), int32_t(escaped.size() * 2));
    }
    String source = FromUtf8(std::getenv("VT_SOURCE_DIR") ? std::getenv("VT_SOURCE_DIR") : "");
    std::replace(source.begin(), source.end(), L'/', L'\\');
    String command = L"cscript.exe //nologo \"Z:" + source + L"\\tests\\host\\server\\wizard\\schemes.js\" \"" +
                     folder->File(L"schemes.txt") + L"\" \"" + folder->File(L"found.txt") + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    struct TProcess {
        PROCESS_INFORMATION& P;
        ~TProcess() {
            if (::WaitForSingleObject(P.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(P.hProcess, 1);
            ::CloseHandle(P.hThread);
            ::CloseHandle(P.hProcess);
        }
    } owned{process};

    // The user at the script's wizard: the stored scheme is the selected one; Next runs it.
    HWND wizard = WaitTopWindow(L"配置向导", process.dwProcessId);
    ASSERT_TRUE(wizard);
    HWND next = WaitText(wizard, L"下一步(&N)");
    ASSERT_TRUE(next);
    Shot("script_wizard");
    Click(next);
    ASSERT_TRUE(PumpUntil([&] { return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 20000));
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);

    TMemoryStream found;
    found.LoadFromFile(folder->File(L"found.txt"));
    const String text(static_cast<const wchar_t*>(found.Memory()) + 1, size_t(found.GetSize() / 2 - 1));
    EXPECT_EQ(ToUtf8(text),
              ToUtf8(L"IsSuccess=true\r\ndata=A001|办公桌|5;A002|椅子|0;A003|東芝笔记本|3\r\nscheme=same\r\n"));
}

// A host that lets the server go after a wizard (COM asks DllCanUnloadNow, then frees it) keeps no window
// and no window class of it: a window left behind would call into code that is gone.
TEST_F(Wizard, AServerFreedAfterItsWizardLeavesNoWindowOrClassBehind) {
    TTempFolder own;
    ASSERT_TRUE(::CopyFileW(Argument(1).c_str(), own.File(L"QORTransport.dll").c_str(), FALSE));
    auto alone = std::make_unique<TServerThread>(own.File(L"QORTransport.dll"));
    ASSERT_TRUE(alone->Ready());
    ComBstr config;
    alone->Start([&](IDataTrans& t) { EXPECT_EQ(t.BuildConfigStr(1, ComBstr(L"").Get(), config.Put()), S_OK); });
    HWND wizard = WaitTopWindow(L"配置向导");
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(WaitText(wizard, L"导出引擎(&E):"));
    ASSERT_TRUE(PumpUntil([&] {
        HWND focus = FocusOf(alone->ThreadId());
        return ::GetForegroundWindow() == wizard && focus && ::IsChild(wizard, focus);
    }));
    // A key lost to a busy window is pressed again.
    for (int attempt = 0; attempt < 3 && !alone->Done(); ++attempt) {
        SendKey(VK_ESCAPE);
        PumpUntil([&] { return alone->Done(); }, 3000);
    }
    ASSERT_TRUE(alone->WaitDone());
    EXPECT_EQ(config.ToString(), L"");
    alone->Finish();
    EXPECT_EQ(ToUtf8(alone->LeftBehind()), "");
}
