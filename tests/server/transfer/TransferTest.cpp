// The transfer road inside the server: configuration text, frame, script host and the in-memory engine.
#include <gtest/gtest.h>

#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"
#include "server/formula/SyntaxListener.h"
#include "server/inmemory/QorEngine.h"
#include "server/script/NamedHost.h"
#include "server/script/ScriptLines.h"
#include "server/transfer/RecordsText.h"
#include "server/transfer/TransErrors.h"
#include "server/transfer/TransFrame.h"
#include "server/transfer/TransferTesting.h"
#include "support/Expect.h"

namespace {
const AnsiString FS = kQorFieldSeparator, RS = kQorRecordSeparator;

// Keeps messages and progress steps in separate lists, so a test can check one without the other.
// The bool that Progress receives is left as the caller set it.
class TRecordingSink : public ComObject<ITransEvents> {
public:
    void Message(int32_t kind, AnsiView text) override { Messages.push_back({kind, FromAnsi(text)}); }
    void Status(AnsiView, AnsiView) override {}
    void Progress(uint8_t kind, int32_t value, bool&) override { Steps.push_back({kind, value}); }
    std::vector<std::pair<int32_t, String>> Messages;
    std::vector<std::pair<int, int32_t>> Steps;
};

// An import whose source cannot be opened, as the text engine answers for a missing file.
class TMissingFileImport : public TQorImport {
public:
    // The options are still applied by the base class; just its result is replaced by the error
    // code, which the frame is expected to report later.
    int32_t SetOptions(AnsiView options) override {
        TQorImport::SetOptions(options);
        return errImportFileOpen;
    }
};

// An import that cannot be initialised.
class TRefusingImport : public TQorImport {
public:
    bool Init(int32_t) override { return false; }
    bool IsInitialized() override { return false; }
};

// Kind is what the factory claims to make and is not checked against Engine, so a test can
// register an import class as kind 3. In these tests 1 stands for imports, 2 for exports and 3 for
// both. Every CreateEngine call gives a new engine.
template <class Engine, int32_t Kind> class TTestFactory : public ComObject<ITransEngineFactory> {
public:
    explicit TTestFactory(const wchar_t* name) : FName(ToAnsi(name)) {}
    AnsiString GetName() override { return FName; }
    int32_t GetType() override { return Kind; }
    AnsiString GetDescription() override { return {}; }
    Ref<ITransEngine> CreateEngine() override { return MakeRef<Engine>(); }

private:
    AnsiString FName;
};

// Builds a configuration text record by record. The records are a list and not a map, so their
// order and repeated keys are kept; the loading tests depend on both.
AnsiString Config(std::initializer_list<std::pair<const wchar_t*, String>> records) {
    TStringStream out;
    {
        // The inner block destroys the writer before the text is taken from the stream it writes
        // to.
        TOptionsWriter writer(out);
        for (const auto& [key, value] : records) writer.WriteOption(ToAnsi(key), ToAnsi(value));
    }
    return out.DataString();
}

// The registries are filled once for the whole suite, while each test gets its own sink and frame,
// so messages, errors and engines do not carry over from test to test.
class Transfer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StartFormulaLibrary();
        GetScriptHosts().Register(MakeRef<TNamedHostFactory>());
        GetEngineFactories().Register(MakeRef<TTestFactory<TQorImport, 1>>(L"Qor盘点"));
        GetEngineFactories().Register(MakeRef<TTestFactory<TQorExport, 2>>(L"测试导出"));
        GetEngineFactories().Register(MakeRef<TTestFactory<TMissingFileImport, 1>>(L"缺文件导入"));
    }
    // Undoes the setup in reverse order: the registries go while the formula library is still
    // running.
    static void TearDownTestSuite() {
        FreeTransRegistries();
        StopFormulaLibrary();
    }

    // Runs `config` with the in-memory engines fixed on both sides over `input`; gives the records written.
    AnsiString Run(const AnsiString& config, const AnsiString& input,
                   const Ref<TQorExport>& target = MakeRef<TQorExport>()) {
        auto source = MakeRef<TQorImport>();
        // The sink is attached before anything else, so that what the frame reports while engines
        // are set and the text is loaded is recorded too.
        frame.SetEvents(sink);
        // The false fixes the engine: a later configuration record cannot replace it, and setting
        // another one raises until the frame is closed.
        frame.SetImportEngine(source, false);
        frame.SetExportEngine(target, false);
        TStringStream text(config);
        frame.LoadFromStream(text);
        // The transfer runs inside the callback, while the engines have their texts. The result is
        // the records text that the tests compare.
        return WithTexts(*source, input, *target, [&] { frame.Execute(); });
    }

    // Declared before the frame, so the frame is destroyed first and the test's reference keeps
    // the sink alive until then.
    Ref<TRecordingSink> sink = MakeRef<TRecordingSink>();
    TTransFrame frame;
};
} // namespace

TEST_F(Transfer, MapsFiltersAndFillsUnsetFields) {
    // The first record of the caller's text is passed over; the filter drops the record of "b".
    const AnsiString input = "skip" + FS + "0" + RS + "a" + FS + "1" + RS + "b" + FS + "2" + RS + "c" + FS + "3";
    const AnsiString out =
        Run(Config({{L"脚本解释器", L"赋值公式"},
                    {L"传输脚本", L"Filter=Import(0) <> \"b\"\r\nExport(0)=Trim(\"  \" + Import(0))"}}),
            input);
    // Trim removes the two blanks that the script puts in front, leaving "a" and "c". No line
    // assigns the second field, so it comes out as "qornull" in both records.
    EXPECT_EQ(out, "a" + FS + "qornull" + RS + "c" + FS + "qornull");
    EXPECT_FALSE(frame.ErrorReported());
    // There are three steps of kind 2 although two records are written: the record that the filter
    // drops counts as progress too.
    EXPECT_EQ(sink->Steps, (std::vector<std::pair<int, int32_t>>{{1, -1}, {2, 1}, {2, 2}, {2, 3}, {3, 0}}));
}

