#include <gtest/gtest.h>

#include <random>

#include "common/undo/UndoManager.h"
#include "support/Expect.h"

namespace {
// Sets one cell of a document; its values live in the swap file while it is swapped out.
struct Doc {
    std::vector<int> cells = std::vector<int>(8, 0);
    std::vector<String> log;
    int swapped = 0, offered = 0;
};

class TSetCell : public TUndoAction {
public:
    TSetCell(Doc& doc, int cell, int value, bool swaps = true)
        : FDoc(doc), FCell(cell), FOld(doc.cells[size_t(cell)]), FNew(value), FSwaps(swaps) {
        doc.cells[size_t(cell)] = value;
    }
    ~TSetCell() override {
        if (FCell < 0) --FDoc.swapped;
    }
    String GetTitle() override { return L"单元格" + std::to_wstring(Loaded()); }
    void Redo() override {
        FDoc.cells[size_t(Loaded())] = FNew;
        FDoc.log.push_back(L"redo " + std::to_wstring(FNew));
    }
    void Undo() override {
        FDoc.cells[size_t(Loaded())] = FOld;
        FDoc.log.push_back(L"undo " + std::to_wstring(FNew));
    }
    bool CanMerge(TUndoAction* action) override {
        auto* other = dynamic_cast<TSetCell*>(action);
        return other && other->FCell == FCell && FCell >= 0; // a swapped-out cell reads -1: no merge
    }
    void Merge(TUndoAction* action) override { FNew = static_cast<TSetCell*>(action)->FNew; }
    bool SwapData(TStream* stream, bool saving) override {
        if (!saving) {
            stream->ReadBuffer(&FCell, 4);
            stream->ReadBuffer(&FOld, 4);
            stream->ReadBuffer(&FNew, 4);
            --FDoc.swapped;
            return true;
        }
        ++FDoc.offered;
        if (!FSwaps) return false;
        if (stream) {
            stream->WriteBuffer(&FCell, 4);
            stream->WriteBuffer(&FOld, 4);
            stream->WriteBuffer(&FNew, 4);
        }
        if (FCell >= 0) ++FDoc.swapped;
        FCell = FOld = FNew = -1; // released
        return true;
    }

private:
    int Loaded() const {
        if (FCell < 0) throw Exception(L"数据不在内存中");
        return FCell;
    }
    Doc& FDoc;
    int FCell, FOld, FNew;
    bool FSwaps;
};

std::unique_ptr<TUndoAction> Set(Doc& d, int cell, int value) { return std::make_unique<TSetCell>(d, cell, value); }
} // namespace

TEST(UndoManager, DepthCacheAndSwapping) {
    Doc d;
    TUndoManager m;
    for (int i = 1; i <= 101; ++i) m.AddAction(Set(d, i % 2, i)); // alternate cells: no merging
    EXPECT_EQ(m.UndoCount(), 100);
    EXPECT_EQ(m.SwapCount(), 90);
    EXPECT_EQ(d.offered, 91); // the first action was offered and then freed
    EXPECT_EQ(d.swapped, 90);
    ASSERT_NE(m.GetSwapManager().StoreFile(), nullptr);
    m.Undo(10);
    EXPECT_EQ(d.swapped, 90);
    m.Undo(1);
    EXPECT_EQ(d.swapped, 89);
    EXPECT_EQ(d.cells[1], 89);
    m.Undo(89);
    EXPECT_EQ(d.cells, std::vector<int>({0, 1, 0, 0, 0, 0, 0, 0})); // the first action was trimmed
    m.Redo(100);
    EXPECT_EQ(d.cells[0], 100);
    EXPECT_EQ(d.cells[1], 101);
    m.ClearActions();
    EXPECT_TRUE(m.GetSwapManager().IsEmpty());
    EXPECT_EQ(m.GetSwapManager().StoreFile(), nullptr);

    TUndoManager limits;
    limits.SetTraceCount(5);
    EXPECT_EQ(limits.TraceCount(), 10);
    limits.SetTraceCount(200000);
    EXPECT_EQ(limits.TraceCount(), 99999);
    limits.SetCacheCount(0);
    EXPECT_EQ(limits.CacheCount(), 1);
}

