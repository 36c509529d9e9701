/*
 * Checks the string list: editing, sorting, conversion to and from text, name=value lines,
 * encodings, change events and ownership of attached objects. Most tests fill a list, act on it
 * and compare the result of Items() with the expected order. Names and searches ignore case unless
 * a test turns case sensitivity on.
 */
#include <gtest/gtest.h>

#include <vector>

using namespace std::string_literals;

#include "ListItems.h"
#include "runtime/Stream.h"
#include "runtime/StringList.h"
#include "runtime/Windows.h"
#include "support/Expect.h"
#include "support/TempFolder.h"

namespace {
TStringList ListOf(std::initializer_list<const wchar_t*> items) {
    TStringList list;
    for (const wchar_t* s : items) list.Add(s);
    return list;
}
} // namespace

TEST(StringList, Editing) {
    TStringList list = ListOf({L"a", L"b", L"c"});
    int x = 0;
    list.Insert(1, L"x");
    // The object must travel with its item, so its place is checked again after the moves and the
    // exchange.
    list.SetObject(1, &x);
    EXPECT_EQ(Items(list), (std::vector<String>{L"a", L"x", L"b", L"c"}));
    list.Move(1, 3);
    EXPECT_EQ(Items(list), (std::vector<String>{L"a", L"b", L"c", L"x"}));
    EXPECT_EQ(list.GetObject(3), &x);
    // The move gives x, a, b, c; the exchange then swaps both ends to c, a, b, x.
    list.Move(3, 0);
    list.Exchange(0, 3);
    EXPECT_EQ(Items(list), (std::vector<String>{L"c", L"a", L"b", L"x"}));
    EXPECT_EQ(list.GetObject(3), &x);
    list.Set(0, L"C");
    list.Delete(2);
    EXPECT_EQ(Items(list), (std::vector<String>{L"C", L"a", L"x"}));
    EXPECT_EQ(list.IndexOf(L"A"), 1); // without regard to case
    EXPECT_EQ(list.IndexOf(L"zz"), -1);
    EXPECT_RAISES(list.Get(3), EListError, L"列表索引越界 (3)");
    EXPECT_RAISES(list.Delete(-1), EListError, L"列表索引越界 (-1)");
    // With three items 4 is out of range for Insert, and 3 is for Move, whose target must be the
    // index of an existing item.
    EXPECT_RAISES(list.Insert(4, L"y"), EListError, L"(4)");
    EXPECT_RAISES(list.Move(0, 3), EListError, L"(3)");
    EXPECT_EQ(list.Count(), 3); // a failed move loses nothing
}

TEST(StringList, SortedWithDuplicates) {
    struct Case {
        TDuplicates duplicates;
        std::vector<String> items;
    };
    // Case is ignored by default, so "B" counts as a duplicate of "b": Ignore drops it, Accept
    // puts it after the equal item already there.
    const Case cases[] = {
        {TDuplicates::Ignore, {L"a", L"b", L"c"}},
        {TDuplicates::Accept, {L"a", L"b", L"B", L"c"}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.duplicates);
        for (const wchar_t* s : {L"c", L"b", L"a", L"B"}) list.Add(s);
        EXPECT_EQ(Items(list), c.items);
    }
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::Error);
    list.Add(L"b");
    EXPECT_RAISES(list.Add(L"B"), EListError, L"重复");
    // Add returns where the item landed, here in front of "b".
    EXPECT_EQ(list.Add(L"a"), 0);
    int index = -1;
    EXPECT_TRUE(list.Find(L"B", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.Find(L"ab", index));
    // When nothing is found, index still receives the insertion point: "ab" belongs between "a"
    // and "b".
    EXPECT_EQ(index, 1);
    // Choosing a position or overwriting an item could break the order, so a sorted list refuses
    // both.
    EXPECT_RAISES(list.Insert(0, L"z"), EListError, L"已排序");
    EXPECT_RAISES(list.Set(0, L"z"), EListError, L"已排序");

    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(L"B"), -1);
    EXPECT_EQ(list.IndexOf(L"b"), 1);

    TStringList unsorted = ListOf({L"ccc", L"a", L"bb", L"dd"});
    // The comparison gets the list and two indexes and orders by length, so "bb" and "dd" tie and
    // keep their order.
    unsorted.CustomSort([](const TStringList& l, int a, int b) { return int(l[a].size()) - int(l[b].size()); });
    EXPECT_EQ(Items(unsorted), (std::vector<String>{L"a", L"bb", L"dd", L"ccc"})); // stable
    // Turning sorting on sorts the items already present.
    unsorted.SetSorted(true);
    EXPECT_EQ(Items(unsorted), (std::vector<String>{L"a", L"bb", L"ccc", L"dd"}));
}

