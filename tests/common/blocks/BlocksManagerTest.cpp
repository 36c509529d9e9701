#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "common/blocks/BlocksManager.h"
#include "common/text/FileUtils.h"
#include "runtime/ScopeGuard.h"
#include "support/Expect.h"
#include "support/Streams.h"

namespace {
AnsiString BlockBytes(TCustomBlocksManager& m, StringView name) {
    const int32_t size = m.GetBlockSize(name);
    AnsiString bytes(size_t(std::max(size, 0)), '\0');
    if (size > 0) {
        EXPECT_EQ(m.ReadBlock(name, bytes.data(), size, 0), size);
    }
    return bytes;
}
} // namespace

TEST(BlocksManager, NewContainerLayout) {
    TMemoryStream s;
    {
        TBlocksManager m;
        m.Associate(&s);
        EXPECT_EQ(Contents(s), AnsiString("NBM\0\0\0\1\0\x40\0\0\0", 12) + AnsiString(20, '\0'));

        const AnsiString hundred(100, 'h');
        m.WriteBlock(L"A", hundred.data(), 100, 0);
        const AnsiString bytes = Contents(s);
        EXPECT_EQ(bytes.substr(32, 100), hundred);
        EXPECT_EQ(IntAt(bytes, 12), 160); // directory start
        EXPECT_EQ(IntAt(bytes, 20), 21);  // "A" with its entry, and the end mark
        EXPECT_EQ(bytes.size(), 224u);
        EXPECT_EQ(bytes.substr(160, 21), AnsiString("\1\0\0\0A\x20\0\0\0\0\0\0\0\x64\0\0\0\0\0\0\0", 21));

        EXPECT_TRUE(m.RemoveBlock(L"A"));
        EXPECT_FALSE(m.RemoveBlock(L"A"));
        EXPECT_EQ(IntAt(Contents(s), 12), 32);
        EXPECT_EQ(s.GetSize(), 96);
    }
    EXPECT_EQ(s.GetSize(), 96);
}

TEST(BlocksManager, BlocksNeverShrinkByBeingWritten) {
    TMemoryStream s;
    TBlocksManager m;
    m.Associate(&s);
    m.BufferStream().WriteBuffer("0123456789", 10);
    m.SaveBlock(L"Grid");
    TStringStream shorter("abc");
    EXPECT_EQ(m.SaveBlock(L"Grid", shorter, 0, 0), 3);
    EXPECT_EQ(BlockBytes(m, L"Grid"), "abc3456789");
    EXPECT_TRUE(m.EmptyBlock(L"Grid"));
    EXPECT_EQ(m.GetBlockSize(L"Grid"), 0);
    EXPECT_EQ(m.SaveBlock(L"Grid", shorter, 0, 0), 3);
    EXPECT_EQ(BlockBytes(m, L"Grid"), "abc");
    EXPECT_FALSE(m.EmptyBlock(L"None"));

    EXPECT_RAISES(m.WriteBlock(L"Grid-1", "x", 1, 0), EBMError, L"数据块名Grid-1不合法");
    EXPECT_RAISES(m.WriteBlock(L"", "x", 1, 0), EBMError, L"不合法");
}

