// The progress form: it runs a transfer of a frame without a sink, shows its progress and log, stops
// on the user's word or at an error, stays open after warnings and closes by itself after a clean run.
#include <gtest/gtest.h>

#include "server/forms/FormScript.h"
#include "server/forms/LogForm.h"
#include "server/formula/SyntaxListener.h"
#include "server/inmemory/QorEngine.h"
#include "server/script/NamedHost.h"
#include "server/transfer/TransferTesting.h"
#include "ui/Keys.h"
#include "ui/Windows.h"
#include "ui/forms/Screen.h"

namespace {
const AnsiString FS = kQorFieldSeparator, RS = kQorRecordSeparator;
// A record as the export writes it: the value, and the filler of its unset second field.
AnsiString Rec(const char* value) { return value + FS + "qornull"; }

// An import that gives its one record again and again, and says how many it has.
class TEndlessImport : public TQorImport {
public:
    explicit TEndlessImport(int32_t count) : FCount(count) {}
    int32_t DataCount() override { return FCount; }
    void Next() override {}
    bool Eof() override { return false; }

private:
    int32_t FCount;
};

// A host that raises in its run, and its factory.
class TRaisingHost : public ComObject<ITransScriptHost> {
public:
    void SetImport(Ref<IImport>) override {}
    void SetExport(Ref<IExport>) override {}
    void SetEvents(Ref<ITransEvents>) override {}
    void SetScript(AnsiView) override {}
    void AutoMap() override {}
    void Run() override { throw Exception(L"运行出错"); }
    Ref<IImport> GetImport() override { return nullptr; }
    Ref<IExport> GetExport() override { return nullptr; }
    bool IsEmpty() override { return false; }
    AnsiString GetName() override { return "raising"; }
    AnsiString GetScript() override { return {}; }
    bool Compile() override { return true; }
    Ref<ITransConfigWise> GetConfig() override { return nullptr; }
};
class TRaisingHostFactory : public ComObject<ITransScriptHostFactory> {
public:
    AnsiString GetName() override { return "raising"; }
    Ref<ITransScriptHost> CreateHost() override { return MakeRef<TRaisingHost>(); }
};

TLogForm* OpenLogForm() {
    auto* form = dynamic_cast<TLogForm*>(Screen().ActiveForm());
    return form && ::IsWindowVisible(form->Handle()) && ::GetForegroundWindow() == form->Handle() ? form : nullptr;
}

class LogForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StartFormulaLibrary();
        GetScriptHosts().Register(MakeRef<TNamedHostFactory>());
        GetScriptHosts().Register(MakeRef<TRaisingHostFactory>());
        InstallLogForm();
    }
    static void TearDownTestSuite() {
        TTransFrame::ProgressRunner = nullptr;
        FreeTransRegistries();
        StopFormulaLibrary();
    }

    // Runs `script` from `source` over `input` into `target` with the frame's Execute; the frame has
    // no sink, so the progress form runs it. Gives what the export wrote.
    AnsiString Run(const char* script, const AnsiString& input, const Ref<TQorImport>& source,
                   const Ref<TQorExport>& target) {
        frame.SetImportEngine(source, true);
        frame.SetExportEngine(target, true);
        frame.GetScriptHost()->SetScript(script);
        return WithTexts(*source, input, *target, [&] { frame.Execute(); });
    }

    // Ends a form that a script left open.
    static void Abort() {
        if (auto* form = dynamic_cast<TLogForm*>(Screen().ActiveForm())) {
            form->btnClose->Click();
            form->btnClose->Click();
        }
    }

    TTransFrame frame;
    const AnsiString twoRecords = "h" + RS + "a" + RS + "b";
};
} // namespace

