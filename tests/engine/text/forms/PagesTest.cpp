#include <gtest/gtest.h>

#include "Pages.h"
#include "engine/text/Separators.h"
#include "support/Files.h"
#include "support/TempFolder.h"

// The preview reads at most the first 8192 bytes of the file; the engine itself reads all of it.
TEST(TextPages, PreviewReadsTheStartOfTheFile) {
    TTempFolder folder;
    THostWindow host;
    for (const size_t lines : {3u, 2000u}) {
        const String path = folder.File(L"预览.txt");
        AnsiString bytes;
        for (size_t i = 0; i < lines; ++i) bytes += "a;" + std::to_string(i) + "\r\n";
        WriteFileBytes(path, bytes);
        TImportPages pages(host.Wnd);
        ASSERT_TRUE(pages.Form);
        pages.Form->edtPath->SetText(path);
        ASSERT_TRUE(pages.Config->CheckSucceed());
        EXPECT_EQ(pages.Form->Preview().Reader().GetStream()->GetSize(),
                  std::min<int64_t>(int64_t(bytes.size()), 8192));
        EXPECT_TRUE(pages.Engine->IsInitialized());
        pages.Config->Next();
        EXPECT_LE(pages.Form->RowView->Lines().Count(), 20);
    }
}

// Switching back to delimited columns leaves the engine without positions, whatever the positions
// edit still holds; the separators go into the engine by name.
TEST(TextPages, UpdateCopiesTheModeShown) {
    TTempFolder folder;
    THostWindow host;
    const String path = folder.File(L"数据.txt");
    WriteFileBytes(path, "a|b\r\nc|d");
    TImportPages pages(host.Wnd);
    TTxtConf& f = *pages.Form;
    f.edtPath->SetText(path);
    ASSERT_TRUE(pages.Config->CheckSucceed());
    f.rbFiled->SetChecked(true);
    f.edtSplitter->SetText(L"3,6");
    f.cbxCol->SetText(L"竖线");
    f.rbSpltter->SetChecked(true);
    EXPECT_TRUE(f.cbxQuote->Enabled());
    pages.Config->Update();
    EXPECT_TRUE(pages.Engine->Reader().GetColumnPositions().empty());
    EXPECT_EQ(pages.Engine->Reader().GetColumnSeparator(), "|");
    EXPECT_EQ(pages.Engine->GetFieldCount(), 2);
    f.rbFiled->SetChecked(true);
    EXPECT_FALSE(f.cbxQuote->Enabled());
    pages.Config->Update();
    EXPECT_EQ(pages.Engine->Reader().GetColumnPositions(), (std::vector<int32_t>{3, 6}));
}

// The export pages show the engine's columns, and what they copy into an engine reads back the same.
TEST(TextPages, ExportPagesShowAndCopyTheColumns) {
    THostWindow host;
    RegisterTextEngineForms();
    Ref<TTxtExport> engine = MakeRef<TTxtExport>();
    engine->SetColumnTitle(0, "编号");
    engine->SetColumnTitle(2, "数量");
    Ref<IEngineConfig> config = engine->GetConfig();
    config->Init(host.Wnd, 2);
    config->Last();
    auto* form = FormOf<TWriteConf>(config);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->lvColums->ItemCount(), 3);
    EXPECT_EQ(form->lvColums->Item(1).Caption, L"列(2)") << "an untitled column arrives with its default name";
    EXPECT_FALSE(form->cbAlways->Visible()) << "only the first mode offers it";
    form->cbAppend->SetChecked(true);
    form->cbxRow->SetText(L"换行");
    Ref<TTxtExport> copy = MakeRef<TTxtExport>();
    form->CopyToEngine(*copy);
    EXPECT_EQ(copy->GetFieldCount(), 3);
    EXPECT_EQ(copy->GetColumnTitle(2), "数量");
    EXPECT_EQ(copy->Writer().GetRowSeparator(), "\n");
    EXPECT_TRUE(copy->GetAppend());
    Ref<TTxtExport> again = MakeRef<TTxtExport>();
    again->SetOptions(copy->GetOptions());
    EXPECT_EQ(again->GetOptions(), copy->GetOptions());
    config->Fina();
}

namespace {
// Every label and check box inside `control` whose caption is wider than the room it has.
void CollectClipped(TWinControl& control, HDC dc, std::vector<std::string>& clipped, int& measured) {
    for (int i = 0; i < control.ControlCount(); ++i) {
        TWinControl& c = *control.Control(i);
        int room = -1;
        if (dynamic_cast<TLabel*>(&c)) room = c.Width();
        if (dynamic_cast<TRuvCustomCheckBox*>(&c)) room = c.Width() - 15 - 5 - 2; // the box and its gap
        if (room >= 0 && !c.Caption().empty()) {
            HGDIOBJ old = ::SelectObject(dc, c.Font().Handle());
            RECT r{0, 0, 0, 0};
            ::DrawTextW(dc, c.Caption().c_str(), int(c.Caption().size()), &r, DT_CALCRECT | DT_SINGLELINE);
            ::SelectObject(dc, old);
            if (r.right > room) clipped.push_back(ToUtf8(c.Caption()));
            ++measured;
        }
        CollectClipped(c, dc, clipped, measured);
    }
}
} // namespace

// No caption of either form is cut off, on any page.
TEST(TextPages, CaptionsFit) {
    RegisterTextEngineForms();
    Ref<TTxtImport> import = MakeRef<TTxtImport>();
    Ref<TTxtExport> exporter = MakeRef<TTxtExport>();
    HDC dc = ::GetDC(nullptr);
    for (const Ref<IEngineConfig>& config : {import->GetConfig(), exporter->GetConfig()}) {
        std::vector<std::string> clipped;
        int measured = 0;
        CollectClipped(*FormOf<TCustomConfig>(config), dc, clipped, measured);
        EXPECT_GE(measured, 7); // the export form has the fewer: four labels and three boxes
        EXPECT_TRUE(clipped.empty()) << clipped.front();
    }
    ::ReleaseDC(nullptr, dc);
}
