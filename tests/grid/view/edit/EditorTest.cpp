// The in-place editor with real keys and clicks: typing opens it, the text goes back or is
// abandoned, number cells filter their keys, and the button and spin areas reach the plug-in.
#include <vector>

#include "ViewWindow.h"
#include "grid/api/CellDataIntf.h"
#include "grid/editors/GridDropDownCalendar.h"
#include "grid/range/QuietPlugin.h"

namespace {

struct TWrite {
    String Data;
    bool Done;
};

TEST(CellEditor, TypingOpensTheEditorAndWritesBackOnEnter) {
    TViewWindow w;
    w.Doc().SetCellData(2, 3, L"旧的名称");
    std::vector<TWrite> writes;
    w.View->SetOnSetEditData([&](TSender*, int, int, String& Data, bool Done, bool&) {
        writes.push_back({Data, Done});
    });
    w.Select(2, 3);
    SendText(L"办公桌椅");
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Editor().EditorText() == L"办公桌椅"; }));
    EXPECT_EQ(w.Editor().EditorText(), L"办公桌椅");
    EXPECT_TRUE(w.Editor().InstantEdit());
    Capture("cell-editor-typing");
    // While typing, the document keeps its text: only the handler could let it change.
    EXPECT_EQ(w.Doc().GetCellData(2, 3), L"旧的名称");
    ASSERT_FALSE(writes.empty());
    EXPECT_FALSE(writes.back().Done);
    // Asking for the editor again keeps what was typed.
    w.View->SetEditing(true);
    EXPECT_EQ(w.Editor().EditorText(), L"办公桌椅");
    SendKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !w.EditorOpen() && w.View->GetCurRow() == 4; }));
    EXPECT_EQ(w.Doc().GetCellData(2, 3), L"办公桌椅");
    ASSERT_FALSE(writes.empty());
    EXPECT_TRUE(writes.back().Done);
    EXPECT_EQ(writes.back().Data, L"办公桌椅");
    // Enter moved on down; a space there opens the editor on the cell's text, all of it selected.
    EXPECT_EQ(w.View->GetCurRow(), 4);
    w.Doc().SetCellData(2, 4, L"保留");
    SendText(L" ");
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen(); }));
    EXPECT_EQ(w.Editor().EditorText(), L"保留");
    EXPECT_EQ(w.Editor().SelLength(), 2);
}

// Characters that reach the view after the editor opened (an input method's result, or a
// double-byte character in two messages) go on into the editor; none replaces the one before.
TEST(CellEditor, QueuedCharactersOfTheViewReachTheEditor) {
    TViewWindow w;
    w.Select(3, 2);
    ::PostMessageW(w.View->Handle(), WM_IME_STARTCOMPOSITION, 0, 0);
    ::PostMessageW(w.View->Handle(), WM_IME_CHAR, L'中', 1);
    Pump(100);
    ::PostMessageW(w.View->Handle(), WM_IME_CHAR, L'文', 1);
    Pump(100);
    SendText(L"件");
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Editor().EditorText() == L"中文件"; }));
    EXPECT_EQ(::GetFocus(), w.Editor().Handle());
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !w.EditorOpen(); }));

    w.Select(4, 2);
    const std::string gbk = ToGbk(L"资产");
    for (char b : gbk) ::PostMessageA(w.View->Handle(), WM_CHAR, WPARAM(uint8_t(b)), 1);
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Editor().EditorText() == L"资产"; }));
}

TEST(CellEditor, EscapeWritesBackTheTextItWasOpenedWith) {
    TViewWindow w;
    w.Doc().SetCellData(2, 2, L"原值");
    std::vector<TWrite> writes;
    w.View->SetOnSetEditData([&](TSender*, int, int, String& Data, bool Done, bool&) {
        writes.push_back({Data, Done});
    });
    w.Select(2, 2);
    SendText(L"改动");
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Editor().EditorText() == L"改动"; }));
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !w.EditorOpen(); }));
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().Data, L"原值");
    EXPECT_TRUE(writes.back().Done);
    EXPECT_EQ(w.Doc().GetCellData(2, 2), L"原值");
}

