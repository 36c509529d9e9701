// QORTransport.dll alone in a folder, driven through GetDataTrans: the engine library it unpacks, the
// message boxes of a run, and what ReadData and WriteData answer after errors and warnings.
#include <gtest/gtest.h>

#include <algorithm>

#include <objsafe.h>

#include "ServerInFolder.h"
#include "engine/framework/OptionPairs.h"
#include "engine/framework/Options.h"
#include "support/DialogWatcher.h"
#include "support/Files.h"

VT_UUID(IObjectSafety, "CB5BDC81-93C1-11CF-8F20-00805F2CD064")

namespace {
// FS stands between the fields of a record and RS between records. Each is two characters long,
// 0x03 and then 0x1D or 0x1E, so "1" FS "a" RS "2" FS "b" is two records of two fields.
const AnsiString FS = "\x03\x1D", RS = "\x03\x1E";

// The server and its object are loaded once and shared by all tests of the suite through static
// members, so a test that lets the object go has to put one back. The watcher is new for each
// test, and its list of boxes starts empty.
class Server : public ServerInFolder {
protected:
    static void SetUpTestSuite() {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The folder comes first because LoadServer copies the library into it.
        folder = new TTempFolder;
        ASSERT_TRUE(::CopyFileW(Argument(2).c_str(), folder->File(L"BareEngine.dll").c_str(), FALSE));
        LoadServer(Argument(1));
        // The first row is a heading, which TextImport skips, so a read gives the two records A1
        // and A2.
        WriteFileBytes(folder->File(L"assets.txt"), ToGbk(L"编号,名称\r\nA1,桌子\r\nA2,椅子"));
    }
    static void TearDownTestSuite() {
        // The object and the library must go while COM is still initialized on this thread.
        UnloadServer();
        ::CoUninitialize();
    }

    using TGetDataTrans = HRESULT(__stdcall*)(IDataTrans**);
    using TCanUnload = HRESULT(__stdcall*)();
    template <class F> static F Export(const char* name) {
        return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    }

    // Builds the import half of a configuration; the engine's own settings are an option text
    // nested as a value. There is no script in it, so the tests append one after ";\r\n".
    static AnsiString TextImport(const String& file) {
        return Options({{L"导入引擎名称", ToAnsi(L"文本文件")},
                        {L"导入引擎配置",
                         Options({{L"文件名", ToAnsi(file)}, {L"列分隔符", ToAnsi(L"逗号")}, {L"跳过行数", "1"}})},
                        {L"脚本解释器", ToAnsi(L"赋值公式")}});
    }
    static AnsiString TextExport(const String& file, AnsiView script) {
        return Options({{L"导出引擎名称", ToAnsi(L"文本文件")},
                        {L"导出引擎配置", Options({{L"文件名", ToAnsi(file)}, {L"列分隔符", ToAnsi(L"竖线")}})},
                        {L"脚本解释器", ToAnsi(L"赋值公式")},
                        {L"传输脚本", AnsiString(script)}});
    }
    // Hides the base's Write so that tests can pass data joined with FS and RS directly. The
    // qualified name is needed to reach the base version.
    static bool Write(const AnsiString& config, const AnsiString& data) {
        return ServerInFolder::Write(config, FromAnsi(data));
    }
    static String FileText(const String& file) { return FromGbk(ReadFileBytes(file)); }

    // Calls ReadData from inside the message loop of a box that a run shows, as a host's timer would.
    static void CALLBACK CallAgain(HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        ComBstr result;
        // The timer is gone by now. Otherwise it could fire again, since this call shows a box
        // whose message loop would dispatch it.
        nestedCall = trans->ReadData(ComBstr(L"").Get(), result.Put());
        nestedResult = result.ToString();
    }

    static HRESULT nestedCall;
    static String nestedResult;
    TDialogWatcher watcher;
};
// Starts as a failure code, so a callback that never ran can't pass the S_OK check.
HRESULT Server::nestedCall = E_UNEXPECTED;
String Server::nestedResult;
} // namespace

