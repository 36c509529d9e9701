/*
 * Checks the case-folding hash table that keys code lookups, and the base data tables built on top
 * of it. The hash table test works on bare pointers; the other two load the small card from the
 * fixture and push further CSV blocks into it. What they then read (lookups, display texts,
 * references, warnings) depends on the entries already loaded, so the order of the pushes matters.
 */
#include <gtest/gtest.h>

#include "Fixture.h"
#include "importer/model/TextHashTable.h"
#include "support/Expect.h"

namespace {
const wchar_t* const Header = L"部门,行标识,代码,名称,助记码,引用代码,是否明细\n";
} // namespace

TEST(TextHashTable, KeysFoldAsciiOnly) {
    TTextHashTable table;
    int a = 1, b = 2, c = 3;
    EXPECT_EQ(table.Put(L"a01", &a), nullptr);
    EXPECT_EQ(table.Find(L"A01"), &a);
    EXPECT_EQ(table.Put(L"A01", &b), &b); // held: the first registration keeps the key
    EXPECT_EQ(table.Find(L"a01"), &a);
    table.Put(L"ä", &c);
    EXPECT_EQ(table.Find(L"Ä"), nullptr); // only ASCII letters fold
    // With overriding on, Put hands back the value it displaced, and putting null removes the key.
    // Of the two keys, that leaves the one for ä, hence the count of 1 below.
    table.SetOverrideExists(true);
    EXPECT_EQ(table.Put(L"A01", &b), &a);
    EXPECT_EQ(table.Find(L"a01"), &b);
    EXPECT_EQ(table.Put(L"a01", nullptr), &b);
    EXPECT_EQ(table.Find(L"a01"), nullptr);
    EXPECT_EQ(table.Count(), 1);
    // Growth keeps every key reachable.
    std::vector<int> values(2000);
    for (int i = 0; i < 2000; ++i) table.Put(L"K" + std::to_wstring(i), &values[size_t(i)]);
    for (int i = 0; i < 2000; i += 7) EXPECT_EQ(table.Find(L"k" + std::to_wstring(i)), &values[size_t(i)]);
    // The hash runs over the folded letters: 65 * 31 + 66 = 2081 for both "ab" and "AB".
    EXPECT_EQ(TTextHashTable::Hash(L"ab"), uint32_t('A') * 31 + 'B');
}

TEST(BaseData, LookupsAndDisplayTexts) {
    TDataSet ds;
    LoadSmallCard(ds);
    // The fixture has already put 财务 at index 0, so these four rows become items 1 to 4.
    auto csv = Csv(String(Header) + L",1,A01,张三,ZS,,1\n,2,A02,张三,ZS2,,是\n,3,B1,A01,,,0\n,4,0101,财务 处,,,1\n");
    ds.AppendBaseData(*csv);
    TBaseData* t = ds.FindBaseData(L"部门");
    ASSERT_EQ(t->Count(), 5);
    const TBaseDataEntry* first = t->GetItem(1);
    const TBaseDataEntry* second = t->GetItem(2);
    const TBaseDataEntry* third = t->GetItem(3);
    EXPECT_EQ(first->GridDisplayText(), L"A01 张三");
    EXPECT_EQ(second->GridDisplayText(), L"A02 张三");
    EXPECT_EQ(third->GridDisplayText(), L"B1 A01"); // its name is an earlier code
    EXPECT_EQ(t->GetItem(0)->GridDisplayText(), L"财务");
    EXPECT_EQ(first->ListDisplayText(), L"A01 张三");
    EXPECT_EQ(t->FindByCodeOrName(L"张三"), first);
    EXPECT_EQ(t->FindByCodeOrName(L"a02"), second);
    EXPECT_EQ(t->FindByCodeOrName(L"A01"), first);
    EXPECT_EQ(t->FindByCodeOrName(L"0101 随便什么"), t->GetItem(4));
    EXPECT_EQ(t->FindByCodeOrName(L"财务 处"), t->GetItem(4)); // the whole text first
    EXPECT_EQ(t->FindByCodeOrName(L""), nullptr);
    EXPECT_TRUE(first->IsLeaf());
    EXPECT_FALSE(second->IsLeaf()); // only "1" is a leaf
    EXPECT_EQ(first->RecID(), L"1");
}

TEST(BaseData, ReferencesWarningsAndBlocks) {
    TDataSet ds;
    LoadSmallCard(ds);
    // 未声明 is not declared in the structure: its block is skipped without a warning, and reading
    // goes on at the next block.
    auto csv = Csv(L"未声明,行标识,代码,名称,助记码,引用代码,是否明细\n,9,X,跳过,,,1\n"
                   L"资产分类,行标识,代码,名称,助记码,引用代码,是否明细\n,22,0202,打印机,,02,1\n,23,0299,未知,,99,1\n");
    ds.AppendBaseData(*csv);
    TBaseData* t = ds.FindBaseData(L"资产分类");
    ASSERT_EQ(t->Count(), 4); // a second push adds to the table
    EXPECT_EQ(t->GetItem(2)->Ref()->Name(), L"设备");
    EXPECT_EQ(t->GetItem(3)->Ref(), nullptr);
    EXPECT_EQ(csv->GetWarningMessages(), L"第5行出现错误:找不到[资产分类]对[资产大类]的代码为[99]的引用\r\n");
    EXPECT_EQ(t->GetItem(2)->GetRefValue().AsEntry(), t->GetItem(2)->Ref());
    EXPECT_RAISES(ds.FindBaseData(L"部门")->GetItem(0)->GetRefValue(), Exception, L"无效的基础数据引用");
    EXPECT_RAISES(ds.AppendBaseData(*Csv(L"部门,行标识,代码\n")), Exception, L"第1行出现错误:基础数据据格式有误");
    EXPECT_RAISES(t->CheckBaseDataRef(L"部门"), Exception, L"无效的基础数据引用:[资产分类].[部门]");
    t->CheckBaseDataRef(L"资产大类");
    EXPECT_RAISES(ds.FindField(L"MC")->CheckRef(L"x"), Exception, L"无效的基础数据引用:[?].[x]");
    // The second argument decides whether a value of the wrong kind raises or yields null; a null
    // value yields null even when it is true.
    EXPECT_RAISES(EntryOfValue(TValue::Int(3), true), Exception, L"基础数据值错误");
    EXPECT_EQ(EntryOfValue(TValue::Int(3), false), nullptr);
    EXPECT_EQ(EntryOfValue(TValue::Null(), true), nullptr);
}
