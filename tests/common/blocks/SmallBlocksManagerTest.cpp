/*
 * Exercises a manager that keeps blocks of varying size inside one seekable stream and hands out
 * int32 stream offsets as their pointers. The map of occupied space is stored behind the blocks
 * and is held back until EndUpdate while an update is open. A manager has to be associated with a
 * stream before use, and a later manager on the same stream must rebuild its state from those
 * bytes. The tests go from exact offsets through random edits against a std::map to damaged input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "common/blocks/SmallBlocksManager.h"
#include "common/streams/MemStream.h"
#include "support/Expect.h"
#include "support/Streams.h"

namespace {
// Asks for the size first so that the whole block fits the buffer; pointer 0 has size 0 and yields
// an empty string.
AnsiString Block(TSmallBlocksManager& m, int32_t p) {
    AnsiString bytes(size_t(m.GetBlockSize(p)), '\0');
    m.ReadBlock(p, bytes.data(), int32_t(bytes.size()));
    return bytes;
}
} // namespace

TEST(SmallBlocksManager, LayoutOfBlocksAndMap) {
    TMemoryStream s;
    TSmallBlocksManager m;
    m.Associate(&s);
    EXPECT_EQ(Contents(s), AnsiString("SBM\0\0\0\1\0\x10\0\0\0", 12) + AnsiString(20, '\0'));

    // The header fills 32 bytes, so the first block starts at 32. Its 12 bytes plus 4 of
    // bookkeeping make 16, which puts the map at 48 and the last occupied offset at 47.
    EXPECT_EQ(m.NewBlock("twelve bytes", 12), 32);
    EXPECT_EQ(IntAt(Contents(s), 12), 48);
    EXPECT_EQ(IntAt(Contents(s), 20), 24);
    // the map: starts {0}, ends {47}
    EXPECT_EQ(Contents(s).substr(48, 24), AnsiString("\1\0\x11\0\1\0\0\0\0\0\0\0\1\0\x11\0\1\0\0\0\x2F\0\0\0", 24));
    // The 24-byte map at 48 holds the space up to 79, so this block lands at 80. 13 + 4 = 17
    // rounds up to 32, and the next map goes to 112.
    EXPECT_EQ(m.NewBlock("thirteen byte", 13), 80);
    EXPECT_EQ(IntAt(Contents(s), 12), 112);
    EXPECT_EQ(Block(m, 80), "thirteen byte");

    TMemoryStream t;
    TSmallBlocksManager u;
    u.Associate(&t);
    // With an update open no map comes between the blocks: the second starts at 48, the map offset
    // in the header stays 0, and EndUpdate then stores the map at 48 + 32 = 80.
    u.BeginUpdate();
    EXPECT_EQ(u.NewBlock("twelve bytes", 12), 32);
    EXPECT_EQ(u.NewBlock("thirteen byte", 13), 48);
    EXPECT_EQ(IntAt(Contents(t), 12), 0);
    u.EndUpdate();
    EXPECT_EQ(IntAt(Contents(t), 12), 80);
}

TEST(SmallBlocksManager, RewritesMoveOnlyWhenTheRoundedSizeChanges) {
    TMemoryStream s;
    TSmallBlocksManager m;
    m.Associate(&s);
    const int32_t p = m.NewBlock("abcdefghijkl", 12);
    // 11 + 4 = 15 still rounds to 16, so the pointer stays. 20 + 4 = 24 rounds to 32 and the block
    // moves, so callers must continue with the returned pointer.
    const int32_t same = m.WriteBlock(p, "ABCDEFGHIJK", 11);
    EXPECT_EQ(same, p);
    EXPECT_EQ(Block(m, p), "ABCDEFGHIJK");
    const int32_t moved = m.WriteBlock(p, "01234567890123456789", 20);
    EXPECT_NE(moved, p);
    EXPECT_EQ(Block(m, moved), "01234567890123456789");
    char four[4];
    // A short buffer receives just the first 4 bytes, but the result is still the full block size.
    EXPECT_EQ(m.ReadBlock(moved, four, 4), 20);
    EXPECT_EQ(AnsiString(four, 4), "0123");

    TMemStream from;
    from.WriteBuffer("stream data", 11);
    const int32_t q = m.NewBlock(from); // at the end: all of it
    EXPECT_EQ(Block(m, q), "stream data");
    TMemStream into;
    into.WriteBuffer(">", 1);
    // The data goes in at the target's current position, 1, and the position is put back there
    // afterwards.
    EXPECT_EQ(m.LoadBlock(q, into), 11);
    EXPECT_EQ(into.GetPosition(), 1);
    EXPECT_EQ(Contents(into), ">stream data");
    EXPECT_EQ(m.GetBlockShortly(q)->GetSize(), 11);
    EXPECT_EQ(m.GetBlockShortly(0), nullptr);
    // Offset 0 lies in the header, so no block can start there and 0 can stand for "no block".
    EXPECT_EQ(m.NewBlock("", 0), 0);
    EXPECT_EQ(m.GetBlockSize(0), 0);

    EXPECT_TRUE(m.RemoveBlock(q, 0));
    EXPECT_FALSE(m.RemoveBlock(0, 0));
    const int32_t zero = 0;
    // Overwrites the bookkeeping at the block's own offset behind the manager's back; RemoveBlock
    // must notice it instead of freeing a wrong span.
    s.SetPosition(moved);
    s.WriteValue(zero);
    EXPECT_RAISES(m.RemoveBlock(moved, 0), EBMError, L"分块信息错误");
}

TEST(SmallBlocksManager, ReopenedContainerKeepsBlocksAndInfo) {
    TMemoryStream s;
    int32_t a, b;
    {
        TSmallBlocksManager m;
        m.Associate(&s);
        a = m.NewBlock("first", 5);
        b = m.NewBlock("second block", 12);
        m.BeginUpdate();
        m.SetInfoBlock(b); // written at once, inside the update too
        EXPECT_EQ(IntAt(Contents(s), 24), b);
        m.EndUpdate();
    }
    TSmallBlocksManager m;
    m.Associate(&s);
    EXPECT_EQ(m.InfoBlock(), b);
    EXPECT_EQ(Block(m, a), "first");
    EXPECT_EQ(Block(m, b), "second block");
    const int32_t c = m.NewBlock("third", 5); // must not land on the others
    EXPECT_EQ(Block(m, a), "first");
    EXPECT_EQ(Block(m, b), "second block");
    EXPECT_EQ(Block(m, c), "third");

    TMemoryStream bad;
    // Differs from a fresh header only in the page size field, so that field alone causes the
    // refusal.
    bad.WriteBuffer("SBM\0\0\0\1\0\x40\0\0\0", 12);
    bad.WriteBuffer(AnsiString(20, '\0').data(), 20);
    TSmallBlocksManager n;
    EXPECT_RAISES(n.Associate(&bad), EBMError, L"分块管理器页面大小不支持");
}

// Seeded random edits against a model, closed and reopened along the way.
TEST(SmallBlocksManager, RandomEditsMatchAModel) {
    std::mt19937 random(99);
    TMemoryStream s;
    std::map<int32_t, AnsiString> model;
    auto m = std::make_unique<TSmallBlocksManager>();
    m->Associate(&s);
    for (int step = 0; step < 2000; ++step) {
        const int op = int(random() % 10);
        // About nine sizes in ten are 1 to 60, the rest reach 2000. The + 1 rules out empty
        // blocks, whose pointer 0 could not serve as a unique key.
        const int32_t n = int32_t(random() % (random() % 10 ? 60 : 2000)) + 1;
        const AnsiString data(size_t(n), char('A' + step % 26));
        if (op < 4 || model.empty()) {
            const int32_t p = m->NewBlock(data.data(), n);
            ASSERT_EQ(model.count(p), 0u) << step;
            model[p] = data;
        } else {
            auto it = model.begin();
            std::advance(it, random() % model.size());
            const int32_t p = it->first;
            if (op < 7) {
                const int32_t q = m->WriteBlock(p, data.data(), n);
                // The old entry goes first because a rewrite in place returns the same pointer,
                // which the next check would take for a collision.
                model.erase(it);
                ASSERT_EQ(model.count(q), 0u) << step;
                model[q] = data;
            } else if (op == 7) {
                ASSERT_TRUE(m->RemoveBlock(p, random() % 2 ? 0 : int32_t(it->second.size())));
                model.erase(it);
            } else if (op == 8) {
                m->BeginUpdate();
            } else {
                m->EndUpdate();
                if (random() % 3 == 0) {
                    // Begin and end calls are drawn independently, so updates may still be open
                    // here. The assignment destroys the old manager before the new one reads the
                    // stream.
                    m = std::make_unique<TSmallBlocksManager>();
                    m->Associate(&s);
                }
            }
        }
        if (step % 40 == 0) {
            for (const auto& [p, bytes] : model) ASSERT_EQ(Block(*m, p), bytes) << step;
        }
    }
}

TEST(SmallBlocksManager, DamagedStreamsLoadOrRaise) {
    TMemoryStream s;
    std::vector<int32_t> pointers;
    {
        TSmallBlocksManager m;
        m.Associate(&s);
        for (int i = 1; i < 8; ++i) pointers.push_back(m.NewBlock(AnsiString(size_t(i * 9), 'q').data(), i * 9));
        // Leaves a hole in the map, and the loop below still reads this removed pointer.
        m.RemoveBlock(pointers[2], 0);
        m.SetInfoBlock(pointers[4]);
    }
    const AnsiString valid = Contents(s);
    std::mt19937 random(3);
    // A load may succeed or raise an Exception; anything else that escapes fails the test. The
    // inner catch lets the remaining pointers be tried after one bad block.
    auto tryLoad = [&](const AnsiString& bytes) {
        TMemoryStream damaged;
        damaged.WriteBuffer(bytes.data(), int32_t(bytes.size()));
        try {
            TSmallBlocksManager m;
            m.Associate(&damaged);
            for (int32_t p : pointers) {
                try {
                    Block(m, p);
                } catch (const EBMError&) {
                }
            }
            Block(m, m.InfoBlock());
            m.NewBlock("new", 3);
        } catch (const Exception&) {
        }
    };
    for (size_t cut = 0; cut < valid.size(); ++cut) tryLoad(valid.substr(0, cut));
    for (int i = 0; i < 3000; ++i) {
        AnsiString bytes = valid;
        for (int f = 0, flips = 1 + int(random() % 3); f < flips; ++f)
            bytes[random() % bytes.size()] ^= char(1u << (random() % 8));
        tryLoad(bytes);
    }
}
