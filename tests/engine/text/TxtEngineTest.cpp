/*
 * Runs the text import and export engines through their option strings, mostly against real files
 * in the temp folder. An import engine opens its file when SetOptions names it, First returns to
 * the start, and Row gathers the current record through the field interfaces. An export engine
 * takes Append, field writes and Post for a record. Fina comes before a file is read back or
 * deleted. Several tests feed GetOptions of one engine to a new one and expect the same settings.
 */
#include <gtest/gtest.h>

#include "engine/framework/Options.h"
#include "engine/text/Separators.h"
#include "engine/text/TxtExport.h"
#include "engine/text/TxtImport.h"
#include "support/Files.h"

namespace {
String TempFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return String(folder) + name;
}

// One key=value entry with the ; and line break that end it, so results can be joined. The value
// goes in raw: one that holds option syntax needs TOptionText instead, as in
// OwnOptionsRestoreTheSettings.
AnsiString Opt(const wchar_t* key, AnsiView value) { return ToAnsi(key) + "=" + AnsiString(value) + ";\r\n"; }

std::vector<AnsiString> Row(TTxtImport& engine) {
    std::vector<AnsiString> row;
    for (int32_t i = 0; i < engine.GetFieldCount(); ++i) {
        AnsiString v;
        engine.GetField(i).As<IFieldReader>()->GetAsString(v);
        row.push_back(v);
    }
    return row;
}
} // namespace

TEST(Separators, NamesPositionsAndColumns) {
    EXPECT_EQ(NameToSeparator(ToAnsi(L"竖线")), "|");
    EXPECT_EQ(NameToSeparator("#"), "#");
    EXPECT_EQ(SeparatorToName(""), ToAnsi(L"<无>"));
    EXPECT_EQ(SeparatorToName("\r\n"), ToAnsi(L"回车换行"));
    EXPECT_EQ(TextToPositions(" 3, 6,x,10"), (std::vector<int32_t>{3, 6, 0, 10}));
    EXPECT_EQ(PositionsToText({3, 6, 10}), "3,6,10");
    int32_t index = -1;
    EXPECT_TRUE(ParseDefaultColumnName(DefaultColumnName(3), index));
    // Names count columns from 1 and indexes from 0: the name made from 3 parses to index 2, and
    // the one made from 0 is refused.
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(ParseDefaultColumnName(DefaultColumnName(0), index));
    EXPECT_FALSE(ParseDefaultColumnName(ToAnsi(L"列"), index));
    const std::vector<AnsiString> titles = {"a b", "c", "\"q\"", "", ToAnsi(L"東,儃")};
    EXPECT_EQ(FromCommaText(ToCommaText(titles)), titles);
    EXPECT_EQ(FromCommaText("a b,c"), (std::vector<AnsiString>{"a", "b", "c"}));
}

TEST(TxtImport, TitleRowSkipRowsAndFieldNames) {
    const String path = TempFile(L"txt-import.txt");
    WriteFileBytes(path, "h1;h2\r\n1;2\r\n3;4");
    auto engine = Ref<TTxtImport>::Adopt(new TTxtImport);
    ASSERT_EQ(engine->SetOptions(Opt(L"文件名", ToAnsi(path)) + Opt(L"标题行", "1")), 0);
    engine->First();
    EXPECT_EQ(Row(*engine), (std::vector<AnsiString>{"h1", "h2"})); // the title line is data too
    EXPECT_EQ(engine->FindField("H2")->GetIndex(), 1);
    // This string has no file name: the engine keeps the file and the title row set before and
    // changes the skip count alone.
    engine->SetOptions(ToAnsi(L"跳过行数=1"));
    engine->First();
    EXPECT_EQ(Row(*engine), (std::vector<AnsiString>{"1", "2"}));
    EXPECT_EQ(engine->GetField(0)->GetName(), "h1");
    EXPECT_EQ(engine->GetField(5)->GetName(), DefaultColumnName(6));
    EXPECT_EQ(engine->FindField("nothing"), nullptr);

    // field references follow the engine's count
    const ULONG before = (engine->AddRef(), engine->Release());
    {
        // Each held field adds one to the engine's own count, so a field reference keeps its
        // engine alive.
        auto a = engine->GetField(0), b = engine->GetField(1);
        EXPECT_EQ((engine->AddRef(), engine->Release()), before + 2);
    }
    EXPECT_EQ((engine->AddRef(), engine->Release()), before);

    engine->SetOptions(ToAnsi(L"列分隔符=前导字符:竖线"));
    EXPECT_EQ(engine->Reader().GetColumnSeparator(), "|");
    EXPECT_TRUE(engine->Reader().GetLeading());
    engine->SetOptions(ToAnsi(L"列分隔符=竖线"));
    EXPECT_FALSE(engine->Reader().GetLeading());
    engine->Fina();
    EXPECT_FALSE(engine->IsInitialized());
    EXPECT_EQ(engine->SetOptions(Opt(L"文件名", ToAnsi(TempFile(L"no-such-file.txt")))), errImportFileOpen);
    ::DeleteFileW(path.c_str());
}

