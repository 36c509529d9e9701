/*
 * Checks an axis view against a small fake axis whose line sizes the tests set by hand. A fixture
 * joins the two and resets the view; each test then calls setters or sends the notifications that
 * follow an edit, and reads back zones, positions and events. Expected values are either worked
 * out by hand for equal lines of 20 or computed by plain loops over sizes and visibility. The axis
 * must be changed before the view is notified, since the tests hand the view the old count or size
 * along with the call. Later tests cover bulk hiding, a million lines, the stream form and
 * creation through the interface factory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/streams/MemStream.h"
#include "grid/axisview/GridAxisView.h"
#include "support/Expect.h"

namespace {

// Sizes of an axis, index by index.
class TFakeAxisInfo : public ComObject<IGridAxisInfo> {
public:
    // Tests write here directly. The write itself tells the view nothing, so a matching After...
    // call has to follow wherever the view must take the change into account.
    std::vector<int> Sizes;
    int GetCount() override { return int(Sizes.size()); }
    // An index outside the axis has size 0 instead of reading past the vector, so a view that asks
    // one line too far gets no height from it.
    int GetSize(int Index) override { return Index >= 0 && Index < GetCount() ? Sizes[Index] : 0; }
    bool GetAutoSize(int) override { return false; }
};

// An axis of equal lines with a view on it. info is declared before view, so members are destroyed
// in the reverse order and the axis outlives the fixture's own reference to the view.
struct TAxisFixture {
    Ref<TFakeAxisInfo> info = MakeRef<TFakeAxisInfo>();
    Ref<TGridAxisView> view = MakeRef<TGridAxisView>();

    TAxisFixture(int count, int size, int showHeight, int showStart = 0) {
        info->Sizes.assign(count, size);
        view->SetAxisInfo(info.Get());
        view->SetShowStart(showStart);
        view->SetShowHeight(showHeight);
        // The reset comes last, when sizes, start and height are all in place, so the zones are
        // computed from the complete setup.
        view->AfterReset(nullptr, 0);
    }
    // Changes a size the way the document does: the size, then the notification.
    void Resize(int index, int size) {
        // The old size has to be read before it is overwritten, because the notification passes it
        // on and the axis no longer knows it.
        const int old = info->Sizes[index];
        info->Sizes[index] = size;
        view->AfterSizeChange(nullptr, index, old);
    }
};

// A snapshot of the computed layout, compared as a whole so that one wrong zone fails the test.
// ViewBottom is the last line shown in full and ViewBottomBottom the partly shown line after it,
// or -1 when there is none.
struct TZones {
    int HeadStart, ScrollStart, MaxViewTop, ScrollCount, ViewBottom, ViewBottomStop, ViewBottomBottom, TailStart;
    friend bool operator==(const TZones&, const TZones&) = default;
};

TZones ZonesOf(TGridAxisView& v) {
    // The order must match the field order of TZones: this is positional initialisation of eight
    // ints, and the compiler would not notice two of them swapped.
    return {v.GetHeadStart(),  v.GetScrollStart(),    v.GetMaxViewTop(),       v.GetScrollCount(),
            v.GetViewBottom(), v.GetViewBottomStop(), v.GetViewBottomBottom(), v.GetTailStart()};
}

// GoogleTest finds this overload through the namespace of TZones and prints the eight numbers in
// field order when a comparison fails, instead of raw bytes.
void PrintTo(const TZones& z, std::ostream* os) {
    *os << z.HeadStart << "," << z.ScrollStart << "," << z.MaxViewTop << "," << z.ScrollCount << "," << z.ViewBottom
        << "," << z.ViewBottomStop << "," << z.ViewBottomBottom << "," << z.TailStart;
}

// In the first case the title takes 0..20 and rows 1 to 4 take 20..100; row 5 gets only 100..110,
// so it is the partly shown one. Rows 7 to 10 need 80 of the 90 left for scrolling and a fifth row
// would not fit, so the greatest view top is 7 and there are seven scroll positions, for rows 1 to
// 7.
TEST(AxisView, ZonesOfTheWorkedExamples) {
    struct {
        const char* name;
        int showHeight;
        // A plain function pointer is enough because the lambdas capture nothing; whatever they
        // change comes in through the fixture.
        void (*change)(TAxisFixture&);
        TZones zones;
    } const cases[] = {
        {"last row partly shown", 110, [](TAxisFixture&) {}, {20, 20, 7, 7, 4, 100, 5, 110}},
        {"rows fill the room", 100, [](TAxisFixture&) {}, {20, 20, 7, 7, 4, 100, -1, 100}},
        {"title hidden", 110, [](TAxisFixture& f) { f.view->SetVisible(0, false); }, {0, 0, 6, 6, 5, 100, 6, 110}},
        {"two head rows", 110, [](TAxisFixture& f) { f.view->SetScrollTop(3); }, {20, 60, 9, 7, 4, 100, 5, 110}},
        {"a tail of two", 110, [](TAxisFixture& f) { f.view->SetTailTop(9); }, {20, 20, 7, 7, 2, 60, 3, 70}},
        {"scrolled to the end",
         110,
         [](TAxisFixture& f) { f.view->SetScrollPos(6); },
         {20, 20, 7, 7, 10, 100, -1, 100}},
        {"view past the end is pulled back",
         110,
         [](TAxisFixture& f) { f.view->SetViewTop(9); },
         {20, 20, 7, 7, 10, 100, -1, 100}},
        {"everything fits", 400, [](TAxisFixture&) {}, {20, 20, 1, 1, 10, 220, -1, 220}},
        {"rows 2 and 3 hidden",
         110,
         [](TAxisFixture& f) {
             // Hidden rows take no room and no scroll position: rows 1, 4, 5 and 6 fill 20..100,
             // row 7 is cut at 110, and the tops 1, 4, 5, 6 and 7 make five positions.
             f.view->SetVisible(2, false);
             f.view->SetVisible(3, false);
         },
         {20, 20, 7, 5, 6, 100, 7, 110}},
        {"a taller row", 110, [](TAxisFixture& f) { f.Resize(2, 50); }, {20, 20, 7, 7, 3, 110, -1, 110}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so a change made by one case cannot leak into the next.
        TAxisFixture f(11, 20, c.showHeight);
        c.change(f);
        EXPECT_EQ(ZonesOf(*f.view), c.zones);
    }
}

// The setup gives head 1, scroll 2, tail 10 and hide 11 on 11 lines, and each bad value breaks the
// order of these zones or leaves the axis. For example, head 3 would lie behind scroll 2, and tail
// 1 before it.
TEST(AxisView, BadZoneBoundariesRaiseAndChangeNothing) {
    struct {
        void (*set)(TGridAxisView&);
        const wchar_t* message;
    } const cases[] = {
        {[](TGridAxisView& v) { v.SetHeadTop(0); }, L"表头开始位置无效"},
        {[](TGridAxisView& v) { v.SetHeadTop(3); }, L"表头开始位置无效"},
        {[](TGridAxisView& v) { v.SetScrollTop(11); }, L"滚动开始位置无效"},
        {[](TGridAxisView& v) { v.SetViewTop(0); }, L"滚动位置无效"},
        {[](TGridAxisView& v) { v.SetViewTop(11); }, L"滚动位置无效"},
        {[](TGridAxisView& v) { v.SetViewBottom(1); }, L"滚动位置无效"},
        {[](TGridAxisView& v) { v.SetTailTop(12); }, L"表尾开始位置无效"},
        {[](TGridAxisView& v) { v.SetTailTop(1); }, L"表尾开始位置无效"},
        {[](TGridAxisView& v) { v.SetHideTop(12); }, L"表尾结束位置无效"},
        {[](TGridAxisView& v) { v.SetTailBottom(8); }, L"表尾结束位置无效"},
    };
    for (const auto& c : cases) {
        TAxisFixture f(11, 20, 110);
        f.view->SetScrollTop(2);
        f.view->SetTailTop(10);
        // The snapshot is taken before the failing call, which shows that a refused boundary
        // leaves no half-applied layout behind.
        const TZones before = ZonesOf(*f.view);
        EXPECT_RAISES(c.set(*f.view), EGridAxis, c.message);
        EXPECT_EQ(ZonesOf(*f.view), before);
        EXPECT_EQ(f.view->GetViewTop(), 2);
    }
    TAxisFixture f(11, 20, 110);
    // Scroll positions run from 0 to the count less one, so the count itself is the first position
    // out of range. Unlike a bad view top, it does not raise.
    f.view->SetScrollPos(f.view->GetScrollCount()); // ignored
    EXPECT_EQ(f.view->GetViewTop(), 1);
    f.view->SetTailTop(11); // an empty tail
    EXPECT_EQ(f.view->GetTailTop(), 11);
}

TEST(AxisView, EventsAndVetoes) {
    TAxisFixture f(11, 20, 110);
    std::vector<String> log;
    // The flag is the new visibility: SetVisible(4, false) arrives as false and is logged as
    // "hide". The handler logs before it decides, so the refused index 4 still leaves its "before"
    // entry but no "update" or "after".
    f.view->SetBeforeHide([&](TSender*, int index, bool hidden, bool& canChange) {
        log.push_back(L"before " + std::to_wstring(index) + (hidden ? L" show" : L" hide"));
        canChange = index != 4;
    });
    f.view->SetAfterHide([&](TSender*, int index, bool) { log.push_back(L"after " + std::to_wstring(index)); });
    f.view->SetOnScrollUpdate([&](TSender*, int from) { log.push_back(L"update " + std::to_wstring(from)); });
    const TZones before = ZonesOf(*f.view);
    f.view->SetVisible(4, false); // refused
    EXPECT_TRUE(f.view->GetVisible(4));
    EXPECT_EQ(ZonesOf(*f.view), before);
    f.view->SetVisible(3, false);
    f.view->SetVisible(3, false); // no change, no events
    // The order matters too: the scroll update for index 3 comes before its "after" event, so an
    // AfterHide handler runs when the update has already been announced.
    EXPECT_EQ(log, (std::vector<String>{L"before 4 hide", L"before 3 hide", L"update 3", L"after 3"}));

    // A scroll handler that redirects is obeyed; one that points outside the zone raises.
    log.clear();
    // The handler may rewrite the requested top. A request for 2 becomes 5 and is accepted, while
    // 6 becomes 0, which lies before the scrolling zone and raises, leaving the view at 5.
    f.view->SetBeforeScroll([&](TSender*, int& newTop, bool&) {
        if (newTop == 2) newTop = 5;
        if (newTop == 6) newTop = 0;
    });
    f.view->SetAfterScroll([&](TSender*, int oldTop) { log.push_back(L"scrolled from " + std::to_wstring(oldTop)); });
    f.view->SetViewTop(2);
    EXPECT_EQ(f.view->GetViewTop(), 5);
    EXPECT_RAISES(f.view->SetViewTop(6), EGridAxis, L"滚动位置无效");
    EXPECT_EQ(f.view->GetViewTop(), 5);
    EXPECT_EQ(f.view->GetScrollPos(), 3); // rows 1, 2 and 4 lie above
    // A handler that keeps pushing the view past its end cannot make the correction loop.
    f.view->SetBeforeScroll([](TSender*, int& newTop, bool&) { newTop = 10; });
    // The taller room leaves 180 for scrolling, exactly the nine visible rows of 20, so the
    // greatest view top drops to 1 and the view at 5 must be pulled back. The handler asks for 10
    // each time, yet the view has to end on the greatest top.
    f.view->SetShowHeight(200);
    EXPECT_EQ(f.view->GetViewTop(), f.view->GetMaxViewTop());
}

TEST(AxisView, HitTestsRangesAndMoves) {
    TAxisFixture f(11, 20, 110, 5);
    f.view->SetScrollTop(2); // row 1 is the head
    f.view->SetVisible(4, false);
    // Title 5..25, head row 1 25..45, scrolling rows 2, 3 and 5 45..105, row 6 partly shown up to 115.
    struct {
        // A line owns its first point but not its last: 45 ends row 1 and already belongs to row
        // 2. Before the axis the index is -1 with start 0; from the bottom of the room on it is
        // the line count, here 11.
        int point, index, start;
        bool inside;
    } const hits[] = {{4, -1, 0, false}, {5, 0, 5, true},   {30, 1, 25, true},   {45, 2, 45, true},
                      {84, 3, 65, true}, {85, 5, 85, true}, {114, 6, 105, true}, {115, 11, 115, false}};
    for (const auto& h : hits) {
        SCOPED_TRACE(h.point);
        // The values 99 appear in no expected result, so they reveal a miss that leaves the out
        // parameters unwritten.
        int index = 99, start = 99;
        EXPECT_EQ(f.view->CalcHitInfo(h.point, index, start), h.inside);
        EXPECT_EQ(index, h.index);
        EXPECT_EQ(start, h.start);
    }
    int start, stop;
    f.view->CalcShowRange(3, 5, start, stop);
    // Row 4 is hidden, so rows 3 and 5 adjoin and the range is 65..105, two rows of 20.
    EXPECT_EQ(start, 65);
    EXPECT_EQ(stop, 105);
    EXPECT_EQ(f.view->GetStartPos(6), 105);
    EXPECT_EQ(f.view->GetStopPos(1), 45);
    EXPECT_EQ(f.view->CalcShowHeight(6, 7), 10); // clipped at the bottom of the room
    EXPECT_EQ(f.view->SuccShowing(3), 5);
    EXPECT_EQ(f.view->PrevShowing(5), 3);
    EXPECT_EQ(f.view->SuccShowing(7), 11); // below the partly shown row: the tail, here empty
    // Row 6 is the next page's top because it is cut off on this page; starting there shows it in
    // full.
    EXPECT_EQ(f.view->SuccPageGridIndex(), 6);
    EXPECT_EQ(f.view->ScrollInViewIndex(3, 5), 2); // already in view
    // The scrolling room is 70, from 45 to 115. Rows 7 to 9 need 60, and starting a row earlier
    // would need 80, so the top has to be 7.
    EXPECT_EQ(f.view->ScrollInViewIndex(7, 9), 7);
    EXPECT_EQ(f.view->ScrollInViewIndex(3, 9), 3); // the top wins
    f.view->SetViewTop(6);
    // The page before row 6 holds rows 2, 3 and 5, which take 60 of the 70, so paging back lands
    // on row 2.
    EXPECT_EQ(f.view->PrevPageGridIndex(), 2);
    EXPECT_EQ(f.view->ScrollInViewIndex(3, 3), 3);
    EXPECT_EQ(f.view->PrevShowing(6), 1); // from the view top up into the head
}

TEST(AxisView, FollowsEditsOfTheAxis) {
    TAxisFixture f(21, 20, 110);
    f.view->SetScrollTop(3);
    f.view->SetViewTop(8);
    f.view->SetVisible(12, false);
    // Deleting the rows that hold the view top puts it on the first row after them, shifted back.
    f.info->Sizes.resize(17);
    // Rows 6 to 9 go, among them the view top 8. Old row 10 is the first one left after them and
    // becomes row 6, the tail top moves from 21 to 17, and the hidden mark moves from 12 to 8.
    f.view->AfterDelete(nullptr, 6, 4);
    EXPECT_EQ(f.view->GetViewTop(), 6);
    EXPECT_EQ(f.view->GetTailTop(), 17);
    EXPECT_FALSE(f.view->GetVisible(8));
    EXPECT_TRUE(f.view->GetVisible(12));
    // Inserting before the head moves every zone; the hidden mark moves too.
    f.info->Sizes.resize(19, 20);
    // Two rows inserted at 1 move the scroll top from 3 to 5, the view top from 6 to 8 and the
    // hidden mark from 8 to 10.
    f.view->AfterInsert(nullptr, 1, 2);
    EXPECT_EQ(f.view->GetScrollTop(), 5);
    EXPECT_EQ(f.view->GetViewTop(), 8);
    EXPECT_EQ(f.view->GetTailTop(), 19);
    EXPECT_FALSE(f.view->GetVisible(10));
    // A shrinking axis drops its hidden marks and pulls every zone inside.
    f.info->Sizes.resize(4);
    // The second argument is the old count; the view gets the new one from the axis, so the sizes
    // are cut first.
    f.view->AfterCountChange(nullptr, 19);
    EXPECT_EQ(f.view->GetTailTop(), 4);
    EXPECT_EQ(f.view->GetScrollTop(), 1);
    EXPECT_LE(f.view->GetViewTop(), 3);
    f.info->Sizes.clear();
    // An axis without lines must still answer: no height and no visible rows, even for a range of
    // 0 to 10.
    f.view->AfterCountChange(nullptr, 4);
    EXPECT_EQ(f.view->GetFullHeight(), 0);
    EXPECT_EQ(f.view->CalcVisibeRows(0, 10), 0);
}

// Every walk and count against a line-by-line model, on an axis with scattered hidden lines.
TEST(AxisView, CountsAgreeWithAWalk) {
    TAxisFixture f(60, 10, 95);
    // Sizes from 5 to 11 make a height depend on which lines are counted, so a count shifted by
    // one line does not pass by chance.
    for (int i = 0; i < 60; ++i) f.info->Sizes[i] = 5 + i % 7;
    for (int i : {0, 3, 4, 5, 9, 20, 21, 40, 58, 59}) f.view->SetVisible(i, false);
    f.view->SetScrollTop(6);
    f.view->SetHeadTop(2);
    f.view->SetTailTop(50);
    f.view->SetHideTop(57);
    TGridAxisView& v = *f.view;
    auto visible = [&](int i) { return i >= 0 && i < 60 && v.GetVisible(i); };
    // The steps 3 and 4 vary how ranges start and end around the hidden lines without trying all
    // pairs.
    for (int a = 0; a < 60; a += 3)
        for (int b = a; b < 60; b += 4) {
            int rows = 0, height = 0;
            for (int i = a; i <= b; ++i)
                if (visible(i)) ++rows, height += f.info->Sizes[i];
            ASSERT_EQ(v.CalcVisibeRows(a, b), rows) << a << ".." << b;
            ASSERT_EQ(v.CalcHeight(a, b), height) << a << ".." << b;
        }
    for (int i = 0; i < 60; ++i) {
        int next = std::max(i, 1) + 1; // below the head counts as just before it
        while (next < 57 && !visible(next)) ++next;
        // The model walks forward up to the hide top 57 and answers the line count 60 when nothing
        // is left. From 2 it passes the hidden 3, 4 and 5 and gives 6.
        EXPECT_EQ(v.SuccCanShow(i), next < 57 && i <= 57 ? next : 60) << i;
        // Backwards, a start beyond the hide top counts as 57, and anything before the head top 2
        // gives 0. From 6 the walk passes 5, 4 and 3 and stops at 2.
        int prev = std::min(i, 57) - 1;
        while (prev >= 0 && !visible(prev)) --prev;
        EXPECT_EQ(v.PrevCanShow(i), i < 2 ? 0 : prev) << i;
    }
    for (int pos = 0; pos < v.GetScrollCount(); ++pos) {
        const int index = v.ScrollPos2GridIndex(pos);
        ASSERT_TRUE(visible(index)) << pos;
        EXPECT_EQ(v.GridIndex2ScrollPos(index), pos);
        EXPECT_EQ(v.GetSuccCanShow(6, pos), index);
    }
    EXPECT_EQ(v.GetPrevCanShow(49, 3), v.ScrollPos2GridIndex(v.GridIndex2ScrollPos(49) - 3));
    // Too many steps do not raise: backwards they end at 0, forwards at the line count 60.
    EXPECT_EQ(v.GetPrevCanShow(49, 1000), 0);
    EXPECT_EQ(v.GetSuccCanShow(6, 1000), 60);
    // The expanded height is the start of the head plus the visible lines from the head top up to
    // the hide top, whether or not they fit in the room.
    int expand = v.GetHeadStart();
    for (int i = 2; i < 57; ++i)
        if (visible(i)) expand += f.info->Sizes[i];
    EXPECT_EQ(v.GetExpandHeight(), expand);
    const int old30 = f.info->Sizes[30];
    f.Resize(30, 100);
    EXPECT_EQ(v.GetExpandHeight(), expand - old30 + 100);
    f.Resize(40, 100); // hidden: no change
    EXPECT_EQ(v.GetExpandHeight(), expand - old30 + 100);
    // Showing and hiding out of order keeps the running counts right.
    for (int i : {40, 7, 21, 30, 3, 44, 1}) {
        v.SetVisible(i, !v.GetVisible(i));
        for (int b = 0; b < 60; ++b) {
            int rows = 0;
            // For b below 10 the loop does not run, so a reversed range must count as 0 rows.
            for (int k = 10; k <= b; ++k) rows += visible(k);
            ASSERT_EQ(v.CalcVisibeRows(10, b), rows) << i << " " << b;
        }
    }
}

// Many indices at once end where the same changes one by one end, with the events of each index.
TEST(AxisView, ShowsAndHidesManyIndicesAtOnce) {
    struct {
        const char* name;
        int from;
        std::vector<bool> visible;
    } const cases[] = {
        {"every other line", 1, {false, true, false, true, false, true, false, true, false, true, false}},
        {"title and head", 0, {false, false, false}},
        {"shows again what was hidden", 2, {true, true, true, true, true, true}},
        {"tail only", 50, {false, true, false}},
        {"beyond the axis is left out", 57, {false, false, false, false, false, false}},
        {"before the axis is left out", -2, {false, false, true, false}},
        {"nothing changes", 10, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two equal fixtures: one takes the whole list in a single call, the other index by index,
        // and both must end in the same state.
        TAxisFixture bulk(60, 10, 95), single(60, 10, 95);
        for (TAxisFixture* f : {&bulk, &single}) {
            for (int i = 0; i < 60; ++i) f->info->Sizes[i] = 5 + i % 7;
            for (int i : {3, 4, 5, 21, 51}) f->view->SetVisible(i, false);
            f->view->SetScrollTop(3);
            f->view->SetTailTop(50);
            f->view->SetHideTop(58);
            f->view->SetViewTop(10);
        }
        std::vector<String> log;
        // Only the bulk view has this veto; the loop for the single view skips index 7 itself to
        // match it.
        bulk.view->SetBeforeHide([&](TSender*, int index, bool show, bool& canChange) {
            log.push_back(L"before " + std::to_wstring(index) + (show ? L" show" : L" hide"));
            canChange = index != 7; // refused, here and one by one
        });
        bulk.view->SetAfterHide([&](TSender*, int index, bool show) {
            log.push_back(L"after " + std::to_wstring(index) + (show ? L" show" : L" hide"));
        });
        bulk.view->SetOnScrollUpdate([&](TSender*, int from) { log.push_back(L"update " + std::to_wstring(from)); });
        bulk.view->SetVisibles(c.from, c.visible);

        std::vector<String> befores, afters;
        int first = -1;
        for (int i = 0; i < int(c.visible.size()); ++i) {
            const int index = c.from + i;
            // Indices off the axis and those already in the wanted state are left out, as they
            // should cause no event. In the first case, 3 and 5 are already hidden, so "hide" for
            // them adds nothing.
            if (index < 0 || index >= 60 || single.view->GetVisible(index) == c.visible[size_t(i)]) continue;
            const String what = std::to_wstring(index) + (c.visible[size_t(i)] ? L" show" : L" hide");
            befores.push_back(L"before " + what);
            if (index == 7) continue;
            single.view->SetVisible(index, c.visible[size_t(i)]);
            afters.push_back(L"after " + what);
            if (first < 0) first = index;
        }
        // The view is told once from the first changed index (and once more from the tail when the
        // change moved it), however many indices changed.
        std::vector<String> updates;
        // The predicate also collects what it removes, which leaves the before and after entries
        // in the log in their order for the next comparison.
        std::erase_if(log, [&](const String& entry) {
            if (entry.starts_with(L"update ")) updates.push_back(entry);
            return entry.starts_with(L"update ");
        });
        // The bulk call asks about each index first and reports afterwards, so the "before"
        // entries precede the "after" entries instead of alternating. In the first case that is
        // before 1, 4, 7, 9, 11, then after 1, 4, 9, 11.
        befores.insert(befores.end(), afters.begin(), afters.end());
        EXPECT_EQ(log, befores);
        if (first < 0) {
            EXPECT_TRUE(updates.empty());
        } else {
            ASSERT_FALSE(updates.empty());
            EXPECT_LE(updates.size(), 2u);
            // The last update must start at the first changed index, since the layout may have
            // moved from there on.
            EXPECT_EQ(updates.back(), L"update " + std::to_wstring(first));
        }
        TGridAxisView &a = *bulk.view, &b = *single.view;
        EXPECT_EQ(ZonesOf(a), ZonesOf(b));
        EXPECT_EQ(a.GetExpandHeight(), b.GetExpandHeight());
        EXPECT_EQ(a.GetScrollPos(), b.GetScrollPos());
        EXPECT_EQ(a.GetTailHeight(), b.GetTailHeight());
        for (int i = 0; i < 60; ++i) {
            ASSERT_EQ(a.GetVisible(i), b.GetVisible(i)) << i;
            ASSERT_EQ(a.CalcVisibeRows(0, i), b.CalcVisibeRows(0, i)) << i;
        }
    }
}

// Scattered indices that leave the axis take their marks along; every other index keeps its own.
TEST(AxisView, ScatteredIndicesLeaveWithTheirMarks) {
    const std::vector<int> hiddenAt = {0, 2, 3, 4, 9, 10, 11, 12, 20, 35, 36, 37, 38, 39};
    const struct {
        const char* name;
        int from;
        std::vector<int> removed; // indices
    } cases[] = {
        {"every other one", 1, {1, 3, 5, 7, 9, 11, 13}},
        {"a whole hidden range", 5, {9, 10, 11, 12}},
        {"part of a range and what follows it", 30, {36, 37, 40, 41}},
        {"nothing hidden goes", 1, {5, 6, 7}},
        {"beyond the last mark", 45, {45, 46, 47}},
        {"none", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TAxisFixture f(50, 10, 95);
        for (int i : hiddenAt) f.view->SetVisible(i, false);
        // Entry i stands for the line from + i. Twenty entries cover the removed lines of each
        // case, and with from = 45 they reach past the 50 lines, where they stay unset.
        std::vector<bool> marks(size_t(20));
        std::vector<bool> expected;
        for (int i = 0; i < 50; ++i) {
            const bool gone = std::find(c.removed.begin(), c.removed.end(), i) != c.removed.end();
            if (gone)
                marks[size_t(i - c.from)] = true;
            else
                expected.push_back(f.view->GetVisible(i));
        }
        int updated = -1;
        f.view->SetOnScrollUpdate([&](TSender*, int from) { updated = from; });
        f.view->DeleteMarked(c.from, marks);
        // The document's count change follows.
        f.info->Sizes.resize(expected.size());
        f.view->AfterCountChange(nullptr, 50);
        for (int i = 0; i < int(expected.size()); ++i) ASSERT_EQ(f.view->GetVisible(i), expected[size_t(i)]) << i;
        EXPECT_EQ(f.view->GetVisibles(0, int(expected.size())), expected);
        const std::vector<bool> tail = f.view->GetVisibles(3, 5);
        EXPECT_EQ(tail, std::vector<bool>(expected.begin() + 3, expected.begin() + 8));
        // updated keeps the last index announced, so the count change that follows must not
        // replace it with another one. With nothing removed, no update comes at all and it stays
        // -1.
        EXPECT_EQ(updated, c.removed.empty() ? -1 : c.removed.front());
        int rows = 0;
        for (int i = 1; i < int(expected.size()); ++i) rows += expected[size_t(i)];
        EXPECT_EQ(f.view->CalcVisibeRows(1, int(expected.size()) - 1), rows);
    }
}

TEST(AxisView, ScrollsALargeAxisWithHiddenLines) {
    TAxisFixture f(1000001, 20, 600);
    for (int i = 3; i <= 1000000; i += 3) f.view->SetVisible(i, false);
    TGridAxisView& v = *f.view;
    EXPECT_EQ(v.GetScrollCount() + 28, 666667); // MaxViewTop and the 28 visible lines after it fit
    v.SetScrollPos(v.GetScrollCount() - 1);
    EXPECT_EQ(v.GetViewTop(), v.GetMaxViewTop());
    EXPECT_EQ(v.GetViewBottom(), 1000000);
    EXPECT_EQ(v.ScrollPos2GridIndex(v.GetScrollPos()), v.GetViewTop());
    v.SetViewTop(1);
    EXPECT_EQ(v.GetViewBottom(), 43); // the 29th visible line
    v.SetViewTop(v.SuccPageGridIndex());
    EXPECT_EQ(v.GetViewTop(), 44);
    EXPECT_EQ(v.GetScrollPos(), 29);
    EXPECT_EQ(v.PrevPageGridIndex(), 1);
}

TEST(AxisView, StreamFormRoundTripsAndDamagedOnesRaise) {
    TAxisFixture f(11, 20, 110);
    f.view->SetVisible(6, false);
    f.view->SetHeadTop(1);
    f.view->SetScrollTop(3);
    f.view->SetTailTop(9);
    f.view->SetHideTop(10);
    // The zones and the view top get values that differ from one another, so fields mixed up in
    // saving or loading would show.
    f.view->SetViewTop(4);
    TMemStream saved;
    f.view->SaveToStream(saved);

    TAxisFixture g(11, 20, 110);
    saved.SetPosition(0);
    g.view->LoadFromStream(saved);
    EXPECT_EQ(ZonesOf(*g.view), ZonesOf(*f.view));
    EXPECT_EQ(g.view->GetViewTop(), 4);
    EXPECT_EQ(g.view->GetHideTop(), 10);
    EXPECT_FALSE(g.view->GetVisible(6));

    // Every truncation and every flipped byte either loads a consistent view or raises.
    const int64_t size = saved.GetSize();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    saved.SetPosition(0);
    saved.ReadBuffer(bytes.data(), int32_t(size));
    // The first half of the loop cuts the stream to 0 up to size - 1 bytes; the second half keeps
    // its length and changes one byte at a time.
    for (int64_t cut = 0; cut < size * 2; ++cut) {
        std::vector<uint8_t> damaged = bytes;
        if (cut < size)
            damaged.resize(size_t(cut));
        else
            damaged[size_t(cut - size)] ^= 0xA5;
        TMemStream in;
        // An empty vector may return a null data pointer, so the empty stream is made by writing
        // nothing.
        if (!damaged.empty()) in.WriteBuffer(damaged.data(), int32_t(damaged.size()));
        in.SetPosition(0);
        TAxisFixture h(11, 20, 110);
        try {
            h.view->LoadFromStream(in);
        } catch (const Exception&) {
        }
        TGridAxisView& v = *h.view;
        // Checked whether the load returned or raised: a failed load must also leave the zones in
        // order and within the 11 lines.
        ASSERT_TRUE(1 <= v.GetHeadTop() && v.GetHeadTop() <= v.GetScrollTop() && v.GetScrollTop() <= v.GetTailTop() &&
                    v.GetTailTop() <= v.GetHideTop() && v.GetHideTop() <= 11 && v.GetScrollTop() <= v.GetViewTop())
            << cut;
    }

    struct {
        // In order: head, scroll, view, tail and hide top. Each record is wrong at one zone and
        // names the error expected for it; the third, for instance, puts the view at 2, before the
        // scroll top 3.
        int32_t zones[5];
        const wchar_t* message;
    } const records[] = {
        {{0, 3, 4, 9, 10}, L"表头开始位置无效"}, {{1, 11, 11, 11, 11}, L"滚动开始位置无效"},
        {{1, 3, 2, 9, 10}, L"滚动位置无效"},     {{1, 3, 4, 12, 12}, L"表尾开始位置无效"},
        {{1, 3, 4, 9, 8}, L"表尾结束位置无效"},
    };
    for (const auto& r : records) {
        TMemStream in;
        // An empty set of hidden ranges comes first, as in a saved view, so loading gets past it
        // and reaches the zone record.
        THideRowsRange().SaveToStream(in);
        // The five zones fill the first 20 bytes, and the rest of the 64-byte record stays zero.
        uint8_t record[64] = {};
        std::memcpy(record, r.zones, sizeof r.zones);
        in.WriteBuffer(record, 64);
        in.SetPosition(0);
        TAxisFixture h(11, 20, 110);
        EXPECT_RAISES(h.view->LoadFromStream(in), EGridAxis, r.message);
    }
}

} // namespace

#include "grid/api/IntfFactory.h"

namespace {

TEST(AxisView, ComesFromTheInterfaceFactory) {
    InitGridIntfFactory();
    RegisterGridIntfCreator(CreateGridAxisViewIntf);
    Ref<IGridAxisView> view = CreateGridIntf<IGridAxisView>();
    ASSERT_TRUE(view);
    // The same object must answer both interfaces: it is set up through the view interface and
    // notified through the listener.
    Ref<IGridAxisListener> listener = view.As<IGridAxisListener>();
    ASSERT_TRUE(listener);
    auto info = MakeRef<TFakeAxisInfo>();
    info->Sizes.assign(11, 20);
    view->SetAxisInfo(info.Get());
    view->SetShowHeight(110);
    listener->AfterReset(nullptr, 0);
    // The same axis and height as in the first worked example, hence the same seven scroll
    // positions.
    EXPECT_EQ(view->GetScrollCount(), 7);
    DoneGridIntfFactory();
}

} // namespace
