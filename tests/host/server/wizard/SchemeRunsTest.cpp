// New schemes made at the wizard with clicks and typing, run, and run again from the text that the
// call gave back: one that reads a file into records, one that writes the caller's records to a file.
#include "WizardFixture.h"

// Plays a user at the wizard while the server's call runs on another thread: StartRead or
// StartWrite begins the call, the clicks answer it, and WaitDone must return before the result or
// the scheme text is read or freed. Each test builds a scheme by hand, checks the records or the
// file it gives, then feeds the returned scheme text into a further call, where choosing the
// stored scheme is enough to get the same outcome. The tests share the folder and the server
// thread, so a call has to end before the next one starts.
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
    // The operator's double-click puts ">" directly behind the bracket, and these keys add " 0",
    // so the filter reads VAL(Import(2))> 0. Of the quantities 5, 0 and 3 in assets.txt it drops
    // the 0, which is A002's record.
    SendText(L" 0");
    ASSERT_TRUE(PumpUntil([&] { return WindowText(expr) == L"VAL(Import(2))> 0"; }));
    Shot("formula_editor_filter");
    ASSERT_TRUE(Press(FindText(editor, L"确定")));
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(editor); }));
    ASSERT_TRUE(PumpUntil([&] { return WindowText(FindClass(wizard, L"Edit").at(0)) == L"VAL(Import(2))> 0"; }));

    HWND cell = ExpressionEditor(grid, 1);
    ASSERT_TRUE(cell);
    // The handle still names the closed filter editor; unless it is cleared, the loop below would
    // not click at all.
    editor = nullptr;
    HWND ellipsis = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (HWND w : Visible(grid))
            if (w != cell && ClassOf(w) == L"VtControl") ellipsis = w;
        return ellipsis != nullptr;
    }));
    for (int attempt = 0; attempt < 3 && !editor; ++attempt) {
        Click(ellipsis);
        PumpUntil([&] { return (editor = TopWindow(L"公式编辑")) != nullptr; }, 4000);
    }
    ASSERT_TRUE(editor);
    expr = FindClass(editor, L"Edit").at(0);
    // A new row maps to the import field of its own number, counted from zero, so row 1 starts as
    // Import(1).
    ASSERT_TRUE(PumpUntil([&] { return WindowText(expr) == L"Import(1)"; }));
    ASSERT_TRUE(Retype(expr, L"", Ui()));
    ASSERT_TRUE(DoubleClickUntil(ListBoxItem(FindClass(editor, L"ListBox").at(0), L"Trim"), [&] {
        return _wcsicmp(WindowText(expr).c_str(), L"Trim()") == 0;
    })) << ToUtf8(WindowText(expr));
    // Steps the caret back between the brackets of Trim(), so that the field lands inside and
    // gives Trim(Import(1)) instead of following the closing bracket.
    SendKey(VK_LEFT);
    // The import fields' list: the second field's row.
    HWND fields = nullptr;
    for (HWND w : Visible(editor))
        if (ClassOf(w) == L"VtControl") {
            RECT r;
            ::GetWindowRect(w, &r);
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
    // A bracket is missing, so the finish must bring up an error box that quotes the formula, with
    // the call still running behind it.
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

    // A002 is filtered out, Trim takes the blanks off " 办公桌 ", and the doubled quantities turn 5
    // into 10 and 3 into 6.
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
        BSTR text = ::SysAllocString(again.c_str());
        ComBstr second;
        StartRead(&text, second);
        wizard = OpenWizard();
        // The scheme keeps the file, since TextImportPages ticked that box, so Next runs it with
        // no further page.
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

TEST_F(Wizard, ANewWriteSchemeWritesItsFileAndWritesItAgainFromWhatItGaveBack) {
    const String target = folder->File(L"inventory.txt");
    // The first record holds a title and does not reach the file: only A001 and A003 appear in the
    // expected text.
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
    // Answering No keeps Stock in the list, which the check for a taken name and the section check
    // at the end both need.
    EXPECT_EQ(ToUtf8(Expect(IDNO, "scheme_delete_ask")), ToUtf8(L"提示信息:您确认删除方案\"Stock\"吗?"));

    // A name that a scheme has is refused; the same letters in another case make a scheme of their own.
    Click(FindText(wizard, L"新建方案导出"));
    // The steps of NewScheme are done by hand, since that helper looks for the import task's
    // caption and here it is the export one.
    Next(wizard);
    ASSERT_TRUE(WaitText(wizard, L"名称(&M):"));
    HWND name = FindClass(wizard, L"Edit").at(0);
    Next(wizard);
    EXPECT_EQ(ToUtf8(Expect(IDOK)), ToUtf8(L"提示:请填写方案名称"));
    ASSERT_TRUE(Retype(name, L"Stock", Ui()));
    SendKey(VK_RETURN);
    EXPECT_EQ(ToUtf8(Expect(IDOK, "scheme_name_taken")), ToUtf8(L"提示:方案名重复"));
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
    // 竖线 is the vertical bar that parts the columns in the expected file.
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

    // The first line comes from the column-name box; the quantities are 5 + 1 and 3 + 1, and the
    // last line has no break after it.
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
    // With the first file deleted just above, the comparison after the second call can pass only
    // if that call writes the file again.
    BSTR again = ::SysAllocString(given.c_str());
    ComBstr second;
    StartWrite(&again, data, second);
    wizard = OpenWizard();
    UseScheme(wizard, L"STOCK");
    ASSERT_TRUE(server->WaitDone());
    EXPECT_EQ(ToUtf8(ReadFile(target)), ToUtf8(written));
    // Running a stored scheme leaves the scheme text as it was, so the whole answer matches, not
    // just the file.
    EXPECT_EQ(ToUtf8(second.ToString()), ToUtf8(result.ToString()));
    ::SysFreeString(again);
    ::SysFreeString(schemes);
}