TEST(TxtImport, OwnOptionsRestoreTheSettings) {
    // The name holds {, }, = and ;, which are syntax in an option string, so it survives only if
    // it is wrapped on the way out and unwrapped on the way in.
    const String path = TempFile(L"txt {a}=b;c.txt");
    WriteFileBytes(path, "x");
    auto engine = Ref<TTxtImport>::Adopt(new TTxtImport);
    TOptionText options;
    options.Add(ToAnsi(L"文件名"), ToAnsi(path));
    options.Add(ToAnsi(L"跳过行数"), "2");
    options.Add(ToAnsi(L"行分隔符"), ToAnsi(L"竖线"));
    options.Add(ToAnsi(L"文本限定符"), "'");
    options.Add(ToAnsi(L"列分隔符"), ToAnsi(L"前导字符:;,"));
    ASSERT_EQ(engine->SetOptions(options.Text()), 0);
    EXPECT_EQ(engine->GetFileName(), ToAnsi(path));
    auto copy = Ref<TTxtImport>::Adopt(new TTxtImport);
    ASSERT_EQ(copy->SetOptions(engine->GetOptions()), 0);
    EXPECT_EQ(copy->GetOptions(), engine->GetOptions());
    EXPECT_EQ(copy->GetFileName(), ToAnsi(path));
    EXPECT_EQ(copy->Reader().GetColumnSeparator(), ";,");
    copy->SetOptions(ToAnsi(L"固定列分隔符=3, 6,10"));
    // 固定 is 4 bytes, and 列分隔符= is also the tail of 固定列分隔符=. A first match 4 bytes after the start
    // of the longer key shows that no separate column separator entry stands before it.
    EXPECT_EQ(copy->GetOptions().find(ToAnsi(L"列分隔符=")), copy->GetOptions().find(ToAnsi(L"固定列分隔符=")) + 4);
    copy->Fina(), engine->Fina();
    ::DeleteFileW(path.c_str());
}

