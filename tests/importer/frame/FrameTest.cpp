// The importer's frame on a form: its grids follow the data set's rows, orders and states, it pastes
// and deletes through its menu, numbers the message lines, and stays whole while rows load.
#include <gtest/gtest.h>

#include <memory>

#include "importer/frame/VanteronGridFrame.h"
#include "importer/model/Fixture.h"
#include "runtime/ScopeGuard.h"
#include "support/DialogWatcher.h"
#include "support/Expect.h"
#include "ui/Keys.h"
#include "ui/services/Clipboard.h"

namespace {
const wchar_t* const Rows = L"分类,名称,数量,金额,日期,进口,部门,备注\n"
                            L"电脑,笔记本,2,3.5,2024-01-05,是,财务,a\n"
                            L"电脑,台式机,x,4,2024-01-06,否,财务,b\n"
                            L"办公楼,一号楼,1,9,2024-01-07,否,财务,c\n"
                            L"电脑,显示器,3,1,2024-01-08,否,财务,d\n";

constexpr TColor White = TColor(0xFFFFFF), PaleRed = TColor(0xAAAAFF), LightRed = TColor(0x5555FF);

struct TFrameFixture {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TFrameVanteronGrid* Frame;

    TFrameFixture() {
        Form->SetBounds(40, 40, 700, 480);
        Frame = new TFrameVanteronGrid(Form.get());
        Frame->SetParent(Form.get());
        Form->Show();
        Pump(50);
        Frame->DataSetLoadStructure(*Csv(SmallStructure));
        Frame->DataSetAppendBaseData(*Csv(SmallBaseData));
        Frame->DataSetLoadVerifiers(*Csv(L""));
    }
    TFrameVanteronGrid& operator*() const { return *Frame; }
    TFrameVanteronGrid* operator->() const { return Frame; }
    TColor Back(int col, int line) { return Frame->DataGridData().GetCellProp(col, line)->GetBackColor(); }
    String Text(int col, int line) { return Frame->DataGridData().GetCellData(col, line); }
    String MsgText(int col, int line) { return Frame->MsgGridData().GetCellData(col, line); }
    // Selects as the mouse would.
    void Select(int left, int top, int right, int bottom) {
        Frame->DataGrid().Selection().Range()->SetField(left, top, right, bottom);
    }
};
} // namespace

TEST(ImporterFrame, GridsFollowTheStructureTheOrderAndTheRows) {
    TFrameFixture f;
    TGridView& data = f->DataGrid();
    // No rows: the header and one empty white line that takes no edit.
    EXPECT_EQ(data.GetRowCount(), 2);
    EXPECT_EQ(data.GetColCount(), 9);
    EXPECT_EQ(f.Text(0, 0), L"序号");
    EXPECT_EQ(f.Text(2, 0), L"名称");
    EXPECT_EQ(f.Back(1, 1), White);
    EXPECT_FALSE(f->DataGridData().GetCellProp(1, 1)->GetCanModify());

    EXPECT_EQ(f->DataSetLoadRows(*Csv(Rows)), L"4\r\n");
    EXPECT_EQ(data.GetRowCount(), 5);
    EXPECT_EQ(f.Text(2, 2), L"台式机");
    EXPECT_EQ(f.Text(0, 4), L"4");
    // Every field is a column in every order; the widths belong to the fields.
    EXPECT_EQ(f->DataGridData().GetColWidths(1), 90);
    EXPECT_EQ(f->DataSetSetFieldsOrder(L""), L"设备"); // row 0 is a computer, which the order shows
    EXPECT_EQ(data.GetColCount(), 9);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(data.GetColVisible(c), c <= 3) << c;
    EXPECT_EQ(f.Text(1, 0), L"名称");
    // The office building is no equipment: its line is hidden and the numbers skip it.
    EXPECT_FALSE(data.GetRowVisible(3));
    EXPECT_EQ(f.Text(0, 4), L"3");
    EXPECT_EQ(f->DataSetSetFieldsOrder(L"全部"), L"全部");
    for (int c = 1; c <= 8; ++c) EXPECT_TRUE(data.GetColVisible(c)) << c;
    EXPECT_TRUE(data.GetRowVisible(3));
}

