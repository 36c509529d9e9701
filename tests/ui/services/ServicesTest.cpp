#include <gtest/gtest.h>

#include "runtime/Stream.h"
#include "support/DialogWatcher.h"
#include "support/Expect.h"
#include "support/TempFolder.h"
#include "ui/services/Clipboard.h"
#include "ui/services/FileDialog.h"
#include "ui/services/Printer.h"

// Text and a private format go on together inside one bracket; nested brackets open the system's
// clipboard once; text put on alone replaces everything.
TEST(Services, ClipboardKeepsTextAndPrivateFormats) {
    const UINT format = TClipboard::RegisterFormat(L"VyxGrid Properties");
    EXPECT_EQ(format, TClipboard::RegisterFormat(L"VyxGrid Properties"));
    const uint8_t props[] = {1, 2, 3, 0, 250};
    TClipboard& c = Clipboard();
    c.Open();
    c.Open();
    c.SetAsText(L"资产\t数量\r\n桌子\t3");
    c.SetBuffer(format, props, sizeof props);
    c.Close();
    EXPECT_TRUE(c.IsOpen());
    c.Close();
    EXPECT_FALSE(c.IsOpen());
    EXPECT_EQ(c.AsText(), L"资产\t数量\r\n桌子\t3");
    EXPECT_TRUE(c.HasFormat(format));
    std::vector<uint8_t> back = c.GetBuffer(format);
    ASSERT_GE(back.size(), sizeof props);
    EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + sizeof props), std::vector<uint8_t>(props, props + 5));
    c.SetAsText(L"只有文字");
    EXPECT_FALSE(c.HasFormat(format));
    EXPECT_TRUE(c.GetBuffer(format).empty());
    EXPECT_EQ(c.AsText(), L"只有文字");
}

TEST(Services, FileDialogsGiveTheChosenFile) {
    TTempFolder folder;
    const String existing = folder.File(L"资产.csv");
    { TFileStream(existing, FileMode::Create).WriteBuffer("a", 1); }
    TDialogWatcher watcher;
    TOpenDialog open;
    open.Title = L"打开资产文件";
    open.Filter = L"CSV 文件|*.csv|所有文件|*.*";
    watcher.AnswerFile(existing);
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, existing);
    watcher.Answer(IDCANCEL);
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, existing); // unchanged by a cancelled dialog

    TSaveDialog save;
    save.Filter = L"CSV 文件|*.csv";
    save.DefaultExt = L"csv";
    watcher.AnswerFile(folder.File(L"导出"));
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, folder.File(L"导出.csv"));
    auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Caption, L"打开资产文件");
    EXPECT_TRUE(seen[2].FileDialog);
}

// Without a printer (this machine has none) every query answers "none" and nothing fails.
TEST(Services, PrinterQueriesWorkWithoutAPrinter) {
    TPrinter& p = Printer();
    if (!p.Printers().empty()) GTEST_SKIP() << "a printer is installed";
    EXPECT_EQ(p.PrinterIndex(), -1);
    EXPECT_FALSE(p.HasPrinter());
    EXPECT_EQ(p.PrinterName(), L"");
    DEVMODEW mode{};
    EXPECT_FALSE(p.GetDevMode(mode));
    p.SetDevMode(mode);
    EXPECT_EQ(p.Orientation(), TPrinterOrientation::Portrait);
    std::vector<TPrinterPaper> papers{{L"x", 1, 1, 1}};
    EXPECT_FALSE(p.DriverPapers(papers));
    EXPECT_TRUE(papers.empty());
    TPageMetrics metrics;
    EXPECT_FALSE(p.PageMetrics(metrics));
    p.SetPrinterIndex(3);
    EXPECT_EQ(p.PrinterIndex(), -1);
}
