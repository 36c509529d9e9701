// The view's state saved and loaded with its document: in a stream, in a file written over an older
// one, through the form streamer's pair; and damaged view blocks that raise and never crash.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "ViewWindow.h"
#include "common/blocks/BlocksManager.h"
#include "common/streams/MemStream.h"
#include "support/Expect.h"
#include "ui/pictures/Metafile.h"

namespace {

String TempName(const wchar_t* Name) {
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    return String(dir) + Name;
}

void Arrange(TGridView& v) {
    v.SetShowProportion(1.5f);
    v.SetHorzOffset(12);
    v.SetVertCenter(true);
    v.SetActiveColor(0x123456);
    v.SetZebraicRows(true);
    v.SetNextDirection(dirRight);
    v.SetSplitViewMode(svmShow);
    v.SetHeadColCount(2);
    v.SetCurrent(3, 4);
    v.SelectField(3, 4, 5, 6);
    v.GetGridData()->SetCellData(3, 4, L"桌");
}

TEST(GridViewStore, ARoundTripRestoresTheView) {
    TViewWindow a;
    Arrange(*a.View);
    // A picture that is no bitmap goes out as one, and the view keeps that bitmap.
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ::Rectangle(dc, 0, 0, 40, 30);
    auto metafile = std::make_unique<TMetafile>();
    metafile->SetHandle(::CloseEnhMetaFile(dc));
    ASSERT_GT(metafile->Width(), 0);
    const int pictureWidth = metafile->Width();
    a.View->FillPicture().SetGraphic(std::move(metafile));
    TMemStream stream;
    stream.SetSize(100);
    stream.SetPosition(100);
    a.View->SaveGridView(stream);
    EXPECT_FALSE(a.View->FViewModified);
    EXPECT_TRUE(dynamic_cast<TBitmap*>(a.View->FillPicture().Graphic()));
    EXPECT_EQ(a.View->FillPicture().Width(), pictureWidth);
    const int64_t end = stream.GetPosition();
    EXPECT_GT(end, 100);

    TViewWindow b;
    stream.SetPosition(100);
    b.View->LoadGridView(stream);
    EXPECT_EQ(stream.GetPosition(), end);
    TGridView& v = *b.View;
    EXPECT_EQ(v.GetShowProportion(), 1.5f);
    EXPECT_TRUE(v.GetVertCenter());
    EXPECT_EQ(v.GetActiveColor(), 0x123456u);
    EXPECT_TRUE(v.GetZebraicRows());
    EXPECT_EQ(v.GetNextDirection(), dirRight);
    EXPECT_EQ(v.GetSplitViewMode(), svmShow);
    EXPECT_EQ(v.GetHeadColCount(), 2);
    EXPECT_EQ(v.GetCurCol(), 3);
    EXPECT_EQ(v.GetCurRow(), 4);
    EXPECT_EQ(v.GetSelField(), (TGridField{3, 4, 5, 6}));
    EXPECT_EQ(v.FillPicture().Width(), pictureWidth);
    EXPECT_TRUE(dynamic_cast<TBitmap*>(v.FillPicture().Graphic()));
    EXPECT_EQ(v.GetGridData()->GetCellData(3, 4), L"桌");
    EXPECT_FALSE(v.FViewModified);
}

// Saved over a file that held a picture and a longer appearance text: neither survives.
TEST(GridViewStore, SavingOverAFileLeavesNothingOfTheOldBlocks) {
    const String file = TempName(L"视图覆盖.grd");
    ::DeleteFileW(file.c_str());
    {
        TViewWindow a;
        Arrange(*a.View);
        a.View->FillPicture().Bitmap().SetSize(64, 64);
        a.View->SetGradientColor1(TColor(0x7FFFFFFF));
        a.View->SaveToFile(file);
        TViewWindow b;
        b.View->SetShowProportion(2.0f);
        b.View->SaveToFile(file);
    }
    {
        TStdFileStream s(file, FileMode::OpenRead);
        TBlocksManager blocks;
        blocks.Associate(&s);
        EXPECT_EQ(s.GetSize(), blocks.MaxDataSize()); // cut after the smaller container
        EXPECT_EQ(blocks.GetBlockSize(L"BackImage"), 0);
        blocks.LoadBlock(L"Appearance");
        TMemStream& text = blocks.BufferStream();
        std::string bytes(size_t(text.GetSize()), '\0');
        text.ReadBuffer(bytes.data(), int32_t(bytes.size()));
        EXPECT_EQ(bytes.find("2147483647"), std::string::npos);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        EXPECT_NE(bytes.find("[Options]"), std::string::npos);
    }
    TViewWindow c;
    c.View->FillPicture().Bitmap().SetSize(8, 8);
    c.View->LoadFromFile(file);
    EXPECT_EQ(c.View->GetShowProportion(), 2.0f);
    EXPECT_TRUE(c.View->FillPicture().Empty() || c.View->FillPicture().Width() == 8);
    EXPECT_NE(c.View->GradientColor1(), TColor(0x7FFFFFFF));
    ::DeleteFileW(file.c_str());
}

// A container that holds only an "Appearance" block, loaded into the view.
void LoadAppearance(TGridView& View, const char* Text) {
    TMemStream s;
    TBlocksManager blocks;
    blocks.Associate(&s);
    blocks.WriteBlock(L"Appearance", Text, int32_t(std::strlen(Text)), 0);
    View.LoadViewData(blocks);
}

TEST(GridViewStore, AppearanceTextIsReadKeyByKey) {
    TViewWindow w;
    TGridView& v = *w.View;
    v.SetShowProportion(1.25f);
    v.SetActiveColor(0x00AA00);
    // The offsets clear the centring; the saved centring then wins.
    LoadAppearance(v, "[View]\r\nHorzOffset=30\r\nHorzCenter=1\r\n");
    EXPECT_TRUE(v.GetHorzCenter());
    // Keys that are missing, no numbers, or out of their range keep what the view has.
    LoadAppearance(v, "[View]\r\nActiveColor=green\r\nHorzEdge=99\r\n[Options]\r\nNextDirection=-1\r\n"
                      "ShowProportion=abc\r\nSplitViewMode=7\r\n");
    EXPECT_EQ(v.GetActiveColor(), 0x00AA00u);
    EXPECT_EQ(v.GetHorzEdge(), cesAuto);
    EXPECT_EQ(v.GetNextDirection(), dirDown);
    EXPECT_EQ(v.GetShowProportion(), 1.25f);
    EXPECT_EQ(v.GetSplitViewMode(), svmNone);
    // The zoom is clamped as its property clamps it.
    LoadAppearance(v, "[Options]\r\nShowProportion=9\r\nAutoHeadLock=1\r\n");
    EXPECT_EQ(v.GetShowProportion(), 4.0f);
    EXPECT_TRUE(v.GetAutoHeadLock());
    EXPECT_FALSE(v.FViewModified);
    // Offsets at the ends of the integers still leave a view that paints and hit-tests.
    for (const char* text : {"[View]\r\nHorzOffset=2147483647\r\nVertOffset=2147483647\r\n",
                             "[View]\r\nHorzOffset=-2147483648\r\nVertOffset=0\r\n"}) {
        LoadAppearance(v, text);
        v.Repaint();
        int col = 0, row = 0;
        v.CalcHitInfo(40, 40, col, row);
    }
}

TEST(GridViewStore, AppearanceKeysAreWrittenInTheirOrder) {
    TViewWindow w;
    TMemStream s;
    TBlocksManager blocks;
    blocks.Associate(&s);
    w.View->SaveViewData(blocks);
    blocks.LoadBlock(L"Appearance");
    TMemStream& text = blocks.BufferStream();
    std::string bytes(size_t(text.GetSize()), '\0');
    text.ReadBuffer(bytes.data(), int32_t(bytes.size()));
    std::vector<std::string> keys;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = bytes.substr(at, end - at);
        if (!line.empty()) keys.push_back(line.substr(0, line.find('=')));
        at = end + 2;
    }
    const std::vector<std::string> expected{
        "[View]",       "GradientColor1",  "GradientColor2", "GradientHorz",  "GradientHalf", "Transparent",
        "HorzBorder",   "HorzBorderColor", "HorzEdge",       "HorzEdgeColor", "VertBorder",   "VertBorderColor",
        "VertEdge",     "VertEdgeColor",   "HorzCenter",     "VertCenter",    "HorzOffset",   "VertOffset",
        "ActiveColor",  "InactiveColor",   "SelectionColor", "ZebraicRows",   "[Options]",    "ShowProportion",
        "AutoHeadLock", "NextDirection",   "SplitViewMode"};
    EXPECT_EQ(keys, expected);
    EXPECT_NE(bytes.find("ActiveColor=255\r\n"), std::string::npos);
    // Without a picture the block is there, and empty.
    EXPECT_TRUE(blocks.BlockExist(L"BackImage"));
    EXPECT_EQ(blocks.GetBlockSize(L"BackImage"), 0);
    for (const wchar_t* name : {L"ColAxisView", L"RowAxisView", L"HeadTail", L"Selection"})
        EXPECT_GT(blocks.GetBlockSize(name), 0) << ToUtf8(name);
}