// A plain "Export(i)=Import(j)" is copied without the formula, and gives what the formula gives.
TEST_F(Transfer, PlainCopiesGiveWhatTheirFormulasGive) {
    const AnsiString input = "h" + RS + "a" + FS + ToAnsi(L"東") + RS + "b" + FS + "" + RS + FS + "c";
    const auto run = [&](const wchar_t* script) {
        // The engines of the last run are fixed in the frame, so it must be closed before Run can
        // set new ones.
        frame.Close();
        sink->Messages.clear();
        return Run(Config({{L"脚本解释器", L"赋值公式"}, {L"传输脚本", script}}), input);
    };
    // Covers more than the simple case: blanks inside the brackets, and an assignment to field 2,
    // which the two-field export does not have.
    const AnsiString plain = run(L"Export(1)=Import(0)\r\nExport(0)=Import( 1 )\r\nExport(2)=Import(7)");
    const auto plainMessages = sink->Messages;
    // Adding an empty text leaves the value alone but turns each right side into an expression, so
    // none of these lines is a plain copy.
    const AnsiString formula = run(L"Export(1)=Import(0)+\"\"\r\nExport(0)=Import(1)+\"\"\r\nExport(2)=Import(7)+\"\"");
    EXPECT_EQ(plain, formula);
    // The two fields change places. The empty second field of "b" becomes an empty first one, not
    // "qornull", because it was assigned.
    EXPECT_EQ(plain, ToAnsi(L"東") + FS + "a" + RS + FS + "b" + RS + "c" + FS + "");
    EXPECT_EQ(plainMessages, sink->Messages);
}

TEST_F(Transfer, EmptyScriptMapsByPositionAndIfBecomesAssignments) {
    const AnsiString input = "h" + FS + "h" + RS + "a" + FS + "5" + RS + "b" + FS + "0";
    // Without a script the frame maps the fields by itself. The next check reads the generated
    // lines back from the host.
    EXPECT_EQ(Run(Config({{L"脚本解释器", L"赋值公式"}}), input), "a" + FS + "5" + RS + "b" + FS + "0");
    EXPECT_EQ(frame.GetScriptHost()->GetScript(), "Export(0)=Import(0)\r\nExport(1)=Import(1)\r\n");
    frame.Close();
    // "5" > "0" holds, so the first record takes the THEN text; "0" > "0" does not, so the second
    // takes the ELSE text. Field 0 has no mapping here and stays "qornull".
    EXPECT_EQ(Run(Config({{L"脚本解释器", L"赋值公式"},
                          {L"传输脚本", L"Export(1)=IF Import(1) > \"0\" THEN \"正\" ELSE \"负\""}}),
                  input),
              "qornull" + FS + ToAnsi(L"正") + RS + "qornull" + FS + ToAnsi(L"负"));
}

TEST_F(Transfer, AnErrorStopsTheRunAndAWarningDoesNot) {
    const AnsiString input = "h" + RS + "1" + RS + "2" + RS + "3";
    const AnsiString allThree = "1" + FS + "qornull" + RS + "2" + FS + "qornull" + RS + "3" + FS + "qornull";
    // Plain copies and formulas take different ways through the host, so both must stop at an
    // error and both must pass over a warning.
    for (const wchar_t* script : {L"Export(0)=Import(0)", L"Export(0)=Import((0))"}) { // a plain copy, a formula
        const AnsiString config = Config({{L"脚本解释器", L"赋值公式"}, {L"传输脚本", script}});
        frame.Close();
        frame.ClearErrors();
        sink->Messages.clear();
        // The export complains while a record is being written. The record in progress still comes
        // out, then the run ends, so there is one record and one message.
        EXPECT_EQ(Run(config, input, MakeRef<TComplainingExport>(MessageKind::Error + MessageKind::Engine)),
                  "1" + FS + "qornull");
        EXPECT_TRUE(frame.ErrorReported());
        EXPECT_EQ(sink->Messages.size(), 1u);

        frame.Close();
        // The reported error has to be cleared by its own call here, or the check after the next
        // run could see the one from the run before.
        frame.ClearErrors();
        sink->Messages.clear();
        // A warning is raised for each of the three records, and none of them keeps the record
        // from being written.
        EXPECT_EQ(Run(config, input, MakeRef<TComplainingExport>(MessageKind::Warning)), allThree);
        EXPECT_FALSE(frame.ErrorReported());
        EXPECT_EQ(sink->Messages.size(), 3u);
    }
}

TEST_F(Transfer, ASourceThatCannotBeOpenedFailsTheRun) {
    frame.SetEvents(sink);
    auto target = MakeRef<TQorExport>();
    frame.SetExportEngine(target, false);
    TStringStream text(Config({{L"导入引擎名称", L"缺文件导入"},
                               {L"导入引擎配置", L"文件名=x.txt"},
                               {L"脚本解释器", L"赋值公式"},
                               {L"命令", L"立即执行"}}));
    // The text ends with the command to execute, so loading it is what starts the transfer; the
    // test does not call Execute itself.
    frame.LoadFromStream(text);
    ASSERT_EQ(sink->Messages.size(), 1u);
    EXPECT_EQ(sink->Messages[0].first, MessageKind::Error);
    EXPECT_EQ(sink->Messages[0].second, L"导入引擎不能打开数据（错误码：10001002），传输没有执行！");
    // No step at all was reported, which shows that the run was refused before its first record.
    EXPECT_TRUE(sink->Steps.empty());
    EXPECT_TRUE(frame.ErrorReported());
}