TEST(BlocksManager, FindsEveryNameAndReadsThroughWindows) {
    TMemoryStream s;
    TBlocksManager m;
    m.Associate(&s);
    {
        m.BeginUpdate();
        auto end = ScopeExit([&] { m.EndUpdate(); });
        m.WriteBlock(L"Beta", "bbbb", 4, 0);
        m.WriteBlock(L"alpha", "aa", 2, 0);
        m.WriteBlock(L"Empty", nullptr, 0, 0);
        m.WriteBlock(L"gamma", "g", 1, 3);       // the bytes before the offset are whatever the file held
        EXPECT_EQ(s.GetSize(), 32 + 64 * 2 + 4); // the directory waits for EndUpdate
    }
    EXPECT_EQ(m.BlockName(0), L"alpha");
    EXPECT_EQ(m.BlockName(3), L"gamma");
    for (const wchar_t* name : {L"alpha", L"ALPHA", L"Beta", L"gamma"}) EXPECT_GT(m.GetBlockSize(name), 0) << name;
    EXPECT_EQ(m.GetBlockSize(L"missing"), -1);
    EXPECT_EQ(m.GetBlockShortly(L"missing"), nullptr);

    TStreamPortion* w = m.GetBlockShortly(L"alpha");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetSize(), 2);
    char c[8] = {};
    EXPECT_EQ(w->Read(c, 8), 2);
    EXPECT_EQ(AnsiString(c, 2), "aa");
    EXPECT_EQ(m.GetBlockShortly(L"Empty")->GetSize(), 0);
    EXPECT_EQ(m.GetBlockShortly(L"Empty")->Read(c, 8), 0);

    TMemoryStream into;
    into.WriteBuffer("--", 2);
    EXPECT_EQ(m.LoadBlock(L"Beta", into, 0, 1), 3);
    EXPECT_EQ(into.GetPosition(), 2);
    EXPECT_EQ(Contents(into), "--bbb");
    EXPECT_EQ(m.LoadBlock(L"Beta"), 4);
    EXPECT_EQ(Contents(m.BufferStream()), "bbbb");
    EXPECT_EQ(m.ReadBlock(L"Beta", c, 2, 3), 1);
    EXPECT_EQ(m.ReadBlock(L"none", c, 2, 0), -1);
}

TEST(BlocksManager, PageSizeAndHeaderChecks) {
    TBlocksManager fresh;
    fresh.SetPageSize(100);
    EXPECT_EQ(fresh.PageSize(), 128);
    EXPECT_RAISES(fresh.SetPageSize(63), EBMError, L"页面大小不能小于64字节");
    TMemoryStream s;
    fresh.Associate(&s);
    EXPECT_EQ(IntAt(Contents(s), 8), 128);
    fresh.WriteBlock(L"A", "a", 1, 0);
    EXPECT_RAISES(fresh.SetPageSize(64), EBMError, L"有数据时不能修改页面大小");
    fresh.SetPageSize(128);

    const AnsiString good = AnsiString("NBM\0\0\0\1\0\x40\0\0\0", 12) + AnsiString(20, '\0');
    struct Case {
        AnsiString bytes;
        const wchar_t* message;
    } cases[] = {
        {"NBX" + good.substr(3), L"分块管理标志无效"},
        {AnsiString("NB"), L"分块管理标志无效"},
        {good.substr(0, 6) + "\2" + good.substr(7), L"分块管理版本过高，无法读取数据"},
        {good.substr(0, 20), L"分块信息错误"},
        {good.substr(0, 8) + AnsiString("\0\0\0\0", 4) + good.substr(12), L"分块管理器页面大小不支持"},
        // a directory that lies past the end of the stream
        {good.substr(0, 12) + AnsiString("\x20\0\0\0\0\0\0\0\x10\0\0\0", 12) + good.substr(24), L"分块信息错误"},
    };
    for (const Case& c : cases) {
        TMemoryStream bad;
        SetContents(bad, c.bytes);
        TBlocksManager m;
        EXPECT_RAISES(m.Associate(&bad), EBMError, c.message);
        EXPECT_EQ(m.Storage(), nullptr);
        EXPECT_EQ(Contents(bad), c.bytes); // nothing written back
    }
    TMemoryStream minor;
    SetContents(minor, good.substr(0, 4) + AnsiString("\5\0\1\0", 4) + good.substr(8));
    TBlocksManager m;
    m.Associate(&minor);
    EXPECT_EQ(m.PageSize(), 64);
}

