/*
 * Exercises the temporary folder and the dialog watcher against real system calls: files on disk,
 * message boxes and the common file dialogs. The dialog tests queue their answers on a watcher
 * first, because a box or dialog then blocks the calling thread. Afterwards they compare Seen()
 * with what was shown, in order.
 */
#include <gtest/gtest.h>

#include "support/DialogWatcher.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {
bool Exists(const String& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

} // namespace

TEST(TempFolder, IsUniqueAndGoesWithItsContents) {
    String kept;
    {
        TTempFolder a, b;
        EXPECT_NE(a.Path(), b.Path());
        ASSERT_TRUE(Exists(a.Path()));
        ASSERT_TRUE(::CreateDirectoryW(a.File(L"子目录").c_str(), nullptr));
        WriteFileBytes(a.File(L"子目录\\资产.csv"), "a,b");
        WriteFileBytes(a.File(L"只读.txt"), "x");
        ::SetFileAttributesW(a.File(L"只读.txt").c_str(), FILE_ATTRIBUTE_READONLY);
        // Copied out because the folder object is destroyed at the closing brace.
        kept = a.Path();
    }
    EXPECT_FALSE(Exists(kept));
}

TEST(DialogWatcher, AnswersMessageBoxesInOrder) {
    TDialogWatcher watcher;
    watcher.Answer(IDNO);
    watcher.Answer(IDRETRY);
    EXPECT_EQ(::MessageBoxW(nullptr, L"是否保存修改？", L"提示", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(::MessageBoxW(nullptr, L"文件被占用", L"错误", MB_RETRYCANCEL | MB_ICONERROR), IDRETRY);
    // Nothing queued: the box is cancelled, or closed with the only button it has.
    EXPECT_EQ(::MessageBoxW(nullptr, L"第3行出现错误:字段为空", L"警告", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(::MessageBoxW(nullptr, L"导入完成", L"提示", MB_OK), IDOK);

    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Caption, L"提示");
    EXPECT_EQ(seen[0].Text, L"是否保存修改？");
    EXPECT_EQ(seen[0].Button, IDNO);
    EXPECT_TRUE(seen[0].Answered);
    EXPECT_EQ(seen[1].Caption, L"错误");
    EXPECT_EQ(seen[1].Text, L"文件被占用");
    EXPECT_EQ(seen[2].Text, L"第3行出现错误:字段为空");
    EXPECT_FALSE(seen[2].Answered);
    EXPECT_EQ(seen[3].Button, IDOK);
    EXPECT_FALSE(seen[3].FileDialog);
}

TEST(DialogWatcher, AButtonTheBoxLacksIsRecordedAsNone) {
    TDialogWatcher watcher;
    // IDYES fits no button of an MB_OK box, so the call still returns IDOK while the record holds
    // 0.
    watcher.Answer(IDYES);
    EXPECT_EQ(::MessageBoxW(nullptr, L"只有确定", L"提示", MB_OK), IDOK);
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].Button, 0);
}

namespace {
// Ofn points into this object's own File buffer, so a copy would still write to the original; use
// it where it was constructed.
struct TFileDialog {
    wchar_t File[MAX_PATH] = L"";
    OPENFILENAMEW Ofn{};
    explicit TFileDialog(const wchar_t* filter) {
        Ofn.lStructSize = sizeof Ofn;
        Ofn.lpstrFilter = filter;
        Ofn.lpstrFile = File;
        Ofn.nMaxFile = MAX_PATH;
        Ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    }
};
} // namespace

TEST(DialogWatcher, TypesAFileNameIntoOpenAndSaveDialogs) {
    TTempFolder folder;
    const String existing = folder.File(L"资产清单.csv");
    WriteFileBytes(existing, "a");
    TDialogWatcher watcher;

    watcher.AnswerFile(existing);
    // The filter is pairs of null-separated strings ended by an extra null, which the literal's
    // own terminator supplies.
    TFileDialog open(L"CSV文件(*.csv)\0*.csv\0");
    open.Ofn.Flags |= OFN_FILEMUSTEXIST;
    ASSERT_TRUE(::GetOpenFileNameW(&open.Ofn));
    EXPECT_EQ(String(open.File), existing);

    watcher.AnswerFile(folder.File(L"导出.csv"));
    TFileDialog save(L"CSV文件(*.csv)\0*.csv\0");
    // Added by the dialog only when the typed name has no extension, so 导出.csv must come back
    // unchanged.
    save.Ofn.lpstrDefExt = L"csv";
    ASSERT_TRUE(::GetSaveFileNameW(&save.Ofn));
    EXPECT_EQ(String(save.File), folder.File(L"导出.csv"));

    // Unanswered, the dialog is cancelled.
    TFileDialog cancelled(L"所有文件\0*.*\0");
    EXPECT_FALSE(::GetOpenFileNameW(&cancelled.Ofn));
    // Zero tells a cancelled dialog from one that failed, as both return FALSE.
    EXPECT_EQ(::CommDlgExtendedError(), 0u);

    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& s : seen) EXPECT_TRUE(s.FileDialog);
    EXPECT_EQ(seen[2].Button, IDCANCEL);
}

TEST(DialogWatcher, AnswersABoxThatAFileDialogShows) {
    TTempFolder folder;
    TDialogWatcher watcher;
    // A missing file makes the dialog complain in a box of its own; then the dialog is cancelled.
    watcher.AnswerFile(folder.File(L"不存在.csv"));
    // Answers are used in turn: the path goes to the dialog, IDOK to its complaint, IDCANCEL to
    // the dialog once it is back, giving three records.
    watcher.Answer(IDOK);
    watcher.Answer(IDCANCEL);
    TFileDialog open(L"CSV文件(*.csv)\0*.csv\0");
    open.Ofn.Flags |= OFN_FILEMUSTEXIST;
    EXPECT_FALSE(::GetOpenFileNameW(&open.Ofn));
    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].FileDialog);
    EXPECT_FALSE(seen[1].FileDialog);
    // The wording is the system's and varies with its language, so only its presence is checked.
    EXPECT_NE(seen[1].Text, L"");
    EXPECT_TRUE(seen[2].FileDialog);
    EXPECT_EQ(seen[2].Button, IDCANCEL);
}
