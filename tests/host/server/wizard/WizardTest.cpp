// The configuration methods of QORTransport.dll with a user at the wizard: schemes made, run and run
// again from the text they gave back, engines chosen and changed, every sheet cancelled, and a
// formula that does not compile. The test's thread plays the user; the server runs on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Driver.h"
#include "Json.h"
#include "com/ComBstr.h"
#include "runtime/Stream.h"
#include "support/TempFolder.h"

namespace {
// Runs the DLL's configuration calls against a test that acts as the user. SetUpTestSuite copies
// the DLL named by the first command-line argument into a folder, writes a three-record asset file
// beside it and starts one server thread for the suite. A test hands that thread a call through
// StartRead, StartWrite or server->Start, works the wizard's windows with the fixture's helpers,
// and reads the results after WaitDone. The call writes into the test's locals, so they have to
// live until then. TearDown closes what a failed test left open, since the next test uses the same
// server.
String Argument(int i) { return i < __argc ? FromAnsi(__argv[i]) : String(); }

// Separators of the record text, two characters each: FS between fields, RS between records,
// neither after the last one. A001 with quantity 10, followed by A003, reads A001 FS 办公桌 FS 10 RS
// A003 and so on.
const String FS = L"\x03\x1D", RS = L"\x03\x1E";
// Names the caller's columns in order. Formulas count them from zero, so 数量 is Import(2), and a
// written title line takes its text from here.
const String Fields = L"数据列=编号,名称,数量";

// Writes the bytes as they are; the encoding is the caller's part, as with ToGbk for assets.txt.
// Empty input still leaves an empty file, because the stream creates it before the test for bytes.
void WriteFile(const String& path, const AnsiString& bytes) {
    TFileStream file(path, FileMode::Create);
    if (!bytes.empty()) file.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

[[maybe_unused]] String ReadFile(const String& path) {
    // A file that was never written gives this marker, so a comparison fails with readable text
    // instead of an error from the load.
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return L"<missing>";
    TMemoryStream m;
    m.LoadFromFile(path);
    return FromGbk(AnsiView(static_cast<const char*>(m.Memory()), size_t(m.GetSize())));
}

[[maybe_unused]] void Dump(HWND root) {
    for (HWND w : Visible(root)) {
        RECT r;
        ::GetWindowRect(w, &r);
        std::printf("  %s [%s] %ld,%ld %ldx%ld\n", ToUtf8(ClassOf(w)).c_str(), ToUtf8(WindowText(w)).c_str(), r.left,
                    r.top, r.right - r.left, r.bottom - r.top);
    }
}

// The folder and server are static and serve every test of the suite, so a test must not leave a
// call running. Many helpers hold ASSERT macros, which return from the helper alone: after a
// failure inside Next or NewScheme the test goes on, and its own next check decides.
class Wizard : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TTempFolder;
        // The DLL runs from a copy in the temporary folder. With no first argument the source path
        // is empty, the copy fails and the setup stops before a server is made.
        ASSERT_TRUE(::CopyFileW(Argument(1).c_str(), folder->File(L"QORTransport.dll").c_str(), FALSE));
        // Each record serves a check: the blanks around 办公桌 are for Trim, the quantity 0 of A002
        // is for the filter, and 東 is a character that GBK has and GB2312 lacks.
        WriteFile(folder->File(L"assets.txt"),
                  ToGbk(L"编号,名称,数量\r\nA001, 办公桌 ,5\r\nA002,椅子,0\r\nA003,東芝笔记本,3\r\n"));
        server = new TServerThread(folder->File(L"QORTransport.dll"));
        ASSERT_TRUE(server->Ready());
    }
    static void TearDownTestSuite() {
        // The server goes first, as the folder holds the DLL it was started with, and Windows does
        // not delete the file of a loaded DLL.
        delete server;
        delete folder;
    }