// Each view block damaged in turn: cut short, filled with noise, or claiming a huge count. Loading
// raises or leaves a usable view; it never crashes.
TEST(GridViewStore, DamagedViewBlocksRaise) {
    TViewWindow a;
    Arrange(*a.View);
    a.View->FillPicture().Bitmap().SetSize(4, 4);
    TMemStream good;
    a.View->SaveGridView(good);

    const wchar_t* names[] = {L"ColAxisView", L"RowAxisView", L"HeadTail",  L"Selection",
                              L"BackImage",   L"Appearance",  L"PrintInfo", L"GridSplitter"};
    const std::function<void(std::vector<char>&)> damages[] = {
        [](std::vector<char>& b) { b.resize(b.size() / 2); },
        [](std::vector<char>& b) { b.resize(3); },
        [](std::vector<char>& b) {
            for (size_t i = 0; i < b.size(); ++i) b[i] = char(0xA5 ^ (i * 37));
        },
        [](std::vector<char>& b) {
            for (size_t i = 4; i + 4 <= b.size(); i += 4) b[i + 3] = 0x7F, b[i] = char(0xFF);
        },
    };
    int raised = 0;
    for (const wchar_t* name : names)
        for (const auto& damage : damages) {
            TMemStream s;
            good.SetPosition(0);
            s.CopyFrom(good, good.GetSize());
            {
                TBlocksManager blocks;
                blocks.Associate(&s);
                if (blocks.GetBlockSize(name) <= 0) continue; // a part this view does not have
                blocks.LoadBlock(name);
                TMemStream& buffer = blocks.BufferStream();
                std::vector<char> bytes(size_t(buffer.GetSize()));
                buffer.ReadBuffer(bytes.data(), int32_t(bytes.size()));
                damage(bytes);
                blocks.EmptyBlock(name);
                blocks.WriteBlock(name, bytes.data(), int32_t(bytes.size()), 0);
            }
            TViewWindow b;
            s.SetPosition(0);
            try {
                b.View->LoadGridView(s);
            } catch (const Exception& e) {
                ++raised;
                const String& message = e.Message();
                EXPECT_TRUE(std::any_of(message.begin(), message.end(), [](wchar_t c) { return c >= 0x4E00; }))
                    << ToUtf8(name) << ": " << ToUtf8(message);
            }
            b.View->Repaint();
            Pump(20);
        }
    EXPECT_GT(raised, 8);
}