TEST(UndoManager, RecordingRules) {
    Doc d;
    TUndoManager m;
    m.AddAction(Set(d, 0, 1));
    m.AddAction(Set(d, 1, 2));
    m.Undo(1);
    EXPECT_TRUE(m.CanRedo());
    m.AddAction(Set(d, 0, 5)); // merged into the top: the redo stack stays
    EXPECT_EQ(m.UndoCount(), 1);
    EXPECT_TRUE(m.CanRedo());
    EXPECT_EQ(m.GetUndoTitle(), L"撤销 单元格0");
    EXPECT_EQ(m.GetRedoTitle(), L"重做 单元格1");
    m.AddAction(Set(d, 2, 3)); // a new entry frees the redo stack
    EXPECT_FALSE(m.CanRedo());

    // An action added while undoing is freed and not recorded.
    class TAdding : public TUndoAction {
    public:
        TAdding(TUndoManager& m, Doc& d) : FManager(m), FDoc(d) {}
        String GetTitle() override { return L"添加"; }
        void Redo() override {}
        void Undo() override {
            FManager.AddAction(Set(FDoc, 3, 9));
            EXPECT_RAISES(FManager.Undo(1), EUndoError, L"正在进行撤销重做，不能重入");
        }
        TUndoManager& FManager;
        Doc& FDoc;
    };
    m.AddAction(std::make_unique<TAdding>(m, d));
    const int32_t before = m.UndoCount();
    m.Undo(1);
    EXPECT_EQ(m.UndoCount(), before - 1);
    EXPECT_EQ(m.RedoCount(), 1);
    EXPECT_EQ(m.GetUndoTitle(), L"撤销 单元格2");
}

TEST(UndoManager, GroupsBundleOneOperation) {
    Doc d;
    TUndoManager m;
    m.AddAction(Set(d, 7, 7));
    m.BeginGroupUndo(L"粘贴");
    m.BeginGroupUndo(L"内部");
    m.AddAction(Set(d, 0, 1));
    m.AddAction(Set(d, 1, 2));
    m.AddAction(Set(d, 2, 3));
    EXPECT_RAISES(m.ClearActions(), EUndoError, L"批量撤销动作没有结束，不能清除");
    EXPECT_RAISES(m.Undo(1), EUndoError, L"批量撤销动作没有结束，无法撤销");
    EXPECT_RAISES(m.Redo(1), EUndoError, L"批量撤销动作没有结束，无法重做");
    m.EndGroupUndo();
    m.EndGroupUndo();
    EXPECT_EQ(m.UndoCount(), 2);
    EXPECT_EQ(m.GetUndoTitle(), L"撤销 粘贴");
    d.log.clear();
    m.Undo(1);
    EXPECT_EQ(d.log, std::vector<String>({L"undo 3", L"undo 2", L"undo 1"}));
    EXPECT_EQ(d.cells[7], 7);
    m.Redo(1);
    EXPECT_EQ(d.cells[2], 3);
}

TEST(UndoManager, LinkedManagers) {
    Doc d;
    auto parent = std::make_unique<TUndoManager>();
    TUndoManager a, b;
    parent->AddChildManager(&a);
    parent->AddChildManager(&b);
    parent->AddChildManager(&a); // entered once
    EXPECT_EQ(parent->ChildCount(), 2);
    a.AddAction(Set(d, 0, 1));
    b.AddAction(Set(d, 1, 2));
    EXPECT_EQ(parent->UndoCount(), 2);
    a.Undo(1); // through the child: the parent's link moves to its redo stack
    EXPECT_EQ(parent->UndoCount(), 1);
    EXPECT_EQ(parent->RedoCount(), 1);
    EXPECT_EQ(parent->GetRedoTitle(), L"重做 单元格0");
    a.Redo(1);
    EXPECT_EQ(parent->UndoCount(), 2);
    parent->Undo(2); // through the parent: forwards to the children's actions
    EXPECT_EQ(d.cells[0], 0);
    EXPECT_EQ(d.cells[1], 0);
    a.ClearActions(); // freed child actions take their links along
    EXPECT_EQ(parent->RedoCount(), 1);
    parent.reset();
    EXPECT_EQ(a.ParentManager(), nullptr);
    EXPECT_EQ(b.ParentManager(), nullptr);
    b.AddAction(Set(d, 2, 3)); // no notification goes anywhere
    EXPECT_EQ(b.UndoCount(), 2);
}

