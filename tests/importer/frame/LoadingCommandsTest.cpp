// While rows load, the data grid's own commands and typing reach a half-loaded data set: they are
// refused, and the rows come in whole.
#include <gtest/gtest.h>

#include <memory>

#include "importer/frame/VanteronGridFrame.h"
#include "importer/model/Fixture.h"
#include "runtime/ScopeGuard.h"
#include "ui/Keys.h"
#include "ui/controls/Platform.h"
#include "ui/services/Clipboard.h"

TEST(ImporterFrameLoading, TheGridsOwnCommandsWaitForTheRows) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 700, 480);
    auto* frame = new TFrameVanteronGrid(form.get());
    frame->SetParent(form.get());
    form->Show();
    frame->DataSetLoadStructure(*Csv(SmallStructure));
    frame->DataSetAppendBaseData(*Csv(SmallBaseData));
    frame->DataSetLoadVerifiers(*Csv(L""));
    frame->DataSetLoadRows(*Csv(L"分类,名称,数量\n电脑,旧的,1\n"));
    String many = L"分类,名称,数量\n";
    for (int i = 0; i < 30000; ++i) many += L"电脑,第" + std::to_wstring(i) + L"台,1\n";
    const auto csv = Csv(many);
    Clipboard().SetAsText(L"粘贴\t9\r\n粘贴\t9\r\n");
    frame->DataGrid().SetCurrent(2, 1);
    HWND grid = frame->DataGrid().Handle();
    bool tried = false;
    UINT_PTR timer = StartTimer(10, [&] {
        if (tried || !frame->Busy()) return;
        tried = true;
        // The view's paste and clear commands, and a character that would open the cell's editor.
        ::SendMessageW(grid, WM_PASTE, 0, 0);
        ::SendMessageW(grid, WM_CLEAR, 0, 0);
        ::SendMessageW(grid, WM_CHAR, L'z', 0);
        ::SendMessageW(grid, WM_KEYDOWN, VK_RETURN, 0);
    });
    auto stop = ScopeExit([&] { StopTimer(timer); });
    ::Sleep(30);
    EXPECT_EQ(frame->DataSetLoadRows(*csv), L"30000\r\n");
    EXPECT_TRUE(tried) << "the load pumped no message";
    PumpUntil([&] { return !frame->DataGrid().GetEditing(); }, 2000);
    ::SendMessageW(grid, WM_KEYDOWN, VK_ESCAPE, 0);
    auto& data = frame->DataGridData();
    EXPECT_EQ(data.GetCellData(2, 1), L"第0台");
    EXPECT_EQ(data.GetCellData(2, 2), L"第1台");
    EXPECT_EQ(data.GetCellData(3, 1), L"1");
    EXPECT_EQ(data.GetCellData(2, 30000), L"第29999台");
    EXPECT_EQ(frame->DataSetVerify(), 30000);
    // Once the rows are in, the view's paste goes ahead and the rows are verified again.
    frame->DataGrid().SetCurrent(2, 1);
    ::SendMessageW(grid, WM_PASTE, 0, 0);
    EXPECT_EQ(data.GetCellData(2, 1), L"粘贴");
    EXPECT_EQ(data.GetCellData(3, 2), L"9");
    EXPECT_EQ(frame->DataSetVerify(), 30000);
}