TEST_F(Transfer, LoadingStopsAtAnErrorAndGoesOnAfterAWarning) {
    frame.SetEvents(sink);
    TStringStream unknown(Config({{L"导入引擎名称", L"无此引擎"}, {L"导出引擎名称", L"测试导出"}}));
    frame.LoadFromStream(unknown);
    // The unknown import engine is an error of kind 3, so the record after it, which names a
    // registered export engine, is not carried out.
    EXPECT_FALSE(frame.GetExportEngine());
    ASSERT_EQ(sink->Messages.size(), 1u);
    EXPECT_EQ(sink->Messages[0], (std::pair<int32_t, String>{3, L"无此引擎引擎没找到"}));

    sink->Messages.clear();
    auto fixed = MakeRef<TQorExport>();
    frame.SetExportEngine(fixed, false);
    TStringStream other(Config({{L"导出引擎名称", L"测试导出"},
                                {L"导出引擎名称", L"qor盘点"},
                                {L"导入引擎名称", L"Qor盘点"},
                                {L"导入引擎名称", L"测试导出"}}));
    // Four records give two messages. Replacing the fixed export is a warning, so loading goes on;
    // the second record passes quietly; the third sets the import. The last names an engine of
    // kind 2 under the import key, which is an error.
    frame.LoadFromStream(other);
    // Compares the pointers: the export must be the very object that was set, not an equal one
    // made by a factory.
    EXPECT_EQ(frame.GetExportEngine().Get(), static_cast<ITransEngine*>(fixed.Get()));
    EXPECT_TRUE(frame.GetImportEngine());
    EXPECT_EQ(sink->Messages, (std::vector<std::pair<int32_t, String>>{{2, L"测试导出引擎不能重置！"},
                                                                       {3, L"测试导出引擎类型不匹配"}}));
    EXPECT_RAISES(frame.SetExportEngine(MakeRef<TQorExport>(), true), ETransFrameError, L"导出引擎不能重置！");
    // While the export is fixed, the refusal to reset it comes first. Closing the frame lets the
    // next call get as far as the check that the engine is an export at all.
    frame.Close();
    EXPECT_RAISES(frame.SetExportEngine(MakeRef<TQorImport>(), true), ETransFrameError, L"导出引擎无效！");
}

namespace {
// Stands in for the wizard: counts its runs, answers as told, and loads a command while it is open.
struct TFakeWizard {
    // The runner is handed over as a plain function pointer without an object, so its state has to
    // be static. The counts checked below are totals over all three loads of the test.
    static inline int Runs = 0;
    static inline bool Confirm = false;
    // Runs while the frame is still inside LoadFromStream and loads a second text into the same
    // frame, so it also covers nested loading. The result decides whether the outer command goes
    // on to execute.
    static bool Run(TTransFrame& frame) {
        ++Runs;
        EXPECT_TRUE(frame.InWizard());
        TStringStream nested(Config({{L"命令", L"立即执行"}})); // ignored while the wizard is open
        frame.LoadFromStream(nested);
        return Confirm;
    }
};
} // namespace

TEST_F(Transfer, ConfigureCommandsRunTheWizardAndRunOnlyWhatItConfirms) {
    TTransFrame::SetWizardRunner(&TFakeWizard::Run);
    // The runner belongs to the class and not to one frame, so it would stay in place for later
    // tests. The scope guard resets it on every way out of the test.
    auto reset = ScopeExit([] { TTransFrame::SetWizardRunner(nullptr); });
    frame.SetEvents(sink);
    TStringStream configure(Config({{L"命令", L"配置"}}));
    // This command just opens the wizard. Although the wizard answers false, no cancel message is
    // expected, unlike for the command that would execute afterwards.
    frame.LoadFromStream(configure);
    EXPECT_EQ(TFakeWizard::Runs, 1);
    EXPECT_TRUE(sink->Messages.empty());
    EXPECT_FALSE(frame.InWizard());

    auto source = MakeRef<TQorImport>();
    TStringStream in("h" + RS + "1");
    // The engine keeps a pointer to this local stream, and the frame keeps the engine beyond the
    // end of the test body. The pointer is therefore taken back at the end.
    source->SetStream(&in);
    frame.SetImportEngine(source, false);
    frame.SetExportEngine(MakeRef<TQorExport>(), false);
    TStringStream cancelled(Config({{L"脚本解释器", L"赋值公式"}, {L"命令", L"配置后执行"}}));
    frame.LoadFromStream(cancelled);
    EXPECT_EQ(sink->Messages, (std::vector<std::pair<int32_t, String>>{{1, L"命令被取消"}}));
    EXPECT_TRUE(sink->Steps.empty()); // neither the nested command nor the cancelled one ran

    TFakeWizard::Confirm = true;
    // This text holds nothing but the command: engines and script host are still in the frame from
    // the steps before.
    TStringStream confirmed(Config({{L"命令", L"配置后执行"}}));
    frame.LoadFromStream(confirmed);
    EXPECT_EQ(TFakeWizard::Runs, 3);
    EXPECT_FALSE(sink->Steps.empty()); // the transfer ran once the wizard was confirmed
    EXPECT_FALSE(frame.ErrorReported());
    source->SetStream(nullptr);
}

TEST_F(Transfer, AHostLeftWithoutAPortStillReports) {
    frame.SetEvents(sink);
    auto source = MakeRef<TRefusingImport>();
    TStringStream in("h" + RS + "1");
    source->SetStream(&in);
    frame.SetImportEngine(source, false);
    frame.SetExportEngine(MakeRef<TQorExport>(), false);
    TStringStream text(Config({{L"脚本解释器", L"赋值公式"}, {L"命令", L"立即执行"}}));
    // The command in the text is the first attempt to run and the direct Execute below the second.
    // Together they must leave exactly two errors, and neither may fail without a word.
    frame.LoadFromStream(text);
    frame.Execute();
    EXPECT_EQ(sink->Messages, (std::vector<std::pair<int32_t, String>>{{3, L"导入引擎无效！"}, {3, L"缺少导入引擎"}}));
    source->SetStream(nullptr);
}