// Whatever separators the engine reads with, empty ones included, its own option string gives a new
// engine the same. A fixed-width file keeps its positions and its row separator.
TEST(TxtImport, OwnOptionsRestoreEverySeparator) {
    // Empty strings are settings too: they must be written out, since a new engine that meets no
    // entry keeps what it starts with.
    const struct {
        const char *Row, *Quote, *Column;
        bool Leading;
        std::vector<int32_t> Positions;
    } cases[] = {
        {"", "\"", ";", false, {}},         {"\r\n", "", "", false, {}}, {"|", "'", ",", true, {}},
        {"\r\n", "\"", ";", false, {3, 6}}, {"", "\"", ";", false, {4}}, {"\n", "", "", true, {}},
    };
    for (const auto& c : cases) {
        auto engine = Ref<TTxtImport>::Adopt(new TTxtImport);
        TRuvTextReader& r = engine->Reader();
        // The reader is set directly, without an option string, so GetOptions has to describe
        // state it was never given as text.
        r.SetRowSeparator(c.Row), r.SetQuote(c.Quote), r.SetColumnSeparator(c.Column), r.SetLeading(c.Leading);
        r.SetColumnPositions(c.Positions);
        auto copy = Ref<TTxtImport>::Adopt(new TTxtImport);
        copy->SetOptions(engine->GetOptions());
        const TRuvTextReader& back = copy->Reader();
        const auto shown = testing::PrintToString(engine->GetOptions());
        EXPECT_EQ(back.GetRowSeparator(), c.Row) << shown;
        EXPECT_EQ(back.GetQuote(), c.Quote) << shown;
        EXPECT_EQ(back.GetColumnSeparator(), c.Column) << shown;
        EXPECT_EQ(back.GetLeading(), c.Leading) << shown;
        EXPECT_EQ(copy->Reader().GetColumnPositions(), c.Positions) << shown;
    }
}

// The file named first in the option string is read with the separators that follow it: a file of
// line feeds is not taken for one long record of the default separator.
TEST(TxtImport, TheFileIsReadWithTheSeparatorsThatFollowItsName) {
    const String path = TempFile(L"txt-import-lf.txt");
    AnsiString lines;
    for (int i = 0; i < 20000; ++i) lines += "a|" + std::to_string(i) + "\n"; // more than a buffer
    WriteFileBytes(path, lines);
    auto engine = Ref<TTxtImport>::Adopt(new TTxtImport);
    // The lines come to 148,890 bytes. Under a separator that never occurs they would be one
    // record, far past this limit, and SetOptions would throw.
    engine->Reader().SetMaxRecordSize(1000);
    TOptionText options;
    options.Add(ToAnsi(L"文件名"), ToAnsi(path));
    options.Add(ToAnsi(L"行分隔符"), ToAnsi(L"换行"));
    options.Add(ToAnsi(L"列分隔符"), ToAnsi(L"竖线"));
    ASSERT_NO_THROW(ASSERT_EQ(engine->SetOptions(options.Text()), 0));
    EXPECT_EQ(Row(*engine), (std::vector<AnsiString>{"a", "0"})); // the first record, before First
    engine->Fina();
    ::DeleteFileW(path.c_str());
}

// A file that another program holds open for writing, letting others read it (as a spreadsheet
// program does), is read as the configuration page's preview reads it.
TEST(TxtImport, ReadsAFileThatAnotherProgramHoldsOpen) {
    const String path = TempFile(L"txt-import-held.txt");
    WriteFileBytes(path, "a;b");
    // The holder has write access and shares reading only. Windows then lets a second open succeed
    // only if it asks for no writing and itself shares writing, which the engine must do.
    HANDLE held =
        ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    auto engine = Ref<TTxtImport>::Adopt(new TTxtImport);
    EXPECT_EQ(engine->SetOptions(Opt(L"文件名", ToAnsi(path))), 0);
    EXPECT_EQ(Row(*engine), (std::vector<AnsiString>{"a", "b"}));
    engine->Fina();
    ::CloseHandle(held);
    ::DeleteFileW(path.c_str());
}