TEST(CellEditor, NumberCellsTakeOnlyNumberKeys) {
    TViewWindow w;
    w.Doc().GetCellProp(3, 3)->SetDataType(cdtNumber);
    w.Select(3, 3);
    SendText(L"1x e3");
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Editor().EditorText().size() >= 3; }));
    EXPECT_EQ(w.Editor().EditorText(), L"1e3");
    // The focus away and back: the keys are still filtered.
    ::SetFocus(nullptr);
    Pump(50);
    w.View->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == w.Editor().Handle(); }));
    w.Type(L"y");
    EXPECT_EQ(w.Editor().EditorText(), L"1e3");
    SendKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return w.Doc().GetCellData(3, 3) == L"1000" && w.View->GetCurRow() == 4; }));

    // A digit replaces the old number; the text goes back with the cell's decimals.
    Ref<ICellProperty> prop = w.Doc().GetCellProp(3, 4);
    ASSERT_EQ(w.View->GetCurRow(), 4);
    prop->SetDataType(cdtNumber);
    Ref<INumberCellProperty> number = prop.As<INumberCellProperty>();
    ASSERT_TRUE(number);
    number->SetDecimal(2);
    w.Doc().SetCellData(3, 4, L"7");
    SendText(L"5");
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen(); }));
    EXPECT_EQ(w.Editor().EditorText(), L"5");
    SendKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return w.Doc().GetCellData(3, 4) == L"5.00"; }));
}

TEST(CellEditor, ReadOnlyAndRefusedCellsKeepTheEditorClosed) {
    TViewWindow w;
    w.Doc().GetCellProp(2, 2)->SetCanModify(false);
    w.Select(2, 2);
    w.Type(L"x");
    EXPECT_FALSE(w.EditorOpen());
    EXPECT_FALSE(w.View->GetEditing());

    w.View->SetOnUpdateEditor([](TSender*, int Col, int, ICellProperty*, bool& Show) { Show = Col != 3; });
    w.Select(3, 2);
    w.Type(L"y");
    EXPECT_FALSE(w.EditorOpen());
    w.Select(4, 2);
    SendText(L"z");
    EXPECT_TRUE(PumpUntil([&] { return w.EditorOpen(); }));
}

class TButtonPlugin : public TQuietPlugin<ICellEditorButton, ICellEditorSpin> {
public:
    void Open() override { ++Opens; }
    void ButtonClick() override {
        ++Clicks;
        Host->SetEditText(L"选定");
    }
    void SpinUp() override { ++Ups; }
    void SpinDown() override { ++Downs; }

    int Opens = 0, Clicks = 0, Ups = 0, Downs = 0;
};