// A container holding one view block made of the given 32-bit values.
void LoadBlock(TGridView& View, const wchar_t* Name, std::initializer_list<int32_t> Values) {
    const std::vector<int32_t> words(Values);
    TMemStream s;
    TBlocksManager blocks;
    blocks.Associate(&s);
    blocks.WriteBlock(Name, words.data(), int32_t(words.size() * 4), 0);
    View.LoadViewData(blocks);
}

// A stored selection must lie inside the document's grid: one beyond it would reach cells that are
// not there (a copy over two thousand million rows), so it raises and cell and selection stay.
TEST(GridViewStore, ASelectionOutsideTheGridRaises) {
    TViewWindow w;
    TGridView& v = *w.View;
    const int cols = v.GetGridData()->GetColCount(), rows = v.GetGridData()->GetRowCount();
    v.SetCurrent(2, 2);
    v.SelectField(2, 2, 3, 3);
    // Half-open rectangles as the range stores them: left, top, one past right, one past bottom.
    const int32_t bad[][4] = {{1, 1, cols + 1, 3}, {1, 1, 3, 0x7FFFFFF0}, {-4, 1, 3, 3},
                              {3, 3, 1, 1},        {1, -1, 2, 2},         {2, 2, 2, 2}};
    for (const auto& r : bad) {
        SCOPED_TRACE(testing::Message() << r[0] << "," << r[1] << "," << r[2] << "," << r[3]);
        EXPECT_RAISES(LoadBlock(v, L"Selection", {4, 4, 1, r[0], r[1], r[2], r[3]}), EGridViewError, L"选区");
        EXPECT_EQ(v.GetSelField(), (TGridField{2, 2, 3, 3}));
        EXPECT_EQ(v.GetCurCol(), 2);
        EXPECT_EQ(v.GetCurRow(), 2);
        v.Repaint();
    }
    // The whole grid is a selection it can have.
    LoadBlock(v, L"Selection", {4, 4, 1, 1, 1, cols, rows});
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 1, cols - 1, rows - 1}));
}

