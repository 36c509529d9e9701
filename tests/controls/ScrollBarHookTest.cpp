// The scroll-bar hook: which controls get flat bars, and flat bars that follow the real ones as the
// user scrolls with the mouse and the keyboard, and as a list grows.
#include <gtest/gtest.h>

#include "controls/ComboBox.h"
#include "controls/Edits.h"
#include "controls/ScrollBarHook.h"
#include "controls/VyxControls.h"
#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/digits/DigitColumns.h"
#include "grid/render/CellRender.h"
#include "grid/view/GridScroller.h"
#include "grid/view/GridView.h"
#include "runtime/Format.h"
#include "ui/Keys.h"
#include "ui/Windows.h"
#include "ui/forms/Form.h"
#include "ui/standard/Button.h"
#include "ui/standard/ComboBox.h"
#include "ui/standard/ListBox.h"
#include "ui/standard/ListView.h"

namespace {
struct THookOn {
    THookOn() { SetScrollBarPacking(true); }
    ~THookOn() { SetScrollBarPacking(false); }
};

TScrollbarPack* PackOf(TWinControl& c) { return ScrollBarPackers() ? ScrollBarPackers()->Find(c) : nullptr; }

// The real bar as the system keeps it.
TFlatBar Real(HWND wnd, int bar) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(wnd, bar, &si);
    TFlatBar b;
    b.Min = si.nMin, b.Max = si.nMax, b.Page = int(si.nPage), b.Pos = si.nPos;
    return b;
}

bool Follows(TScrollbarPack& pack, int bar) {
    const TFlatBar real = Real(pack.Control().Handle(), bar), flat = pack.Bar(bar);
    return flat.Min == real.Min && flat.Max == real.Max && flat.Page == real.Page && flat.Pos == real.Pos;
}

COLORREF ScreenPixel(POINT p) {
    HDC dc = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(dc, p.x, p.y);
    ::ReleaseDC(nullptr, dc);
    return c;
}

POINT WindowToScreen(HWND wnd, POINT p) {
    RECT w;
    ::GetWindowRect(wnd, &w);
    return POINT{w.left + p.x, w.top + p.y};
}

// The screen shows the flat thumb where the pack has it, and the flat track just past it.
bool ThumbPainted(TScrollbarPack& pack) {
    const RECT t = pack.ThumbRect(SB_VERT);
    if (t.bottom <= t.top) return false;
    HWND wnd = pack.Control().Handle();
    const POINT middle = WindowToScreen(wnd, POINT{(t.left + t.right) / 2, (t.top + t.bottom) / 2});
    SCROLLBARINFO info{sizeof info};
    ::GetScrollBarInfo(wnd, OBJID_VSCROLL, &info);
    const int arrow = info.rcScrollBar.right - info.rcScrollBar.left;
    const int bottom = info.rcScrollBar.bottom - info.rcScrollBar.top;
    RECT w;
    ::GetWindowRect(wnd, &w);
    const int barTop = info.rcScrollBar.top - w.top;
    // A point of the track beside the thumb: below it, or above it when it sits at the bottom.
    const int trackY = t.bottom + 2 < barTop + bottom - arrow ? t.bottom + 2 : t.top - 3;
    const POINT track = WindowToScreen(wnd, POINT{(t.left + t.right) / 2, trackY});
    return ScreenPixel(middle) == FlatThumbColor() && ScreenPixel(track) == FlatTrackColor();
}

struct TScrollForm : TForm {
    TRuvCustomMemo* Memo;
    TListBox* List;
    TScrollForm() : TForm(nullptr) {
        SetCaption(L"滚动条");
        SetPosition(TPosition::ScreenCenter);
        SetClientSize(420, 220);
        Memo = Place(new TRuvCustomMemo(this), this, 10, 10, 200, 120);
        Memo->SetScrollBars(TScrollStyle::Vertical);
        Memo->SetWordWrap(false);
        String text;
        for (int i = 1; i <= 60; ++i) text += Format(L"第%d行 東\r\n", i);
        Memo->SetText(text);
        List = Place(new TListBox(this), this, 220, 10, 190, 120);
        for (int i = 1; i <= 30; ++i) List->Items().Add(Format(L"资产%d", i));
    }
};
} // namespace

