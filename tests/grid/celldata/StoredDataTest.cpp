// Cells whose data object reads their stored text: hot links, pictures and check controls. Damaged
// link and picture texts must never break painting.
#include <gtest/gtest.h>

#include "FakeCell.h"
#include "grid/celldata/LinkCellData.h"
#include "support/Expect.h"
#include "support/TempFolder.h"
#include "ui/graphics/Bitmap.h"
#include "ui/pictures/Picture.h"

namespace {
class StoredDataTest : public testing::Test {
protected:
    void SetUp() override { InitCellDataTypes(); }
    void TearDown() override { DoneCellDataTypes(); }

    // Runs the cell's drawer on a white bitmap with the font colour given; returns the font afterwards.
    TFont& Draw(TFakeCell& cell, TColor fontColor, String drawText = {}) {
        FCanvasBitmap.SetSize(40, 20);
        TCanvas& canvas = FCanvasBitmap.Canvas();
        canvas.Brush().SetColor(clWhite);
        canvas.FillRect(RECT{0, 0, 40, 20});
        canvas.Font().SetColor(fontColor);
        canvas.Font().SetStyle({});
        Ref<ICellContentsDrawer> drawer = DataOf<ICellContentsDrawer>(&cell);
        EXPECT_TRUE(drawer);
        TGraphic* graphic = nullptr;
        if (drawer) drawer->DrawCellContents(canvas, nullptr, RECT{0, 0, 40, 20}, drawText, graphic, 1.0f, {});
        return canvas.Font();
    }
    int BlackPixels(int left, int right) {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = left; x < right; ++x) n += FCanvasBitmap.Canvas().Pixel(x, y) == clBlack;
        return n;
    }
    TBitmap FCanvasBitmap;
};

} // namespace

TEST_F(StoredDataTest, LinksKeepTextReferenceAndTarget) {
    Ref<TFakeCell> cell = MakeCell(cdtHotLink, L"资产目录");
    Ref<ILinkCellData> link = DataOf<ILinkCellData>(cell.Get());
    EXPECT_EQ(link->GetText(), L"资产目录");
    EXPECT_EQ(link->GetReference(), L"");
    link->SetReference(L"http://host/卡片?id=7");
    EXPECT_TRUE(cell->Text.starts_with(L"LINK:"));
    EXPECT_EQ(cell->Text.find(L'='), String::npos);
    link->SetTarget(L"_blank");
    EXPECT_EQ(link->GetText(), L"资产目录");
    EXPECT_EQ(link->GetReference(), L"http://host/卡片?id=7");
    EXPECT_EQ(link->GetTarget(), L"_blank");

    Ref<ICellDataProcessor> data = cell->CreateCellData();
    EXPECT_EQ(data->GetShowText(cell->Text), L"资产目录");
    EXPECT_EQ(data->GetEditText(cell->Text), L"资产目录");
    const String edited = data->ParseEditText(L"新目录");
    EXPECT_EQ(DecodeLinkText(edited).Text, L"新目录");
    EXPECT_EQ(DecodeLinkText(edited).Reference, L"http://host/卡片?id=7");
    // The prefix is read without regard to case, and line breaks inside the code are dropped.
    String lower = L"link:" + cell->Text.substr(5, 8) + L"\r\n" + cell->Text.substr(13);
    EXPECT_EQ(DecodeLinkText(lower).Target, L"_blank");

    EXPECT_TRUE(Draw(*cell, clWindowText).Style().Contains(TFontStyle::Underline));
    EXPECT_EQ(Draw(*cell, clBlack).Color(), clBlue);
    EXPECT_EQ(Draw(*cell, clRed).Color(), clRed); // a coloured link keeps its colour
    EXPECT_FALSE(Draw(*cell, clRed).Style().Contains(TFontStyle::Underline));
}

TEST_F(StoredDataTest, DamagedLinksShowAsPlainText) {
    const String good = EncodeLinkText({L"文本", L"ref", L""});
    String flipped = good;
    flipped[6] = flipped[6] == L'A' ? L'B' : L'A'; // the length of the first part
    const String damaged[] = {
        L"LINK:",         L"LINK:A", L"LINK:AAAAA",      L"LINK:@@@@",
        L"LINK:////////", flipped,   good.substr(0, 12), L"LINK:" + String(4000, L'/'),
        L"LINK:资产",
    };
    for (const String& text : damaged) {
        SCOPED_TRACE(ToUtf8(text));
        Ref<TFakeCell> cell = MakeCell(cdtHotLink, text);
        Ref<ICellDataProcessor> data = cell->CreateCellData();
        EXPECT_EQ(data->GetShowText(text), text);
        EXPECT_EQ(Draw(*cell, clWindowText).Color(), clBlue);
        // Editing keeps the damaged text as the link's text: nothing is lost.
        DataOf<ILinkCellData>(cell.Get())->SetReference(L"r");
        EXPECT_EQ(DecodeLinkText(cell->Text).Text, text);
    }
}