TEST_F(LogForm, ReportsChangeItsState) {
    TLogForm form;
    bool proceed = false;
    form.Progress(ProgressKind::Start, -1, proceed);
    EXPECT_TRUE(proceed);
    EXPECT_FALSE(form.Gauge->Visible());
    form.Progress(ProgressKind::Start, 5, proceed);
    EXPECT_TRUE(form.Gauge->Visible());
    EXPECT_EQ(form.Gauge->Max(), 5);
    form.Progress(ProgressKind::Position, 3, proceed);
    EXPECT_EQ(form.Gauge->Position(), 3);
    EXPECT_EQ(form.LastPosition(), 3);
    form.Progress(9, 7, proceed); // no kind of ours
    EXPECT_EQ(form.LastPosition(), 3);
    EXPECT_TRUE(proceed);

    form.Message(MessageKind::Information + MessageKind::Engine, ToAnsi(L"信息"));
    EXPECT_FALSE(form.KeepOpen());
    form.Message(MessageKind::Warning + MessageKind::FieldConversion, ToAnsi(L"警告"));
    EXPECT_TRUE(form.KeepOpen());
    EXPECT_FALSE(form.Cancelled());
    form.Message(MessageKind::Error + MessageKind::Engine, ToAnsi(L"错误"));
    EXPECT_TRUE(form.Cancelled());
    form.Progress(ProgressKind::Position, 4, proceed);
    EXPECT_FALSE(proceed);
    EXPECT_EQ(form.edtLogs->Lines().Count(), 3);
    EXPECT_EQ(form.edtLogs->Lines().Get(2), L"错误");

    // The status text is centred in its band; a long one wraps onto a second line.
    form.Status(ToAnsi(L"标题"), ToAnsi(L"正文"));
    EXPECT_EQ(form.lbCap->Caption(), L"标题");
    EXPECT_EQ(form.lbTxt->Caption(), L"正文");
    const RECT shortText = form.lbTxt->BoundsRect();
    form.Status(ToAnsi(L"读取"),
                ToAnsi(L"正在读取文件 D:\\盘点\\二〇二六年\\固定资产卡片清单（第一批次）.txt，请稍候"));
    const RECT longText = form.lbTxt->BoundsRect();
    EXPECT_GT(longText.bottom - longText.top, 2 * (shortText.bottom - shortText.top) - 2);
    EXPECT_LT(longText.top, shortText.top);
    EXPECT_LE(longText.bottom, form.Panel1->Height());
    EXPECT_NEAR((shortText.top - 20) * 2 + (shortText.bottom - shortText.top), form.Panel1->Height() - 20, 1);
    form.Progress(ProgressKind::Done, 0, proceed);
    EXPECT_TRUE(form.Finished());
    EXPECT_EQ(form.lbCount->Caption(), L"总共4条数据");
    EXPECT_EQ(form.btnClose->Caption(), L"关闭");
    EXPECT_EQ(form.lbTxt->Caption(), L"传输过程结束。");
}

// A clean run closes the form by itself and gives the frame its sink back.
TEST_F(LogForm, ACleanRunClosesByItself) {
    TFormScript watchdog(&Abort);
    watchdog.Then("the run ends by itself", [] { return false; });
    watchdog.Start();
    EXPECT_EQ(Run("Export(0)=Import(0)", twoRecords, MakeRef<TQorImport>(), MakeRef<TQorExport>()),
              Rec("a") + RS + Rec("b"));
    ASSERT_EQ(watchdog.Failures().size(), 1u); // only the step that is never ready
    EXPECT_EQ(watchdog.Failures()[0].rfind("not reached", 0), 0u) << watchdog.Failures()[0];
    EXPECT_EQ(frame.GetEvents(), nullptr);
}