// What each kind of control gets while the hook is on, and that nothing is hooked once it is off.
TEST(ScrollBarHook, ControlsThatGetPacks) {
    TForm form(nullptr);
    form.SetClientSize(400, 300);
    {
        THookOn on;
        auto* kitCombo = Place(new TVyxComboBox(&form), &form, 300, 100, 100, 21);
        struct Case {
            TWinControl* Control;
            bool Pack;
            unsigned Options;
            bool ShowHide;
        } cases[] = {
            {Place(new TRuvCustomMemo(&form), &form, 0, 0, 100, 60), true, 3, false},
            {Place(new TListBox(&form), &form, 100, 0, 100, 60), true, 25, true},
            {Place(new TComboBox(&form), &form, 200, 0, 100, 60), true, 97, true},
            {Place(new TListView(&form), &form, 0, 100, 100, 60), false, 0, true},
            {Place(new TEdit(&form), &form, 100, 100, 100, 21), false, 0, true},
            {Place(new TButton(&form), &form, 200, 100, 100, 25), false, 0, true},
            {new TRuvPopupList(&form, *kitCombo), true, 97, true}, // the kit's combo list
        };
        form.HandleNeeded();
        for (const Case& c : cases) {
            c.Control->HandleNeeded();
            TScrollbarPack* pack = PackOf(*c.Control);
            ASSERT_EQ(pack != nullptr, c.Pack) << typeid(*c.Control).name();
            if (!pack) continue;
            EXPECT_EQ(pack->Options(), c.Options) << typeid(*c.Control).name();
            EXPECT_EQ(pack->ShowHide(), c.ShowHide) << typeid(*c.Control).name();
        }
        const LRESULT listStyle = ::SendMessageW(cases[3].Control->Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
        EXPECT_TRUE(listStyle & LVS_EX_FLATSB) << "a list view switches on its own flat bars";
        EXPECT_EQ(ScrollBarPackers()->Packs().size(), 4u);
        EXPECT_EQ(PackOf(*kitCombo), nullptr) << "the combo's edit has no bars of its own";

        // A pack goes with its control; a new window of a control keeps its one pack.
        TScrollbarPack* listPack = PackOf(*cases[1].Control);
        cases[1].Control->RecreateWnd();
        EXPECT_EQ(PackOf(*cases[1].Control), listPack);
        EXPECT_EQ(ScrollBarPackers()->Packs().size(), 4u);
        delete cases[0].Control;
        EXPECT_EQ(ScrollBarPackers()->Packs().size(), 3u);
    }
    EXPECT_EQ(ScrollBarPackers(), nullptr);
    auto* late = Place(new TListBox(&form), &form, 0, 200, 100, 60);
    late->HandleNeeded();
    for (int i = 0; i < late->ComponentCount(); ++i)
        EXPECT_EQ(dynamic_cast<TScrollbarPack*>(late->Component(i)), nullptr) << "off: nothing is hooked";
    EXPECT_THROW(TScrollbarPack(nullptr), Exception);
    try {
        TScrollbarPack pack(nullptr);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), L"ACtrl is nil!");
    }
}

// Real scrolling: the arrow of the real bar clicked, Ctrl+End in the memo, Page Down in the list, and
// items added to the list. After each, the flat bar holds the real one's range, page and position,
// and the screen shows its thumb there.
TEST(ScrollBarHook, FlatBarsFollowTheRealOnes) {
    THookOn on;
    TScrollForm form;
    form.Show();
    TScrollbarPack* memo = PackOf(*form.Memo);
    TScrollbarPack* list = PackOf(*form.List);
    ASSERT_TRUE(memo && list);
    ASSERT_TRUE(PumpUntil([&] { return memo->Initialized() && list->Initialized(); })) << "set up at the first paint";
    EXPECT_TRUE(PumpUntil([&] { return Follows(*memo, SB_VERT) && memo->Bar(SB_VERT).Enabled; }));
    EXPECT_EQ(memo->Bar(SB_VERT).Pos, 0);
    EXPECT_TRUE(PumpUntil([&] { return ThumbPainted(*memo); })) << "the flat thumb is on the screen";
    const RECT top = memo->ThumbRect(SB_VERT);

    // Three clicks on the real bar's down arrow.
    SCROLLBARINFO info{sizeof info};
    ASSERT_TRUE(::GetScrollBarInfo(form.Memo->Handle(), OBJID_VSCROLL, &info));
    const POINT down{(info.rcScrollBar.left + info.rcScrollBar.right) / 2, info.rcScrollBar.bottom - 4};
    for (int i = 1; i <= 3; ++i) {
        SendClick(down);
        EXPECT_TRUE(PumpUntil([&] { return Real(form.Memo->Handle(), SB_VERT).Pos == i; })) << i;
    }
    EXPECT_TRUE(PumpUntil([&] { return Follows(*memo, SB_VERT); }));
    EXPECT_EQ(memo->Bar(SB_VERT).Pos, 3);
    EXPECT_TRUE(PumpUntil([&] { return ThumbPainted(*memo); }));
    EXPECT_GT(memo->ThumbRect(SB_VERT).top, top.top) << "the thumb went down";

    // The keyboard: Ctrl+End takes the memo to its last line.
    form.Memo->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return form.Memo->Focused(); }));
    SendKeyWithCtrl(VK_END);
    EXPECT_TRUE(PumpUntil([&] {
        const TFlatBar real = Real(form.Memo->Handle(), SB_VERT);
        return real.Pos > 3 && real.Pos + real.Page > real.Max && Follows(*memo, SB_VERT);
    }));
    EXPECT_TRUE(PumpUntil([&] { return ThumbPainted(*memo); }));
    EXPECT_GT(memo->ThumbRect(SB_VERT).top, top.top + 40) << "the thumb is at the bottom";

    // Page Down in the list, which a click has given the focus.
    EXPECT_TRUE(PumpUntil([&] { return Follows(*list, SB_VERT) && list->Bar(SB_VERT).Enabled; }));
    RECT lr;
    ::GetWindowRect(form.List->Handle(), &lr);
    SendClick(POINT{(lr.left + lr.right) / 2 - 20, lr.top + 8});
    ASSERT_TRUE(PumpUntil([&] { return form.List->Focused(); }));
    SendKey(VK_NEXT);
    SendKey(VK_NEXT);
    EXPECT_TRUE(PumpUntil([&] { return Real(form.List->Handle(), SB_VERT).Pos > 0 && Follows(*list, SB_VERT); }));
    EXPECT_TRUE(PumpUntil([&] { return ThumbPainted(*list); }));

    // Items added: the pack is marked dirty, and the idle pass brings the flat range up.
    const int before = list->Bar(SB_VERT).Max;
    for (int i = 31; i <= 60; ++i) form.List->Items().Add(Format(L"资产%d", i));
    EXPECT_TRUE(PumpUntil([&] { return list->Bar(SB_VERT).Max > before && Follows(*list, SB_VERT); }));
    EXPECT_FALSE(list->Dirty());
    EXPECT_TRUE(PumpUntil([&] { return ThumbPainted(*list); }));
    Capture("scrollbar_hook");
}

