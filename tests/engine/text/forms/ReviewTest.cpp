// The pages of both forms walked with real keys: Tab goes through every page's controls in reading
// order and comes round again, Shift+Tab goes back, and every accelerator of a page reaches its control.
#include <gtest/gtest.h>

#include "Pages.h"
#include "support/DialogWatcher.h"
#include "support/Files.h"
#include "support/TempFolder.h"
#include "ui/Windows.h"

namespace {
using TNamed = std::vector<std::pair<const char*, TWinControl*>>;

const char* NameOfFocus(const TNamed& controls) {
    const HWND focus = ::GetFocus();
    for (const auto& [name, c] : controls)
        if (c->HandleAllocated() && c->Handle() == focus) return name;
    return "elsewhere";
}

// Presses Tab once for each control after the first (and once more to come round), then Shift+Tab
// as often to go back, and names where the focus went each time.
std::vector<std::string> TabWalk(const TNamed& order) {
    std::vector<std::string> seen;
    order.front().second->SetFocus();
    PumpUntil([&] { return ::GetFocus() == order.front().second->Handle(); }, 3000);
    seen.push_back(NameOfFocus(order));
    const size_t n = order.size();
    for (size_t i = 1; i <= 2 * n; ++i) {
        const bool back = i > n;
        TWinControl* next = order[(back ? 2 * n - i : i) % n].second;
        SendKey(VK_TAB, back);
        PumpUntil([&] { return ::GetFocus() == next->Handle(); }, 3000);
        seen.push_back(NameOfFocus(order));
    }
    return seen;
}

// The names of a walk there and back.
std::vector<std::string> Names(const TNamed& order) {
    std::vector<std::string> names;
    for (const auto& [name, c] : order) names.push_back(name);
    names.push_back(order.front().first);
    for (size_t i = order.size(); i-- > 0;) names.push_back(order[i].first);
    return names;
}

// Alt with each letter, and where the focus went.
std::vector<std::string> Accelerators(const TNamed& controls, const std::vector<std::pair<char, const char*>>& keys) {
    std::vector<std::string> seen;
    for (const auto& [letter, name] : keys) {
        TWinControl* target = nullptr;
        for (const auto& [n, c] : controls)
            if (std::string(n) == name) target = c;
        SendKey(WORD(letter), false, true);
        PumpUntil([&] { return target && ::GetFocus() == target->Handle(); }, 3000);
        seen.push_back(std::string(1, letter) + ":" + NameOfFocus(controls));
    }
    return seen;
}

std::vector<std::string> Expected(const std::vector<std::pair<char, const char*>>& keys) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (const auto& [letter, name] : keys) out.push_back(std::string(1, letter) + ":" + name);
    return out;
}
} // namespace

TEST(PagesByKeys, ImportPages) {
    TTempFolder folder;
    const String path = folder.File(L"盘点.txt");
    WriteFileBytes(path, "a,b,c\r\n1,2,3\r\n");
    TFrontHost host;
    TImportPages pages(host.Wnd);
    TTxtConf& f = *pages.Form;
    f.edtPath->SetText(path);

    const TNamed file = {{"path", f.edtPath}, {"always", f.cbAlways}};
    EXPECT_EQ(TabWalk(file), Names(file));
    ASSERT_TRUE(pages.Config->CheckSucceed());

    pages.Config->Next();
    const TNamed format = {{"delimited", f.rbSpltter}, {"rows", f.cbxRow},    {"skip", f.edtSkip},
                           {"quote", f.cbxQuote},      {"title", f.edtTitle}, {"preview", f.RowView}};
    EXPECT_EQ(TabWalk(format), Names(format));
    TNamed withFixed = format;
    withFixed.push_back({"fixed", f.rbFiled});
    const std::vector<std::pair<char, const char*>> formatKeys = {{'X', "fixed"}, {'D', "delimited"}, {'R', "rows"},
                                                                  {'Q', "quote"}, {'S', "skip"},      {'I', "title"}};
    EXPECT_EQ(Accelerators(withFixed, formatKeys), Expected(formatKeys));
    EXPECT_TRUE(f.rbSpltter->Checked()) << "Alt+D went back to delimited columns";

    pages.Config->Next();
    const TNamed columns = {{"separator", f.cbxCol}, {"leading", f.cbLeaderChr}, {"preview", f.lvColView}};
    EXPECT_EQ(TabWalk(columns), Names(columns));
    EXPECT_EQ(Accelerators(columns, {{'R', "separator"}}), Expected({{'R', "separator"}}));

    // Fixed columns: the positions edit and the preview.
    pages.Config->Previous();
    f.rbFiled->SetChecked(true);
    pages.Config->Next();
    const TNamed fixed = {{"positions", f.edtSplitter}, {"preview", f.lvColView}};
    EXPECT_EQ(TabWalk(fixed), Names(fixed));
}