// The head arrays come back to the view; the print settings keep their own until their block loads.
TEST(GridViewStore, HeadArraysLeaveThePrintSettingsAlone) {
    TViewWindow w;
    TGridView& v = *w.View;
    ASSERT_TRUE(v.GetPrintInfo());
    T32bArray printHeads;
    printHeads.Add(7);
    v.GetPrintInfo()->GetRowInfo()->SetHeadRows(printHeads);
    const int32_t mark = TCommonArray::StreamMark;
    LoadBlock(v, L"HeadTail", {mark, 1, 2, mark, 1, 3});
    EXPECT_TRUE(v.FHeadCols.InArray(2));
    EXPECT_TRUE(v.FHeadRows.InArray(3));
    T32bArray& kept = v.GetPrintInfo()->GetRowInfo()->GetHeadRows();
    ASSERT_EQ(kept.Count(), 1);
    EXPECT_EQ(kept.Items(0), 7);
}

// A container the document wrote alone loads the document; its reset sets the zones back, and the
// view's own settings stay as they were.
TEST(GridViewStore, ADocumentWithoutViewBlocksKeepsTheView) {
    TViewWindow a;
    a.View->GetGridData()->SetCellData(2, 3, L"椅");
    TMemStream s;
    a.View->GetGridData()->SaveGridData(s);
    const int64_t size = s.GetSize();

    TViewWindow b;
    Arrange(*b.View);
    const TColor gradient = b.View->GradientColor1();
    s.SetPosition(0);
    b.View->LoadGridView(s);
    EXPECT_EQ(s.GetPosition(), size);
    TGridView& v = *b.View;
    EXPECT_EQ(v.GetGridData()->GetCellData(2, 3), L"椅");
    EXPECT_EQ(v.GetShowProportion(), 1.5f);
    EXPECT_EQ(v.GetActiveColor(), 0x123456u);
    EXPECT_EQ(v.GradientColor1(), gradient);
    EXPECT_EQ(v.GetNextDirection(), dirRight);
    EXPECT_TRUE(v.GetVertCenter());
}

} // namespace