    // A test that failed half-way leaves no window open: boxes are answered, the wizard is closed.
    void TearDown() override {
        if (server->Done()) return;
        Capture((std::string("failed_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()).c_str());
        // Windows can be stacked, a box over the formula editor over the wizard, so closing takes
        // rounds. Ten rounds of at most 500 ms for a box and 1000 ms for the call bound the wait
        // to roughly 15 seconds.
        for (int i = 0; i < 10 && !server->Done(); ++i) {
            // A box with an OK button gets OK, another gets No, so the question about deleting a
            // scheme is declined.
            if (TBox box = WaitBox(500); box.Wnd) Answer(box, ::GetDlgItem(box.Wnd, IDOK) ? IDOK : IDNO);
            // The editor is asked to close before the wizard beneath it. The messages are posted,
            // not sent, so this thread does not wait on the server's.
            for (const wchar_t* caption : {L"公式编辑", L"配置向导"})
                if (HWND w = TopWindow(caption)) ::PostMessageW(w, WM_CLOSE, 0, 0);
            PumpUntil([] { return server->Done(); }, 1000);
        }
    }

    // The wizard's windows belong to the server's thread and Windows keeps the focus per thread,
    // so FocusOf and Retype are given this id.
    static DWORD Ui() { return server->ThreadId(); }
    static HWND Button(HWND wizard, StringView text) { return WaitText(wizard, text); }
    // Presses the button that leads on, whichever caption it has: 下一步 is tried first, then 完成 on
    // the last sheet. The two are clicked differently, as the last one may take the wizard away.
    static void Next(HWND wizard) {
        HWND next = FindText(wizard, L"下一步(&N)");
        if (!next) next = FindText(wizard, L"完成(&F)");
        ASSERT_TRUE(next);
        const bool finishing = WindowText(next) == L"完成(&F)";
        if (finishing) {
            // The last click may end the call at once; a second one would land elsewhere.
            Click(next);
            // Running out of time here is not a failure: a formula that does not compile keeps the
            // wizard up, and the caller looks for the error box itself.
            PumpUntil([&] { return server->Done() || ScreenSignature().find(L"完成(&F)") == String::npos; }, 4000);
            return;
        }
        ASSERT_TRUE(Press(next));
    }

    // The wizard once it is the active window with the focus inside: a click before that only activates it.
    static HWND OpenWizard() {
        HWND wizard = WaitTopWindow(L"配置向导");
        EXPECT_TRUE(wizard);
        // Both conditions count: with the wizard in front but no focused child, keys would be
        // lost. EXPECT is used since ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(PumpUntil([&] {
            HWND focus = FocusOf(Ui());
            return ::GetForegroundWindow() == wizard && focus && ::IsChild(wizard, focus);
        }));
        return wizard;
    }
    // The scheme page: a new scheme of that name.
    static void NewScheme(HWND wizard, StringView name) {
        ASSERT_TRUE(WaitText(wizard, L"新建方案导入"));
        // The task's button paints its check only: a lost click shows as the wrong sheet after Next.
        for (int attempt = 0; attempt < 3; ++attempt) {
            Click(FindText(wizard, L"新建方案导入"));
            Next(wizard);
            if (WaitText(wizard, L"名称(&M):")) break;
            // The click did not take and Next ran on to the engine sheet; Back returns to the
            // tasks for another try.
            if (FindText(wizard, L"导入引擎(&E):")) {
                ASSERT_TRUE(Press(FindText(wizard, L"上一步(&B)")));
            }
            ASSERT_TRUE(WaitText(wizard, L"新建方案导入"));
        }
        ASSERT_TRUE(WaitText(wizard, L"名称(&M):"));
        ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), name, Ui()));
        Next(wizard);
    }
    // An engine sheet: the engine chosen with the keys, then Next.
    static void ChooseEngine(HWND wizard, StringView label, StringView name) {
        ASSERT_TRUE(WaitText(wizard, label));
        HWND list = FindClass(wizard, L"ComboBox").at(0);
        // Sends the mnemonic of the label, (&E) for both import and export, which moves the focus
        // to the combo box.
        SendKey('E', false, true);
        ASSERT_TRUE(PumpUntil([&] { return FocusOf(Ui()) == list; }));
        // Tries two steps down, then two up, and stops at the name. From the second entry of a
        // two-entry list to the first, both Downs change nothing and cost a second each, and the
        // first Up arrives.
        for (int i = 0; i < 4 && WindowText(list) != name; ++i) {
            const String was = WindowText(list);
            SendKey(i < 2 ? VK_DOWN : VK_UP);
            PumpUntil([&] { return WindowText(list) != was; }, 1000);
        }
        // Leaves the wizard on this sheet with the engine selected; the caller presses Next.
        ASSERT_EQ(ToUtf8(WindowText(list)), ToUtf8(name));
    }
    // The text engine's three import pages, up to the column preview.
    static void TextImportPages(HWND wizard, const String& file, const char* shots = nullptr) {
        ASSERT_TRUE(WaitText(wizard, L"请选择您要打开的文件:"));
        if (shots) Shot((std::string(shots) + "_file").c_str());
        ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), file, Ui()));
        HWND always = FindText(wizard, L"总是从该文件导入"); // the scheme keeps the file
        ASSERT_TRUE(always);
        // The box may become usable only a moment after the path is typed, and a click before that
        // would be lost.
        ASSERT_TRUE(PumpUntil([&] { return ::IsWindowEnabled(always); }));
        Click(always);
        SendKey(VK_RETURN); // the default button of the wizard, from inside the engine's page
        ASSERT_TRUE(WaitText(wizard, L"文件预览:"));
        // The boxes are looked up anew because the page has changed. They are known by position
        // only, so another edit box on this page could shift the indexes 1 and 3.
        auto edits = FindClass(wizard, L"Edit");
        ASSERT_GE(edits.size(), 4u);
        ASSERT_TRUE(Retype(edits[1], L"1", Ui())); // skip the title line
        ASSERT_TRUE(Retype(edits[3], L"1", Ui())); // and take the titles from it
        if (shots) Shot((std::string(shots) + "_format").c_str());
        Next(wizard);
        ASSERT_TRUE(WaitText(wizard, L"列分隔符(&R)"));
        ASSERT_TRUE(Retype(FindClass(wizard, L"Edit").at(0), L"逗号", Ui()));
        // Three header columns prove that the comma took effect, since the asset file has three
        // fields. The list is fetched on each pass, as it may not exist yet.
        ASSERT_TRUE(PumpUntil([&] {
            auto lists = FindClass(wizard, WC_LISTVIEWW);
            HWND header = lists.empty() ? nullptr : HWND(::SendMessageW(lists[0], LVM_GETHEADER, 0, 0));
            return header && ::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) == 3;
        }));
        if (shots) Shot((std::string(shots) + "_columns").c_str());
    }

    // The mapping sheet's list: its rows are painted, so a row is found by its place.
    static HWND MappingGrid(HWND wizard) {
        // The label's parent is the sheet, and only its direct children are looked at. The grid is
        // the VtControl more than 100 pixels high; if several fit, the last one wins.
        HWND label = WaitText(wizard, L"过滤条件:");
        if (!label) return nullptr;
        HWND sheet = ::GetParent(label), best = nullptr;
        for (HWND w = ::GetWindow(sheet, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            RECT r;
            ::GetWindowRect(w, &r);
            if (ClassOf(w) == L"VtControl" && r.bottom - r.top > 100) best = w;
        }
        return best;
    }
    static constexpr int RowPitch = 20;
    // Screen point in the middle of a row, counted from zero below one header row: item 2 gives y
    // = 3 * 20 + 10 = 70 in the list. It serves the formula editor's field list too, so both must
    // keep the pitch of 20.
    static POINT RowPoint(HWND grid, int item, int x) {
        POINT p{x, (item + 1) * RowPitch + RowPitch / 2};
        ::ClientToScreen(grid, &p);
        return p;
    }
    // Clicks the expression of a row and waits for its editor.
    static HWND ExpressionEditor(HWND grid, int item) {
        HWND edit = nullptr;
        // An edit box alone is not enough: it may still sit on the row edited before. It has to
        // cover the middle of the wanted row, y 70 for item 2, and hold the focus, or typing would
        // go elsewhere.
        auto ready = [&] {
            auto edits = FindClass(grid, L"Edit");
            if (edits.empty()) return false;
            RECT r;
            ::GetWindowRect(edits[0], &r);
            const POINT p = RowPoint(grid, item, 220);
            edit = edits[0];
            return r.top <= p.y && p.y < r.bottom && FocusOf(Ui()) == edit;
        };
        // Up to three clicks of three seconds each; a null result is for the caller to check.
        for (int attempt = 0; attempt < 3; ++attempt) {
            ClickAt(RowPoint(grid, item, 220));
            if (PumpUntil(ready, 3000)) return edit;
        }
        return nullptr;
    }
    // The formula editor opened from a row's ellipsis or the filter's button.
    static HWND FormulaEditor() { return WaitTopWindow(L"公式编辑"); }
    static POINT ListBoxItem(HWND list, StringView text) {
        // Searches the whole list, as -1 starts before the first item, and ignores letter case.
        // The item is then scrolled towards the top, since a rectangle outside the visible part
        // would give a point that misses it.
        const LRESULT index = ::SendMessageW(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(String(text).c_str()));
        EXPECT_GE(index, 0);
        ::SendMessageW(list, LB_SETTOPINDEX, WPARAM(index), 0);
        RECT r{};
        ::SendMessageW(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
        POINT p{r.left + 10, (r.top + r.bottom) / 2};
        ::ClientToScreen(list, &p);
        return p;
    }
    static POINT ListViewItem(HWND list, int item) {
        // On input the left member says which rectangle is wanted, here the whole row; the message
        // then overwrites it with the result. The pointer works because the list is in this
        // process.
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(item), FALSE);
        ::SendMessageW(list, LVM_GETITEMRECT, WPARAM(item), LPARAM(&r));
        POINT p{r.left + 10, (r.top + r.bottom) / 2};
        ::ClientToScreen(list, &p);
        return p;
    }

    // Starts BuildConfigAndReadData with the scheme text held in `schemes` (in and out).
    static void StartRead(BSTR* schemes, ComBstr& result) {
        // The test goes on while the call runs, since the wizard needs its clicks to end. schemes
        // and result are used from the server's thread, so neither may be read or freed before
        // WaitDone.
        server->Start([schemes, &result](IDataTrans& t) {
            EXPECT_EQ(t.BuildConfigAndReadData(schemes, ComBstr(Fields).Get(), result.Put()), S_OK);
        });
    }
    // A stored scheme chosen on the scheme page (task 0), then Next.
    static void UseScheme(HWND wizard, StringView name) {
        ASSERT_TRUE(WaitText(wizard, L"删除(&D)"));
        SelectScheme(wizard, name);
        Next(wizard);
    }

    static void SelectScheme(HWND wizard, StringView name) {
        HWND list = FindClass(wizard, WC_LISTVIEWW).at(0);
        int item = -1; // by its exact name: the list's own search ignores letter case
        for (int i = 0; i < int(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) && item < 0; ++i) {
            wchar_t text[256] = {};
            LVITEMW it{};
            it.pszText = text;
            it.cchTextMax = 256;
            ::SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(i), LPARAM(&it));
            // Stock and STOCK may stand side by side, so only the same letters in the same case
            // count; a name of 256 characters or more would be cut by the buffer and not match.
            if (name == text) item = i;
        }
        ASSERT_GE(item, 0);
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_GETITEMRECT, WPARAM(item), LPARAM(&r));
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        ::ClientToScreen(list, &p);
        ClickAt(p);
        // The click is handled on the other thread; without this wait, a Next or a delete could
        // act on the row selected before.
        ASSERT_TRUE(
            PumpUntil([&] { return ::SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED) == item; }));
    }
    // A box that must come now: its text, answered with a button.
    static String Expect(int button, const char* shot = nullptr) {
        TBox box = WaitBox();
        EXPECT_TRUE(box.Wnd);
        if (!box.Wnd) return L"<no box>";
        if (shot) Shot(shot);
        EXPECT_TRUE(Answer(box, button));
        return box.Caption + L":" + box.Text;
    }
    static void StartWrite(BSTR* schemes, const String& data, ComBstr& result) {
        server->Start([schemes, data, &result](IDataTrans& t) {
            EXPECT_EQ(t.BuildConfigAndWriteData(schemes, ComBstr(data).Get(), ComBstr(Fields).Get(), result.Put()),
                      S_OK);
        });
    }

    static TTempFolder* folder;
    static TServerThread* server;
};
TTempFolder* Wizard::folder = nullptr;
TServerThread* Wizard::server = nullptr;
} // namespace

