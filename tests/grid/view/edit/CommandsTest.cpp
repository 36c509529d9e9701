// The commands with real keys and the system's clipboard: copy, cut, paste, clear with its events and
// refusals, undo and redo; and the fill copy after a drag of the fill handle.
#include "ViewWindow.h"
#include "ui/services/Clipboard.h"

namespace {

// Writes the texts row by row with the top-left one at column Left, row Top. The column starts
// again at Left for each row, so rows may differ in length; an empty text is written too and does
// not skip its cell.
void Fill(IGridData& Doc, int Left, int Top, std::initializer_list<std::initializer_list<const wchar_t*>> Rows) {
    int r = Top;
    for (auto& row : Rows) {
        int c = Left;
        for (const wchar_t* text : row) Doc.SetCellData(c++, r, text);
        ++r;
    }
}

// Takes a 2 x 2 block through copy, paste, undo and redo, then cuts one row of it. The keys are
// handled while messages are pumped, so each check first waits for an effect of its key.
TEST(GridCommands, CopyCutPasteUndoAndRedoThroughTheClipboard) {
    TViewWindow w;
    Fill(w.Doc(), 1, 1, {{L"桌", L"椅"}, {L"柜", L"灯"}});
    w.Select(1, 1);
    w.View->SelectField(1, 1, 2, 2);
    SendKeyWithCtrl('C');
    EXPECT_TRUE(PumpUntil([&] { return Clipboard().AsText() == L"桌\t椅\r\n柜\t灯"; }));

    // Pasted at a single cell, the block reaches as far as it goes.
    w.Select(4, 5);
    SendKeyWithCtrl('V');
    EXPECT_TRUE(PumpUntil([&] { return w.Doc().GetCellData(4, 5) == L"桌"; }));
    // The block's top-left cell went to (4, 5), so its bottom-right one, two columns by two rows,
    // ends at (5, 6).
    EXPECT_EQ(w.Doc().GetCellData(5, 6), L"灯");
    SendKeyWithCtrl('Z');
    EXPECT_TRUE(PumpUntil([&] { return w.Doc().GetCellData(4, 5) == L""; }));
    // One undo empties the far corner as well: the whole paste is a single step.
    EXPECT_EQ(w.Doc().GetCellData(5, 6), L"");
    SendKeyWithCtrl('Y');
    EXPECT_TRUE(PumpUntil([&] { return w.Doc().GetCellData(5, 6) == L"灯"; }));

    w.Select(1, 2);
    w.View->SelectField(1, 2, 2, 2);
    SendKeyWithCtrl('X');
    // Both conditions are needed: the right text on the clipboard does not yet show that the cells
    // were cleared.
    EXPECT_TRUE(PumpUntil([&] { return Clipboard().AsText() == L"柜\t灯" && w.Doc().GetCellData(2, 2).empty(); }));
    EXPECT_EQ(w.Doc().GetCellData(1, 2), L"");
    EXPECT_EQ(w.Doc().GetCellData(2, 2), L"");
    EXPECT_EQ(w.Doc().GetCellData(1, 1), L"桌");
}

// Columns 2 and 5 over rows 3 and 4: two rectangles that together are a mosaic go out as one block.
TEST(GridCommands, AMosaicIsCopiedAsOneBlock) {
    TViewWindow w;
    // The block fills columns 2 to 5. The x cells in columns 3 and 4 lie between the two
    // rectangles and must not turn up in the copied text.
    Fill(w.Doc(), 2, 3, {{L"a", L"x", L"x", L"b"}, {L"c", L"x", L"x", L"d"}});
    w.Select(2, 3);
    w.View->SelectField(2, 3, 2, 4);
    w.View->Selection().Range()->AddField(5, 3, 5, 4);
    ASSERT_TRUE(w.View->Selection().IsMosaicRect());
    SendKeyWithCtrl('C');
    EXPECT_TRUE(PumpUntil([&] { return Clipboard().AsText() == L"a\tb\r\nc\td"; }));
}

// Two rectangles that are no mosaic: the cut copies and clears only the last one.
TEST(GridCommands, CutOfSeveralRectanglesTakesTheLast) {
    TViewWindow w;
    // The texts land at (1, 1), (3, 1) and (3, 2). The first rectangle is one row high and the
    // second two, so they do not line up as a mosaic.
    Fill(w.Doc(), 1, 1, {{L"甲", L"", L"乙"}, {L"", L"", L"丙"}});
    w.Select(1, 1);
    w.View->Selection().Range()->AddField(3, 1, 3, 2);
    ASSERT_FALSE(w.View->Selection().IsMosaicRect());
    SendKeyWithCtrl('X');
    EXPECT_TRUE(PumpUntil([&] { return Clipboard().AsText() == L"乙\r\n丙" && w.Doc().GetCellData(3, 2).empty(); }));
    EXPECT_EQ(w.Doc().GetCellData(1, 1), L"甲");
    EXPECT_EQ(w.Doc().GetCellData(3, 1), L"");
    EXPECT_EQ(w.Doc().GetCellData(3, 2), L"");
}

// Runs the same Delete twice, once allowed and once refused by the before event. A refusal must
// keep the text and also suppress the after event.
TEST(GridCommands, ClearFiresItsEventsAndMayBeRefused) {
    const struct {
        bool Refuse;
        bool Cleared;
        int Afters;
    } cases[] = {{false, true, 1}, {true, false, 0}};
    for (const auto& c : cases) {
        // Each case gets its own window, so neither the handlers nor the cleared cell carry over
        // into the next one.
        TViewWindow w;
        w.Doc().SetCellData(3, 3, L"资产");
        int befores = 0, afters = 0;
        bool afterProp = false;
        w.View->SetBeforeClear([&](TSender*, bool& DoCellProp, bool& CanChange) {
            ++befores;
            EXPECT_TRUE(CanChange);
            EXPECT_FALSE(DoCellProp); // properties go along only with their option
            // The before handler's choice is passed on: the after event must report this true,
            // which is checked below.
            DoCellProp = true;
            CanChange = !c.Refuse;
        });
        w.View->SetAfterClear([&](TSender*, bool DoCellProp) {
            ++afters;
            afterProp = DoCellProp;
        });
        w.Select(3, 3);
        SendKey(VK_DELETE);
        EXPECT_TRUE(PumpUntil([&] { return befores == 1; }));
        // The wait above ends at the first event; pumping on gives a second, unwanted one the time
        // to show up in the counts.
        Pump(50);
        EXPECT_EQ(befores, 1);
        EXPECT_EQ(afters, c.Afters);
        EXPECT_EQ(w.Doc().GetCellData(3, 3), c.Cleared ? L"" : L"资产");
        if (c.Afters) {
            EXPECT_TRUE(afterProp);
        }
    }
}

// Refuses copy and paste in their before events. The clipboard and the cell hold different texts,
// so either command going through would show in one of them.
TEST(GridCommands, PasteAndCopyRefusedByTheirEvents) {
    TViewWindow w;
    w.Doc().SetCellData(1, 1, L"源");
    w.Select(1, 1);
    Clipboard().SetAsText(L"原有");
    bool afterCopy = false, afterPaste = false;
    w.View->SetBeforeCopy([](TSender*, bool&, bool& CanChange) { CanChange = false; });
    w.View->SetAfterCopy([&](TSender*, bool) { afterCopy = true; });
    w.View->SetBeforePaste([](TSender*, bool&, bool& CanChange) { CanChange = false; });
    w.View->SetAfterPaste([&](TSender*, bool) { afterPaste = true; });
    SendKeyWithCtrl('C');
    // A refused command leaves no effect to wait for, so the messages are pumped for a fixed time
    // before checking that nothing changed.
    Pump(100);
    EXPECT_EQ(Clipboard().AsText(), L"原有");
    SendKeyWithCtrl('V');
    Pump(100);
    EXPECT_EQ(w.Doc().GetCellData(1, 1), L"源");
    // A cut whose copy is refused clears nothing: the cells would be lost.
    SendKeyWithCtrl('X');
    Pump(100);
    EXPECT_EQ(w.Doc().GetCellData(1, 1), L"源");
    EXPECT_EQ(Clipboard().AsText(), L"原有");
    EXPECT_FALSE(afterCopy);
    EXPECT_FALSE(afterPaste);
}

// Clearing two rectangles is one undo step under its own title.
TEST(GridCommands, ClearingSeveralRectanglesIsOneUndoStep) {
    TViewWindow w;
    Fill(w.Doc(), 1, 1, {{L"1", L"2", L"3"}});
    w.Select(1, 1);
    w.View->Selection().Range()->AddCell(3, 1);
    w.View->ClearSelection(false);
    EXPECT_EQ(w.Doc().GetCellData(1, 1), L"");
    // The cell between the two selected ones keeps its text, so the clearing goes by rectangle and
    // not by the bounds of the selection.
    EXPECT_EQ(w.Doc().GetCellData(2, 1), L"2");
    EXPECT_EQ(w.Doc().GetCellData(3, 1), L"");
    EXPECT_NE(w.Doc().GetUndoTitle().find(L"多选区域清除"), String::npos);
    w.View->Undo();
    EXPECT_EQ(w.Doc().GetCellData(1, 1), L"1");
    EXPECT_EQ(w.Doc().GetCellData(3, 1), L"3");
}

// Expands the source, column 2 over rows 2 and 3 with the texts 1 and 2, to a larger field. As a
// series it goes on by the step of 1 in either direction: down to row 6 it gives 3, 4, 5, and up
// to row 1 it gives 0. The simple copy repeats the source instead: 1, 2, 1.
TEST(GridCommands, FillCopyContinuesTheSeries) {
    const struct {
        bool Simple;
        TGridField New;
        std::vector<std::pair<int, const wchar_t*>> Rows; // row, text in column 2
    } cases[] = {
        {false, {2, 2, 2, 6}, {{4, L"3"}, {5, L"4"}, {6, L"5"}}},
        {false, {2, 1, 2, 3}, {{1, L"0"}}},
        {true, {2, 2, 2, 6}, {{4, L"1"}, {5, L"2"}, {6, L"1"}}},
    };
    for (const auto& c : cases) {
        TViewWindow w;
        Fill(w.Doc(), 2, 2, {{L"1"}, {L"2"}});
        w.View->SetSimpleFloatCopy(c.Simple);
        // The new field includes the source rows; only the rows outside them are listed in the
        // cases.
        w.View->FieldExpandCopy({2, 2, 2, 3}, c.New, false);
        for (auto [row, text] : c.Rows) EXPECT_EQ(w.Doc().GetCellData(2, row), text) << row;
        EXPECT_NE(w.Doc().GetUndoTitle().find(L"区域扩展"), String::npos);
    }
}

// The edit messages of the view's window work on the editor's text while it is open, else on cells.
TEST(GridCommands, EditMessagesGoToTheEditorWhileEditing) {
    TViewWindow w;
    w.Doc().SetCellData(2, 2, L"单元格");
    w.Select(2, 3);
    SendText(L"编辑中");
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Editor().EditorText() == L"编辑中"; }));
    // With the whole text selected, the cut empties the editor, and the paste afterwards can be
    // told from text left behind.
    w.Editor().SelectAll();
    ::SendMessageW(w.View->Handle(), WM_CUT, 0, 0);
    // SendMessage returns only after the window has handled the message, so no pumping is needed
    // before this check.
    EXPECT_EQ(Clipboard().AsText(), L"编辑中");
    EXPECT_EQ(w.Editor().EditorText(), L"");
    ::SendMessageW(w.View->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(w.Editor().EditorText(), L"编辑中");
    SendKey(VK_ESCAPE);
    // The editor must be closed before the next messages, or they would still work on its text and
    // not on the cells.
    ASSERT_TRUE(PumpUntil([&] { return !w.EditorOpen(); }));
    w.Select(2, 2);
    ::SendMessageW(w.View->Handle(), WM_COPY, 0, 0);
    EXPECT_EQ(Clipboard().AsText(), L"单元格");
    w.Select(3, 3);
    ::SendMessageW(w.View->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(w.Doc().GetCellData(3, 3), L"单元格");
    ::SendMessageW(w.View->Handle(), WM_UNDO, 0, 0);
    // The undo reaches the paste into this cell, the last change to the document.
    EXPECT_EQ(w.Doc().GetCellData(3, 3), L"");
    w.Select(2, 2);
    ::SendMessageW(w.View->Handle(), WM_CLEAR, 0, 0);
    EXPECT_EQ(w.Doc().GetCellData(2, 2), L"");
}

// Columns 2..3 and 6 selected: 6 goes first, so that 2..3 still name the columns they named.
TEST(GridCommands, SelectedColumnsAreDeletedFromTheLast) {
    TViewWindow w;
    for (int c = 1; c < 8; ++c) w.Doc().SetCellData(c, 1, L"c" + std::to_wstring(c));
    w.Select(2, 1);
    w.View->SelectField(2, 1, 3, 11);
    w.View->Selection().Range()->AddField(6, 1, 6, 11);
    w.View->DeleteSelectionCols();
    // The count includes title column 0: 8 columns less the 3 deleted leave it and four others.
    // Had 2..3 gone first, c6 would have moved to column 4 and index 6 would no longer name it.
    EXPECT_EQ(w.Doc().GetColCount(), 5);
    String row;
    for (int c = 1; c < w.Doc().GetColCount(); ++c) row += w.Doc().GetCellData(c, 1) + L" ";
    // Each text is followed by a space, hence the one at the end.
    EXPECT_EQ(row, L"c1 c4 c5 c7 ");
}

// The fill handle at the selection's bottom-right corner dragged down with the mouse.
TEST(GridCommands, DraggingTheFillHandleFillsDown) {
    TViewWindow w;
    // The option is added to those already set, which stay in force.
    w.View->SetOptions(w.View->GetOptions() + TGridActOptions{gaoSelectionExpand});
    Fill(w.Doc(), 2, 2, {{L"1"}, {L"2"}});
    w.Select(2, 2);
    // Both numbers have to be selected: the step of the series comes from the pair 1 and 2.
    w.View->SelectField(2, 2, 2, 3);
    Pump(50);
    const RECT sel = w.View->GetCellRect(2, 2, 2, 3);
    // The right and bottom edges of a RECT lie just outside it, so one less on each gives the last
    // pixel inside the selection's corner.
    POINT from = w.View->ClientToScreen(POINT{sel.right - 1, sel.bottom - 1});
    RECT target = w.View->GetCellRect(2, 5, false);
    // The drag ends halfway down row 5 and still within column 2, so the selection grows downwards
    // only.
    POINT to = w.View->ClientToScreen(POINT{sel.right - 5, (target.top + target.bottom) / 2});
    MouseButtonAt(from, MOUSEEVENTF_LEFTDOWN);
    Pump(60);
    // A stop halfway gives the view a mouse move between press and target, with messages pumped
    // after each step so that it can follow the drag.
    SendMouse(POINT{to.x, (from.y + to.y) / 2});
    Pump(60);
    SendMouse(to);
    Pump(60);
    MouseButtonAt(to, MOUSEEVENTF_LEFTUP);
    // Rows 2 and 3 hold 1 and 2, so row 4 gets 3 and row 5, the last one reached, gets 4.
    EXPECT_TRUE(PumpUntil([&] { return w.Doc().GetCellData(2, 5) == L"4"; }));
    EXPECT_EQ(w.Doc().GetCellData(2, 4), L"3");
    EXPECT_EQ(w.Doc().GetCellData(2, 5), L"4");
}

} // namespace