TEST_F(StoredDataTest, PicturesEmbeddedAndReferenced) {
    TBitmap bitmap(6, 4);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(RECT{0, 0, 6, 4});
    Ref<TFakeCell> cell = MakeCell(cdtGraphic);
    Ref<IGraphicCellData> picture = DataOf<IGraphicCellData>(cell.Get());
    picture->SaveGraphic(&bitmap, L".bmp");
    EXPECT_TRUE(cell->Text.starts_with(L"BMP:"));
    EXPECT_FALSE(picture->GetIsReference());
    EXPECT_EQ(picture->GetReference(), L"");

    Ref<IGraphicCellData> again = DataOf<IGraphicCellData>(cell.Get());
    ASSERT_NE(again->GetPicture(), nullptr);
    EXPECT_EQ(again->GetPicture()->Width(), 6);
    TPicture copy;
    EXPECT_TRUE(again->LoadGraphic(copy));
    EXPECT_EQ(copy.Height(), 4);
    Ref<ICellDataProcessor> data = cell->CreateCellData();
    EXPECT_EQ(data->GetShowText(cell->Text), L"");
    EXPECT_EQ(data->GetEditText(cell->Text), L"");

    // A bitmap offered as PNG is stored as what it is, so that it reads back; a format outside the
    // list becomes a JPEG.
    picture->SaveGraphic(&bitmap, L"png");
    EXPECT_TRUE(cell->Text.starts_with(L"BMP:"));
    picture->SaveGraphic(&bitmap, L"tif");
    EXPECT_TRUE(cell->Text.starts_with(L"BMP:"));
    picture->SaveGraphic(nullptr, L"bmp");
    EXPECT_EQ(cell->Text, L"");
    EXPECT_FALSE(DataOf<IGraphicCellData>(cell.Get())->LoadGraphic(copy));

    // A reference: the file is read when it exists; a missing one shows its path in red.
    TTempFolder folder;
    const String path = folder.File(L"图.bmp");
    bitmap.SaveToFile(path);
    picture->SetReference(path);
    EXPECT_TRUE(picture->GetIsReference());
    EXPECT_NE(DataOf<IGraphicCellData>(cell.Get())->GetPicture(), nullptr);
    EXPECT_EQ(data->GetShowText(path), L"");
    EXPECT_EQ(Draw(*cell, clBlack).Color(), clBlack);
    const String missing = folder.File(L"无.png");
    picture->SetReference(missing);
    EXPECT_EQ(DataOf<IGraphicCellData>(cell.Get())->GetPicture(), nullptr);
    EXPECT_EQ(data->GetShowText(missing), missing);
    EXPECT_EQ(Draw(*cell, clBlack).Color(), clRed);
    EXPECT_EQ(Draw(*cell, clRed).Color(), clPurple);
}

TEST_F(StoredDataTest, DamagedPicturesDrawNothingAndRaiseNothing) {
    TTempFolder folder;
    const String notAPicture = folder.File(L"坏.png");
    {
        TBitmap bitmap(2, 2);
        bitmap.SaveToFile(notAPicture); // bitmap bytes behind a PNG name
    }
    const String damaged[] = {L"PNG:",        L"PNG:AAAAA", L"JPG:////////", L"GIF:R0lGODlh",
                              L"BMP:Qk0资产", L"wmf:AAAA",  L"jpeg:@@@@",    notAPicture};
    for (const String& text : damaged) {
        SCOPED_TRACE(ToUtf8(text));
        Ref<TFakeCell> cell = MakeCell(cdtGraphic, text);
        Ref<IGraphicCellData> picture = DataOf<IGraphicCellData>(cell.Get());
        EXPECT_EQ(picture->GetPicture(), nullptr);
        TPicture copy;
        EXPECT_FALSE(picture->LoadGraphic(copy));
        EXPECT_NO_THROW(Draw(*cell, clBlack));
        // Embedded texts and existing files count as pictures: nothing is drawn for them.
        EXPECT_EQ(cell->CreateCellData()->GetShowText(text), L"");
    }
}

TEST_F(StoredDataTest, CheckControlsDrawTheirBox) {
    Ref<TFakeCell> cell = MakeCell(cdtControl, L"已盘点");
    Ref<IControlCellData> control = DataOf<IControlCellData>(cell.Get());
    EXPECT_EQ(control->GetCaption(), L"已盘点");
    EXPECT_EQ(cell->CreateCellData()->GetShowText(L"已盘点"), L"   已盘点");
    control->SetCheckState(1);
    control->SetControlKind(1);
    control->SetControlFormat(0x7F);
    EXPECT_EQ(cell->Property, 0x0101);
    EXPECT_EQ(control->GetControlFormat(), 15); // the record keeps four bits
    EXPECT_EQ(control->GetCheckState(), 1);

    // A check box without caption is centred (columns 13 to 26 of 40); with one it starts at 3.
    control->SetControlKind(0);
    control->SetCheckState(0);
    Draw(*cell, clBlack);
    const int frame = BlackPixels(13, 27);
    EXPECT_GT(frame, 0);
    EXPECT_EQ(BlackPixels(0, 13), 0);
    control->SetCheckState(1);
    Draw(*cell, clBlack);
    EXPECT_GT(BlackPixels(13, 27), frame); // the tick
    Draw(*cell, clBlack, L"   已盘点");
    EXPECT_GT(BlackPixels(3, 17), frame);
    EXPECT_EQ(BlackPixels(0, 3), 0);

    // A checked radio button is filled in its middle; other kinds draw nothing.
    control->SetControlKind(1);
    Draw(*cell, clBlack);
    EXPECT_EQ(FCanvasBitmap.Canvas().Pixel(20, 10), clBlack);
    control->SetControlKind(2);
    Draw(*cell, clBlack);
    EXPECT_EQ(BlackPixels(0, 40), 0);
}