TEST(StringList, Text) {
    TStringList list;
    // Each of \r\n, \n and \r ends a line, and the final break adds no empty item. GetText writes
    // \r\n after every item, whatever was read.
    list.SetText(L"a\r\nb\nc\rd\r\n");
    EXPECT_EQ(Items(list), (std::vector<String>{L"a", L"b", L"c", L"d"}));
    EXPECT_EQ(list.GetText(), L"a\r\nb\r\nc\r\nd\r\n");
    // "\n\r" is two breaks, not one: the first ends "b", the second ends an empty line.
    list.SetText(L"a\r\n\r\nb\n\r");
    EXPECT_EQ(Items(list), (std::vector<String>{L"a", L"", L"b", L""}));
    list.SetText(L"");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetText(), L"");
}

TEST(StringList, CommaText) {
    struct Case {
        std::vector<String> items;
        const wchar_t* text;
    };
    // Items with blanks, commas or quotes are quoted, and inner quotes are doubled. A single empty
    // item is written as two quotes, since an empty text already stands for a list without items;
    // with two items the comma is enough.
    const Case roundTrips[] = {
        {{L"a", L"b c", L"d\"e", L"", L"f,g"}, L"a,\"b c\",\"d\"\"e\",,\"f,g\""},
        {{L""}, L"\"\""},
        {{}, L""},
        {{L"", L""}, L","},
        {{L"a", L""}, L"a,"},
        {{L" ", L"\t"}, L"\" \",\"\t\""},
        {{L"中文", L"名称=值"}, L"中文,名称=值"},
    };
    for (const Case& c : roundTrips) {
        TStringList list;
        for (const String& s : c.items) list.Add(s);
        EXPECT_EQ(list.GetCommaText(), c.text);
        TStringList back;
        back.SetCommaText(c.text);
        EXPECT_EQ(Items(back), c.items) << ToUtf8(c.text);
    }
    // These forms are read but never written: blanks also separate items, a closing quote ends an
    // item even without a comma, and an unclosed quote takes the rest of the text.
    const Case reads[] = {
        {{L"a", L"b"}, L"  a , b  "},     {{L"a", L"b"}, L"a b"},       {{L"x", L"y"}, L"\"x\"y"},
        {{L"open, end"}, L"\"open, end"}, {{L"a", L"", L"b"}, L"a,,b"},
    };
    for (const Case& c : reads) {
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(Items(list), c.items) << ToUtf8(c.text);
    }
}

TEST(StringList, NamesAndValues) {
    // A line splits at its first "=", so the value of B is "2=3". A line without "=" has neither
    // name nor value.
    TStringList list = ListOf({L"a=1", L"B=2=3", L"c", L"=v"});
    EXPECT_EQ(list.GetValue(L"b"), L"2=3");
    EXPECT_EQ(list.GetName(1), L"B");
    EXPECT_EQ(list.GetName(2), L"");
    EXPECT_EQ(list.GetValueFromIndex(2), L"");
    EXPECT_EQ(list.GetValueFromIndex(3), L"v");
    EXPECT_EQ(list.IndexOfName(L"c"), -1);
    list.SetValue(L"a", L"9");
    list.SetValue(L"new", L"x");
    // Setting an empty value deletes the line, while an unknown name, as above, is appended.
    list.SetValue(L"b", L"");
    EXPECT_EQ(Items(list), (std::vector<String>{L"a=9", L"c", L"=v", L"new=x"}));
}

TEST(StringList, StreamsWithMarks) {
    const String text = L"中文\r\n第二行 é\r\n";
    const AnsiString utf8 = ToUtf8(text), ansi = ToAnsi(L"中文\r\n第二行 \r\n");
    AnsiString utf16, utf16be;
    // Builds both byte orders by hand, low byte first and high byte first, so that the expected
    // bytes do not depend on the code under test.
    for (wchar_t c : text) {
        utf16 += char(c & 0xFF), utf16 += char(c >> 8);
        utf16be += char(c >> 8), utf16be += char(c & 0xFF);
    }
    struct Case {
        AnsiString bytes;
        std::optional<TEncoding> asked;
        TEncoding found;
        String firstLine, secondLine;
    };
    // Without a mark and without a request the bytes are read as ANSI. A mark is recognised, kept
    // out of the first line and written again on saving, even when the encoding was asked for; a
    // text that came without one is saved without one.
    const Case cases[] = {
        {ansi, {}, TEncoding::Ansi, L"中文", L"第二行 "},
        {"\xEF\xBB\xBF" + utf8, {}, TEncoding::Utf8, L"中文", L"第二行 é"},
        {"\xFF\xFE" + utf16, {}, TEncoding::Utf16, L"中文", L"第二行 é"},
        {"\xFE\xFF" + utf16be, {}, TEncoding::Utf16BE, L"中文", L"第二行 é"},
        {utf8, TEncoding::Utf8, TEncoding::Utf8, L"中文", L"第二行 é"},
        {utf16, TEncoding::Utf16, TEncoding::Utf16, L"中文", L"第二行 é"},
        {"\xEF\xBB\xBF" + utf8, TEncoding::Utf8, TEncoding::Utf8, L"中文", L"第二行 é"},
    };
    for (const Case& c : cases) {
        TStringStream in("head" + c.bytes);
        in.SetPosition(4); // loading starts at the stream's position
        TStringList list;
        list.LoadFromStream(in, c.asked);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list[0], c.firstLine);
        EXPECT_EQ(list[1], c.secondLine);
        EXPECT_EQ(list.GetEncoding(), c.found);
        TStringStream out;
        list.SaveToStream(out);
        EXPECT_EQ(out.DataString(), c.bytes); // saved as it came, mark or no mark
    }
    // The s suffix keeps the zero byte, at which a plain literal would be cut off. The literal is
    // split because "a" after \xFE would be read as another hexadecimal digit.
    TStringStream odd("\xFF\xFE"
                      "a\0b"s);
    TStringList list;
    list.LoadFromStream(odd);
    EXPECT_EQ(list.GetText(), L"a\r\n"); // the odd last byte is no character
    TStringStream out;
    list.SaveToStream(out, TEncoding::Utf8);
    EXPECT_EQ(out.DataString(), "\xEF\xBB\xBF"
                                "a\r\n");

    const TTempFolder folder;
    const String name = folder.File(L"列表.txt");
    TStringList file = ListOf({L"行一", L"line 2"});
    // The load below is told no encoding, so it finds UTF-16 by the mark this save writes.
    file.SaveToFile(name, TEncoding::Utf16);
    TStringList back;
    back.LoadFromFile(name);
    ::DeleteFileW(name.c_str());
    EXPECT_EQ(Items(back), Items(file));
    EXPECT_EQ(back.GetEncoding(), TEncoding::Utf16);
    EXPECT_RAISES(back.LoadFromFile(name), EFOpenError, L"");
}