TEST_F(Transfer, SavedConfigurationRebuildsTheTransfer) {
    TStringStream text(Config({{L"导入引擎名称", L"Qor盘点"},
                               {L"导入引擎配置", L"数据列=甲,\"乙 丙\""},
                               {L"脚本解释器", L"赋值公式"},
                               {L"传输脚本", L"Export(0)=Import(1)\r\nFilter=1=1"}}));
    frame.LoadFromStream(text);
    TStringStream saved;
    // With false the saved text describes the transfer without starting it. The second save below
    // passes true, which adds the execute command.
    frame.SaveToStream(saved, false);
    ASSERT_TRUE(frame.GetImportEngine()) << ToUtf8(FromAnsi(saved.DataString()));
    const AnsiString options = frame.GetImportEngine()->GetOptions();

    TTransFrame second;
    TStringStream again(saved.DataString());
    // A fresh frame has nothing but the saved text to work from, so whatever matches afterwards
    // came through that text.
    second.LoadFromStream(again);
    ASSERT_TRUE(second.GetImportEngine()) << ToUtf8(FromAnsi(saved.DataString()));
    EXPECT_EQ(second.GetImportEngine()->GetOptions(), options);
    EXPECT_EQ(second.GetImportEngine()->GetPort()->GetFieldCount(), 2);
    // The line break inside the script comes back with a tab after it, because continued lines are
    // indented in the configuration text.
    EXPECT_EQ(TrimBytes(second.GetScriptHost()->GetScript()), "Export(0)=Import(1)\r\n\tFilter=1=1");
    TStringStream resaved;
    second.SaveToStream(resaved, true);
    // The command must be the very end of the text. It takes 13 bytes: six characters of two bytes
    // each and the equals sign.
    EXPECT_EQ(resaved.DataString().rfind(ToAnsi(L"命令=立即执行")), resaved.DataString().size() - 13);
}

TEST_F(Transfer, CompileReportsBadLinesAndSyntax) {
    auto host = MakeRef<TNamedHost>();
    host->SetEvents(sink);
    host->SetScript("Export(0)=Import(0)\r\nnonsense\r\nExport(1)=");
    // A line that cannot be read, or a mapping without an expression, is a warning. The good first
    // line is enough for Compile to succeed.
    EXPECT_TRUE(host->Compile());
    EXPECT_EQ(sink->Messages, (std::vector<std::pair<int32_t, String>>{{2, L"<nonsense>表达式无效！"},
                                                                       {2, L"<Export(1)=>表达式无效！"}}));
    sink->Messages.clear();
    host->SetScript("Export(0)=Import(0) +* 2");
    // Here the line has the right form but its expression cannot be parsed, which is an error of
    // kind 3 and makes Compile fail.
    EXPECT_FALSE(host->Compile());
    ASSERT_EQ(sink->Messages.size(), 1u);
    EXPECT_EQ(sink->Messages[0].first, 3);

    sink->Messages.clear();
    host->SetScript("Filter=1=1");
    host->SetImport(MakeRef<TQorImport>());
    host->SetExport(MakeRef<TQorExport>());
    EXPECT_TRUE(host->Compile());
    host->Run();
    // Having no mapping is no failure: Compile succeeds, and Run reports it with a message of kind
    // 1.
    EXPECT_EQ(sink->Messages, (std::vector<std::pair<int32_t, String>>{{1, L"没有映射关系"}}));
}

TEST(ScriptLines, ReadAsMappingsFiltersOrInvalid) {
    // Source is the import index when the right side is nothing but Import with a whole number,
    // and -1 otherwise. 99999999999 is above the int32 limit of 2147483647, so that line stays a
    // formula. For an IF, the SetExport call goes into each branch, and without ELSE into just the
    // one. Blanks are accepted before the export index but not after it.
    struct Case {
        const char* line;
        TScriptLine::TKind kind;
        const char* formula;
        int32_t source; // of a plain copy
    } cases[] = {
        {"Export(2) = Import(0)", TScriptLine::Mapping, "SetExport(2, Import(0))", 0},
        {"Export(2)=import ( 12 )", TScriptLine::Mapping, "SetExport(2, import ( 12 ))", 12},
        {"Export(2)=Import(1) + \"\"", TScriptLine::Mapping, "SetExport(2, Import(1) + \"\")", -1},
        {"Export(2)=Import(1.5)", TScriptLine::Mapping, "SetExport(2, Import(1.5))", -1},
        {"Export(2)=Import(+1)", TScriptLine::Mapping, "SetExport(2, Import(+1))", -1},
        {"Export(2)=Import(99999999999)", TScriptLine::Mapping, "SetExport(2, Import(99999999999))", -1},
        {"Export(2)=Importer(1)", TScriptLine::Mapping, "SetExport(2, Importer(1))", -1},
        {"Export(3)=1", TScriptLine::Mapping, "SetExport(3, 1)", -1},
        {"export( 3)=1", TScriptLine::Mapping, "SetExport(3, 1)", -1},
        {"Export(3 )=1", TScriptLine::Invalid, "", -1},
        {"Export(-1)=1", TScriptLine::Invalid, "", -1},
        {"Export(0)=IF Import(1) > \"0\" THEN 1 ELSE 2", TScriptLine::Mapping,
         "IF Import(1) > \"0\" THEN SetExport(0, 1) ELSE SetExport(0, 2)", -1},
        {"Export(0)=IF 1=1 THEN Import(1)", TScriptLine::Mapping, "IF 1=1 THEN SetExport(0, Import(1))", -1},
        {"Export(0)=if \"a THEN b\" = Import(1) then 1", TScriptLine::Mapping,
         "IF \"a THEN b\" = Import(1) THEN SetExport(0, 1)", -1},
        {"Export(0)=IFX(1)", TScriptLine::Mapping, "SetExport(0, IFX(1))", -1},
        // A comment ends the expression, not the call around it.
        {"Export(1)=Import(0) // 编号", TScriptLine::Mapping, "SetExport(1, Import(0))", 0},
        {"Export(1)=Import(0) + \"//\" // x", TScriptLine::Mapping, "SetExport(1, Import(0) + \"//\")", -1},
        {"Export(0)=IF 1=1 THEN 2 // else 3", TScriptLine::Mapping, "IF 1=1 THEN SetExport(0, 2)", -1},
        {"Export(0)=// nothing", TScriptLine::Invalid, "", -1},
        {"FILTER = Import(0) > 1", TScriptLine::Filter, "Import(0) > 1", -1},
        {"Import(0)", TScriptLine::Invalid, "", -1},
        {"Expo(1)=2", TScriptLine::Invalid, "", -1},
    };
    for (const auto& c : cases) {
        // The table is UTF-8 and one row has Chinese text in its comment, so the line is converted
        // to the byte text that the reader takes.
        const TScriptLine read = ReadScriptLine(ToAnsi(FromUtf8(c.line)));
        EXPECT_EQ(read.Kind, c.kind) << c.line;
        EXPECT_EQ(read.Formula, c.formula) << c.line;
        EXPECT_EQ(read.Source, c.source) << c.line;
    }
}

