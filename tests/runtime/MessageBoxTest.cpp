#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "runtime/MessageBox.h"

namespace {
// Waits for a message box with `caption` on another thread, notes its text and presses `button`.
class BoxAnswer {
public:
    BoxAnswer(const wchar_t* caption, int button)
        : FThread([this, caption, button] {
              for (int i = 0; i < 500; ++i) {
                  if (HWND box = ::FindWindowW(L"#32770", caption)) {
                      wchar_t text[256] = {};
                      ::GetDlgItemTextW(box, 0xFFFF, text, 256);
                      FText = text;
                      ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                      return;
                  }
                  ::Sleep(20);
              }
          }) {}
    ~BoxAnswer() {
        if (FThread.joinable()) FThread.join();
    }
    String Text() {
        FThread.join();
        return FText;
    }

private:
    String FText;
    std::thread FThread;
};
} // namespace

TEST(MessageBox, AnswersAndTitle) {
    {
        BoxAnswer answer(L"运行库测试", IDNO);
        EXPECT_EQ(ShowMessageBox(L"您确认删除方案\"甲\"吗?", L"运行库测试", MB_YESNO | MB_ICONQUESTION, nullptr), IDNO);
        EXPECT_EQ(answer.Text(), L"您确认删除方案\"甲\"吗?");
    }
    EXPECT_EQ(ApplicationTitle(), L"test_runtime");
    {
        BoxAnswer answer(L"test_runtime", IDOK);
        ShowMessage(L"完成");
        EXPECT_EQ(answer.Text(), L"完成");
    }
    SetApplicationTitle(L"数据传输");
    BoxAnswer answer(L"数据传输", IDOK);
    ShowMessage(L"标题");
    EXPECT_EQ(answer.Text(), L"标题");
}