namespace {
class ScrollBarHookGrid : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitGridIntfFactory();
        RegisterGridViewCreators();
        InitCellDataTypes();
        InitCellRender();
        InitDigitColumns();
    }
    static void TearDownTestSuite() {
        DoneDigitColumns();
        DoneCellRender();
        DoneCellDataTypes();
        DoneGridIntfFactory();
    }
};

void SendButton(DWORD flags) {
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = flags;
    ::SendInput(1, &i, sizeof i);
}

// A move of the mouse that waits for nothing: inside the system's tracking loop nobody else may take
// the mouse's messages.
void SendMoveOnly(POINT screen) {
    INPUT i = MouseMoveInput(screen);
    ::SendInput(1, &i, sizeof i);
}

// What a timer saw while the thumb was held, before it let go.
struct TDrag {
    static inline TDrag* Current = nullptr;
    TScrollbarPack* Pack;
    TGridView* Grid;
    POINT To;
    int Ticks = 0;
    bool Moved = false, Released = false, Followed = false, Tracking = false;
    int GridPos = -1, FlatPos = -1, TrackPos = -1;
    HWND CaptureWnd = nullptr;
    POINT At{};
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        TDrag& d = *Current;
        ++d.Ticks;
        if (!d.Moved) {
            d.Tracking = ::GetCapture() != nullptr; // the system's loop holds the mouse while it tracks
            d.CaptureWnd = ::GetCapture();
            ::GetCursorPos(&d.At);
            SendMoveOnly(d.To);
            d.Moved = true;
            return;
        }
        // The pointer goes on moving a pixel to and fro: the loop follows moves, and one may come too early.
        SendMoveOnly(POINT{d.To.x, d.To.y + (d.Ticks & 1)});
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        ::GetScrollInfo(d.Grid->Handle(), SB_VERT, &si);
        d.TrackPos = si.nTrackPos;
        d.GridPos = d.Grid->GetRowAxis()->GetScrollPos();
        d.FlatPos = d.Pack->Bar(SB_VERT).Pos;
        d.Followed = d.TrackPos > 0 && d.GridPos == d.TrackPos && d.FlatPos == d.TrackPos;
        if (d.Followed || d.Ticks > 150) {
            ::KillTimer(nullptr, id);
            SendButton(MOUSEEVENTF_LEFTUP);
            d.Released = true;
        }
    }
};
} // namespace

