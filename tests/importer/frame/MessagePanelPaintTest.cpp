// The message panel is painted whole: the message grid lies inside its group box, and the group box
// fills its inside with its own colour, also where no control lies on it.
#include <gtest/gtest.h>

#include <memory>

#include "importer/frame/VanteronGridFrame.h"
#include "importer/model/Fixture.h"
#include "ui/Keys.h"

TEST(ImporterFramePaint, TheMessagePanelIsWhiteAroundItsGrid) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 700, 480);
    auto* frame = new TFrameVanteronGrid(form.get());
    frame->SetParent(form.get());
    form->Show();
    ::SetForegroundWindow(form->Handle());
    frame->DataSetLoadStructure(*Csv(SmallStructure));
    frame->DataSetAppendBaseData(*Csv(SmallBaseData));
    frame->DataSetLoadVerifiers(*Csv(L""));
    // A quantity that is no number: the message panel comes up.
    frame->DataSetLoadRows(*Csv(L"分类,名称,数量\n电脑,台式机,x\n"));
    ASSERT_TRUE(frame->PanelMessage().Visible());
    HWND box = ::GetWindow(frame->PanelMessage().Handle(), GW_CHILD);
    ASSERT_TRUE(box);
    RECT r{};
    ::GetClientRect(box, &r);
    // The message grid's panel lies inside the group box, with a margin on every side.
    HWND grid = ::GetWindow(box, GW_CHILD);
    ASSERT_TRUE(grid);
    RECT g{};
    ::GetWindowRect(grid, &g);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&g), 2);
    EXPECT_EQ(g.left, 16);
    EXPECT_EQ(g.top, 24);
    EXPECT_GT(g.right, r.right - 16);
    EXPECT_LT(g.right, r.right - 2);
    EXPECT_LT(g.bottom, r.bottom - 2);
    // Between the frame line and the grid, at the left and the right, and under the grid.
    const POINT points[] = {{8, r.bottom / 2}, {r.right - 8, r.bottom / 2}, {r.right / 2, r.bottom - 5}};
    auto painted = [&](POINT p) {
        ::ClientToScreen(box, &p);
        HDC screen = ::GetDC(nullptr);
        const COLORREF c = ::GetPixel(screen, p.x, p.y);
        ::ReleaseDC(nullptr, screen);
        return c;
    };
    auto allWhite = [&] {
        for (const POINT& p : points)
            if (painted(p) != 0xFFFFFF) return false;
        return true;
    };
    PumpUntil(allWhite, 3000);
    Capture("frame_message_panel");
    for (const POINT& p : points) EXPECT_EQ(painted(p), 0xFFFFFFu) << p.x << "," << p.y;
}