TEST(UndoManager, ADetachedChildTakesItsSwappedDataAlong) {
    Doc d;
    auto top = std::make_unique<TUndoManager>();
    TUndoManager middle, leaf;
    top->AddChildManager(&middle);
    middle.AddChildManager(&leaf);
    top->GetSwapManager(); // the top owns the file, the others borrow it
    leaf.SetCacheCount(1);
    for (int i = 1; i <= 5; ++i) leaf.AddAction(Set(d, i % 2, i));
    EXPECT_EQ(d.swapped, 4); // in the top manager's file
    top.reset();
    EXPECT_EQ(d.swapped, 0);
    leaf.Undo(5);
    EXPECT_EQ(d.cells, std::vector<int>(8, 0));
}

TEST(UndoManager, LinksInsideAGroupGoWithTheirActions) {
    Doc d;
    TUndoManager parent;
    auto child = std::make_unique<TUndoManager>();
    parent.AddChildManager(child.get());
    parent.BeginGroupUndo(L"组");
    child->AddAction(Set(d, 0, 1));
    child->AddAction(Set(d, 1, 2));
    parent.EndGroupUndo();
    child->Undo(1);
    child->AddAction(Set(d, 2, 3)); // frees the child's redo action and its links, in the group too
    d.log.clear();
    parent.Undo(2);
    EXPECT_EQ(d.log, std::vector<String>({L"undo 3", L"undo 1"}));
    parent.Redo(2);
    child.reset();  // and the rest of the child's links
    parent.Undo(1); // the group now holds nothing that points into the child
    EXPECT_EQ(parent.UndoCount(), 0);
}

// Seeded random edits, merges, undos and redos against a plain model of the history, with a small
// cache so that actions swap out and back, and merges land on swapped-out actions.
TEST(UndoManager, RandomHistoryMatchesAModel) {
    struct Step {
        int cell, old, value;
    };
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        Doc d;
        std::vector<int> expected(8, 0);
        std::vector<Step> undo, redo;
        TUndoManager m;
        m.SetCacheCount(1 + int(seed % 3));
        m.SetTraceCount(6 + int(seed));
        for (int i = 0; i < 1500; ++i) {
            const int op = int(random() % 10);
            if (op < 5) {
                const int cell = int(random() % 3), value = int(random() % 1000) + 1;
                // The model merges the same way: into a top action of the same cell.
                if (!undo.empty() && undo.back().cell == cell) {
                    undo.back().value = value;
                } else {
                    undo.push_back({cell, expected[size_t(cell)], value});
                    redo.clear();
                    if (int32_t(undo.size()) > m.TraceCount()) undo.erase(undo.begin());
                }
                expected[size_t(cell)] = value;
                m.AddAction(Set(d, cell, value));
            } else if (op < 8) {
                const int n = 1 + int(random() % 3);
                for (int k = 0; k < n && !undo.empty(); ++k) {
                    expected[size_t(undo.back().cell)] = undo.back().old;
                    redo.push_back(undo.back());
                    undo.pop_back();
                }
                m.Undo(n);
            } else {
                const int n = 1 + int(random() % 3);
                for (int k = 0; k < n && !redo.empty(); ++k) {
                    expected[size_t(redo.back().cell)] = redo.back().value;
                    undo.push_back(redo.back());
                    redo.pop_back();
                }
                m.Redo(n);
            }
            ASSERT_EQ(d.cells, expected) << "seed " << seed << " step " << i;
            ASSERT_EQ(m.UndoCount(), int32_t(undo.size()));
            ASSERT_EQ(m.RedoCount(), int32_t(redo.size()));
        }
        EXPECT_GT(d.offered, 100);
    }
}

TEST(UndoManager, ThroughTheParentASwappedChildActionRunsWithItsData) {
    Doc d;
    TUndoManager parent, child;
    parent.AddChildManager(&child);
    child.SetCacheCount(1);
    for (int i = 1; i <= 4; ++i) child.AddAction(Set(d, i % 4, i));
    ASSERT_EQ(d.swapped, 3); // the child's three older actions are in the file
    EXPECT_EQ(parent.GetUndoTitle(), L"撤销 单元格0");
    parent.Undo(2);
    EXPECT_EQ(parent.GetUndoTitle(), L"撤销 单元格2"); // the title of a swapped action comes from its data
    parent.Undo(2);
    EXPECT_EQ(d.cells, std::vector<int>(8, 0));
    EXPECT_EQ(d.swapped, 3); // taken back only for the run, then released again
    parent.Redo(4);
    EXPECT_EQ(d.cells, std::vector<int>({4, 1, 2, 3, 0, 0, 0, 0}));
    // The child still walks its own history with the right data.
    child.Undo(4);
    EXPECT_EQ(d.cells, std::vector<int>(8, 0));
}