// Seeded random edits against a plain model, with the container closed and reopened along the way.
TEST(BlocksManager, RandomEditsMatchAModel) {
    std::mt19937 random(20240611);
    TMemoryStream s;
    std::map<String, AnsiString> model;
    auto m = std::make_unique<TBlocksManager>();
    m->Associate(&s);
    const String names[] = {L"A", L"b", L"Grid_1", L"GridCellData", L"z9", L"M"};
    for (int step = 0; step < 1500; ++step) {
        const String& name = names[random() % 6];
        const int op = int(random() % 12);
        if (op < 6) {
            const int32_t offset = int32_t(random() % 300), count = int32_t(random() % (random() % 8 ? 90 : 3000));
            AnsiString data(size_t(count), char('a' + step % 26));
            AnsiString& b = model[name];
            if (b.size() < size_t(offset + count)) b.resize(size_t(offset + count), '\0');
            if (m->GetBlockSize(name) < 0 || m->GetBlockSize(name) < offset) {
                // Bytes between the old end and the offset are not defined: write them too.
                const int32_t old = std::max(m->GetBlockSize(name), 0);
                m->WriteBlock(name, b.data() + old, offset - old, old);
            }
            if (op < 3) {
                m->WriteBlock(name, data.data(), count, offset);
            } else {
                TStringStream from(data);
                if (count > 0) m->SaveBlock(name, from, count, offset);
            }
            b.replace(size_t(offset), size_t(count), data);
        } else if (op == 6) {
            EXPECT_EQ(m->EmptyBlock(name), model.count(name) == 1);
            if (model.count(name)) model[name].clear();
        } else if (op == 7) {
            EXPECT_EQ(m->RemoveBlock(name), model.erase(name) == 1);
        } else if (op == 8) {
            m->BeginUpdate();
        } else if (op == 9) {
            m->EndUpdate();
        } else {
            m.reset(); // closes: writes the directory
            m = std::make_unique<TBlocksManager>();
            m->Associate(&s);
        }
        if (step % 50 == 0 || op >= 10) {
            ASSERT_EQ(m->BlockCount(), int32_t(model.size())) << step;
            for (const auto& [n, bytes] : model) ASSERT_EQ(BlockBytes(*m, n), bytes) << step << ToUtf8(n);
        }
    }
}

// Damaged copies of a valid container load or raise; the blocks that load read within the stream.
TEST(BlocksManager, DamagedStreamsLoadOrRaise) {
    TMemoryStream s;
    {
        TBlocksManager m;
        m.Associate(&s);
        m.WriteBlock(L"GridVersion", "\1\0\0\0", 4, 0);
        const AnsiString big(700, 'x');
        m.WriteBlock(L"GridCellData", big.data(), 700, 0);
        m.WriteBlock(L"Empty", nullptr, 0, 0);
        m.WriteBlock(L"HeadTail", "ht", 2, 0);
    }
    const AnsiString valid = Contents(s);
    std::mt19937 random(7);
    auto tryLoad = [](const AnsiString& bytes) {
        TMemoryStream damaged;
        SetContents(damaged, bytes);
        try {
            TBlocksManager m;
            m.Associate(&damaged);
            for (int32_t i = 0; i < m.BlockCount(); ++i) {
                const String name = m.BlockName(i);
                AnsiString b = BlockBytes(m, name);
                EXPECT_LE(m.GetBlockSize(name), damaged.GetSize());
            }
        } catch (const Exception&) {
        }
    };
    for (size_t cut = 0; cut < valid.size(); cut += 3) tryLoad(valid.substr(0, cut));
    for (int i = 0; i < 3000; ++i) {
        AnsiString bytes = valid;
        const int flips = 1 + int(random() % 3);
        for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] ^= char(1u << (random() % 8));
        tryLoad(bytes);
    }
}

TEST(BlockedFile, KeepsBlocksAcrossOpenings) {
    const String name = NewTempFileName(L"", L".grd", L"bf");
    {
        TBlockedFile f(name, FileMode::Create);
        f.WriteBlock(L"GridLayout", "layout", 6, 0);
    }
    {
        TBlockedFile f(name, FileMode::OpenReadWrite);
        EXPECT_EQ(BlockBytes(f, L"GridLayout"), "layout");
        EXPECT_EQ(f.FileStream().GetSize(), f.MaxDataSize());
    }
    ::DeleteFileW(name.c_str());
}
