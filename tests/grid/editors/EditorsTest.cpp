#include <gtest/gtest.h>

#include "grid/cells/CellProperty.h"
#include "grid/editors/GridDropDownCalendar.h"
#include "grid/editors/GridDropDownListbox.h"
#include "ui/Keys.h"
#include "ui/Windows.h"
#include "ui/forms/Form.h"
#include "ui/standard/Edit.h"

namespace {
// A small in-place editor host over a real edit: it opens and closes the plug-in, places the
// drop-down under itself, passes its keys to the open plug-in first and tells the plug-in of text
// that was typed.
class TTestHost : public TEdit, public ICellEditorHost {
public:
    explicit TTestHost(TComponent* owner) : TEdit(owner) {}

    ICellEditorPlugin* Plugin = nullptr;
    bool Opened = false;
    bool AutoOpen = false;
    TCellEditMode Mode = cemSimple;
    int KeysSeen = 0; // key presses that reached the edit itself
    std::vector<bool> Closes;

    void Attach(ICellEditorPlugin* plugin) {
        Plugin = plugin;
        plugin->Init(this, 1, 1, nullptr);
        plugin->SetEditData(Text());
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidOf<ICellEditorHost>())
                   ? static_cast<ICellEditorHost*>(this)
                   : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    void OpenPlugin() override {
        if (!Plugin || Opened) return;
        Plugin->Open();
        Opened = true;
    }
    void ClosePlugin(bool accept) override {
        Opened = false;
        Closes.push_back(accept);
        if (Plugin) Plugin->Close(accept);
    }
    void CalcDropDownRect(int width, int height, RECT& r) override {
        RECT mine;
        ::GetWindowRect(Handle(), &mine);
        width = std::max<int>(width, mine.right - mine.left);
        r = RECT{mine.left, mine.bottom, mine.left + width, mine.bottom + height};
    }
    void SetEditText(const String& value) override {
        FFromPlugin = true;
        SetText(value);
        FFromPlugin = false;
    }
    void SetEditTextSel(const String& value, int start, int length) override {
        SetEditText(value);
        SetSel(start, length);
    }
    LRESULT Perform(UINT msg, WPARAM w, LPARAM l) override { return ::SendMessageW(Handle(), msg, w, l); }
    void SetAutoOpen(bool v) override { AutoOpen = v; }
    void SetCharCase(TCellTextCharCase) override {}
    void SetEditMask(const String&) override {}
    void SetEditMode(TCellEditMode v) override { Mode = v; }
    void SetImeMode(TCellImeMode) override {}
    void SetMaxLength(int) override {}

    void WndProc(TMessage& m) override {
        if (Plugin && Opened && (m.Msg == WM_KEYDOWN || m.Msg == WM_KEYUP)) {
            TWMKey key{m.Msg, WORD(m.WParam), 0, m.LParam, 0};
            Plugin->DoKeyMessage(key);
            if (!key.CharCode) return;
        }
        if (Plugin && m.Msg == WM_CHAR && (m.WParam == VK_RETURN || m.WParam == VK_ESCAPE)) {
            if (Opened) ClosePlugin(m.WParam == VK_RETURN);
            return;
        }
        if (Plugin && !Opened && m.Msg == WM_KEYDOWN && m.WParam == VK_F2) {
            OpenPlugin();
            return;
        }
        if (m.Msg == WM_KEYDOWN) ++KeysSeen;
        TEdit::WndProc(m);
    }

protected:
    void Change() override {
        if (!FFromPlugin && Plugin) Plugin->SetEditData(Text());
        TEdit::Change();
    }
    bool FFromPlugin = false;
};

struct THostForm : TForm {
    TTestHost* Host;
    TEdit* Other;
    THostForm() : TForm(nullptr) {
        SetCaption(L"下拉编辑");
        SetPosition(TPosition::ScreenCenter);
        SetClientSize(320, 300);
        Host = Place(new TTestHost(this), this, 20, 20, 160, 21);
        Other = Place(new TEdit(this), this, 200, 20, 100, 21);
    }
};

// Shows the form with the focus in the editor.
void ShowWithFocus(THostForm& f) {
    f.Show();
    f.Host->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return f.Host->Focused(); }));
}