TEST(ImporterFrame, ColoursAndMessageLinesFollowTheRowStates) {
    TFrameFixture f;
    f->DataSetLoadRows(*Csv(Rows));
    EXPECT_EQ(f->DataSetVerify(), 3);
    // Row 2's quantity is no number: that cell is light red, the rest of its line pale red.
    EXPECT_EQ(f.Back(3, 2), LightRed);
    EXPECT_EQ(f.Back(2, 2), PaleRed);
    EXPECT_EQ(f.Back(2, 1), White);
    TGridView& msg = f->MsgGrid();
    EXPECT_FALSE(msg.GetRowVisible(1));
    EXPECT_TRUE(msg.GetRowVisible(2));
    EXPECT_EQ(f.MsgText(0, 2), L"1");
    EXPECT_EQ(f.MsgText(2, 2), L"2"); // its line in the data grid
    EXPECT_NE(f.MsgText(1, 2), L"");
    EXPECT_EQ(f.MsgText(1, 0), L"错误消息");
    EXPECT_TRUE(f->PanelMessage().Visible());
    Pump(200);
    Capture("frame_states");

    // An edit that mends the row hides its message line and the panel.
    f->DataGridData().SetCellData(3, 2, L"5");
    EXPECT_FALSE(msg.GetRowVisible(2));
    EXPECT_FALSE(f->PanelMessage().Visible());
    EXPECT_EQ(f->DataSetVerify(), 4);
    EXPECT_EQ(f->MessagesText(), L"");
}

TEST(ImporterFrame, PasteVerifiesOnceAndNumbersTheMessageLines) {
    TFrameFixture f;
    f->DataSetLoadRows(*Csv(Rows));
    f->DataSetSetFieldsOrder(L"全部");
    // Three quantities that are no numbers, from line 1 on; lines beyond the rows are dropped.
    Clipboard().SetAsText(L"a\tx\r\nb\ty\r\nc\tz\r\nd\tw\r\ne\tv\r\n");
    f.Select(3, 1, 3, 1);
    f->MPasteClick();
    EXPECT_EQ(f.Text(3, 3), L"c");
    EXPECT_EQ(f.Text(4, 1), L"x"); // the second column of the block goes into the amount
    TGridView& msg = f->MsgGrid();
    for (int line = 1; line <= 4; ++line) EXPECT_TRUE(msg.GetRowVisible(line)) << line;
    EXPECT_EQ(f.MsgText(0, 4), L"4");
    EXPECT_TRUE(f->PanelMessage().Visible());

    // Deleting the selected cells empties them and verifies the rows again.
    f.Select(3, 1, 4, 4);
    f->MDeleteClick();
    EXPECT_EQ(f.Text(3, 2), L"");
    EXPECT_EQ(f->DataSetVerify(), 4);
    EXPECT_FALSE(f->PanelMessage().Visible());
}

TEST(ImporterFrame, AFailedPasteClosesItsBracket) {
    TFrameFixture f;
    f->DataSetLoadRows(*Csv(Rows));
    f->DataSetSetFieldsOrder(L"全部");
    // Another window holds the clipboard: the paste fails.
    TForm other(nullptr);
    other.HandleNeeded();
    ASSERT_TRUE(::OpenClipboard(other.Handle()));
    {
        auto close = ScopeExit([] { ::CloseClipboard(); });
        f.Select(3, 1, 3, 1);
        EXPECT_RAISES(f->MPasteClick(), Exception, L"剪贴板");
    }
    // The message grid is renumbered again at once after the next edit.
    f->DataGridData().SetCellData(3, 1, L"abc");
    EXPECT_TRUE(f->MsgGrid().GetRowVisible(1));
    EXPECT_EQ(f.MsgText(0, 1), L"1");
    EXPECT_EQ(f.MsgText(0, 2), L"2");
    EXPECT_TRUE(f->PanelMessage().Visible());
}

TEST(ImporterFrame, RowsLoadingRefuseEditsAndCallsAndLoadWhole) {
    TFrameFixture f;
    f->DataSetLoadRows(*Csv(Rows));
    String many = L"分类,名称,数量\n";
    for (int i = 0; i < 30000; ++i) many += L"电脑,第" + std::to_wstring(i) + L"台,1\n";
    // While the rows load, the pumped messages try a paste, an edit and a second load.
    const auto csv = Csv(many);
    bool tried = false;
    UINT_PTR timer = StartTimer(10, [&] {
        if (tried || !f->Busy()) return;
        tried = true;
        Clipboard().SetAsText(L"粘贴");
        f.Select(2, 1, 2, 1);
        f->MPasteClick();
        f->DataGridData().SetCellData(2, 2, L"编辑");
        EXPECT_RAISES(f->DataSetDeleteRows(10), Exception, L"正在加载数据");
        EXPECT_RAISES(f->DataSetLoadStructure(*Csv(SmallStructure)), Exception, L"正在加载数据");
    });
    auto stop = ScopeExit([&] { StopTimer(timer); });
    // The timer is due before the load starts, so that its first pump already finds it.
    ::Sleep(30);
    EXPECT_EQ(f->DataSetLoadRows(*csv), L"30000\r\n");
    EXPECT_TRUE(tried) << "the load pumped no message";
    EXPECT_EQ(f.Text(2, 1), L"第0台");
    EXPECT_EQ(f.Text(2, 2), L"第1台");
    EXPECT_EQ(f.Text(2, 30000), L"第29999台");
    EXPECT_EQ(f->DataSetVerify(), 30000);
}

