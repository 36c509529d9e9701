// The view's state saved and loaded with its document: in a stream, in a file written over an older
// one, through the form streamer's pair; and damaged view blocks that raise and never crash.
#include <cstdio>
#include <functional>

#include "ViewWindow.h"
#include "common/blocks/BlocksManager.h"
#include "common/streams/MemStream.h"
#include "support/Expect.h"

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
    a.View->FillPicture().Bitmap().SetSize(4, 3);
    TMemStream stream;
    stream.SetSize(100);
    stream.SetPosition(100);
    a.View->WriteGridViewData(stream);
    EXPECT_FALSE(a.View->FViewModified);
    const int64_t end = stream.GetPosition();
    EXPECT_GT(end, 100);

    TViewWindow b;
    stream.SetPosition(100);
    b.View->ReadGridViewData(stream);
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
    EXPECT_EQ(v.FillPicture().Width(), 4);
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
            } catch (const Exception&) {
                ++raised;
            }
            b.View->Repaint();
            Pump(20);
        }
    EXPECT_GT(raised, 8);
}

} // namespace