// Warnings keep the form open with the count and the log; the log panel opens and closes, and Esc
// closes the form once the run has ended.
TEST_F(LogForm, AWarningKeepsItOpen) {
    TLogForm* form = nullptr;
    int closedHeight = 0;
    TFormScript script(&Abort);
    script.Then(
        "the run ends and the form stays", [&] { return (form = OpenLogForm()) && form->Finished(); },
        [&] {
            closedHeight = form->Height();
            SendClick(Middle(*form->btnList));
        });
    script.Then(
        "the log opens", [&] { return form->plLogs->Visible() && form->Height() > closedHeight; },
        [&] { CaptureWindow(form->Handle(), "log_form_warnings"); });
    script.Then(
        "the form shows what the run did",
        [&] {
            return form->lbCount->Caption() == L"总共2条数据" && form->btnClose->Caption() == L"关闭" &&
                   form->btnList->Caption() == L"信息 <<" && form->edtLogs->Lines().Count() == 2 &&
                   form->edtLogs->Lines().Get(1) == L"存储文件没有准备好！" && !form->Gauge->Visible() &&
                   form->lbTxt->Caption() == L"传输过程结束。";
        },
        [&] { SendClick(Middle(*form->btnList)); });
    script.Then(
        "the log closes",
        [&] {
            return !form->plLogs->Visible() && form->Height() == closedHeight && form->btnList->Caption() == L"信息 >>";
        },
        [&] { SendKey(VK_ESCAPE); });
    script.Start();
    EXPECT_EQ(Run("Export(0)=Import(0)", twoRecords, MakeRef<TQorImport>(),
                  MakeRef<TComplainingExport>(MessageKind::Warning + MessageKind::FieldConversion)),
              Rec("a") + RS + Rec("b"));
    for (const auto& f : script.Failures()) ADD_FAILURE() << f;
    EXPECT_EQ(frame.GetEvents(), nullptr);
}

// An error stops the run at the next record; a script that does not compile runs nothing. Either
// way the form stays open, and Enter on its button closes it.
TEST_F(LogForm, AnErrorOrAFailedCompileStopsTheRun) {
    struct TCase {
        const char* Script;
        int32_t Kind;
        const wchar_t* Count;
        AnsiString Written;
    } cases[] = {
        {"Export(0)=Import(0)", MessageKind::Error + MessageKind::Engine, L"总共1条数据", Rec("a")},
        {"Export(0)=Import(0)", MessageKind::Error, L"总共1条数据", Rec("a")},
        {"Export(0)=Import(", 0, L"总共0条数据", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Script);
        TLogForm* form = nullptr;
        TFormScript script(&Abort);
        script.Then(
            "the form stays after the run with the count and the log",
            [&] {
                return (form = OpenLogForm()) && form->Finished() && form->Cancelled() &&
                       form->lbCount->Caption() == c.Count && form->edtLogs->Lines().Count() >= 1;
            },
            [&] {
                if (!c.Kind) CaptureWindow(form->Handle(), "log_form_compile_error");
                SendKey(VK_RETURN);
            });
        script.Start();
        EXPECT_EQ(Run(c.Script, twoRecords, MakeRef<TQorImport>(), MakeRef<TComplainingExport>(c.Kind)), c.Written);
        for (const auto& f : script.Failures()) ADD_FAILURE() << f;
        frame.ClearErrors();
    }
}