TEST(ImporterFrame, ColumnsGetTheirDropDownEditors) {
    TFrameFixture f;
    f->DataSetLoadRows(*Csv(Rows));
    f->DataSetSetFieldsOrder(L"全部");
    auto list = [&](int col, int row) { return dynamic_cast<TGridDropDownListbox*>(f->CellPlugin(col, row).Get()); };
    // Column 1 refers to the categories, 5 is a date, 6 a boolean, 7 a department; 2 is plain text.
    ASSERT_TRUE(list(1, 1));
    EXPECT_EQ(list(1, 1)->Items().Count(), 2);
    EXPECT_TRUE(dynamic_cast<TGridDropDownCalendar*>(f->CellPlugin(5, 1).Get()));
    ASSERT_EQ(list(6, 2), &f->BoolList());
    EXPECT_EQ(f->BoolList().Items().Count(), 2);
    EXPECT_EQ(f->BoolList().Items().Get(0), L"是");
    EXPECT_EQ(f->BoolList().Items().Get(1), L"否");
    EXPECT_TRUE(list(7, 1));
    EXPECT_FALSE(f->CellPlugin(2, 1));
    // Each table has a list of its own.
    EXPECT_NE(list(1, 1), list(7, 1));
}

TEST(ImporterFrame, TheMessagePanelTakesItsPlaceUnderTheDataAndLeavesIt) {
    TFrameFixture f;
    TWinControl& data = *f->DataGrid().Parent();
    f->DataSetLoadRows(*Csv(Rows));
    Pump(50);
    // Data, a 3-pixel splitter and the 135-pixel message panel, one under the other, with no gap.
    ASSERT_TRUE(f->PanelMessage().Visible());
    EXPECT_EQ(f->PanelMessage().Height(), 135);
    EXPECT_EQ(f->PanelMessage().Top() + 135, f->Height());
    EXPECT_EQ(data.Top() + data.Height() + 3, f->PanelMessage().Top());
    EXPECT_EQ(f->DataGrid().Height(), data.ClientRect().bottom);
    // Mended, the data take the whole frame again.
    f->DataGridData().SetCellData(3, 2, L"5");
    Pump(50);
    EXPECT_FALSE(f->PanelMessage().Visible());
    EXPECT_EQ(data.Height(), f->Height());
}

TEST(ImporterFrame, NothingToExportSaysSoWithoutADialog) {
    TFrameFixture f;
    f->DataSetLoadRows(*Csv(Rows));
    f->DataGridData().SetCellData(3, 2, L"5");
    ASSERT_EQ(f->DataSetVerify(), 4);
    TDialogWatcher watcher;
    f->ExportMsgGrid();
    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].FileDialog);
    EXPECT_EQ(seen[0].Caption, L"卡片导入");
    EXPECT_EQ(seen[0].Text, L"没有可导出的校验信息!");
}

TEST(ImporterFrame, CopyPutsTheSelectionOnTheClipboardAsTabSeparatedText) {
    TFrameFixture f;
    f->DataSetLoadRows(*Csv(Rows));
    f->DataSetSetFieldsOrder(L"全部");
    f->DataGridData().SetCellData(8, 1, L"含\t制表");
    f.Select(7, 1, 8, 2);
    f->MCopyClick();
    EXPECT_EQ(Clipboard().AsText(), L"财务\t\"含\t制表\"\r\n财务\tb\r\n");
    // The message grid's copy takes its own selection.
    f->MsgGrid().Selection().Range()->SetField(1, 2, 2, 2);
    f->MMsgCopyClick();
    const String copied = Clipboard().AsText();
    EXPECT_EQ(copied.substr(copied.size() - 4), L"\t2\r\n") << ToUtf8(copied); // its line in the data grid
}

TEST(ImporterFrame, TheProgressBarMovesInHundredths) {
    TFrameFixture f;
    const struct {
        int Max, Steps, Position;
    } cases[] = {{50, 1, 1}, {50, 7, 7}, {1000, 9, 0}, {1000, 10, 10}, {1000, 25, 20}, {0, 3, 0}};
    for (const auto& c : cases) {
        f->BeginProgress(c.Max, L"");
        EXPECT_TRUE(f->ProgressBar().Visible());
        for (int i = 0; i < c.Steps; ++i) f->StepProgress(1);
        EXPECT_EQ(f->ProgressPosition(), std::min(c.Position, c.Max)) << c.Max << " " << c.Steps;
        // The bar is moved where it is painted: at the next pump of a step.
        ::Sleep(120);
        f->StepProgress(1);
        const int steps = c.Steps + 1, step = std::max(c.Max / 100, 1);
        EXPECT_EQ(f->ProgressBar().Position(), std::min(steps / step * step, c.Max)) << c.Max << " " << c.Steps;
        f->EndProgress();
        EXPECT_FALSE(f->ProgressBar().Visible());
    }
}

