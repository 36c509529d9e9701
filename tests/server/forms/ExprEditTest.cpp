// The formula editor: what it lists for a host, the descriptions of functions, and insertion and the
// buttons with real clicks and keys.
#include <gtest/gtest.h>

#include "server/forms/ExprEdit.h"
#include "server/forms/FormScript.h"
#include "server/formula/SyntaxListener.h"
#include "server/formula/SyntaxParser.h"
#include "server/inmemory/QorEngine.h"
#include "server/script/NamedHost.h"
#include "ui/Keys.h"
#include "ui/Windows.h"
#include "ui/controls/Timer.h"
#include "ui/forms/Screen.h"

namespace {
// A host of another kind, with an import port: it lists fields but says nothing of its functions.
class TOtherHost : public ComObject<ITransScriptHost> {
public:
    explicit TOtherHost(Ref<IImport> import) : FImport(std::move(import)) {}
    void SetImport(Ref<IImport> port) override { FImport = std::move(port); }
    void SetExport(Ref<IExport>) override {}
    void SetEvents(Ref<ITransEvents>) override {}
    void SetScript(AnsiView) override {}
    void AutoMap() override {}
    void Run() override {}
    Ref<IImport> GetImport() override { return FImport; }
    Ref<IExport> GetExport() override { return nullptr; }
    bool IsEmpty() override { return true; }
    AnsiString GetName() override { return "other"; }
    AnsiString GetScript() override { return {}; }
    bool Compile() override { return true; }
    Ref<ITransConfigWise> GetConfig() override { return nullptr; }

private:
    Ref<IImport> FImport;
};

// Builds an import port from comma-separated field names. A field's place in that list, counted
// from 0, is the number in its Import(n) text.
Ref<TQorImport> ImportOf(const wchar_t* names) {
    auto import = MakeRef<TQorImport>();
    import->SetOptions(ToAnsi(String(L"数据列=") + names));
    return import;
}

// Moves the pointer first, then sends one or two press-and-release pairs; two in quick succession
// at one point make a double click.
void ClickAt(POINT p, bool twice = false) {
    SendMouse(p);
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        SendMouse(p, MOUSEEVENTF_LEFTDOWN);
        SendMouse(p, MOUSEEVENTF_LEFTUP);
    }
}

// Clicks (or double-clicks) until `done` holds: the rig drops a mouse event now and then.
template <class Done> bool ClickUntil(POINT p, bool twice, Done&& done) {
    for (int i = 0; i < 3; ++i) {
        ClickAt(p, twice);
        // The wait is long because a retry after an effect that was merely late would insert the
        // text a second time.
        if (PumpUntil(done, 4000)) return true;
    }
    return false;
}

class ExprEditor : public ::testing::Test {
protected:
    // The function library has to run before a host's functions are listed, so it starts ahead of
    // the first test in this suite and stops after the last.
    static void SetUpTestSuite() { StartFormulaLibrary(); }
    static void TearDownTestSuite() { StopFormulaLibrary(); }

    // Every function a formula of the mapping host can call, in the order the editor lists them.
    static std::vector<TSyntaxFunction*> Callable(TNamedHost& host) {
        std::vector<TSyntaxFunction*> all;
        // Keeps addresses, not copies, so a test can check that the editor lists the very same
        // objects. The caller keeps the host alive while it uses them.
        EnumFunctions(host.Parser(), [&](TSyntaxFunction& f) { all.push_back(&f); });
        return all;
    }
};
} // namespace

