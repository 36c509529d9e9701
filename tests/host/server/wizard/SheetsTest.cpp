// Moving through the wizard's sheets: Back, another engine, cancel on every sheet, and Tab between
// the wizard and the engine's pages that are docked in it.
#include "WizardFixture.h"

// Walks the wizard forward and back and cancels it, checking what survives each move. A call is
// started with StartRead, the user's steps run on the test's thread, and the cancelled call's JSON
// is compared once WaitDone has returned. The first test follows Back across the engine's pages
// and the wizard's sheets; the second repeats the walk eight times, going further as the counter
// grows, and also checks that the in-out text is unchanged.
TEST_F(Wizard, BackAndAnotherEngineStartTheEngineAfresh) {
    BSTR schemes = ::SysAllocString(L"");
    ComBstr result;
    StartRead(&schemes, result);
    HWND wizard = OpenWizard();
    NewScheme(wizard, L"新方案");
    ChooseEngine(wizard, L"导入引擎(&E):", L"文本文件");
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"请选择您要打开的文件:"));
    HWND back = FindText(wizard, L"上一步(&B)");
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(back); }));
    ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), folder->File(L"assets.txt"), Ui()));
    SendKey(VK_RETURN);
    ASSERT_TRUE(WaitText(wizard, L"文件预览:"));
    // Two Backs are needed: the first stays among the engine's pages, from preview to file, and
    // the second leaves them for the engine sheet.
    ASSERT_TRUE(Press(back));
    ASSERT_TRUE(WaitText(wizard, L"请选择您要打开的文件:"));
    EXPECT_TRUE(PumpUntil([&] { return WindowText(FindClass(wizard, L"Edit").at(0)) == folder->File(L"assets.txt"); }))
        << "back inside the engine's pages keeps what was typed";
    ASSERT_TRUE(Press(back));
    ASSERT_TRUE(WaitText(wizard, L"导入引擎(&E):"));
    // Another engine, then the first one again: the engine configured so far is gone.
    ChooseEngine(wizard, L"导入引擎(&E):", L"WinCe设备文本格式");
    ChooseEngine(wizard, L"导入引擎(&E):", L"文本文件");
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"请选择您要打开的文件:"));
    // An empty path shows that the engine was set up anew; the earlier one would still show
    // assets.txt.
    EXPECT_EQ(WindowText(FindClass(wizard, L"Edit").at(0)), L"");
    ASSERT_TRUE(Press(back));
    ASSERT_TRUE(WaitText(wizard, L"导入引擎(&E):"));
    ASSERT_TRUE(Press(back));
    ASSERT_TRUE(WaitText(wizard, L"名称(&M):")) << "back to the scheme page's last step";
    EXPECT_EQ(ToUtf8(WindowText(FindClass(wizard, L"Edit").at(0))), ToUtf8(L"新方案"));
    ASSERT_TRUE(Press(back));
    ASSERT_TRUE(WaitText(wizard, L"新建方案导入"));
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindowEnabled(back); })) << "the first sheet";
    SendKey(VK_ESCAPE);
    ASSERT_TRUE(server->WaitDone());
    EXPECT_EQ(result.ToString(), L"{\"scheme\":\"\",\"IsSuccess\":\"false\",\"data\":\"\"}");
    ::SysFreeString(schemes);
}