TEST(ImporterFrame, EachGridLeadsTheOtherToTheSameRow) {
    TFrameFixture f;
    f->DataSetLoadRows(*Csv(Rows));
    f->DataSetSetFieldsOrder(L"全部");
    Pump(50);
    // The message line of row 2 leads to the quantity, its field in error.
    ASSERT_TRUE(f->MsgGrid().SetCurrent(1, 2));
    EXPECT_EQ(f->DataGrid().GetCurCol(), 3);
    EXPECT_EQ(f->DataGrid().GetCurRow(), 2);
    // A cell of the data grid leads to the first column of the same line in the message grid.
    ASSERT_TRUE(f->DataGrid().SetCurrent(5, 2));
    EXPECT_EQ(f->MsgGrid().GetCurCol(), 1);
    EXPECT_EQ(f->MsgGrid().GetCurRow(), 2);
}

TEST(ImporterFrame, TheCategoryListWritesTheChosenEntry) {
    TFrameFixture f;
    f->DataSetLoadRows(*Csv(Rows));
    f->DataSetSetFieldsOrder(L"全部");
    Pump(50);
    // The office building becomes a computer: the list of categories, its second line.
    ASSERT_TRUE(f->DataGrid().SetCurrent(1, 3));
    f->DataGrid().SetEditing(true);
    Pump(100);
    SendKeyWithCtrl(VK_DOWN);
    Pump(300);
    for (int i = 0; i < 2; ++i) {
        SendKey(VK_DOWN);
        Pump(100);
    }
    SendKey(VK_RETURN);
    Pump(200);
    SendKey(VK_RETURN);
    Pump(200);
    EXPECT_EQ(f.Text(1, 3), L"电脑");
    f->DataSetSetFieldsOrder(L"设备");
    EXPECT_TRUE(f->DataGrid().GetRowVisible(3)); // a computer is equipment
}

// Rows that stay after a batch went keep their lines' numbers and heights; only the lines that moved
// are told.
TEST(ImporterFrame, RowsThatStayKeepTheirLinesWhenABatchGoes) {
    TFrameFixture f;
    String rows = L"分类,名称,数量,金额,日期,进口,部门,备注\n";
    for (const wchar_t* count : {L"1", L"x", L"2", L"y", L"3", L"4"})
        rows += String(L"电脑,台式机,") + count + L",4,2024-01-06,否,财务,b\n";
    f->DataSetLoadRows(*Csv(rows));
    f->DataSetSetFieldsOrder(L"全部");
    TGridView& msg = f->MsgGrid();
    ASSERT_TRUE(msg.GetRowVisible(4));
    f->MsgGridData().SetRowHeights(4, 55); // the user made the second message line taller
    const int plain = f->MsgGridData().GetRowHeights(2);

    EXPECT_EQ(f->DataSetDeleteRows(2), 2);
    ASSERT_EQ(f->DataGrid().GetRowCount(), 5);
    for (int line = 1; line <= 4; ++line) EXPECT_EQ(f.Text(0, line), std::to_wstring(line));
    EXPECT_EQ(f.Text(3, 1), L"x");
    EXPECT_EQ(f.Text(3, 2), L"y");
    for (int line = 1; line <= 4; ++line) EXPECT_EQ(msg.GetRowVisible(line), line <= 2) << line;
    EXPECT_EQ(f.MsgText(0, 1), L"1");
    EXPECT_EQ(f.MsgText(0, 2), L"2");
    EXPECT_EQ(f.MsgText(2, 2), L"2"); // its line in the data grid
    EXPECT_EQ(f->MsgGridData().GetRowHeights(1), plain);
    EXPECT_EQ(f->MsgGridData().GetRowHeights(2), 55);

    EXPECT_EQ(f->DataSetDeleteRows(10), 2);
    ASSERT_EQ(f->DataGrid().GetRowCount(), 3);
    EXPECT_EQ(f->MsgGridData().GetRowHeights(2), 55);
    EXPECT_EQ(f.MsgText(0, 2), L"2");
    EXPECT_TRUE(f->PanelMessage().Visible());
    EXPECT_EQ(f->DataSetDeleteRows(10), 0);
    EXPECT_EQ(f->DataSetVerify(), 0);
}