TEST_F(ExprEditor, OperatorTableStandsFromTheStart) {
    TExprEdit form;
    EXPECT_EQ(form.Caption(), L"公式编辑");
    EXPECT_EQ(form.ClientWidth(), 583);
    EXPECT_EQ(form.ClientHeight(), 397);
    // The order counts too: ClicksInsertAtTheCursor picks "&" by its index, 4.
    const std::vector<std::pair<String, String>> expected = {
        {L"+", L"加"},        {L"-", L"减"},        {L"*", L"乘"},      {L"/", L"除"},    {L"&", L"连加"},
        {L"=", L"等于"},      {L"==", L"模糊等"},   {L"<>", L"不等于"}, {L">", L"大于"},  {L"<", L"小于"},
        {L">=", L"大于等于"}, {L"<=", L"小于等于"}, {L"AND", L"并且"},  {L"OR", L"或者"}, {L"NOT", L"否"},
        {L"IF", L"如果"},     {L"THEN", L"那么"},   {L"ELSE", L"否则"}};
    ASSERT_EQ(form.lvOperater->ItemCount(), int(expected.size()));
    for (int i = 0; i < form.lvOperater->ItemCount(); ++i) {
        EXPECT_EQ(form.lvOperater->Item(i).Caption, expected[i].first);
        EXPECT_EQ(form.lvOperater->Item(i).SubItems.at(0), expected[i].second);
    }
    EXPECT_EQ(form.edtImport->ItemCount(), 0);
    EXPECT_EQ(form.LsFunc->Items().Count(), 0);
    EXPECT_EQ(form.edtImport->TitleCaption(0), L"字段名称");
    EXPECT_EQ(form.edtImport->TitleCaption(1), L"取值函数");
}

TEST_F(ExprEditor, ListsFieldsByNameAndEveryCallableFunction) {
    auto host = MakeRef<TNamedHost>();
    // The name 编号 stands at positions 0 and 2, so four fields make three rows, and the first row
    // ends up with Import(2).
    host->SetImport(ImportOf(L"编号,名称,编号,日期"));
    TExprEdit form;
    form.SetScriptHost(host);
    // Rows are keyed by name: the second 编号 takes the first one's row.
    ASSERT_EQ(form.edtImport->ItemCount(), 3);
    EXPECT_EQ(form.edtImport->Key(0), L"编号");
    EXPECT_EQ(form.edtImport->ValueAt(0), L"Import(2)");
    EXPECT_EQ(form.edtImport->ValueAt(1), L"Import(1)");
    EXPECT_EQ(form.edtImport->Key(2), L"日期");
    // The number is the field's position in the import, not its row: row 2 holds Import(3).
    EXPECT_EQ(form.edtImport->ValueAt(2), L"Import(3)");

    // The global library first, the host's own providers last, each function as its own object.
    const auto callable = Callable(*host);
    ASSERT_EQ(form.LsFunc->Items().Count(), int(callable.size()));
    for (int i = 0; i < int(callable.size()); ++i) {
        // Comparing pointers tells apart two functions that share a name, which the captions alone
        // would not.
        EXPECT_EQ(form.FunctionAt(i), callable[size_t(i)]);
        EXPECT_EQ(form.LsFunc->Items().Get(i), FromAnsi(callable[size_t(i)]->Name));
    }
    const int n = form.LsFunc->Items().Count();
    // Stops the test before n - 2 and n - 1 could become invalid indexes.
    ASSERT_GE(n, 3);
    EXPECT_EQ(form.LsFunc->Items().Get(n - 2), L"Import");
    EXPECT_EQ(form.LsFunc->Items().Get(n - 1), L"SetExport");
    EXPECT_EQ(form.LsFunc->Items().Get(0), FromAnsi(GlobalFunctionListeners().at(0)->GetFunctions().Item(0).Name));
    EXPECT_GE(form.LsFunc->Items().IndexOf(L"ABS"), 0);
}

TEST_F(ExprEditor, HostsWithoutPortOrOfAnotherKind) {
    TExprEdit form;
    auto bare = MakeRef<TNamedHost>();
    form.SetScriptHost(bare);
    EXPECT_EQ(form.edtImport->ItemCount(), 0);
    // A host without an import port has no fields to show, but its parser still offers functions.
    EXPECT_GT(form.LsFunc->Items().Count(), 0);

    form.SetScriptHost(MakeRef<TOtherHost>(ImportOf(L"甲,乙")));
    EXPECT_EQ(form.edtImport->ItemCount(), 2);
    // Fields come through the general host interface, functions do not, so this host fills just
    // one of the two lists. The operators do not depend on the host.
    EXPECT_EQ(form.LsFunc->Items().Count(), 0);
    EXPECT_EQ(form.lvOperater->ItemCount(), 18);

    form.SetScriptHost(nullptr);
    // Taking the host away also removes the fields of the previous one.
    EXPECT_EQ(form.edtImport->ItemCount(), 0);
    EXPECT_EQ(form.ScriptHost(), nullptr);
}