TEST(TxtExport, WritesTitlesRecordsAndAppends) {
    const String path = TempFile(L"txt-export\\sub\\out.txt");
    auto engine = Ref<TTxtExport>::Adopt(new TTxtExport);
    // The test makes neither folder of this path, so the engine has to create them. The titles a,b
    // also bring the field count to 2.
    ASSERT_EQ(engine->SetOptions(ToAnsi(L"导出列名=是;数据列=a,b;文件名=") + ToAnsi(path)), 0);
    EXPECT_EQ(engine->GetFieldCount(), 2);
    for (const char* value : {"1", "2"}) {
        engine->Append();
        // Field 0 is never set, so it is written as qornull, the filler that keeps field 1 in its
        // column.
        engine->GetField(1).As<IFieldWriter>()->SetAsString(value);
        engine->Post();
    }
    engine->Fina();
    EXPECT_EQ(ReadFileBytes(path), "a,b\r\nqornull,1\r\nqornull,2");

    // its own options read back give the same settings, append included
    auto copy = Ref<TTxtExport>::Adopt(new TTxtExport);
    engine->SetOptions(ToAnsi(L"追加数据=是"));
    engine->SetColumnTitle(0, "x y;");
    engine->SetColumnTitle(1, "q\"");
    const AnsiString saved = engine->GetOptions();
    engine->Fina();
    ASSERT_EQ(copy->SetOptions(saved), 0);
    EXPECT_EQ(copy->GetOptions(), saved);
    EXPECT_EQ(copy->GetField(1)->GetName(), "q\"");
    // Setting the count drops the titles, and the reported count goes by titles, hence 0. Field 0
    // can still be written, and the record then has one field.
    copy->SetFieldCount(1);
    EXPECT_EQ(copy->GetFieldCount(), 0);
    copy->Append();
    copy->GetField(0).As<IFieldWriter>()->SetAsString("new");
    copy->Post();
    copy->Fina();
    EXPECT_EQ(ReadFileBytes(path), "a,b\r\nqornull,1\r\nqornull,2\r\nnew");
    ::DeleteFileW(path.c_str());
}

// Cut and changed option strings of the import engine never crash or hang, and whatever they set,
// the engine's own option string restores.
TEST(TxtImport, MutatedOptionsAreSafe) {
    auto engine = Ref<TTxtImport>::Adopt(new TTxtImport);
    TOptionText seed;
    seed.Add(ToAnsi(L"文件名"), ToAnsi(TempFile(L"none {x}=y;z.txt")));
    seed.Add(ToAnsi(L"标题行"), "2");
    seed.Add(ToAnsi(L"列分隔符"), ToAnsi(L"前导字符:竖线"));
    seed.Add(ToAnsi(L"固定列分隔符"), "3,6,10");
    const AnsiString text = seed.Text();
    uint32_t state = 12345;
    // The comma operator stores the new state and returns it shifted right by 8, since the low
    // bits of such a generator repeat quickly. The fixed seed makes a failing round repeatable.
    auto next = [&] { return state = state * 1103515245u + 12345u, state >> 8; };
    const char alphabet[] = "{}\";=,\r\n\t 9-\x96|";
    for (int round = 0; round < 500; ++round) {
        AnsiString mutated = text;
        for (int k = 1 + int(next() % 4); k > 0 && !mutated.empty(); --k) {
            const size_t at = next() % mutated.size();
            if (next() % 2)
                mutated.erase(at, 1 + next() % 4);
            else
                mutated.insert(at, 1, alphabet[next() % (sizeof alphabet - 1)]);
        }
        // The engine is not reset between rounds, so settings left from earlier strings must show
        // up in GetOptions as well. The copy starts new and knows only that text.
        engine->SetOptions(mutated);
        const AnsiString own = engine->GetOptions();
        auto copy = Ref<TTxtImport>::Adopt(new TTxtImport);
        copy->SetOptions(own);
        ASSERT_EQ(copy->GetOptions(), own) << mutated;
    }
}

TEST(TxtExport, TitlesNamedAfterTheFirstRecordStayOutOfTheData) {
    const String path = TempFile(L"txt-export-late.txt");
    auto engine = Ref<TTxtExport>::Adopt(new TTxtExport);
    ASSERT_EQ(engine->SetOptions(ToAnsi(L"导出列名=是;文件名=") + ToAnsi(path)), 0);
    for (const char* value : {"1", "2"}) {
        engine->Append();
        engine->GetField(0).As<IFieldWriter>()->SetAsString(value);
        engine->Post();
        // The first pass names the column after its record is posted, when the place for a title
        // line has gone by, so the name must not turn up between the two records.
        engine->SetColumnTitle(0, "late");
    }
    engine->Fina();
    EXPECT_EQ(ReadFileBytes(path), "1\r\n2");
    ::DeleteFileW(path.c_str());
}