// Two checks in one: the mapping can be set through the editor's lists as well as by typing, and
// the scheme given back is complete enough to run again by name.
TEST_F(Wizard, ANewReadSchemeRunsAndRunsAgainFromWhatItGaveBack) {
    BSTR schemes = ::SysAllocString(L"[默认方案]\r\nident=\r\n");
    ComBstr result;
    StartRead(&schemes, result);
    HWND wizard = OpenWizard();
    ASSERT_TRUE(WaitText(wizard, L"新建方案导入"));
    Shot("wizard_schemes");
    NewScheme(wizard, L"资产盘点");
    ChooseEngine(wizard, L"导入引擎(&E):", L"文本文件");
    Shot("wizard_import_choice");
    Next(wizard);
    TextImportPages(wizard, folder->File(L"assets.txt"), "wizard_import");
    Next(wizard);

    // The mapping: the filter and the name's formula from the editor, the quantity typed, first wrong.
    HWND grid = MappingGrid(wizard);
    ASSERT_TRUE(grid);
    Shot("wizard_mapping");
    ASSERT_TRUE(Press(FindText(wizard, L"...")));
    HWND editor = FormulaEditor();
    ASSERT_TRUE(editor);
    HWND expr = FindClass(editor, L"Edit").at(0);
    ASSERT_TRUE(Retype(expr, L"VAL(Import(2))", Ui()));
    ASSERT_TRUE(DoubleClickUntil(ListViewItem(FindClass(editor, WC_LISTVIEWW).at(0), 8), // ">"
                                 [&] { return WindowText(expr) == L"VAL(Import(2))>"; }))
        << ToUtf8(WindowText(expr));
    SendText(L" 0");
    ASSERT_TRUE(PumpUntil([&] { return WindowText(expr) == L"VAL(Import(2))> 0"; }));
    Shot("formula_editor_filter");
    ASSERT_TRUE(Press(FindText(editor, L"确定")));
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(editor); }));
    ASSERT_TRUE(PumpUntil([&] { return WindowText(FindClass(wizard, L"Edit").at(0)) == L"VAL(Import(2))> 0"; }));

    HWND cell = ExpressionEditor(grid, 1);
    ASSERT_TRUE(cell);
    editor = nullptr;
    HWND ellipsis = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (HWND w : Visible(grid))
            if (w != cell && ClassOf(w) == L"VtControl") ellipsis = w;
        return ellipsis != nullptr;
    }));
    // A click that opens no editor within four seconds is repeated; the condition itself stores
    // the handle, which ends both the wait and the loop.
    for (int attempt = 0; attempt < 3 && !editor; ++attempt) {
        Click(ellipsis);
        PumpUntil([&] { return (editor = TopWindow(L"公式编辑")) != nullptr; }, 4000);
    }
    ASSERT_TRUE(editor);
    expr = FindClass(editor, L"Edit").at(0);
    ASSERT_TRUE(PumpUntil([&] { return WindowText(expr) == L"Import(1)"; }));
    ASSERT_TRUE(Retype(expr, L"", Ui()));
    ASSERT_TRUE(DoubleClickUntil(ListBoxItem(FindClass(editor, L"ListBox").at(0), L"Trim"), [&] {
        return _wcsicmp(WindowText(expr).c_str(), L"Trim()") == 0;
    })) << ToUtf8(WindowText(expr));
    SendKey(VK_LEFT);
    // The import fields' list: the second field's row.
    HWND fields = nullptr;
    for (HWND w : Visible(editor))
        if (ClassOf(w) == L"VtControl") {
            RECT r;
            ::GetWindowRect(w, &r);
            // The first VtControl over 60 pixels high is the field list; lower ones are passed
            // over.
            if (r.bottom - r.top > 60 && !fields) fields = w;
        }
    ASSERT_TRUE(fields);
    ASSERT_TRUE(DoubleClickUntil(RowPoint(fields, 1, 40), [&] {
        return _wcsicmp(WindowText(expr).c_str(), L"Trim(Import(1))") == 0;
    })) << ToUtf8(WindowText(expr));
    Shot("formula_editor_field");
    ASSERT_TRUE(Press(FindText(editor, L"确定")));
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(editor); }));

    cell = ExpressionEditor(grid, 2);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(Retype(cell, L"VAL(Import(2) * 2", Ui()));
    Next(wizard); // 完成
    TBox box = WaitBox();
    ASSERT_TRUE(box.Wnd);
    Shot("wizard_compile_error");
    EXPECT_EQ(ToUtf8(box.Caption), ToUtf8(L"错误"));
    EXPECT_NE(box.Text.find(L"VAL(Import(2) * 2"), String::npos) << ToUtf8(box.Text);
    ASSERT_TRUE(Answer(box, IDOK));
    ASSERT_TRUE(FindText(wizard, L"过滤条件:")) << "a mapping that does not compile keeps the wizard open";
    EXPECT_FALSE(server->Done());
    cell = ExpressionEditor(grid, 2);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(Retype(cell, L"VAL(Import(2)) * 2", Ui()));
    Next(wizard);
    ASSERT_TRUE(server->WaitDone());

    const String records = L"A001" + FS + L"办公桌" + FS + L"10" + RS + L"A003" + FS + L"東芝笔记本" + FS + L"6";
    auto json = ParseFlatJson(result.ToString());
    ASSERT_TRUE(json) << ToUtf8(result.ToString());
    EXPECT_EQ((*json)[L"IsSuccess"], L"true");
    EXPECT_EQ(ToUtf8((*json)[L"data"]), ToUtf8(records));
    const String given = FromBstr(schemes);
    EXPECT_EQ(ToUtf8((*json)[L"scheme"]), ToUtf8(given)) << "the member reads back as the in-out text";
    EXPECT_EQ(given.find_first_of(L"\r\n"), String::npos) << "one line";
    EXPECT_NE(given.find(L"[默认方案]"), String::npos);
    EXPECT_NE(given.find(L"[资产盘点]"), String::npos);
    EXPECT_NE(given.find(L"\\u002A 2"), String::npos) << "the multiplication keeps its own escape";
    std::printf("%s\n", ToUtf8(given).c_str());

    // Run again, once from the in-out text and once from the JSON member: the same records.
    for (const String& again : {given, (*json)[L"scheme"]}) {
        // Each round gets its own copy, because the call may put another text in its place.
        BSTR text = ::SysAllocString(again.c_str());
        ComBstr second;
        StartRead(&text, second);
        wizard = OpenWizard();
        UseScheme(wizard, L"资产盘点");
        ASSERT_TRUE(server->WaitDone());
        auto rerun = ParseFlatJson(second.ToString());
        ASSERT_TRUE(rerun) << ToUtf8(second.ToString());
        EXPECT_EQ((*rerun)[L"IsSuccess"], L"true");
        EXPECT_EQ(ToUtf8((*rerun)[L"data"]), ToUtf8(records));
        EXPECT_EQ(ToUtf8((*rerun)[L"scheme"]), ToUtf8(given));
        ::SysFreeString(text);
    }
    ::SysFreeString(schemes);
}