POINT CellCenter(TCellGrid& g, int col, int row) {
    const RECT r = g.CellRect(col, row);
    return g.ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}
} // namespace

// The list's size: half a font height a character (an even count), a line of "李jf" each, and room
// for the scroll bar only when some items do not show.
TEST(GridDropDownListbox, SizesFromItsItems) {
    TGridDropDownListbox list(nullptr);
    list.Font().SetHeight(-12);
    for (const wchar_t* s : {L"是", L"否", L"不确定吗"}) list.Items().Add(s);
    list.Items().Add(L"12345");
    list.Items().Delete(2);
    list.CalcSize();
    EXPECT_EQ(list.CharCount(), 5);
    EXPECT_EQ(list.LineCount(), 3);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, list.Font().Handle());
    SIZE line{};
    ::GetTextExtentPoint32W(dc, L"李jf", 3, &line);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    EXPECT_EQ(list.DropDownSize().cx, 12 * 6 / 2 + 2);
    EXPECT_EQ(list.DropDownSize().cy, line.cy * 3 + 2);
    for (int i = 0; i < 17; ++i) list.Items().Add(L"项" + std::to_wstring(i));
    list.CalcSize();
    EXPECT_EQ(list.LineCount(), 12);
    EXPECT_EQ(list.DropDownSize().cx, 12 * 6 / 2 + 27);
    list.SetBounds(0, 0, 38, 500); // the limits of the pop-up
    EXPECT_EQ(list.Width(), 40);
    EXPECT_EQ(list.Height(), 400);
}

// Typed text selects the first item it begins, in any letter case, or none; with KeyLength only the
// item's code goes into the editor.
TEST(GridDropDownListbox, FindsAndWritesItems) {
    THostForm f;
    TGridDropDownListbox list(&f);
    for (const wchar_t* s : {L"01 办公设备", L"02 运输工具", L"AB 房屋", L"ab 土地"}) list.Items().Add(s);
    f.Host->Attach(&list);
    EXPECT_TRUE(f.Host->AutoOpen);
    EXPECT_EQ(f.Host->Mode, cemDropDown);
    struct {
        const wchar_t* Text;
        int Index;
    } cases[] = {{L"02", 1}, {L"ab", 2}, {L"aB 土", 3}, {L"运输", -1}, {L"03", -1}};
    for (const auto& c : cases) {
        list.SetEditData(c.Text);
        EXPECT_EQ(list.ItemIndex(), c.Index) << c.Text;
    }
    EXPECT_EQ(f.Host->Text(), L""); // finding writes nothing
    list.SetKeyLength(2);
    list.SetItemIndex(1);
    list.Close(true);
    EXPECT_EQ(f.Host->Text(), L"02");
    list.SetKeyLength(0);
    list.SetItemIndex(2);
    list.Close(true);
    EXPECT_EQ(f.Host->Text(), L"AB 房屋");
    list.SetItemIndex(0);
    list.Close(false);
    EXPECT_EQ(f.Host->Text(), L"AB 房屋");
}