TEST_F(ExprEditor, DescriptionsOfFunctions) {
    auto host = MakeRef<TNamedHost>();
    auto callable = Callable(*host);
    // Looks a function up by name. It must return a reference, so for an unknown name it records a
    // failure and hands back the first function, and the comparison that follows fails as well.
    auto find = [&](const char* name) -> TSyntaxFunction& {
        for (auto* f : callable)
            if (f->Name == name) return *f;
        ADD_FAILURE() << name;
        return *callable.at(0);
    };
    EXPECT_EQ(FunctionDescription(find("ABS")),
              L"说明：绝对值\r\n声明: double ABS(double value)\r\n\r\n参数 value: 数值");
    // Without parameters the text ends after the declaration; the blank line and the parameter
    // list are left out.
    EXPECT_EQ(FunctionDescription(find("TODAY")), L"说明：今天\r\n声明: TDataTime TODAY()\r\n");

    // Every type text, and what the description leaves out (help, optional, raw, variadic).
    TSyntaxFunction f("F", L"标题");
    f.ResultType = sdtCell;
    f.Help = L"不显示";
    f.Variadic = true;
    // The last number matches no known type, so "k" appears in the declaration with no type text
    // in front of it.
    const int types[] = {sdtNone, sdtInteger, sdtFloat, sdtString, sdtBoolean, sdtDate, sdtCell, 99};
    const char* names[] = {"a", "b", "c", "d", "e", "g", "h", "k"};
    // One parameter has the first flag set and the next one the second; neither may leave a trace
    // in the text, just as the help text and the variadic mark must not.
    for (int i = 0; i < 8; ++i) f.AddParam(names[i], L"第" + std::to_wstring(i), i == 3, i == 4, types[i]);
    EXPECT_EQ(FunctionDescription(f), L"说明：标题\r\n"
                                      L"声明: [] F(void a, int b, double c, string d, bool e, TDataTime g, [] h, k)\r\n"
                                      L"\r\n参数 a: 第0\r\n参数 b: 第1\r\n参数 c: 第2\r\n参数 d: 第3\r\n参数 e: 第4"
                                      L"\r\n参数 g: 第5\r\n参数 h: 第6\r\n参数 k: 第7");
}

