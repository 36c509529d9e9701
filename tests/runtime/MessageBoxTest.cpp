/*
 * Answers two message boxes through a watcher in place of a user, then checks what it recorded.
 * The watcher is created first, and ShowMessage, given no caption, shows the application title.
 */
#include <gtest/gtest.h>

#include "runtime/MessageBox.h"
#include "support/DialogWatcher.h"

TEST(MessageBox, AnswersAndTitle) {
    TDialogWatcher watcher;
    watcher.Answer(IDNO);
    EXPECT_EQ(ShowMessageBox(L"您确认删除方案\"甲\"吗?", L"提示信息", MB_YESNO | MB_ICONQUESTION, nullptr), IDNO);
    EXPECT_EQ(ApplicationTitle(), L"test_runtime");
    ShowMessage(L"完成");
    const std::vector<TSeenDialog> seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Caption, L"提示信息");
    EXPECT_EQ(seen[0].Text, L"您确认删除方案\"甲\"吗?");
    EXPECT_EQ(seen[1].Caption, L"test_runtime");
    EXPECT_EQ(seen[1].Text, L"完成");
    EXPECT_EQ(seen[1].Button, IDOK);
}