// With real input: the list opens under the editor without taking the focus, follows the pointer,
// writes the clicked item; the arrows walk it while the editor keeps its caret keys to itself; a
// click elsewhere closes it and keeps the text.
TEST(GridDropDownListbox, WorksWithMouseAndKeys) {
    THostForm f;
    TGridDropDownListbox list(&f);
    for (const wchar_t* s : {L"是", L"否", L"不适用"}) list.Items().Add(s);
    list.CalcSize();
    ShowWithFocus(f);
    f.Host->Attach(&list);
    f.Host->OpenPlugin();
    ASSERT_TRUE(PumpUntil([&] { return PopupShowing(list); }));
    EXPECT_TRUE(f.Host->Focused());
    RECT host, popup;
    ::GetWindowRect(f.Host->Handle(), &host);
    ::GetWindowRect(list.Handle(), &popup);
    EXPECT_EQ(popup.top, host.bottom);
    EXPECT_EQ(popup.left, host.left);
    EXPECT_EQ(popup.right - popup.left, host.right - host.left);
    const int h = list.ItemHeight();
    SendMouse(list.ClientToScreen({20, h + h / 2}));
    EXPECT_TRUE(PumpUntil([&] { return list.ItemIndex() == 1; }));
    list.Update();
    Capture("list_drop_down");
    SendClick(list.ClientToScreen({20, 2 * h + h / 2}));
    EXPECT_TRUE(PumpUntil([&] { return !PopupShowing(list); }));
    EXPECT_EQ(f.Host->Text(), L"不适用");
    EXPECT_TRUE(f.Host->Focused());

    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return PopupShowing(list); }));
    EXPECT_EQ(list.ItemIndex(), 2); // the item under the pointer
    // Away from the list, which follows the pointer: the keys wait until the list has seen it go, since
    // under load the display may still report the pointer's older place over an item.
    bool away = false;
    list.OnMouseMove = [&](TControl&, TShiftState, int x, int y) {
        const RECT client = list.ClientRect();
        away = !::PtInRect(&client, POINT{x, y});
    };
    SendMouse(f.ClientToScreen({300, 280}));
    ASSERT_TRUE(PumpUntil([&] { return away; }));
    list.OnMouseMove = nullptr;
    const int seen = f.Host->KeysSeen;
    SendKey(VK_UP);
    EXPECT_TRUE(PumpUntil([&] { return f.Host->Text() == L"否"; }));
    SendKey(VK_UP);
    EXPECT_TRUE(PumpUntil([&] { return f.Host->Text() == L"是"; }));
    SendKey(VK_DOWN);
    SendKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !PopupShowing(list); }));
    EXPECT_EQ(f.Host->Text(), L"否");
    EXPECT_EQ(f.Host->KeysSeen, seen + 1); // only the Enter

    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return PopupShowing(list); }));
    SendClick(f.Other->ClientToScreen({10, 5}));
    EXPECT_TRUE(PumpUntil([&] { return !PopupShowing(list); }));
    EXPECT_EQ(f.Host->Text(), L"否");
    EXPECT_EQ(f.Host->Closes.back(), false);
}

// A date text shows its date; accepting writes the short date form; a text that is no date stays as
// typed, both when the calendar is accepted unchanged and when the text is corrected.
TEST(GridDropDownCalendar, TakesAndCorrectsDates) {
    THostForm f;
    TGridDropDownCalendar cal(&f);
    f.Show();
    f.Host->Attach(&cal);
    EXPECT_EQ(f.Host->Mode, cemDropDown);
    EXPECT_EQ(cal.BorderColor(), clNavy);
    EXPECT_FALSE(cal.Ctl3D());
    cal.SetEditData(L"2024-3-5");
    EXPECT_EQ(cal.CalendarDate(), EncodeDate(2024, 3, 5));
    EXPECT_EQ(f.Host->Text(), L""); // showing the text's date writes nothing back
    String text = L"2024-3-5";
    cal.CorrectEditData(text);
    EXPECT_EQ(text, DateToStr(EncodeDate(2024, 3, 5)));
    text = L"990315";
    cal.CorrectEditData(text);
    EXPECT_EQ(text, DateToStr(EncodeDate(1999, 3, 15)));
    for (const wchar_t* typed : {L"下周一", L"2023-02-29"}) {
        text = typed;
        cal.CorrectEditData(text);
        EXPECT_EQ(text, typed);
    }
    text = L"";
    cal.CorrectEditData(text);
    EXPECT_EQ(text, L"");

    f.Host->SetText(L"下周一"); // typed: the host tells the calendar
    EXPECT_EQ(cal.CalendarDate(), EncodeDate(2024, 3, 5));
    cal.Close(true);
    EXPECT_EQ(f.Host->Text(), L"下周一");
    cal.NextMonth(); // a day chosen in the calendar goes in
    EXPECT_EQ(f.Host->Text(), DateToStr(EncodeDate(2024, 4, 5)));
    cal.Close(true);
    EXPECT_EQ(f.Host->Text(), DateToStr(EncodeDate(2024, 4, 5)));
    // The pointer over a day marks it without choosing it; the next opening shows the chosen day.
    SendMouse(f.ClientToScreen({310, 290})); // the real pointer stays away from the calendar
    f.Host->OpenPlugin();
    const RECT day = cal.CellRect(0, 4);
    cal.Perform(WM_MOUSEMOVE, 0, MAKELPARAM(day.left + 3, day.top + 3));
    EXPECT_EQ(cal.Row(), 4);
    EXPECT_EQ(cal.CalendarDate(), EncodeDate(2024, 4, 5));
    f.Host->ClosePlugin(false);
    f.Host->OpenPlugin();
    EXPECT_EQ(cal.GetCellText(cal.Col(), cal.Row()), L"5");
    f.Host->ClosePlugin(false);
    cal.SetBounds(0, 0, 100, 500);
    EXPECT_EQ(cal.Width(), 149); // the limits, then whole cells inside the one-pixel border
    EXPECT_EQ(cal.Height(), 2 + (300 - 2) / 8 * 8);
}