TEST(PagesByKeys, ExportPages) {
    TFrontHost host;
    TExportPages pages(host.Wnd);
    TWriteConf& f = *pages.Form;
    f.edtPath->SetText(L"D:\\盘点\\导出.txt");

    const TNamed file = {{"path", f.edtPath},   {"rows", f.cbxRow},     {"columns", f.cbxCol},
                         {"quote", f.cbxQuote}, {"always", f.cbAlways}, {"append", f.cbAppend}};
    EXPECT_EQ(TabWalk(file), Names(file));
    const std::vector<std::pair<char, const char*>> fileKeys = {
        {'R', "rows"}, {'C', "columns"}, {'Q', "quote"}, {'F', "path"}};
    EXPECT_EQ(Accelerators(file, fileKeys), Expected(fileKeys));

    pages.Config->Next();
    const TNamed list = {{"list", f.lvColums}, {"add", f.VyxButton1},  {"delete", f.VyxButton2},
                         {"up", f.VyxButton3}, {"down", f.VyxButton4}, {"names", f.cbFieldName}};
    EXPECT_EQ(TabWalk(list), Names(list));
}

// A file name of blanks is no file name: it passes, and no folder is taken for the file.
TEST(PagesByKeys, ABlankExportNameIsNoName) {
    TFrontHost host;
    TExportPages pages(host.Wnd);
    pages.Form->edtPath->SetText(L"   ");
    EXPECT_TRUE(pages.Config->CheckSucceed());
    pages.Config->Update();
    EXPECT_EQ(pages.Engine->GetFileName(), "");
}

// The ellipsis button of either file page opens the file dialog, and the name chosen there goes into
// the edit: the save dialog adds the default extension.
TEST(PagesByKeys, TheEllipsisButtonsChooseAFile) {
    TTempFolder folder;
    const String data = folder.File(L"盘点.txt");
    WriteFileBytes(data, "a,b\r\n");
    TFrontHost host;
    TDialogWatcher watcher;
    {
        TImportPages pages(host.Wnd);
        TTxtConf& in = *pages.Form;
        watcher.AnswerFile(data);
        SendClick(Middle(in.edtPath->Button()));
        EXPECT_TRUE(PumpUntil([&] { return in.edtPath->Text() == data; })) << ToUtf8(in.edtPath->Text());
    }
    {
        TExportPages pages(host.Wnd);
        TWriteConf& out = *pages.Form;
        watcher.AnswerFile(folder.File(L"导出"));
        SendClick(Middle(out.edtPath->Button()));
        const String saved = folder.File(L"导出.txt");
        EXPECT_TRUE(PumpUntil([&] { return out.edtPath->Text() == saved; })) << ToUtf8(out.edtPath->Text());
    }
    ASSERT_EQ(watcher.Seen().size(), 2u);
    EXPECT_TRUE(watcher.Seen()[0].FileDialog && watcher.Seen()[1].FileDialog);
}