TEST(CellEditor, ButtonAndSpinAreasCallThePlugin) {
    TViewWindow w;
    w.Doc().SetColWidths(3, 120);
    w.Doc().SetRowHeights(3, 40);
    w.Doc().GetCellProp(3, 3)->SetEditMode(cemButton);
    w.Doc().GetCellProp(3, 4)->SetEditMode(cemSpinEdit);
    auto plugin = MakeRef<TButtonPlugin>();
    w.View->SetEditorPlugin(3, 3, 3, 4, plugin.Get());
    std::vector<String> writes;
    w.View->SetOnSetEditData([&](TSender*, int, int, String& Data, bool, bool&) { writes.push_back(Data); });

    w.Select(3, 3);
    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen(); }));
    EXPECT_EQ(w.Editor().GetEditMode(), cemButton);
    Capture("cell-editor-button");
    RECT b = w.Editor().ButtonRect();
    ASSERT_LT(b.left, b.right);
    w.Click(w.Editor().ClientToScreen(POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
    EXPECT_TRUE(PumpUntil([&] { return plugin->Clicks == 1; }));
    // The plug-in's text counts as an edit and goes to the view as one.
    EXPECT_EQ(w.Editor().EditorText(), L"选定");
    EXPECT_TRUE(w.Editor().Modified());
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back(), L"选定");
    // Ctrl+Enter in a button cell clicks the button and leaves the edit open.
    w.Keys(2, [] { SendKeyWithCtrl(VK_RETURN); });
    EXPECT_EQ(plugin->Clicks, 2);
    EXPECT_TRUE(w.EditorOpen());
    EXPECT_EQ(w.View->GetCurRow(), 3);
    SendKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return w.Doc().GetCellData(3, 3) == L"选定" && w.View->GetCurRow() == 4; }));

    ASSERT_EQ(w.View->GetCurRow(), 4);
    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Editor().GetEditMode() == cemSpinEdit; }));
    b = w.Editor().ButtonRect();
    const int x = (b.left + b.right) / 2;
    w.Click(w.Editor().ClientToScreen(POINT{x, b.top + 2}));
    EXPECT_TRUE(PumpUntil([&] { return plugin->Ups == 1; }));
    const POINT lower = w.Editor().ClientToScreen(POINT{x, b.bottom - 3});
    w.Click(lower);
    EXPECT_TRUE(PumpUntil([&] { return plugin->Downs == 1; }));
    // A second press soon after is a double click, which the button ignores. The four presses and
    // releases go out at once, the double-click time after the last click: their time stamps are those
    // of the sending, so a busy machine that hands them over late still sees one double click.
    Pump(int(::GetDoubleClickTime()) + 100);
    for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
        MouseButtonAt(lower, flags);
    EXPECT_TRUE(PumpUntil([&] { return plugin->Downs == 2 && w.Editor().ButtonState() == 0; }));
    // The next single click counts once more: the double click gave no press of its own.
    w.Click(lower);
    EXPECT_TRUE(PumpUntil([&] { return plugin->Downs == 3 && w.Editor().ButtonState() == 0; }));
    Capture("cell-editor-spin");
    EXPECT_EQ(plugin->Ups, 1);
    EXPECT_EQ(plugin->Downs, 3);
    EXPECT_EQ(plugin->Clicks, 2);
    EXPECT_EQ(w.Editor().ButtonState(), 0);
}

// A button cell without a plug-in of its own: the default plug-in fires the view's event.
TEST(CellEditor, DefaultPluginButtonFiresTheViewsEvent) {
    TViewWindow w;
    w.Doc().SetColWidths(2, 120);
    w.Doc().GetCellProp(2, 5)->SetEditMode(cemButton);
    int col = 0, row = 0;
    w.View->SetOnEditorButtonClick([&](TSender*, int C, int R) { col = C, row = R; });
    w.Select(2, 5);
    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen(); }));
    RECT b = w.Editor().ButtonRect();
    w.Click(w.Editor().ClientToScreen(POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
    EXPECT_TRUE(PumpUntil([&] { return col == 2 && row == 5; }));
}

} // namespace

namespace {

// A drop-down plug-in that keeps count of what the editor asks of it, and searches its entries.
class TListPlugin : public TQuietPlugin<> {
public:
    void Open() override { ++Opens; }
    void Close(bool Accept) override {
        ++(Accept ? Accepts : Drops);
        if (Accept) Host->SetEditText(L"已选条目");
    }
    bool SupportSearch() override { return true; }
    bool SearchPlugin(const String& Text, bool Backward) override {
        Searches.push_back(Text);
        LastBackward = Backward;
        return true;
    }

