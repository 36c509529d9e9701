// The engine loader over two test libraries: one with typed fields and without the optional exports,
// and one that only names an engine.
#include <gtest/gtest.h>

#include "runtime/Format.h"
#include "server/formula/SyntaxListener.h"
#include "server/loader/LibEngine.h"
#include "server/script/NamedHost.h"
#include "server/transfer/TransErrors.h"
#include "server/transfer/TransFrame.h"
#include "support/Expect.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {
// The test libraries' paths, given on the command line.
class TRecordingSink : public ComObject<ITransEvents> {
public:
    void Message(int32_t kind, AnsiView text) override { Messages.push_back({kind, FromAnsi(text)}); }
    void Status(AnsiView, AnsiView) override {}
    void Progress(uint8_t, int32_t, bool&) override {}
    std::vector<std::pair<int32_t, String>> Messages;
};

AnsiString Written() {
    using TFn = int32_t(__stdcall*)(char*, int32_t*);
    auto fn = reinterpret_cast<TFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"TypedEngine.dll"), "TypedWritten")));
    return fn ? FetchText(fn) : AnsiString("no TypedWritten");
}

class Loader : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StartFormulaLibrary();
        GetScriptHosts().Register(MakeRef<TNamedHostFactory>());
        folder = new TTempFolder;
        ASSERT_TRUE(::CopyFileW(Argument(1).c_str(), folder->File(L"TypedEngine.dll").c_str(), FALSE));
        ::CreateDirectoryW(folder->File(L"extra.dll").c_str(), nullptr);
        ::CreateDirectoryW(folder->File(L"plain").c_str(), nullptr);
        ASSERT_TRUE(::CopyFileW(Argument(2).c_str(), folder->File(L"extra.dll\\BareEngine.dll").c_str(), FALSE));
        ASSERT_TRUE(::CopyFileW(Argument(1).c_str(), folder->File(L"plain\\Hidden.dll").c_str(), FALSE));
        ASSERT_TRUE(::CopyFileW(Argument(1).c_str(), folder->File(L"plain\\Twin.dll").c_str(), FALSE));
        LoadEngineFolder(folder->Path());
    }
    static void TearDownTestSuite() {
        FreeTransRegistries(); // frees the libraries
        StopFormulaLibrary();
        delete folder;
    }
    static Ref<ITransEngine> Engine(const wchar_t* name) {
        auto factory = GetEngineFactories().Find(ToAnsi(name));
        return factory ? factory->CreateEngine() : nullptr;
    }
    static TTempFolder* folder;
};
TTempFolder* Loader::folder = nullptr;
} // namespace