// The first click on "取消" stops a run that would never end; the button then reads "关闭", and a
// click on it closes the form. The close box stops the run as the button does.
TEST_F(LogForm, CancelStopsTheRun) {
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "button");
        TLogForm* form = nullptr;
        int stoppedAt = 0;
        TFormScript script(&Abort);
        script.Then(
            "the run goes on with its bar",
            [&] {
                return (form = OpenLogForm()) && form->LastPosition() > 20 && form->Gauge->Visible() &&
                       form->Gauge->Max() == 1000000 && !form->Finished();
            },
            [&] {
                CaptureWindow(form->Handle(), "log_form_running");
                if (byCloseBox)
                    ::PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
                else
                    SendClick(Middle(*form->btnClose));
            });
        script.Then(
            "the run stops and the form stays", [&] { return form->Finished(); },
            [&] { stoppedAt = form->LastPosition(); });
        script.Then(
            "the button reads 关闭",
            [&] {
                return form->btnClose->Caption() == L"关闭" &&
                       form->lbCount->Caption() == L"总共" + std::to_wstring(stoppedAt) + L"条数据";
            },
            [&] { SendClick(Middle(*form->btnClose)); });
        script.Start();
        const AnsiString written =
            Run("Export(0)=Import(0)", twoRecords, MakeRef<TEndlessImport>(1000000), MakeRef<TQorExport>());
        for (const auto& f : script.Failures()) ADD_FAILURE() << f;
        EXPECT_GT(stoppedAt, 20);
        // Every record written before the stop, and not one more.
        size_t records = written.empty() ? 0 : 1;
        for (size_t at = written.find(RS); at != AnsiString::npos; at = written.find(RS, at + 1)) ++records;
        EXPECT_EQ(records, size_t(stoppedAt));
        EXPECT_EQ(frame.GetEvents(), nullptr);
    }
}

// A frame with a sink of its own runs without the form, and a form gives back the sink it found.
TEST_F(LogForm, AFrameWithASinkRunsWithoutTheForm) {
    struct TSink : ComObject<ITransEvents> {
        void Message(int32_t, AnsiView) override {}
        void Status(AnsiView, AnsiView) override {}
        void Progress(uint8_t, int32_t, bool&) override { ++Reports; }
        int Reports = 0;
    };
    auto sink = MakeRef<TSink>();
    frame.SetEvents(sink);
    EXPECT_EQ(Run("Export(0)=Import(0)", twoRecords, MakeRef<TQorImport>(), MakeRef<TQorExport>()),
              Rec("a") + RS + Rec("b"));
    EXPECT_EQ(sink->Reports, 4); // start, two positions, done

    auto source = MakeRef<TQorImport>();
    auto target = MakeRef<TQorExport>();
    frame.SetImportEngine(source, true);
    frame.SetExportEngine(target, true);
    frame.GetScriptHost()->SetScript("Export(0)=Import(0)");
    TFormScript clean(&Abort);
    clean.Then("the form closes by itself", [] { return false; });
    clean.Start();
    EXPECT_EQ(WithTexts(*source, twoRecords, *target, [&] { RunWithLogForm(frame); }), Rec("a") + RS + Rec("b"));
    EXPECT_EQ(clean.Failures().at(0).rfind("not reached", 0), 0u) << clean.Failures()[0];
    EXPECT_EQ(sink->Reports, 4);
    EXPECT_EQ(frame.GetEvents(), Ref<ITransEvents>(sink));

    // A host that ends without its final report (it has nothing to map, and says so as information)
    // still ends the run: the form closes by itself.
    frame.GetScriptHost()->SetScript("");
    TFormScript watchdog(&Abort);
    watchdog.Then("the form closes by itself", [] { return false; });
    watchdog.Start();
    RunWithLogForm(frame);
    ASSERT_EQ(watchdog.Failures().size(), 1u);
    EXPECT_EQ(watchdog.Failures()[0].rfind("not reached", 0), 0u) << watchdog.Failures()[0];
}

// A host that raises ends the run with its message in the log, and the form can still be closed.
TEST_F(LogForm, AHostThatRaisesEndsTheRun) {
    TStringStream text(ToAnsi(L"脚本解释器=raising\r\n"));
    frame.LoadFromStream(text);
    TLogForm* form = nullptr;
    TFormScript script(&Abort);
    script.Then(
        "the form stays with the message",
        [&] {
            return (form = OpenLogForm()) && form->Finished() && form->edtLogs->Lines().Count() == 1 &&
                   form->edtLogs->Lines().Get(0) == L"运行出错";
        },
        [&] { SendClick(Middle(*form->btnClose)); });
    script.Start();
    RunWithLogForm(frame);
    for (const auto& f : script.Failures()) ADD_FAILURE() << f;
}