// A grid view's thumb dragged with the mouse: while it is held, the view shows the rows at the thumb
// and the flat bar is where the thumb is.
TEST_F(ScrollBarHookGrid, DraggedThumbScrollsTheViewAndTheFlatBarFollows) {
    THookOn on;
    TForm form(nullptr);
    form.SetCaption(L"表格滚动条");
    form.SetPosition(TPosition::ScreenCenter);
    form.SetClientSize(360, 240);
    auto* grid = Place(new TGridView(&form), &form, 10, 10, 340, 220);
    grid->GetGridData()->SetRowCount(300);
    form.Show();
    TScrollbarPack* pack = PackOf(*grid);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Options(), 225u);
    ASSERT_TRUE(
        PumpUntil([&] { return pack->Initialized() && Follows(*pack, SB_VERT) && pack->Bar(SB_VERT).Enabled; }));
    EXPECT_TRUE(PumpUntil([&] { return ThumbPainted(*pack); }));
    // The press must land on a thumb that stays put: the form is in front and the view has no bars
    // left to lay out.
    ASSERT_TRUE(PumpUntil([&] {
        MSG pending;
        return ::GetForegroundWindow() == form.Handle() &&
               !::PeekMessageW(&pending, grid->Handle(), GM_REDRAWBARS, GM_REDRAWBARS, PM_NOREMOVE);
    }));

    // On a loaded machine the press now and then misses the thumb, and the system never tracks it: a
    // drag that never moved the thumb is tried again, one that moved it must have been followed.
    SCROLLBARINFO info{sizeof info};
    POINT thumb{};
    TDrag drag{};
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(PumpUntil([&] { return !::GetCapture(); }));
        info = SCROLLBARINFO{sizeof info};
        ASSERT_TRUE(::GetScrollBarInfo(grid->Handle(), OBJID_VSCROLL, &info));
        const int x = (info.rcScrollBar.left + info.rcScrollBar.right) / 2;
        thumb = POINT{x, info.rcScrollBar.top + (info.xyThumbTop + info.xyThumbBottom) / 2};
        drag = TDrag{pack, grid, POINT{x, thumb.y + 60}};
        TDrag::Current = &drag;
        SendMouse(thumb);
        ::SetTimer(nullptr, 0, 50, &TDrag::Tick);
        SendButton(MOUSEEVENTF_LEFTDOWN); // the system's tracking loop runs the timer until it lets go
        ASSERT_TRUE(PumpUntil([&] { return drag.Released; }));
        if (drag.TrackPos > 0) break;
    }
    EXPECT_TRUE(drag.Tracking) << "the press found the thumb";
    EXPECT_TRUE(drag.Followed) << "track " << drag.TrackPos << ", view " << drag.GridPos << ", flat " << drag.FlatPos
                               << "; capture " << drag.CaptureWnd << " (grid " << grid->Handle() << ") at " << drag.At.x
                               << "," << drag.At.y << ", thumb " << thumb.x << "," << thumb.y;
    EXPECT_TRUE(PumpUntil([&] { return Follows(*pack, SB_VERT) && pack->Bar(SB_VERT).Pos == drag.TrackPos; }));
    EXPECT_EQ(grid->GetRowAxis()->GetScrollPos(), drag.TrackPos) << "letting go keeps the rows";
    EXPECT_TRUE(PumpUntil([&] { return ThumbPainted(*pack); }));
    Capture("scrollbar_hook_grid");
    TDrag::Current = nullptr;
}

// The kit's combo list: dropped with the keyboard and scrolled with the arrow keys, its flat bar keeps
// up with the real one.
TEST(ScrollBarHook, TheComboListFollowsTheKeys) {
    THookOn on;
    TForm form(nullptr);
    form.SetCaption(L"下拉列表");
    form.SetPosition(TPosition::ScreenCenter);
    form.SetClientSize(260, 220);
    auto* combo = Place(new TVyxComboBox(&form), &form, 10, 10, 160, 21);
    for (int i = 1; i <= 20; ++i) combo->Items().Add(Format(L"分隔符%d", i));
    form.Show();
    combo->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return combo->Focused(); }));
    SendKey(VK_DOWN, false, true); // Alt+Down drops the list
    ASSERT_TRUE(PumpUntil([&] { return combo->DroppedDown(); }));
    TScrollbarPack* pack = PackOf(combo->List());
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Options(), 97u);
    ASSERT_TRUE(
        PumpUntil([&] { return pack->Initialized() && Follows(*pack, SB_VERT) && pack->Bar(SB_VERT).Enabled; }));
    EXPECT_TRUE(PumpUntil([&] { return ThumbPainted(*pack); }));
    const RECT top = pack->ThumbRect(SB_VERT);
    for (int i = 0; i < 12; ++i) SendKey(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return Real(combo->List().Handle(), SB_VERT).Pos > 0 && Follows(*pack, SB_VERT); }));
    EXPECT_TRUE(PumpUntil([&] { return ThumbPainted(*pack) && pack->ThumbRect(SB_VERT).top > top.top; }));
    Capture("scrollbar_hook_combo");
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !combo->DroppedDown(); }));
}