    int Opens = 0, Accepts = 0, Drops = 0;
    std::vector<String> Searches;
    bool LastBackward = false;
};

TEST(CellEditor, DropDownOpensAndClosesWithItsKeysAndButton) {
    TViewWindow w;
    w.Doc().SetColWidths(2, 120);
    w.Doc().GetCellProp(2, 2)->SetEditMode(cemDropDown);
    auto plugin = MakeRef<TListPlugin>();
    w.View->SetEditorPlugin(2, 2, plugin.Get());
    w.Select(2, 2);
    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen(); }));
    EXPECT_EQ(w.Editor().ActivePlugin().Get(), plugin.Get());
    SendKeyWithCtrl(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return plugin->Opens == 1 && w.Editor().PluginOpened(); }));
    EXPECT_EQ(w.View->GetCurRow(), 2); // the key opened the list, it did not move
    SendKeyWithCtrl(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return plugin->Accepts == 1; }));
    EXPECT_EQ(w.Editor().EditorText(), L"已选条目");

    RECT b = w.Editor().ButtonRect();
    w.Click(w.Editor().ClientToScreen(POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
    EXPECT_TRUE(PumpUntil([&] { return plugin->Opens == 2; }));
    // Esc closes an open list without accepting and leaves the editor open.
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return plugin->Drops == 1; }));
    EXPECT_TRUE(w.EditorOpen());
    EXPECT_EQ(plugin->Accepts, 1);
    // Enter with the list open accepts, writes back and moves on.
    SendKeyWithCtrl(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return w.Editor().PluginOpened(); }));
    SendKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return plugin->Accepts == 2 && !w.EditorOpen() && w.View->GetCurRow() == 3; }));
    EXPECT_EQ(w.Doc().GetCellData(2, 2), L"已选条目");
}

// In a cell that takes no input the typed characters search the plug-in's entries.
TEST(CellEditor, TypingInAReadOnlyEditorSearchesThePlugin) {
    TViewWindow w;
    w.Doc().GetCellProp(3, 2)->SetCanInput(false);
    auto plugin = MakeRef<TListPlugin>();
    w.View->SetEditorPlugin(3, 2, plugin.Get());
    w.Select(3, 2);
    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen(); }));
    ASSERT_TRUE(w.Editor().ReadOnly());
    SendText(L"办公");
    ASSERT_TRUE(PumpUntil([&] { return plugin->Searches.size() >= 2; }));
    ASSERT_TRUE(w.Editor().Searching());
    EXPECT_EQ(plugin->Searches, (std::vector<String>{L"办", L"办公"}));
    // The hint above the editor holds its whole text, Chinese characters included.
    THintWindow* hint = w.Editor().SearchHint();
    ASSERT_TRUE(hint && hint->HandleAllocated());
    RECT shown, editor;
    ::GetWindowRect(hint->Handle(), &shown);
    ::GetWindowRect(w.Editor().Handle(), &editor);
    const RECT needed = hint->CalcHintRect(4000, L"查找：办公  ");
    EXPECT_GE(shown.bottom - shown.top, needed.bottom - needed.top);
    EXPECT_GE(shown.right - shown.left, needed.right - needed.left);
    EXPECT_LE(shown.bottom, editor.top);
    SendKey(VK_BACK);
    EXPECT_TRUE(PumpUntil([&] { return plugin->Searches.size() >= 3; }));
    EXPECT_EQ(plugin->Searches.back(), L"办");
    EXPECT_TRUE(plugin->LastBackward);
    // The search text stops growing at 100 characters.
    w.Type(String(120, L'a'));
    EXPECT_EQ(w.Editor().SearchString().size(), 100u);
    EXPECT_EQ(w.Editor().EditorText(), L"");
    Capture("cell-editor-search");
    // The search ends by itself three seconds after the last key.
    EXPECT_TRUE(PumpUntil([&] { return !w.Editor().Searching(); }));
    EXPECT_EQ(w.Editor().SearchString(), L"");
    // Esc ends a search at once, with the list closed as well, and leaves the edit open.
    ASSERT_FALSE(w.Editor().PluginOpened());
    SendText(L"柜");
    ASSERT_TRUE(PumpUntil([&] { return w.Editor().Searching(); }));
    bool escaped = false;
    w.Editor().OnKeyUp = [&](TWinControl&, WORD& Key, TShiftState) {
        // Its key-up comes after the character was handled.
        if (Key == VK_ESCAPE) escaped = !w.Editor().Searching();
    };
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return escaped; }));
    w.Editor().OnKeyUp = nullptr;
    EXPECT_TRUE(w.EditorOpen());
}