TEST(ScriptHost, AutoMapPrefersTheSameTypeThenACompatibleOne) {
    // Compatibility is decided per pair and not by being equal: 33 goes with 67 but not with 8,
    // and 65 goes with 6 but not with 40.
    EXPECT_TRUE(IsFieldTypeCompatible(65, 6));
    EXPECT_TRUE(IsFieldTypeCompatible(51, 49));
    EXPECT_FALSE(IsFieldTypeCompatible(50, 49));
    EXPECT_FALSE(IsFieldTypeCompatible(33, 8));
    EXPECT_TRUE(IsFieldTypeCompatible(33, 67));
    EXPECT_FALSE(IsFieldTypeCompatible(65, 40));

    auto host = MakeRef<TNamedHost>();
    auto source = MakeRef<TQorImport>();
    TStringStream in("h");
    source->SetStream(&in);
    host->SetImport(source);
    host->SetExport(MakeRef<TQorExport>()); // two text fields take the first two text fields
    // The import offers its default fields and the export has two, so two lines are made and the
    // remaining import fields stay unused.
    host->AutoMap();
    EXPECT_EQ(host->GetScript(), "Export(0)=Import(0)\r\nExport(1)=Import(1)\r\n");
}

TEST(InMemoryEngine, OptionsAndFields) {
    auto engine = MakeRef<TQorImport>();
    EXPECT_EQ(engine->SetOptions(ToAnsi(L"数据列=甲,乙")), 0);
    EXPECT_EQ(engine->GetFieldCount(), 2);
    auto field = engine->FindField(ToAnsi(L"乙"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetIndex(), 1);
    // An empty column list does not mean no columns: the engine goes back to its five default
    // ones.
    engine->SetOptions(ToAnsi(L"数据列="));
    EXPECT_EQ(engine->GetOptions(), ToAnsi(L"数据列=编号,资产名称,备注,资产类型,账面数量"));
    auto target = MakeRef<TQorExport>();
    // Options without a column list leave the export its two default fields, so index 2 is already
    // out of range and gives null.
    target->SetOptions("x=1");
    EXPECT_TRUE(target->FindField(ToAnsi(L"盘点数量")));
    EXPECT_FALSE(target->GetField(2));

    // A text of one record gives none.
    TStringStream single("only" + FS + "one");
    engine->SetStream(&single);
    engine->First();
    // The first record is passed over as a heading, so with nothing after it the engine is at the
    // end at once.
    EXPECT_TRUE(engine->Eof());
    engine->SetStream(nullptr);
}

TEST(Registries, FirstNameWinsAndTypesFilter) {
    // A list of its own keeps the names registered here out of the shared registries.
    TransEngineFactories list;
    EXPECT_EQ(list.Register(MakeRef<TTestFactory<TQorImport, 1>>(L"Text文件")), 0);
    // Names are compared without regard to case, and a taken name is refused with -1 even for
    // another type. The refused factory uses up no place: the next one gets index 1.
    EXPECT_EQ(list.Register(MakeRef<TTestFactory<TQorImport, 3>>(L"TEXT文件")), -1);
    EXPECT_EQ(list.Register(MakeRef<TTestFactory<TQorImport, 3>>(L"双向")), 1);
    EXPECT_TRUE(list.Find("text" + ToAnsi(L"文件")));
    int both = 0, imports = 0;
    // A factory matches when its type includes all the bits asked for. Type 3 contains both 1 and
    // 2, so asking for 3 finds one factory, while asking for 1 finds that one and the plain
    // import.
    list.EnumByType(3, [&](const auto&) { ++both; });
    list.EnumByType(1, [&](const auto&) { ++imports; });
    EXPECT_EQ(both, 1);
    EXPECT_EQ(imports, 2);

    TTransScriptHosts hosts;
    hosts.Register(MakeRef<TNamedHostFactory>());
    // An unknown name and an index below zero both give null instead of raising.
    EXPECT_FALSE(hosts.CreateHost("x"));
    EXPECT_FALSE(hosts.CreateHostByIndex(-1));
    EXPECT_TRUE(hosts.CreateHost(ToAnsi(L"赋值公式")));
}

// The records text becomes the caller's string as the system converts it, whatever its bytes: pairs
// that are no character, a lead byte at the end, and a text that fills several blocks.
TEST(RecordsText, GivesWhatTheSystemConversionGives) {
    const AnsiString chinese = ToAnsi(L"東芝笔记本|椅子") + FS + "12.50" + RS;
    AnsiString large;
    while (large.size() < 700000) large += chinese;
    // Each inner list is a series of writes to one text. The long runs of 'a' are sized around 1
    // << 20 bytes, so that a character of two bytes falls on, just before or across that limit.
    // One literal is split after \x30 because the b would otherwise belong to the escape.
    const std::vector<std::vector<AnsiString>> cases = {
        {},
        {chinese, chinese},
        {"a\x81\x30"
         "b",
         "\x80\xFF", ToAnsi(L"東") + "\x81"},
        {"\xB6\x7F", "\xB6\xFF"},
        {large, large, large},
        // A block that fills up on a lead byte: the next write must not begin a character of its own.
        {AnsiString((1 << 20) - 1, 'a') + "\xD6", "\xD0"
                                                  "x"},
        {AnsiString((1 << 20) - 3, 'a') + "\x81\x81\x81", FS + "b"},
        {AnsiString((1 << 20) - 2, 'a') + ToAnsi(L"中"), ToAnsi(L"文")},
    };
    for (const auto& writes : cases) {
        TRecordsText text;
        AnsiString all;
        for (const auto& w : writes) {
            // The pieces are written one by one while `all` gathers the same bytes, so the result
            // can be compared with a single conversion of the whole. A character may begin in one
            // write and end in the next.
            text.WriteBuffer(w.data(), int32_t(w.size()));
            all += w;
        }
        EXPECT_EQ(text.GetSize(), int64_t(all.size()));
        BSTR b = text.ToBstr();
        // The text without any writes must give a string as well, although a null BSTR is a common
        // way to express an empty one.
        ASSERT_TRUE(b);
        // The length comes from the BSTR itself, so a zero inside the text would not cut the
        // comparison short. Just 20 bytes are shown on failure, because some cases are over a
        // megabyte.
        EXPECT_TRUE(StringView(b, ::SysStringLen(b)) == FromAnsi(all)) << all.substr(0, 20);
        ::SysFreeString(b);
    }
}

// The caller's text reaches the import engine as the bytes of one whole conversion, whatever the
// sizes it is read in and wherever a piece of the conversion ends (a surrogate pair across it).
TEST(GivenText, GivesTheBytesOfTheWholeConversion) {
    const String chinese = L"東芝笔记本|椅子" + FromAnsi(FS) + L"12.50" + FromAnsi(RS);
    String large;
    while (large.size() < 50000) large += chinese;
    String pairs; // pairs that sit across every even or every odd place
    // In this text every pair starts at an even place, and with the "a" in front at an odd one.
    // Wherever a piece of the conversion ends, one of the two has a pair across that point.
    for (int i = 0; i < 20000; ++i) pairs += L"\xD83D\xDE00";
    const std::vector<String> texts = {L"", L"a", chinese, large, pairs, L"a" + pairs, L"\xD83D", String(16384, L'中')};
    for (const String& text : texts)
        for (const int32_t piece : {1, 7, 4096, 1 << 20}) {
            // Each piece size starts with a new object, so nothing converted for an earlier size
            // can help a later one.
            TGivenText given(text);
            AnsiString read;
            std::vector<char> buffer(static_cast<size_t>(piece));
            // Read may give fewer bytes than asked for; the loop ends when it gives none. With a
            // piece of 1, every character of several bytes is split between reads.
            for (int32_t n; (n = given.Read(buffer.data(), piece)) > 0;) read.append(buffer.data(), size_t(n));
            const AnsiString whole = ToAnsi(text);
            EXPECT_EQ(read, whole) << text.size() << " read by " << piece;
            // The size counts converted bytes, not the UTF-16 units of the source, and at the end
            // the position equals it.
            EXPECT_EQ(given.GetSize(), int64_t(whole.size()));
            EXPECT_EQ(given.GetPosition(), int64_t(whole.size()));
        }
}

// The reader goes back to the start for every walk of the records; a seek ahead skips bytes.
TEST(GivenText, SeeksBackAndAhead) {
    const String text = L"编号" + FromAnsi(FS) + L"名称" + FromAnsi(RS) + String(40000, L'x') + L"尾";
    const AnsiString whole = ToAnsi(text);
    TGivenText given(text);
    // The size has to be known for the whole text, although nothing has been converted for reading
    // yet.
    EXPECT_EQ(given.GetSize(), int64_t(whole.size())); // before anything is read
    char buffer[8];
    ASSERT_EQ(given.Read(buffer, 4), 4);
    // Going back after 4 bytes makes the next read deliver those bytes a second time, followed by
    // two more.
    given.SetPosition(0);
    ASSERT_EQ(given.Read(buffer, 6), 6);
    EXPECT_EQ(AnsiString(buffer, 6), whole.substr(0, 6));
    // The last character takes two bytes, so 2 before the end is its start. A read of 8 from there
    // gives the 2 that are left.
    EXPECT_EQ(given.Seek(-2, TSeekOrigin::End), int64_t(whole.size()) - 2);
    ASSERT_EQ(given.Read(buffer, 8), 2);
    EXPECT_EQ(AnsiString(buffer, 2), ToAnsi(L"尾"));
    // A position behind the end is brought back to the end and is no error; reading from there
    // gives 0 bytes.
    given.SetPosition(int64_t(whole.size()) + 10);
    EXPECT_EQ(given.GetPosition(), int64_t(whole.size()));
    EXPECT_EQ(given.Read(buffer, 8), 0);
    // Byte 3 is the second half of the second character: positions are plain byte offsets and need
    // not fall on the start of a character.
    given.SetPosition(3);
    ASSERT_EQ(given.Read(buffer, 3), 3);
    EXPECT_EQ(AnsiString(buffer, 3), whole.substr(3, 3));
}

namespace {
// A port of typed, named fields without records; an export port grows and retypes its fields as told.
template <class Face, class FieldBase> class TTypedPort : public ComObject<Face> {
public:
    // The length of the list sets the number of fields, and an empty list gives a port without
    // any.
    explicit TTypedPort(const std::vector<int32_t>& types) {
        for (int32_t t : types) Add(t);
    }
    int32_t GetFieldCount() override { return int32_t(FFields.size()); }
    Ref<ITransField> FindField(AnsiView) override { return nullptr; }
    Ref<ITransField> GetField(int32_t index) override {
        if (index < 0 || index >= GetFieldCount()) return nullptr;
        return Ref<ITransField>(static_cast<ITransField*>(FFields[size_t(index)].get()));
    }
    // Adds untyped fields until the count is reached. It does not shrink the port: a smaller count
    // changes nothing.
    void Grow(int32_t count) {
        while (GetFieldCount() < count) Add(0);
    }
    std::vector<int32_t> Types() const {
        std::vector<int32_t> out;
        for (const auto& f : FFields) out.push_back(f->Type);
        return out;
    }

protected:
    // The present count becomes the index of the new field, so indexes follow the order of adding
    // and match the places in FFields.
    void Add(int32_t type) {
        FFields.push_back(std::make_unique<TField>(static_cast<IUnknown*>(this), GetFieldCount(), type));
    }
    // The index is not checked, so the field must exist; a port that needs more fields has to grow
    // first.
    void SetType(int32_t index, int32_t type) { FFields[size_t(index)]->Type = type; }

private:
    struct TField : FieldBase {
        TField(IUnknown* port, int32_t index, int32_t type) : FieldBase(port), Index(index), Type(type) {
            // The base class depends on a template parameter, so its member is found only through
            // `this`.
            this->FName = "f" + std::to_string(index);
        }
        int32_t GetFieldType() override { return Type; }
        int32_t GetIndex() override { return Index; }
        int32_t Index, Type;
    };
    std::vector<std::unique_ptr<TField>> FFields;
};

class TTypedImport : public TTypedPort<IImport, TCustomFieldReader> {
public:
    using TTypedPort::TTypedPort;
    // There are no records to walk: the port serves tests that look at its fields, so it is at its
    // end from the start.
    int32_t DataCount() override { return 0; }
    void First() override {}
    void Next() override {}
    bool Eof() override { return true; }
};

class TTypedExport : public TTypedPort<IExport, TCustomFiledWriter> {
public:
    using TTypedPort::TTypedPort;
    void SetFieldCount(int32_t count) override { Grow(count); }
    void SetFieldType(int32_t index, int32_t type) override { SetType(index, type); }
    void Append() override {}
    void Post() override {}
};
} // namespace

// Each export field takes the first unused import field of its own type, else of a compatible one; a
// field without a type takes the first unused one and its type; an empty export takes the import's fields.
TEST(ScriptHost, AutoMapMatchesTypesAndGivesTypesToUntypedFields) {
    // In the second case type 49 does not take 50, so it gets import field 1 of type 65; the
    // untyped field then takes what is left, field 0, and becomes 50. In the fourth case the
    // single import field is used up by the first export field, so the second gets no line.
    struct Case {
        std::vector<int32_t> import, exportTypes;
        const char* script;
        std::vector<int32_t> typesAfter; // of the export fields
    } cases[] = {
        {{65, 6}, {6, 65}, "Export(0)=Import(1)\r\nExport(1)=Import(0)\r\n", {6, 65}},
        {{50, 65}, {49, 0}, "Export(0)=Import(1)\r\nExport(1)=Import(0)\r\n", {49, 50}},
        {{6}, {33, 65}, "Export(1)=Import(0)\r\n", {33, 65}},  // a GUID takes no integer
        {{65}, {65, 65}, "Export(0)=Import(0)\r\n", {65, 65}}, // nothing left for the second
        {{6, 65, 50}, {}, "Export(0)=Import(0)\r\nExport(1)=Import(1)\r\nExport(2)=Import(2)\r\n", {6, 65, 50}},
    };
    for (const auto& c : cases) {
        auto host = MakeRef<TNamedHost>();
        auto source = MakeRef<TTypedImport>(c.import);
        auto target = MakeRef<TTypedExport>(c.exportTypes);
        host->SetImport(source);
        host->SetExport(target);
        host->AutoMap();
        EXPECT_EQ(host->GetScript(), c.script);
        // AutoMap changes the export as well as the script: untyped fields receive a type, and an
        // empty export is given fields.
        EXPECT_EQ(target->Types(), c.typesAfter);
        if (c.exportTypes.empty()) {
            // Shows that the empty export grew to three fields. The name is the one that the port
            // gives to its third field.
            EXPECT_EQ(target->GetField(2)->GetName(), "f2");
        }
    }
}

// Another port clears the script; the same port again clears it only when its field count changed (an
// import's only while the export had no fields).
TEST(ScriptHost, NewPortsClearTheScript) {
    auto host = MakeRef<TNamedHost>();
    auto source = MakeRef<TTypedImport>(std::vector<int32_t>{65});
    auto target = MakeRef<TTypedExport>(std::vector<int32_t>{65});
    host->SetImport(source);
    host->SetExport(target);
    // Set after both ports, because each new port clears the script. The later steps set it again
    // for the same reason.
    host->SetScript("Export(0)=Import(0)");
    host->SetImport(source);
    host->SetExport(target);
    EXPECT_FALSE(host->IsEmpty()) << "the same ports";
    // The port changes without the host being told; the host notices when it is given the same
    // port again and compares the counts.
    target->SetFieldCount(2);
    host->SetExport(target);
    EXPECT_TRUE(host->IsEmpty()) << "the export has another field count";

    host->SetScript("Export(0)=Import(0)");
    // The import grows from one field to three, but the export has two fields at this point, so
    // the script stays.
    source->Grow(3);
    host->SetImport(source);
    EXPECT_FALSE(host->IsEmpty()) << "the export had fields";
    // Its field list is the same as the first import had at the start, but it is another object,
    // and that alone clears the script.
    host->SetImport(MakeRef<TTypedImport>(std::vector<int32_t>{65}));
    EXPECT_TRUE(host->IsEmpty()) << "another import";

    auto empty = MakeRef<TTypedExport>(std::vector<int32_t>{});
    host->SetExport(empty);
    host->SetScript("Export(0)=Import(0)");
    // Gives the host the import it already holds, so neither the object nor its count differs and
    // the script survives even with an empty export.
    host->SetImport(host->GetImport());
    EXPECT_FALSE(host->IsEmpty()) << "the same import with the same count";
    // This is a change of import and clears the script, so the script is set again. The host now
    // knows this import with three fields, and growing it to four is the change that counts.
    host->SetImport(source);
    host->SetScript("Export(0)=Import(0)");
    source->Grow(4);
    host->SetImport(source);
    EXPECT_TRUE(host->IsEmpty()) << "an export without fields, an import with another count";
}

namespace {
// An import that notes the options it is given and offers options of two lines.
class TNotingImport : public TQorImport {
public:
    AnsiString GetName() override { return ToAnsi(L"记录导入"); }
    AnsiString GetOptions() override { return "a=1\r\nb=2"; }
    // Notes the text exactly as it arrives and always accepts it. GetOptions does not return it
    // but gives its own fixed two lines, so saving does not depend on what was loaded.
    int32_t SetOptions(AnsiView options) override {
        Given = options;
        return 0;
    }
    // Static, because the frame gets its engine from a factory and the test reads the text without
    // holding that engine. It keeps what was given last by any frame.
    static inline AnsiString Given;
};

class TFrameKeys : public ::testing::Test {
protected:
    // The suite registers its own set of names, since each suite frees the registries when it
    // ends.
    static void SetUpTestSuite() {
        StartFormulaLibrary();
        GetScriptHosts().Register(MakeRef<TNamedHostFactory>());
        GetEngineFactories().Register(MakeRef<TTestFactory<TNotingImport, 1>>(L"记录导入"));
        GetEngineFactories().Register(MakeRef<TTestFactory<TRefusingImport, 1>>(L"拒绝导入"));
        GetEngineFactories().Register(MakeRef<TTestFactory<TQorExport, 2>>(L"测试导出"));
    }
    static void TearDownTestSuite() {
        FreeTransRegistries();
        StopFormulaLibrary();
    }
    // Clears the sink first, so the result holds the messages of this one text. The frame itself
    // is kept, so engines from an earlier load are still there. The test must attach the sink
    // before.
    std::vector<std::pair<int32_t, String>> Load(std::initializer_list<std::pair<const wchar_t*, String>> records) {
        sink->Messages.clear();
        TStringStream text(Config(records));
        frame.LoadFromStream(text);
        return sink->Messages;
    }

    Ref<TRecordingSink> sink = MakeRef<TRecordingSink>();
    TTransFrame frame;
};
} // namespace

// An engine's option text keeps its line breaks through a saved configuration, with a tab after each.
TEST_F(TFrameKeys, OptionTextsWithLineBreaksComeBackWithTabs) {
    frame.SetEvents(sink);
    Load({{L"导入引擎名称", L"记录导入"}});
    ASSERT_TRUE(frame.GetImportEngine());
    TStringStream saved;
    frame.SaveToStream(saved, false);
    EXPECT_NE(saved.DataString().find("a=1\r\n\tb=2"), AnsiString::npos) << saved.DataString();

    TTransFrame second;
    // Emptied before the second frame loads, so the check below cannot be met by text left over
    // from before.
    TNotingImport::Given.clear();
    TStringStream again(saved.DataString());
    second.LoadFromStream(again);
    // The tab that was added on saving is not removed on loading, so the engine receives it as
    // part of its options.
    EXPECT_EQ(TNotingImport::Given, "a=1\r\n\tb=2") << saved.DataString();
    EXPECT_TRUE(sink->Messages.empty());
}

// What each key reports when what it needs is missing, and which failures stop the text.
TEST_F(TFrameKeys, KeysWithoutWhatTheyNeedWarnOrStop) {
    frame.SetEvents(sink);
    using M = std::vector<std::pair<int32_t, String>>;
    // All three are warnings, so one text is enough to see each of them, in the order of its
    // records.
    EXPECT_EQ(
        Load({{L"导入引擎配置", L"x=1"}, {L"导出引擎配置", L"x=1"}, {L"传输脚本", L"Export(0)=1"}}),
        (M{{2, L"设置引擎属性时引擎没找到"}, {2, L"设置引擎属性时引擎没找到"}, {2, L"设置脚本时脚本解释器没找到"}}));
    EXPECT_EQ(Load({{L"脚本解释器", L"无此解释器"}, {L"导出引擎名称", L"测试导出"}}),
              (M{{2, L"无此解释器脚本解释器没找到"}}));
    EXPECT_TRUE(frame.GetExportEngine()) << "a warning lets the text go on";
    const Ref<ITransEngine> target = frame.GetExportEngine();
    // The factory is found and makes an engine, but its Init returns false. That is an error,
    // unlike the missing script host above.
    EXPECT_EQ(Load({{L"导入引擎名称", L"拒绝导入"}, {L"导出引擎名称", L"测试导出"}}),
              (M{{3, L"拒绝导入引擎初始化失败！"}}));
    // Had the second record been carried out, the factory would have made a new export engine. The
    // unchanged pointer shows that it was not.
    EXPECT_EQ(frame.GetExportEngine(), target) << "an error stops the text";
    // A command with an unknown value is passed over without any message.
    EXPECT_EQ(Load({{L"命令", L"别的"}}), M{});
}
