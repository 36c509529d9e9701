// The device engine as a host meets it: QORTransport.dll alone in a folder unpacks it, and ReadData and
// WriteData move records to and from a device file through the stand-in remote API, whose device files
// live in a local folder. Without the remote API, and when the device fails, the run says so.
#include <gtest/gtest.h>

#include "engine/ce/rapi/StandInDevice.h"
#include "engine/framework/OptionPairs.h"
#include "engine/framework/Options.h"
#include "host/server/ServerInFolder.h"
#include "support/DialogWatcher.h"
#include "support/Files.h"

namespace {
// Separators of two characters each, FS between the fields of a record and RS between records.
// kRecords is built from them during static initialisation, so they have to be defined above it.
const String FS = L"\x03\x1D", RS = L"\x03\x1E";
// Compared with the whole text of the box, so even the half-width comma matters.
const wchar_t kNoDevice[] = L"无法连接设备,请检查驱动程序是否安装正确";

class CeEngine : public ServerInFolder {
protected:
    static void SetUpTestSuite() {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        folder = new TTempFolder;
        PrepareStandIn(*folder);
        // The first program argument goes to the server loader and the second to InstallStandIn,
        // so a run needs both.
        LoadServer(Argument(1));
    }
    // Setting the DLL directory to null restores the default search order. COM is released last,
    // after the server has been unloaded, to balance the initialisation in the set-up.
    static void TearDownTestSuite() {
        ::SetDllDirectoryW(nullptr);
        UnloadServer();
        ::CoUninitialize();
    }

    // Options nest: the engine's own settings are packed into one string, which is the value of a
    // single outer option. The script copies two fields by index. No column list is passed, so the
    // engine falls back on its own.
    static AnsiString DeviceImport(AnsiView file, AnsiView hasTitle) {
        return Options(
            {{L"导入引擎名称", ToAnsi(L"WinCe设备文本格式")},
             {L"导入引擎配置", Options({{L"文件名", AnsiString(file)}, {L"包含标题", AnsiString(hasTitle)}})},
             {L"脚本解释器", ToAnsi(L"赋值公式")},
             {L"传输脚本", "Export(0)=Import(0)\r\nExport(1)=Import(1)"}});
    }
    // The title switch is fixed at on. The file then holds the column names once, although
    // kRecords itself begins with a record of the same names.
    static AnsiString DeviceExport(AnsiView file) {
        return Options(
            {{L"导入引擎配置", Options({{L"数据列", ToAnsi(L"编号,名称")}})},
             {L"导出引擎名称", ToAnsi(L"WinCe设备文本格式")},
             {L"导出引擎配置",
              Options({{L"文件名", AnsiString(file)}, {L"数据列", ToAnsi(L"编号,名称")}, {L"包含标题", "1"}})},
             {L"脚本解释器", ToAnsi(L"赋值公式")},
             {L"传输脚本", "Export(0)=Import(0)\r\nExport(1)=Import(1)"}});
    }
    // The texts of the boxes shown since the `from`th.
    std::vector<String> Boxes(size_t from = 0) {
        std::vector<String> texts;
        // Works on a copy of the list taken now. A start index at or past its end gives an empty
        // result, which the tests read as no new box.
        const auto seen = watcher.Seen();
        for (size_t i = from; i < seen.size(); ++i) texts.push_back(seen[i].Text);
        return texts;
    }

    // An ordinary member, so each test has its own watcher and counts its boxes from zero.
    TDialogWatcher watcher;
};

// Three records joined by two RS, with none at the end. The values include a character whose last
// byte equals "|" and a real "|", the two cases that could split a field wrongly.
const String kRecords = L"编号" + FS + L"名称" + RS + L"A1" + FS + L"東芝笔记本" + RS + L"A2" + FS + L"椅子|凳";
} // namespace