// Clicks, double clicks and keys on the open form; the same host twice keeps what is shown.
TEST_F(ExprEditor, ClicksInsertAtTheCursor) {
    auto host = MakeRef<TNamedHost>();
    host->SetImport(ImportOf(L"编号,名称,数量"));
    TExprEdit form;
    form.SetExpression(L"Trim()");
    form.SetScriptHost(host);
    form.Show();
    // Simulated mouse and keyboard input goes to whatever is on screen and in the foreground, so
    // nothing is sent until the form is both.
    ASSERT_TRUE(
        PumpUntil([&] { return ::IsWindowVisible(form.Handle()) && ::GetForegroundWindow() == form.Handle(); }));
    Capture("expr_editor");

    // A click on ABS describes it.
    const int abs = form.LsFunc->Items().IndexOf(L"ABS");
    ::SendMessageW(form.LsFunc->Handle(), LB_SETTOPINDEX, WPARAM(abs), 0); // scrolled there
    // An item's rectangle depends on the scroll position, so the list must have scrolled before
    // the rectangle is read.
    ASSERT_TRUE(PumpUntil([&] { return form.LsFunc->TopIndex() == abs; }));
    const RECT absRect = form.LsFunc->ItemRect(abs);
    const POINT absAt =
        form.LsFunc->ClientToScreen(POINT{(absRect.left + absRect.right) / 2, (absRect.top + absRect.bottom) / 2});
    // Four lines are the title, the declaration, a blank line and the single parameter.
    ASSERT_TRUE(ClickUntil(absAt, false, [&] { return form.MoFunc->Lines().Count() == 4; }));
    EXPECT_EQ(form.MoFunc->Lines().Get(0), L"说明：绝对值");
    EXPECT_EQ(form.MoFunc->Lines().Get(3), L"参数 value: 数值");
    Capture("expr_editor_abs");

    // The same host again changes nothing.
    form.SetScriptHost(host);
    // Filling the lists again would have lost both the selection and the description.
    EXPECT_EQ(form.LsFunc->ItemIndex(), abs);
    EXPECT_EQ(form.MoFunc->Lines().Count(), 4);

    // The cursor inside "Trim()": the third field's value goes there, then "&", then ABS().
    form.edtExpr->SetFocus();
    // Position 5 is just after "Trim(", and a length of 0 means a cursor without a selection.
    form.edtExpr->SetSel(5, 0);
    // Column 1, row 3. Row 0 is the title, so this is the third field, 数量, whose value is
    // Import(2).
    const RECT row3 = form.edtImport->CellRect(1, 3);
    EXPECT_TRUE(
        ClickUntil(form.edtImport->ClientToScreen(POINT{(row3.left + row3.right) / 2, (row3.top + row3.bottom) / 2}),
                   true, [&] { return form.GetExpression() == L"Trim(Import(2))"; }))
        << form.GetExpression();
    // Inserting hands the focus back to the formula, so the user can go on typing.
    EXPECT_EQ(Screen().ActiveControl(), form.edtExpr);
    // A double click on the title row inserts nothing.
    const RECT title = form.edtImport->CellRect(1, 0);
    // Sent once without a retry, since no effect is expected that could be waited for.
    ClickAt(form.edtImport->ClientToScreen(POINT{(title.left + title.right) / 2, (title.top + title.bottom) / 2}),
            true);
    // This click comes after the double click in the input queue, so once it has moved the focus
    // the double click has been handled too, and the unchanged text means something.
    ClickAt(Middle(*form.edtExpr));
    EXPECT_TRUE(PumpUntil([&] { return Screen().ActiveControl() == form.edtExpr; }));
    EXPECT_EQ(form.GetExpression(), L"Trim(Import(2))");
    // The click above moved the cursor; 14 puts it back between the two closing brackets.
    form.edtExpr->SetSel(14, 0);

    SendText(L" ");
    ASSERT_TRUE(PumpUntil([&] { return form.GetExpression() == L"Trim(Import(2) )"; }));
    form.lvOperater->SetItemIndex(4);
    ClickAt(Middle(*form.lvOperater), false); // the focus into the list first
    const int amp = 4;
    // Chosen again because the click in the middle of the list may have selected another row.
    form.lvOperater->SetItemIndex(amp);
    // LVM_GETITEMRECT reads the wanted part of the item from the left field, then overwrites the
    // whole rectangle with the answer.
    RECT item{LVIR_BOUNDS, 0, 0, 0};
    ::SendMessageW(form.lvOperater->Handle(), LVM_GETITEMRECT, WPARAM(amp), LPARAM(&item));
    EXPECT_TRUE(ClickUntil(form.lvOperater->ClientToScreen(POINT{item.left + 10, (item.top + item.bottom) / 2}), true,
                           [&] { return form.GetExpression() == L"Trim(Import(2) &)"; }))
        << form.GetExpression();

    // A selection is replaced.
    form.edtExpr->SetSel(0, 4);
    // The selection covers "Trim", which gives way to "ABS()" while the rest stays. It has to
    // survive the focus moving to the function list. absAt still holds because that list has not
    // been scrolled since.
    EXPECT_TRUE(ClickUntil(absAt, true, [&] { return form.GetExpression() == L"ABS()(Import(2) &)"; }))
        << form.GetExpression();

    // With nothing selected, nothing goes in.
    form.LsFunc->SetItemIndex(-1);
    const String before = form.GetExpression();
    // Called directly, as a real double click would select an item first.
    form.LsFunc->DblClick();
    EXPECT_EQ(form.GetExpression(), before);
}