// The caller's records take the place of an import engine, and the file replaces the data member
// in the answer. On the way the test covers the messages of the scheme page.
TEST_F(Wizard, ANewWriteSchemeWritesItsFileAndWritesItAgainFromWhatItGaveBack) {
    const String target = folder->File(L"inventory.txt");
    const String data =
        L"title" + RS + L"A001" + FS + L"办公桌" + FS + L"5" + RS + L"A003" + FS + L"東芝笔记本" + FS + L"3";
    BSTR schemes = ::SysAllocString(L"[默认方案]*ident=*[Stock]*ident=*");
    ComBstr result;
    StartWrite(&schemes, data, result);
    HWND wizard = OpenWizard();
    ASSERT_TRUE(WaitText(wizard, L"新建方案导出")) << "the tasks of a write end in 出";
    Shot("wizard_schemes_write");

    // The default scheme cannot be deleted; another one is deleted only when the user says yes.
    ASSERT_TRUE(Press(FindText(wizard, L"删除(&D)")));
    EXPECT_EQ(ToUtf8(Expect(IDOK, "scheme_delete_default")), ToUtf8(L"提示:默认方案不允许删除！"));
    SelectScheme(wizard, L"Stock");
    ASSERT_TRUE(Press(FindText(wizard, L"删除(&D)")));
    EXPECT_EQ(ToUtf8(Expect(IDNO, "scheme_delete_ask")), ToUtf8(L"提示信息:您确认删除方案\"Stock\"吗?"));

    // A name that a scheme has is refused; the same letters in another case make a scheme of their own.
    Click(FindText(wizard, L"新建方案导出"));
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"名称(&M):"));
    HWND name = FindClass(wizard, L"Edit").at(0);
    Next(wizard);
    EXPECT_EQ(ToUtf8(Expect(IDOK)), ToUtf8(L"提示:请填写方案名称"));
    ASSERT_TRUE(Retype(name, L"Stock", Ui()));
    SendKey(VK_RETURN);
    EXPECT_EQ(ToUtf8(Expect(IDOK, "scheme_name_taken")), ToUtf8(L"提示:方案名重复"));
    // Without this wait the retyping could begin before the closed box has handed the focus back.
    ASSERT_TRUE(PumpUntil([&] { return FocusOf(Ui()) == name; })) << "the focus goes back to the name";
    ASSERT_TRUE(Retype(name, L"STOCK", Ui()));
    Next(wizard);

    // The import side is the caller's records: the wizard goes on at the export engine.
    ChooseEngine(wizard, L"导出引擎(&E):", L"文本文件");
    Shot("wizard_export_choice");
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"保存文件(&F)"));
    auto edits = FindClass(wizard, L"Edit");
    ASSERT_GE(edits.size(), 3u);
    ASSERT_TRUE(Retype(edits[0], target, Ui()));
    ASSERT_TRUE(Retype(edits[2], L"竖线", Ui()));
    HWND always = FindText(wizard, L"总是导出到该文件");
    ASSERT_TRUE(always && PumpUntil([&] { return ::IsWindowEnabled(always); }));
    Click(always);
    Shot("wizard_export_file");
    Next(wizard);
    HWND titles = WaitText(wizard, L"导出数据包含列名");
    ASSERT_TRUE(titles);
    Click(titles);
    Shot("wizard_export_columns");
    Next(wizard);
    HWND grid = MappingGrid(wizard);
    ASSERT_TRUE(grid);
    HWND cell = ExpressionEditor(grid, 2);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(Retype(cell, L"VAL(Import(2)) + 1", Ui()));
    Shot("wizard_export_mapping");
    Next(wizard);
    ASSERT_TRUE(server->WaitDone());

    const String written = L"编号|名称|数量\r\nA001|办公桌|6\r\nA003|東芝笔记本|4";
    EXPECT_EQ(ToUtf8(ReadFile(target)), ToUtf8(written));
    auto json = ParseFlatJson(result.ToString());
    ASSERT_TRUE(json) << ToUtf8(result.ToString());
    EXPECT_EQ(json->size(), 2u) << "no data member for a write";
    EXPECT_EQ((*json)[L"IsSuccess"], L"true");
    const String given = FromBstr(schemes);
    EXPECT_EQ(ToUtf8((*json)[L"scheme"]), ToUtf8(given));
    for (const wchar_t* section : {L"[默认方案]", L"[Stock]", L"[STOCK]"})
        EXPECT_NE(given.find(section), String::npos) << ToUtf8(section);

    ::DeleteFileW(target.c_str());
    BSTR again = ::SysAllocString(given.c_str());
    ComBstr second;
    StartWrite(&again, data, second);
    wizard = OpenWizard();
    UseScheme(wizard, L"STOCK");
    ASSERT_TRUE(server->WaitDone());
    EXPECT_EQ(ToUtf8(ReadFile(target)), ToUtf8(written));
    EXPECT_EQ(ToUtf8(second.ToString()), ToUtf8(result.ToString()));
    ::SysFreeString(again);
    ::SysFreeString(schemes);
}