// Runs first: the driver is not there yet.
TEST_F(CeEngine, WithoutTheRemoteApiBothWaysSayTheDriverIsMissing) {
    // A loaded module would make the missing driver impossible to observe, as can happen when
    // tests run in another order.
    if (::GetModuleHandleW(L"rapi.dll")) GTEST_SKIP() << "the remote API is loaded already";
    // A failed read shows as an empty result and a failed write as false. Each adds one box, and
    // the list accumulates, hence two entries after the second call.
    EXPECT_EQ(Read(DeviceImport("\\assets.txt", "0")), L"");
    EXPECT_EQ(Boxes(), std::vector<String>{kNoDevice});
    EXPECT_FALSE(Write(DeviceExport("\\assets.txt"), kRecords));
    EXPECT_EQ(Boxes(), (std::vector<String>{kNoDevice, kNoDevice}));
    EXPECT_EQ(::GetFileAttributesW(folder->File(L"device\\assets.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(CeEngine, RecordsGoToTheDeviceAndComeBackWithTheirChineseText) {
    InstallStandIn(*folder, Argument(2));
    ASSERT_TRUE(Write(DeviceExport("\\assets.txt"), kRecords));
    EXPECT_EQ(Boxes(), std::vector<String>{});
    // 東 ends in the byte of "|": the field still ends where it ends. A "|" inside a value is quoted.
    EXPECT_EQ(DeviceFile(*folder, L"assets.txt"), L"编号|名称\r\nA1|東芝笔记本\r\nA2|\"椅子|凳\"");
    // Zero open sessions shows that the call closed the connection it made.
    EXPECT_EQ(StandInSessions(), 0);

    // With the title switch on, the first line is consumed and two records remain. The quotes the
    // export put around 椅子|凳 are gone again.
    EXPECT_EQ(Read(DeviceImport("\\assets.txt", "1")), L"A1" + FS + L"東芝笔记本" + RS + L"A2" + FS + L"椅子|凳");
    // Without the title switch the title line is a record like any other.
    EXPECT_EQ(Read(DeviceImport("\\assets.txt", "0")),
              L"编号" + FS + L"名称" + RS + L"A1" + FS + L"東芝笔记本" + RS + L"A2" + FS + L"椅子|凳");
    EXPECT_EQ(Boxes(), std::vector<String>{});
    EXPECT_EQ(StandInSessions(), 0);
}

// A device that refuses a step fails the call with a message, and the session is closed all the same.
TEST_F(CeEngine, DeviceFailuresFailTheCallAndCloseTheSession) {
    InstallStandIn(*folder, Argument(2));
    // Written before any failure is switched on. It is the source for the failing reads and, at
    // the end, the proof that no case has altered it.
    ASSERT_TRUE(Write(DeviceExport("\\kept.txt"), kRecords));
    const String kept = DeviceFile(*folder, L"kept.txt");
    struct Case {
        const wchar_t* fail;
        bool write;
        const wchar_t* message; // the start of the box's text
    } cases[] = {
        {L"write", true, L"写入设备文件 \"\\short.txt\" 失败。"},
        {L"short", true, L"写入设备文件 \"\\short.txt\" 失败。"},
        {L"close", true, L"写入设备文件 \"\\short.txt\" 失败。"},
        {L"init", true, L""},
        {L"init", false, L""},
        {L"read", false, L"读取设备文件 \"\\kept.txt\" 失败。"},
        {L"", false, L"无法打开文件 \"\\missing.txt\"。"},
    };
    for (const auto& c : cases) {
        ::SetEnvironmentVariableW(L"VT_RAPI_FAIL", c.fail);
        // Remembers how many boxes came before, so that Boxes(shown) returns just those of this
        // case.
        const size_t shown = watcher.Seen().size();
        // Writes go to short.txt and so leave kept.txt alone. A read picks its file by the first
        // character of the expected message: 无 selects missing.txt, and the other read rows, init
        // included, use kept.txt.
        if (c.write)
            EXPECT_FALSE(Write(DeviceExport("\\short.txt"), kRecords)) << c.fail;
        else
            EXPECT_EQ(Read(DeviceImport(*c.message == L'无' ? "\\missing.txt" : "\\kept.txt", "1")), L"") << c.fail;
        const auto boxes = Boxes(shown);
        // Has to be an ASSERT, because the next lines index boxes[0].
        ASSERT_EQ(boxes.size(), 1u) << c.fail;
        EXPECT_EQ(boxes[0].substr(0, wcslen(c.message)), c.message) << c.fail;
        if (String(c.fail) == L"init") {
            // The system's text depends on the language of Windows, so it is fetched at run time
            // instead of being written into the table.
            EXPECT_EQ(boxes[0], SysErrorMessage(ERROR_NOT_READY));
        }
        EXPECT_EQ(StandInSessions(), 0) << c.fail;
    }
    ::SetEnvironmentVariableW(L"VT_RAPI_FAIL", nullptr);
    EXPECT_EQ(DeviceFile(*folder, L"kept.txt"), kept);
}

namespace {
// The functions of the unpacked device engine library, bound by name as a plain host binds them.
struct TCeLibrary {
    explicit TCeLibrary(HMODULE m) : Module(m) {}
    // Returns null for a name that is not exported. Nothing checks F against the real function: a
    // wrong signature or calling convention compiles and goes wrong at the call.
    template <class F> F Get(const char* name) const {
        return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(Module, name)));
    }
    AnsiString Text(const char* name, void* engine) const {
        auto fn = Get<int32_t(__stdcall*)(void*, char*, int32_t*)>(name);
        char buf[512];
        // The length goes in as the buffer's capacity and comes back as the length of the text, so
        // the result does not depend on a terminating zero.
        int32_t len = sizeof buf;
        return fn && fn(engine, buf, &len) ? AnsiString(buf, size_t(len)) : AnsiString("(failed)");
    }
    // Calls the function without testing it for null, so FieldGetName must be exported; the test
    // of the names below covers that.
    AnsiString FieldName(void* engine, int32_t index) const {
        char buf[128];
        int32_t len = sizeof buf;
        return Get<int32_t(__stdcall*)(void*, int32_t, char*, int32_t*)>("FieldGetName")(engine, index, buf, &len)
                   ? AnsiString(buf, size_t(len))
                   : AnsiString("(failed)");
    }
    HMODULE Module;
};
} // namespace

TEST_F(CeEngine, TheLibraryHasItsThirtyFourFunctionsNamesAndOptions) {
    // Finds the library only if it is already loaded in this process, which the suite's set-up has
    // to have brought about.
    const TCeLibrary lib(::GetModuleHandleW(L"CEPLENVO.DLL"));
    ASSERT_TRUE(lib.Module);
    // Exported names are matched exactly, including case, so spellings such as EngineDiscription
    // and FieldFindbyName must stay as they are.
    const char* names[] = {
        "EngineInit",     "EngineFina",       "EngineGetType",    "EngineGetName", "EngineDiscription",
        "EngineSetEvent", "EngineGetOptions", "EngineSetOptions", "MoveFirst",     "MoveNext",
        "IsEof",          "DataCount",        "Append",           "Post",          "ConfigInit",
        "ConfigFina",     "ConfigPort",       "ConfigIsBOF",      "ConfigIsEOF",   "ConfigCheckSucceed",
        "ConfigNext",     "ConfigPrevious",   "ConfigFirst",      "ConfigLast",    "ConfigUpdate",
        "FieldGetCount",  "FieldSetCount",    "FieldGetName",     "FieldSetName",  "FieldGetType",
        "FieldSetType",   "FieldGetProc",     "FieldFindbyName",  "FieldIsEmpty"};
    for (const char* name : names) EXPECT_TRUE(lib.Get<void*>(name)) << name;
    EXPECT_FALSE(lib.Get<void*>("EngineEstablished"));
    EXPECT_EQ(lib.Get<int32_t(__stdcall*)()>("EngineGetType")(), 3);
    for (const auto& [name, text] : {std::pair{"EngineGetName", L"WinCe设备文本格式"},
                                     std::pair{"EngineDiscription", L"WinCe设备盘点数据文本格式导入导出"}}) {
        char buf[128];
        int32_t len = sizeof buf;
        // These two functions take no engine handle and can be called before EngineInit. A failure
        // stops the test, since the buffer would hold nothing to compare.
        ASSERT_TRUE(lib.Get<int32_t(__stdcall*)(char*, int32_t*)>(name)(buf, &len)) << name;
        EXPECT_EQ(FromAnsi(AnsiView(buf, size_t(len))), text) << name;
    }

    auto init = lib.Get<int32_t(__stdcall*)(int32_t, void**)>("EngineInit");
    auto fina = lib.Get<int32_t(__stdcall*)(void*)>("EngineFina");
    auto setOptions = lib.Get<int32_t(__stdcall*)(void*, const char*)>("EngineSetOptions");
    void* import = nullptr;
    ASSERT_EQ(init(1, &import), 0);
    // An empty column list gives the import's defaults; a title switch that is no number counts as on.
    EXPECT_EQ(setOptions(import, Options({{L"文件名", "\\a.txt"}, {L"数据列", ""}, {L"包含标题", "yes"}}).c_str()), 0);
    // Reading the options back gives the values in effect, not the text passed in: "yes" has
    // become "1" and the empty list the three default columns.
    EXPECT_EQ(lib.Text("EngineGetOptions", import),
              Options({{L"文件名", "\\a.txt"}, {L"数据列", ToAnsi(L"编号,盘点标志,备注")}, {L"包含标题", "1"}}));
    // Only the title switch is given, so the file name and the columns from the first call must
    // survive.
    EXPECT_EQ(setOptions(import, Options({{L"包含标题", "0"}}).c_str()), 0);
    EXPECT_EQ(lib.Text("EngineGetOptions", import),
              Options({{L"文件名", "\\a.txt"}, {L"数据列", ToAnsi(L"编号,盘点标志,备注")}, {L"包含标题", "0"}}));
    fina(import);
}

TEST_F(CeEngine, AnExportReachesTheDeviceOnlyWhenFinalisedAndAnImportNamesItsColumns) {
    InstallStandIn(*folder, Argument(2));
    const TCeLibrary lib(::GetModuleHandleW(L"CEPLENVO.DLL"));
    ASSERT_TRUE(lib.Module);
    auto init = lib.Get<int32_t(__stdcall*)(int32_t, void**)>("EngineInit");
    auto fina = lib.Get<int32_t(__stdcall*)(void*)>("EngineFina");
    auto setOptions = lib.Get<int32_t(__stdcall*)(void*, const char*)>("EngineSetOptions");
    // For the functions whose one parameter is the engine handle, so that they can be called by
    // name in one expression.
    auto onHandle = [&](const char* name) { return lib.Get<int32_t(__stdcall*)(void*)>(name); };
    auto getProc = lib.Get<void*(__stdcall*)(int32_t, int32_t)>("FieldGetProc");
    // The first argument of FieldGetProc decides which kind of function comes back: with 2 it
    // writes a field, with 1 it reads one. Their signatures differ, so each cast must match its
    // argument.
    auto set = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t, const char*, int32_t)>(getProc(2, 65));
    auto get = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t, char*, int32_t*)>(getProc(1, 65));
    ASSERT_TRUE(set && get);

    void* target = nullptr;
    ASSERT_EQ(init(2, &target), 0);
    setOptions(target,
               Options({{L"文件名", "\\two.txt"}, {L"数据列", ToAnsi(L"编号,名称")}, {L"包含标题", "1"}}).c_str());
    const AnsiString values[2][2] = {{"B1", ToAnsi(L"東")}, {"B2", ""}};
    for (const auto& record : values) {
        onHandle("Append")(target);
        // The length is passed separately, so the empty second value of B2 is written as a field
        // of length 0, unlike the field of B3 that is left unset.
        for (int32_t i = 0; i < 2; ++i) set(target, i, record[i].data(), int32_t(record[i].size()));
        onHandle("Post")(target);
    }
    onHandle("Append")(target); // a column left unset still has its place, with the filler
    set(target, 0, "B3", 2);
    onHandle("Post")(target);
    // Three records have been posted, yet no file exists: the export is held back until
    // EngineFina, after which the file is complete.
    EXPECT_EQ(::GetFileAttributesW(folder->File(L"device\\two.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(fina(target), -1);
    EXPECT_EQ(DeviceFile(*folder, L"two.txt"), L"编号|名称\r\nB1|東\r\nB2|\r\nB3|qornull");
    EXPECT_EQ(StandInSessions(), 0);

    void* source = nullptr;
    ASSERT_EQ(init(1, &source), 0);
    setOptions(source, Options({{L"文件名", "\\two.txt"}}).c_str());
    onHandle("MoveFirst")(source);
    EXPECT_EQ(lib.FieldName(source, 0), ToAnsi(L"编号")); // the defaults, as no title is read
    EXPECT_EQ(lib.FieldName(source, 1), ToAnsi(L"盘点标志"));
    // The default list has three columns, but the records of this file have two fields, and the
    // count follows the file.
    EXPECT_EQ(onHandle("FieldGetCount")(source), 2);
    // Starts with MoveFirst, so it can be called repeatedly. The length is reset for each record
    // because the getter overwrites it. "(none)" marks a field the getter refused, as opposed to
    // one that is present but empty.
    const auto column = [&](int32_t index) {
        std::vector<AnsiString> seen;
        for (onHandle("MoveFirst")(source); !onHandle("IsEof")(source); onHandle("MoveNext")(source)) {
            char buf[64];
            int32_t len = sizeof buf;
            seen.push_back(get(source, index, buf, &len) ? AnsiString(buf, size_t(len)) : "(none)");
        }
        return seen;
    };
    EXPECT_EQ(column(0), (std::vector<AnsiString>{ToAnsi(L"编号"), "B1", "B2", "B3"}));
    // With the title line, its columns name the fields, and the empty value that ends a record is there.
    setOptions(source, Options({{L"包含标题", "1"}}).c_str());
    // Three values instead of four, because the title line is no longer a record.
    EXPECT_EQ(column(1), (std::vector<AnsiString>{ToAnsi(L"東"), "", "qornull"}));
    // The walk above left the source at its end, so it is rewound before the field name is read.
    onHandle("MoveFirst")(source);
    EXPECT_EQ(lib.FieldName(source, 1), ToAnsi(L"名称"));
    fina(source);
}