TEST_F(Server, UnpacksTheTextEngineWholeBesideItself) {
    EXPECT_NE(::GetFileAttributesW(folder->File(L"PLENVO.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(folder->File(L"*.tmp").c_str(), &data);
    // Finding nothing is the wanted outcome here.
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a temporary file is left";
    if (find != INVALID_HANDLE_VALUE) ::FindClose(find);
    EXPECT_TRUE(::GetModuleHandleW(L"PLENVO.DLL")); // and loaded it
}

// The engine libraries stay while an object lives and go when the server agrees to unload; the next
// object loads them again.
TEST_F(Server, AgreeingToUnloadFreesTheEnginesAndTheNextObjectLoadsThemAgain) {
    const auto canUnload = Export<TCanUnload>("DllCanUnloadNow");
    // The suite's shared object is still alive, so the server has to refuse.
    EXPECT_EQ(canUnload(), S_FALSE);
    EXPECT_TRUE(::GetModuleHandleW(L"PLENVO.DLL"));
    trans.Reset();
    EXPECT_EQ(canUnload(), S_OK);
    // GetModuleHandleW only looks a module up and doesn't load it, so asking can't bring an engine
    // back.
    for (const wchar_t* engine : {L"PLENVO.DLL", L"CEPLENVO.DLL"})
        EXPECT_FALSE(::GetModuleHandleW(engine)) << ToUtf8(engine) << " stays loaded";

    // Also restores the shared object for the tests that run after this one.
    ASSERT_EQ(Export<TGetDataTrans>("GetDataTrans")(trans.Put()), S_OK);
    EXPECT_TRUE(::GetModuleHandleW(L"PLENVO.DLL"));
    // Columns count from 0, so the script copies the second column, the name. Field 0 is never
    // assigned and comes out as "qornull", which makes the first record "qornull" FS "桌子".
    EXPECT_EQ(Read(TextImport(folder->File(L"assets.txt")) + ";\r\n" + Options({{L"传输脚本", "Export(1)=Import(1)"}})),
              L"qornull" + FromAnsi(FS) + L"桌子" + FromAnsi(RS) + L"qornull" + FromAnsi(FS) + L"椅子");
    // The message is built only on failure, when the list has an element 0.
    EXPECT_TRUE(watcher.Seen().empty()) << ToUtf8(watcher.Seen()[0].Text);
}

TEST_F(Server, ReadsAFileAndWarnsOfAFixedSide) {
    // Naming an export engine in a read draws a warning, since that side is fixed, but the records
    // must still come back.
    const AnsiString config = TextImport(folder->File(L"assets.txt")) + ";\r\n" +
                              Options({{L"导出引擎名称", ToAnsi(L"文本文件")}, {L"传输脚本", "Export(1)=Import(1)"}});
    EXPECT_EQ(Read(config), L"qornull" + FromAnsi(FS) + L"桌子" + FromAnsi(RS) + L"qornull" + FromAnsi(FS) + L"椅子");
    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Caption, L"提示");
    EXPECT_EQ(seen[0].Text, L"文本文件引擎不能重置！");
}

// A configuration text that runs the transfer itself ("命令=立即执行") runs it once, with the caller's
// records: ReadData hands them back once, WriteData writes them all.
TEST_F(Server, ACommandToRunAtOnceRunsOnceWithTheCallersRecords) {
    const AnsiString now = ";\r\n" + Options({{L"命令", ToAnsi(L"立即执行")}});
    EXPECT_EQ(
        Read(TextImport(folder->File(L"assets.txt")) + ";\r\n" + Options({{L"传输脚本", "Export(1)=Import(1)"}}) + now),
        L"qornull" + FromAnsi(FS) + L"桌子" + FromAnsi(RS) + L"qornull" + FromAnsi(FS) + L"椅子");
    const String target = folder->File(L"now.txt");
    // The first record, "title", is not written; the file holds only the two after it, with a bar
    // between fields and no line break at the end.
    EXPECT_TRUE(Write(TextExport(target, "Export(0)=Import(0)\r\nExport(1)=Import(1)") + now,
                      "title" + RS + "A1" + FS + ToGbk(L"桌子") + RS + "A2" + FS + ToGbk(L"椅子")));
    EXPECT_EQ(FileText(target), L"A1|桌子\r\nA2|椅子");
    EXPECT_TRUE(watcher.Seen().empty()) << ToUtf8(watcher.Seen()[0].Text);
}

TEST_F(Server, ACallThatComesInWhileABoxOfARunIsOpenIsRefused) {
    // The warning box that this configuration brings up supplies the message loop in which the
    // timer fires.
    const AnsiString config = TextImport(folder->File(L"assets.txt")) + ";\r\n" +
                              Options({{L"导出引擎名称", ToAnsi(L"文本文件")}, {L"传输脚本", "Export(1)=Import(1)"}});
    ASSERT_TRUE(::SetTimer(nullptr, 0, 1, &CallAgain));
    EXPECT_EQ(Read(config), L"qornull" + FromAnsi(FS) + L"桌子" + FromAnsi(RS) + L"qornull" + FromAnsi(FS) + L"椅子");
    // The refusal shows in a box and an empty result, not in the HRESULT.
    EXPECT_EQ(nestedCall, S_OK);
    EXPECT_EQ(nestedResult, L"");
    std::vector<String> texts;
    for (const auto& seen : watcher.Seen()) texts.push_back(seen.Caption + L":" + seen.Text);
    // Sorted so that the order in which the two boxes were seen doesn't matter; 提 (U+63D0) then
    // comes before 错 (U+9519).
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts,
              (std::vector<String>{L"提示:文本文件引擎不能重置！", L"错误:上一次传输还没有结束，不能开始新的传输！"}));
}

TEST_F(Server, AMissingSourceFileIsOneErrorAndNoRecords) {
    EXPECT_EQ(Read(TextImport(folder->File(L"missing.txt"))), L"");
    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Caption, L"提示");
    EXPECT_EQ(seen[0].Text, L"导入引擎不能打开数据（错误码：10001002），传输没有执行！");

    // A text engine that was never given a file is no empty success either.
    EXPECT_EQ(Read(Options({{L"导入引擎名称", ToAnsi(L"文本文件")}})), L"");
    // The watcher keeps what it has seen during the test, so the second box is at index 1.
    ASSERT_EQ(watcher.Seen().size(), 2u);
    EXPECT_EQ(watcher.Seen()[1].Text, L"导入引擎没有指定数据来源，传输没有执行！");
}