// Back keeps what the engine's pages hold, but choosing another engine throws it away, even when
// the first is chosen again.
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
        // Ends the walk unless stop is beyond step: round 5 passes 2 and 3, skips the Tab part and
        // ends at walk(5), on the preview page.
        auto walk = [&](int step) {
            if (stop < step) return false;
            if (stop > step) return true;
            return false;
        };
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
                // Each Tab waits for the focus to move; eight are allowed, and the controls passed
                // are listed if the button is not reached.
                for (int i = 0; i < 8 && FocusOf(Ui()) != next; ++i) {
                    const HWND was = FocusOf(Ui());
                    SendKey(VK_TAB);
                    PumpUntil([&] { return FocusOf(Ui()) != was; }, 2000);
                    seen += ToUtf8(ClassOf(FocusOf(Ui())) + L"[" + WindowText(FocusOf(Ui())) + L"] ");
                }
                EXPECT_EQ(FocusOf(Ui()), next) << seen;
                HWND page = ::GetParent(path);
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
        // An ASSERT inside the lambda ends only the lambda; this check ends the test.
        if (HasFatalFailure()) {
            ::SysFreeString(schemes);
            return;
        }
        if (stop % 2)
            Press(FindText(wizard, L"关闭"));
        else
            SendKey(VK_ESCAPE); // from the focused control, ours or the engine's
        ASSERT_TRUE(server->WaitDone());
        EXPECT_EQ(result.ToString(), initial);
        EXPECT_EQ(FromBstr(schemes), L"[默认方案]*ident=*") << "the schemes stay as they were";
        ::SysFreeString(schemes);
    }
}