// With real input: the calendar opens under the editor on the text's date, Page Down turns the month
// without the editor seeing the key, the toolbar turns it too and keeps the calendar open, a day
// click writes that day and closes, a click elsewhere closes and keeps the text.
TEST(GridDropDownCalendar, WorksWithMouseAndKeys) {
    THostForm f;
    TGridDropDownCalendar cal(&f);
    cal.SetParent(&f); // as a view makes its own: still a pop-up of its own on the screen
    ShowWithFocus(f);
    f.Host->SetText(L"2024-3-5");
    f.Host->Attach(&cal);
    f.Host->OpenPlugin();
    ASSERT_TRUE(PumpUntil([&] { return PopupShowing(cal); }));
    EXPECT_TRUE(f.Host->Focused());
    EXPECT_GE(cal.Width(), 149);
    EXPECT_EQ(cal.CalendarDate(), EncodeDate(2024, 3, 5));
    RECT frame;
    ::GetWindowRect(cal.Handle(), &frame);
    HDC screen = ::GetDC(nullptr);
    auto bordered = [&] {
        return ::GetPixel(screen, frame.left, frame.top + 20) == COLORREF(clNavy) &&
               ::GetPixel(screen, frame.right - 1, frame.bottom - 1) == COLORREF(clNavy);
    };
    EXPECT_TRUE(PumpUntil(bordered)); // the border's colour
    ::ReleaseDC(nullptr, screen);
    const int seen = f.Host->KeysSeen;
    SendKey(VK_NEXT);
    EXPECT_TRUE(PumpUntil([&] { return cal.CalendarDate() == EncodeDate(2024, 4, 5); }));
    EXPECT_EQ(f.Host->Text(), DateToStr(EncodeDate(2024, 4, 5)));
    EXPECT_EQ(f.Host->KeysSeen, seen);
    SendKey(VK_RIGHT);
    SendKey(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return cal.CalendarDate() == EncodeDate(2024, 4, 13); }));
    SendClick(CellCenter(cal, 2, 0)); // ">"
    EXPECT_TRUE(PumpUntil([&] { return cal.CalendarDate() == EncodeDate(2024, 5, 13); }));
    ASSERT_TRUE(PopupShowing(cal));
    SendMouse(CellCenter(cal, 3, 3));
    EXPECT_TRUE(PumpUntil([&] { return cal.Col() == 3 && cal.Row() == 3; })); // the day under the pointer
    cal.Update();
    Capture("calendar_drop_down");
    const String day = cal.GetCellText(3, 3);
    SendClick(CellCenter(cal, 3, 3));
    EXPECT_TRUE(PumpUntil([&] { return !PopupShowing(cal); }));
    EXPECT_EQ(f.Host->Text(), DateToStr(EncodeDate(2024, 5, std::stoi(day))));
    EXPECT_EQ(f.Host->Closes.back(), true);
    EXPECT_TRUE(f.Host->Focused());

    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return PopupShowing(cal); }));
    SendClick(f.Other->ClientToScreen({10, 5}));
    EXPECT_TRUE(PumpUntil([&] { return !PopupShowing(cal); }));
    EXPECT_EQ(f.Host->Text(), DateToStr(EncodeDate(2024, 5, std::stoi(day))));
    EXPECT_EQ(f.Host->Closes.back(), false);
}

