/*
 * Checks which editor plug-in a cell gets when assigned fields overlap, are cleared or move with
 * the columns. Both tests also read ownership from RefCount: the local Ref is one reference, and a
 * field held by the manager adds another. Column edits reach the manager through its listener, in
 * the Before and After pairs that a grid would send.
 */
#include <gtest/gtest.h>

#include "QuietPlugin.h"
#include "grid/range/CellEditorPluginManager.h"

namespace {

using TPlugin = TQuietPlugin<>;

TEST(PluginManager, TheLatestAssignmentWinsWhereFieldsOverlap) {
    auto older = MakeRef<TPlugin>(), newer = MakeRef<TPlugin>();
    TCellEditorPluginManager m;
    m.SetEditorPlugin(2, 2, 6, 6, older.Get());
    m.SetEditorPlugin(3, 3, newer.Get()); // a cell inside the older field leaves it in place
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.GetPlugin(3, 3), newer.Get());
    EXPECT_EQ(m.GetPlugin(4, 4), older.Get());
    EXPECT_EQ(m.GetPlugin(7, 7), nullptr);
    EXPECT_EQ(older->RefCount(), 2u);

    m.SetEditorPlugin(1, 1, 6, 6, nullptr); // removes both fields, which lie inside
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(older->RefCount(), 1u);
    EXPECT_EQ(newer->RefCount(), 1u);

    m.SetEditorPlugin(2, 2, 6, 6, older.Get());
    m.SetEditorPlugin(5, 5, 8, 8, newer.Get()); // only overlaps: the older field stays
    EXPECT_EQ(m.GetPlugin(2, 2), older.Get());
    EXPECT_EQ(m.GetPlugin(6, 6), newer.Get());
}

TEST(PluginManager, FieldsFollowInsertsAndTheManagerReleasesItsPlugins) {
    auto plugin = MakeRef<TPlugin>();
    {
        TCellEditorPluginManager m;
        bool ok = true;
        m.ColListener()->BeforeReset(nullptr, 10, ok);
        m.ColListener()->AfterReset(nullptr, 0);
        m.SetEditorPlugin(4, 1, 4, 3, plugin.Get());
        // Three columns go in before the field, so its column 4 becomes 4 + 3 = 7.
        m.ColListener()->AfterInsert(nullptr, 2, 3);
        EXPECT_EQ(m.GetPlugin(4, 2), nullptr);
        EXPECT_EQ(m.GetPlugin(7, 2), plugin.Get());
        m.ColListener()->AfterDelete(nullptr, 6, 2); // the column is gone, and with it the field
        EXPECT_EQ(m.Count(), 0);
        EXPECT_EQ(plugin->RefCount(), 1u);
        // This field is still assigned when the block ends, so the last count shows that
        // destroying the manager releases it.
        m.SetEditorPlugin(1, 1, plugin.Get());
        EXPECT_EQ(plugin->RefCount(), 2u);
    }
    EXPECT_EQ(plugin->RefCount(), 1u);
}

} // namespace