TEST_F(Wizard, BuildConfigStrGivesATextThatWriteDataRuns) {
    const String target = folder->File(L"plain.txt");
    ComBstr config;
    // Type 1 fixes the import side, so the wizard opens at the export engine.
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
    // The mapping is left as it opens, so each field passes unchanged.
    ASSERT_TRUE(MappingGrid(wizard));
    Next(wizard);
    ASSERT_TRUE(server->WaitDone());
    const String text = config.ToString();
    EXPECT_NE(text.find(L"导出引擎名称=文本文件;"), String::npos) << ToUtf8(text);
    EXPECT_EQ(text.find(L"命令"), String::npos) << "saved without a command";

    VARIANT_BOOL ok = VARIANT_FALSE;
    const String data = L"title" + RS + L"A1" + FS + L"桌" + FS + L"1";
    // This call is given no clicks: the text alone must carry engine, file and mapping. The column
    // names were not asked for and the title record is not written, so one line is left.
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
    // Back comes the plain form, not JSON. The tab before 脚本解释器 is gone, each section ends with an
    // empty line, and the path just typed is not stored.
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
    // The scheme text was empty, so Next has nothing to run and must answer with a box.
    Next(wizard);
    EXPECT_EQ(ToUtf8(Expect(IDOK, "scheme_none_chosen")), ToUtf8(L"提示:请选择方案"));
    Press(FindText(wizard, L"关闭"));
    ASSERT_TRUE(server->WaitDone());
    EXPECT_EQ(empty.ToString(), L"");
}