// A read-only cell: the list neither follows the pointer nor takes the editor's keys; the calendar
// swallows its keys but changes nothing.
TEST(EditorPlugins, ReadOnlyCells) {
    auto prop = Ref<TSimpleCellProperty>::Adopt(new TSimpleCellProperty);
    prop->SetCanModify(false);
    ASSERT_TRUE(prop->GetReadOnly());
    THostForm f;
    f.Show();
    TGridDropDownListbox list(&f);
    for (const wchar_t* s : {L"是", L"否"}) list.Items().Add(s);
    list.Init(f.Host, 1, 1, prop.Get());
    list.SetItemIndex(0);
    list.Perform(WM_MOUSEMOVE, 0, MAKELPARAM(5, list.ItemHeight() + 2));
    EXPECT_EQ(list.ItemIndex(), 0);
    TWMKey down{WM_KEYDOWN, VK_DOWN, 0, 0, 0};
    list.DoKeyMessage(down);
    EXPECT_EQ(down.CharCode, VK_DOWN);

    TGridDropDownCalendar cal(&f);
    cal.Init(f.Host, 1, 1, prop.Get());
    EXPECT_TRUE(cal.ReadOnly());
    cal.SetCalendarDate(EncodeDate(2024, 3, 5));
    for (WORD k : {VK_NEXT, VK_RIGHT, VK_DOWN}) {
        TWMKey key{WM_KEYDOWN, k, 0, 0, 0};
        cal.DoKeyMessage(key);
        EXPECT_EQ(key.CharCode, 0);
    }
    EXPECT_EQ(cal.CalendarDate(), EncodeDate(2024, 3, 5));
    cal.Init(f.Host, 1, 1, nullptr);
    EXPECT_FALSE(cal.ReadOnly());
}

// A long list scrolls with its own scroll bar while it stays open; a click on an item then takes it.
TEST(GridDropDownListbox, ScrollsWhileOpen) {
    THostForm f;
    TGridDropDownListbox list(&f);
    for (int i = 1; i <= 30; ++i) list.Items().Add(L"第" + std::to_wstring(i) + L"项");
    list.CalcSize();
    ShowWithFocus(f);
    f.Host->Attach(&list);
    SendMouse(f.ClientToScreen({310, 290}));
    f.Host->OpenPlugin();
    ASSERT_TRUE(PumpUntil([&] { return PopupShowing(list); }));
    RECT window;
    ::GetWindowRect(list.Handle(), &window);
    const POINT downArrow{window.right - 1 - ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                          window.bottom - 1 - ::GetSystemMetrics(SM_CYVSCROLL) / 2};
    for (int top : {1, 2}) {
        SendClick(downArrow);
        EXPECT_TRUE(PumpUntil([&] { return list.TopIndex() == top; }));
    }
    EXPECT_TRUE(PopupShowing(list));
    const int h = list.ItemHeight();
    SendClick(list.ClientToScreen({10, h / 2}));
    EXPECT_TRUE(PumpUntil([&] { return !PopupShowing(list); }));
    EXPECT_EQ(f.Host->Text(), L"第3项");
}