TEST(StringList, ChangeEventsAndCopies) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    list.Add(L"a");
    EXPECT_EQ(changes, 1);
    list.BeginUpdate();
    // Three changes, then a nested pair of calls: the event waits for the outermost EndUpdate and
    // fires once.
    list.Add(L"b"), list.Add(L"c"), list.Delete(0);
    list.BeginUpdate();
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    list.SetCommaText(L"x,y,z");
    EXPECT_EQ(changes, 3);
    list.BeginUpdate();
    list.EndUpdate();
    EXPECT_EQ(changes, 3); // nothing changed

    TStringList copy;
    copy.Add(L"old");
    copy.Assign(list);
    EXPECT_TRUE(copy.Equals(list));
    // The source grows while it is being added to itself, so the call must stop after the three
    // original items.
    copy.AddStrings(copy);
    EXPECT_EQ(copy.GetCommaText(), L"x,y,z,x,y,z");
    // Clearing the target before copying would lose everything here.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 6);
}

namespace {
// Counts its living instances, so a leaked object shows as a count too high and a double delete as
// one too low.
struct TCounted {
    explicit TCounted(int& alive) : FAlive(alive) { ++FAlive; }
    ~TCounted() { --FAlive; }
    int& FAlive;
};
} // namespace

TEST(StringList, OwnedObjects) {
    int alive = 0;
    {
        TStringList list;
        list.SetOwnsObjects<TCounted>();
        for (const wchar_t* s : {L"a", L"b", L"c", L"d"}) list.AddObject(s, new TCounted(alive));
        EXPECT_EQ(alive, 4);
        list.Delete(0);
        // Deleting "a" left three objects; this adds one and frees the one it replaces, so three
        // remain.
        list.SetObject(0, new TCounted(alive)); // the old object goes
        list.Exchange(0, 2);
        list.Move(0, 1);
        EXPECT_EQ(alive, 3);
        list.SetObject(1, nullptr);
        EXPECT_EQ(alive, 2);

        TStringList plain = ListOf({L"x"});
        // This pointer is to a local int, which an owning list would later try to delete as a
        // TCounted; hence the refusals below.
        plain.SetObject(0, &alive);
        EXPECT_RAISES(list.AddStrings(plain), EListError, L"拥有对象");
        EXPECT_RAISES(static_cast<TStrings&>(list).Assign(plain), EListError, L"拥有对象");
        // Assign was refused before anything was cleared.
        EXPECT_EQ(list.Count(), 3);
        plain.SetObject(0, nullptr);
        list.AddStrings(plain); // names without objects are fine

        TStringList moved = std::move(list);
        EXPECT_EQ(alive, 2);
        TStringList other;
        other.SetOwnsObjects<TCounted>();
        // The new object raises the count to three; the move assignment frees it and brings the
        // count back to two.
        other.AddObject(L"z", new TCounted(alive));
        other = std::move(moved); // frees what `other` owned
        EXPECT_EQ(alive, 2);
        other.Clear();
        EXPECT_EQ(alive, 0);
        // Left for the destructor: the block's end must free this object once, although three
        // lists that have owned objects are destroyed there.
        other.AddObject(L"y", new TCounted(alive));
    }
    EXPECT_EQ(alive, 0);
}