TEST(CellEditor, EventsAndDateTimeCellsChooseThePlugin) {
    TViewWindow w;
    auto chosen = MakeRef<TListPlugin>();
    w.Doc().GetCellProp(2, 2)->SetDataType(cdtDateTime);
    w.View->SetOnGetCellPlugin([&](TSender*, int Col, int, Ref<ICellEditorPlugin>& Plugin) {
        if (Col == 4) Plugin = chosen.Get();
    });
    Ref<ICellProperty> date = w.Doc().GetCellProp(2, 2), plain = w.Doc().GetCellProp(3, 2);
    Ref<ICellEditorPlugin> calendar = w.View->GetEditorPluginEx(2, 2, date.Get());
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(dynamic_cast<TGridDropDownCalendar*>(calendar->GetNativeObject()));
    EXPECT_EQ(w.View->GetEditorPluginEx(2, 2, date.Get()).Get(), calendar.Get()); // one for the view
    EXPECT_EQ(w.View->GetEditorPluginEx(3, 2, plain.Get()).Get(), w.View->GetDftPlugin().Get());
    EXPECT_EQ(w.View->GetEditorPlugin(4, 2).Get(), chosen.Get());
    // The date cell's editor opens with the calendar, which drops down by itself.
    w.Select(2, 2);
    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Editor().PluginOpened(); }));
    EXPECT_EQ(w.Editor().ActivePlugin().Get(), calendar.Get());
    Capture("cell-editor-calendar");
    SendKey(VK_ESCAPE);
    Pump(100);
}

// Intermediate texts reach the document only when the handler lets them; the editor follows its
// cell when the column grows.
TEST(CellEditor, IntermediateTextsAndTheEditorsPlace) {
    TViewWindow w;
    w.View->SetOnSetEditData([](TSender*, int, int, String&, bool, bool& CanChange) { CanChange = true; });
    w.Select(2, 2);
    SendText(L"柜");
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Doc().GetCellData(2, 2) == L"柜"; }));
    const int width = w.Editor().Width();
    w.Doc().SetColWidths(2, w.Doc().GetColWidths(2) + 40);
    EXPECT_TRUE(PumpUntil([&] { return w.Editor().Width() == width + 40; }));
    EXPECT_TRUE(w.EditorOpen());
    // Zoomed, the editor covers its cell again and its font follows.
    const int font = std::abs(w.Editor().Font().Height());
    w.View->SetShowProportion(2.0f);
    const RECT cell = w.View->GetCellRect(2, 2, true);
    PumpUntil([&] { return w.Editor().Width() == cell.right - cell.left - 3; });
    EXPECT_EQ(w.Editor().Width(), cell.right - cell.left - 3);
    EXPECT_EQ(w.Editor().Left(), cell.left + 1);
    EXPECT_NEAR(std::abs(w.Editor().Font().Height()), 2 * font, 1);
    // Scrolled out of sight the editor hides, and comes back with its text.
    w.View->SetShowProportion(1.0f);
    w.View->SetLeftCol(5);
    EXPECT_TRUE(PumpUntil([&] { return !w.Editor().EditorVisible(); }));
    w.View->SetLeftCol(1);
    EXPECT_TRUE(PumpUntil([&] { return w.EditorOpen(); }));
    EXPECT_EQ(w.Editor().EditorText(), L"柜");
}

TEST(CellEditor, DropDownRectangleStaysOnTheWorkArea) {
    TViewWindow w;
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    w.Select(1, 1);
    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen(); }));
    RECT editor;
    ::GetWindowRect(w.Editor().Handle(), &editor);
    RECT r;
    w.Editor().CalcDropDownRect(10, 100, r);
    EXPECT_EQ(r.left, editor.left);
    EXPECT_EQ(r.top, editor.bottom);
    EXPECT_EQ(r.right - r.left, editor.right - editor.left); // at least the editor's width
    w.Editor().CalcDropDownRect(4000, work.bottom, r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
}

} // namespace