TEST_F(Server, WriteDataIsFalseAfterAnErrorAndTrueAfterAWarning) {
    const AnsiString data = "title" + RS + "1" + FS + "a" + RS + "2" + FS + "b" + RS + "3" + FS + "c";
    // A file stands where the folder of the export file should be.
    { TFileStream blocker(folder->File(L"blocker"), FileMode::Create); }
    // No file can be created below a path that is itself a file, so opening the target fails.
    EXPECT_FALSE(Write(TextExport(folder->File(L"blocker\\out.txt"), "Export(0)=Import(1)"), data));
    auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u); // not one box for every record
    EXPECT_EQ(seen[0].Caption, L"提示");

    // The valid first line still runs for each record and puts field 1 into column 0, which gives
    // a, b and c; the bad line only warns.
    EXPECT_TRUE(Write(TextExport(folder->File(L"out.txt"), "Export(0)=Import(1)\r\nnonsense"), data));
    seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].Text, L"<nonsense>表达式无效！");
    EXPECT_EQ(FileText(folder->File(L"out.txt")), L"a\r\nb\r\nc");
}

TEST_F(Server, AnErrorOfTheServerIsShownAsErrorAndEmptiesTheResult) {
    EXPECT_EQ(Read(Options({{L"导入引擎名称", "Bare"}})), L"");
    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    // The server's own errors carry this caption, as the refusal of a nested call does; the
    // transfer's messages in the other tests come under 提示.
    EXPECT_EQ(seen[0].Caption, L"错误");
    EXPECT_EQ(seen[0].Text, L"Bare\t\r\n初始化失败！");
}

TEST_F(Server, TheObjectClaimsNoSafetyAndWantsItsInOutArgument) {
    ComBstr result;
    EXPECT_EQ(trans->BuildConfigAndReadData(nullptr, nullptr, result.Put()), E_POINTER);
    EXPECT_EQ(trans->BuildConfigAndWriteData(nullptr, nullptr, nullptr, result.Put()), E_POINTER);
    EXPECT_TRUE(watcher.Seen().empty()) << "no wizard, no box";
    auto safety = trans.As<IObjectSafety>();
    ASSERT_TRUE(safety);
    // Starting from 1 proves that the call wrote both zeros.
    DWORD supported = 1, enabled = 1;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
    EXPECT_EQ(supported | enabled, 0u);
    // Switching the option off is accepted, as it is never on; asking to switch it on must fail.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER, 0), S_OK);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                INTERFACESAFE_FOR_UNTRUSTED_CALLER),
              E_FAIL);
}