TEST_F(Wizard, AScriptClientReadsTheJsonAnswer) {
    // The server registered for the script's ActiveXObject; its registration goes with the test.
    HMODULE module = ::GetModuleHandleW(folder->File(L"QORTransport.dll").c_str());
    // Finds the copy that the server thread has already loaded; GetModuleHandleW loads nothing
    // itself.
    ASSERT_TRUE(module);
    using TRegister = HRESULT(__stdcall*)();
    auto reg = reinterpret_cast<TRegister>(reinterpret_cast<void*>(::GetProcAddress(module, "DllRegisterServer")));
    auto unreg = reinterpret_cast<TRegister>(reinterpret_cast<void*>(::GetProcAddress(module, "DllUnregisterServer")));
    ASSERT_EQ(reg(), S_OK);
    // Undoes the registration on each way out, a failed ASSERT included. It is made only after
    // registering succeeded.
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
    // A path C:\a becomes C:\\a, and ident= with its line break becomes ident=*. The extra ++i
    // steps over the line feed, which relies on each \r having one after it.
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
        // The file is UTF-16 with its byte order mark; a wchar_t is two bytes on Windows, hence
        // size() * 2. The surrounding block ends the stream's life before the script starts.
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
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    ASSERT_TRUE(
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    struct TProcess {
        PROCESS_INFORMATION& P;
        ~TProcess() {
            // A zero wait just asks whether the script still runs; if a check failed half-way it
            // is ended here. Declared after unregister, this guard is destroyed first, so the
            // registration is removed after it.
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
    // Starts as 1, so a failed query cannot pass for success.
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);

    TMemoryStream found;
    found.LoadFromFile(folder->File(L"found.txt"));
    // Skips the byte order mark: one character forward and one less to read, so 10 bytes give 4
    // characters.
    const String text(static_cast<const wchar_t*>(found.Memory()) + 1, size_t(found.GetSize() / 2 - 1));
    // This scheme has no filter, so A002 with its 0 stays, while Trim still clears the blanks
    // around 办公桌.
    EXPECT_EQ(ToUtf8(text),
              ToUtf8(L"IsSuccess=true\r\ndata=A001|办公桌|5;A002|椅子|0;A003|東芝笔记本|3\r\nscheme=same\r\n"));
}