// Tab walks the controls; Enter confirms with the text typed, Esc cancels and leaves the text.
TEST_F(ExprEditor, EnterConfirmsAndEscCancels) {
    auto host = MakeRef<TNamedHost>();
    host->SetImport(ImportOf(L"编号"));
    // The same steps run twice and differ in the last key, so both endings start from an equally
    // edited formula.
    for (bool confirm : {true, false}) {
        String text = L"Import(0)";
        // EditFormula creates the form itself, so this stays null until the first step finds it;
        // the later steps use it without checking.
        TExprEdit* form = nullptr;
        // Gives the script a way to cancel the editor. EditFormula returns when the dialog closes,
        // so an open form would otherwise hold up the test.
        TFormScript script([&] {
            if (form) form->SetModalResult(mrCancel);
        });
        script.Then(
            "the editor opens with the focus on the formula",
            [&] {
                // Tried again until it holds: while no editor is active the cast gives null and
                // the condition is false.
                form = dynamic_cast<TExprEdit*>(Screen().ActiveForm());
                return form && Screen().ActiveControl() == form->edtExpr && ::GetForegroundWindow() == form->Handle();
            },
            [&] {
                // Moves the cursor behind the existing text, so the typed characters are appended.
                SendKey(VK_END);
                SendText(L"+\"号\"");
            });
        script.Then(
            "typing goes into the formula", [&] { return form->GetExpression() == L"Import(0)+\"号\""; },
            [&] { SendKey(VK_TAB); });
        // Adds a step that waits for the focus to reach a control and then presses Tab for the
        // next step. The control is passed as a function because form is still null while the
        // script is being put together. The inner lambda copies that function, since the parameter
        // is gone by the time the step runs.
        auto tabTo = [&](const char* what, const std::function<TWinControl*()>& control) {
            script.Then(
                std::string("Tab reaches ") + what, [control] { return Screen().ActiveControl() == control(); },
                [] { SendKey(VK_TAB); });
        };
        tabTo("the fields", [&] { return form->edtImport; });
        // Written out, not made with tabTo, because this step presses the down arrow and leaves
        // Tab to the next one.
        script.Then(
            "Tab reaches the functions", [&] { return Screen().ActiveControl() == form->LsFunc; },
            [] { SendKey(VK_DOWN); });
        script.Then(
            "an arrow key picks a function and describes it",
            [&] {
                const int at = form->LsFunc->ItemIndex();
                // The index is tested first, since FunctionAt needs a selected item.
                return at >= 0 && form->MoFunc->Text() == FunctionDescription(*form->FunctionAt(at));
            },
            [] { SendKey(VK_TAB); });
        tabTo("the description", [&] { return form->MoFunc; });
        tabTo("the operators", [&] { return form->lvOperater; });
        tabTo("OK", [&] { return form->Button1; });
        tabTo("Cancel", [&] { return form->Button2; });
        script.Then(
            "Tab comes round to the formula", [&] { return Screen().ActiveControl() == form->edtExpr; },
            [&] {
                if (confirm) Capture("expr_editor_typed");
                // The focus is on the formula, not on a button, so the form itself has to turn
                // Enter into OK and Esc into Cancel.
                SendKey(confirm ? VK_RETURN : VK_ESCAPE);
            });
        // Has to come before EditFormula, which does not return until the steps have closed the
        // dialog.
        script.Start();
        EXPECT_EQ(EditFormula(host, text), confirm);
        // After Esc the caller's text is the original, although the editor already held the longer
        // one.
        EXPECT_EQ(text, confirm ? L"Import(0)+\"号\"" : L"Import(0)");
        // Steps that failed inside the dialog are reported here, once it has closed.
        for (const auto& f : script.Failures()) ADD_FAILURE() << f;
    }
}