TEST_F(Loader, FindsLibrariesAndSubFoldersNamedLikeThem) {
    EXPECT_EQ(GetEngineFactories().Count(), 2);      // the typed engine, and the bare one from extra.dll
    EXPECT_FALSE(::GetModuleHandleW(L"Hidden.dll")); // plain is not searched
    EXPECT_FALSE(LoadEngineLibrary(folder->File(L"plain\\Twin.dll"))); // the first of a name wins
    EXPECT_EQ(GetEngineFactories().Count(), 2);
    auto bare = GetEngineFactories().Find("bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GetType(), 3);
    EXPECT_EQ(bare->GetDescription(), "");
    EXPECT_RAISES(bare->CreateEngine(), ETransEngineError, L"Bare\t\r\n初始化失败！");
}

TEST_F(Loader, ReadsTypedFieldsAndAnswersForMissingFunctions) {
    auto engine = Engine(L"类型测试");
    ASSERT_TRUE(engine);
    auto sink = MakeRef<TRecordingSink>();
    engine->SetEvents(sink);
    EXPECT_FALSE(engine->Init(3));
    EXPECT_EQ(sink->Messages,
              (std::vector<std::pair<int32_t, String>>{{3, L"引擎：类型测试，错误码：10000002\r\n初始化失败！"}}));
    ASSERT_TRUE(engine->Init(EngineKind::Import));
    EXPECT_EQ(engine->SetOptions("x=1"), errOptionsUnsupported);
    EXPECT_TRUE(engine->Established());
    EXPECT_EQ(engine->GetOptions(), "");
    EXPECT_FALSE(engine->GetConfig());

    auto port = engine->GetPort().As<IImport>();
    ASSERT_TRUE(port);
    EXPECT_EQ(port->DataCount(), -1);
    EXPECT_EQ(port->GetFieldCount(), 8);
    port->First();
    auto field = [&](int32_t i) { return port->GetField(i).As<IFieldReader>(); };
    EXPECT_EQ(field(0)->GetName(), "F0");
    EXPECT_EQ(field(7)->GetName(), ToAnsi(L"列7"));
    EXPECT_EQ(field(2)->GetFieldType(), FieldType::DateTime);
    EXPECT_FALSE(field(0)->IsEmpty());
    EXPECT_EQ(field(0)->GetAsInteger(), 5);
    EXPECT_EQ(field(0)->GetAsInt64(), 0); // not the field's own type
    EXPECT_DOUBLE_EQ(field(1)->GetAsDouble(), 2.5);
    EXPECT_DOUBLE_EQ(field(2)->GetAsDateTime(), 45001.5);
    String wide;
    field(3)->GetAsWideString(wide);
    EXPECT_EQ(wide, L"宽字符1");
    EXPECT_TRUE(field(4)->GetAsBoolean());
    EXPECT_EQ(field(5)->GetAsExtended(), 3.25L);
    EXPECT_EQ(field(6)->GetAsGUID().Data1, 0x12345678u);
    AnsiString text;
    field(7)->GetAsString(text);
    EXPECT_EQ(text, "text1");
    port->Next();
    EXPECT_EQ(field(0)->GetAsInteger(), 10);
    port->Next();
    EXPECT_TRUE(port->Eof());
    {
        auto held = port->GetField(0); // a field that is held is not rebound by the next GetField
        auto other = port->GetField(1);
        EXPECT_EQ(held->GetIndex(), 0);
        EXPECT_EQ(other->GetIndex(), 1);
    }
    engine->Fina();
    EXPECT_FALSE(engine->IsInitialized());
}

TEST_F(Loader, ExportWithoutFieldFunctionsRefusesAndTypedValuesCrossAScript) {
    auto target = Engine(L"类型测试");
    ASSERT_TRUE(target->Init(EngineKind::Export));
    auto port = target->GetPort().As<IExport>();
    EXPECT_RAISES(port->SetFieldCount(2), ETransFieldsError, L"列数不能改变！");
    EXPECT_RAISES(port->SetFieldType(0, 6), ETransFieldsError, L"列数据类型不能改变！");

    // Library to library through a mapping: the values go through the typed getters and setters.
    auto sink = MakeRef<TRecordingSink>();
    TTransFrame frame;
    frame.SetEvents(sink);
    frame.SetExportEngine(target, false);
    frame.SetImportEngine(Engine(L"类型测试"), true);
    TStringStream text(
        ToAnsi(L"脚本解释器=赋值公式;\r\n传输脚本={\r\n\tExport(0)=Import(0) * 2\r\n\tExport(1)=Import(5)\r\n\t"
               L"Export(2)=Import(2)\r\n\tExport(3)=Import(3)\r\n\tExport(4)=Import(4)\r\n\t"
               L"Export(5)=\"1,5\"\r\n\tExport(6)=Import(6)\r\n\tExport(7)=Import(7)}"));
    frame.LoadFromStream(text);
    frame.Execute();
    EXPECT_TRUE(sink->Messages.empty()) << ToUtf8(sink->Messages.empty() ? L"" : sink->Messages[0].second);
    EXPECT_EQ(Written(), "[0:integer=10;1:double=3.25;2:date=2023-03-16 12:00:00;3:wide=" + ToUtf8(L"宽字符1") +
                             ";4:boolean=true;5:extended=15;6:guid=known;7:string=text1;]"
                             "[0:integer=20;1:double=6.5;2:date=2023-03-17 12:00:00;3:wide=" +
                             ToUtf8(L"宽字符2") + ";4:boolean=false;5:extended=15;6:guid=known;7:string=text2;]");
}