TEST_F(Wizard, EverySheetCancelsAndTabCrossesIntoTheEnginesPages) {
    const String initial = L"{\"scheme\":\"\",\"IsSuccess\":\"false\",\"data\":\"\"}";
    // Each round walks one sheet further and cancels there, by Esc or by the close button in turn.
    for (int stop = 0; stop < 8; ++stop) {
        SCOPED_TRACE(stop);
        BSTR schemes = ::SysAllocString(L"[默认方案]*ident=*");
        ComBstr result;
        StartRead(&schemes, result);
        HWND wizard = OpenWizard();
        ASSERT_TRUE(WaitText(wizard, L"新建方案导入"));
        // True only when stop is greater than step, so a round ends at the first walk(step) with
        // step >= stop. Round 3 passes walk(2) and ends at walk(3) with the engine chosen; rounds
        // 1 and 2 both end on the name page, one closed by the button, the other by Esc.
        auto walk = [&](int step) {
            if (stop < step) return false;
            if (stop > step) return true;
            return false;
        };
        // The lambda lets a round stop early with return and still reach the cancel step below. An
        // ASSERT in it leaves only the lambda, hence the HasFatalFailure check after it.
        [&] {
            if (stop == 0) return;
            Click(FindText(wizard, L"新建方案导入"));
            Next(wizard);
            ASSERT_TRUE(WaitText(wizard, L"名称(&M):"));
            ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), L"方案", Ui()));
            if (!walk(2)) return;
            Next(wizard);
            ChooseEngine(wizard, L"导入引擎(&E):", L"文本文件");
            if (!walk(3)) return;
            Next(wizard);
            ASSERT_TRUE(WaitText(wizard, L"请选择您要打开的文件:"));
            HWND path = FindClass(wizard, L"Edit").at(0);
            ASSERT_TRUE(Retype(path, folder->File(L"assets.txt"), Ui()));
            if (stop == 4) {
                // Tab from the engine's page reaches the wizard's buttons, and Shift+Tab comes back.
                HWND next = FindText(wizard, L"下一步(&N)");
                std::string seen;
                for (int i = 0; i < 8 && FocusOf(Ui()) != next; ++i) {
                    const HWND was = FocusOf(Ui());
                    SendKey(VK_TAB);
                    // Waits for the focus to move before the next Tab, so that two keys are not
                    // spent on one control.
                    PumpUntil([&] { return FocusOf(Ui()) != was; }, 2000);
                    seen += ToUtf8(ClassOf(FocusOf(Ui())) + L"[" + WindowText(FocusOf(Ui())) + L"] ");
                }
                EXPECT_EQ(FocusOf(Ui()), next) << seen;
                HWND page = ::GetParent(path);
                // Counts any control under the page's parent, not just those beside the path box.
                auto inPage = [&] { return ::IsChild(::GetParent(page), FocusOf(Ui())); };
                for (int i = 0; i < 3 && !inPage(); ++i) {
                    const HWND was = FocusOf(Ui());
                    SendKey(VK_TAB, true);
                    PumpUntil([&] { return FocusOf(Ui()) != was; }, 2000);
                }
                EXPECT_TRUE(inPage()) << "Shift+Tab goes back past the Back button into the engine's page";
                return;
            }
            SendKey(VK_RETURN);
            ASSERT_TRUE(WaitText(wizard, L"文件预览:"));
            if (!walk(5)) return;
            Next(wizard);
            ASSERT_TRUE(WaitText(wizard, L"列分隔符(&R)"));
            ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), L"逗号", Ui()));
            if (!walk(6)) return;
            Next(wizard);
            ASSERT_TRUE(MappingGrid(wizard));
            if (stop == 7) {
                // The formula editor's own cancel leaves the filter as it was.
                ASSERT_TRUE(Press(FindText(wizard, L"...")));
                HWND editor = FormulaEditor();
                ASSERT_TRUE(editor);
                ASSERT_TRUE(Retype(FindClass(editor, L"Edit").at(0), L"丢掉", Ui()));
                SendKey(VK_ESCAPE);
                ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(editor); }));
                EXPECT_EQ(WindowText(FindClass(wizard, L"Edit").at(0)), L"");
            }
        }();
        if (HasFatalFailure()) {
            ::SysFreeString(schemes);
            return;
        }
        // Odd rounds use the close button and even ones Esc, so the mapping sheet of round 7 is
        // left by the button.
        if (stop % 2)
            Press(FindText(wizard, L"关闭"));
        else
            SendKey(VK_ESCAPE); // from the focused control, ours or the engine's
        ASSERT_TRUE(server->WaitDone());
        // A cancelled call gives an empty scheme member even though text was passed in; the passed
        // text stays in the in-out argument.
        EXPECT_EQ(result.ToString(), initial);
        EXPECT_EQ(FromBstr(schemes), L"[默认方案]*ident=*") << "the schemes stay as they were";
        ::SysFreeString(schemes);
    }
}
