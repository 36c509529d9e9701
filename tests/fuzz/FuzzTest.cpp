// Seeded mutations of real inputs for every reader of outside data: the CSV helper with card loading,
// the workbook reader, the option strings, the mapping scripts with their formulas, both block
// containers and the grid document. Each input loads or raises our own exception; none crashes, hangs,
// grows the process hugely or damages the heap (checked after every input).
//
// A short run by default; VT_FUZZ_COUNT=n gives each reader n inputs, VT_FUZZ_SEED another seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "common/blocks/BlocksManager.h"
#include "common/blocks/SmallBlocksManager.h"
#include "common/streams/MemStream.h"
#include "engine/framework/OptionPairs.h"
#include "engine/framework/Options.h"
#include "grid/document/GridDataStartup.h"
#include "grid/document/RichGridData.h"
#include "grid/document/SampleDocument.h"
#include "importer/model/CSVHelper.h"
#include "importer/model/DataSet.h"
#include "importer/workbook/ADOExcelReader.h"
#include "importer/workbook/BiffBuilder.h"
#include "importer/workbook/ExcelLoader.h"
#include "importer/workbook/WorkbookFile.h"
#include "runtime/Windows.h"
// after windows.h
#include "server/formula/SyntaxListener.h"
#include "server/inmemory/QorEngine.h"
#include "server/script/NamedHost.h"
#include "server/transfer/TransFrame.h"
#include "server/transfer/TransferTesting.h"
#include "support/Files.h"
#include "support/Streams.h"
#include "support/TempFolder.h"
#include <psapi.h>

namespace {

int CountPerReader() {
    const char* count = std::getenv("VT_FUZZ_COUNT");
    return count && std::atoi(count) > 0 ? std::atoi(count) : 400;
}

unsigned Seed() {
    const char* seed = std::getenv("VT_FUZZ_SEED");
    return seed ? unsigned(std::strtoul(seed, nullptr, 10)) : 20261229u;
}

// Byte-level damage: flips, new bytes, tokens of the format, cuts, duplicated and dropped spans.
AnsiString Mutate(AnsiString bytes, std::mt19937& random, AnsiView tokens) {
    const int edits = 1 + int(random() % 6);
    for (int e = 0; e < edits; ++e) {
        const size_t at = bytes.empty() ? 0 : random() % (bytes.size() + 1);
        switch (random() % 8) {
        case 0:
            if (at < bytes.size()) bytes[at] = char(bytes[at] ^ (1u << random() % 8));
            break;
        case 1:
            if (at < bytes.size()) bytes[at] = char(random());
            break;
        case 2: bytes.insert(at, 1, char(random())); break;
        case 3:
            if (!tokens.empty()) bytes.insert(at, 1, tokens[random() % tokens.size()]);
            break;
        case 4: bytes.resize(at); break;
        case 5:
            if (!bytes.empty()) {
                const size_t from = random() % bytes.size();
                bytes.insert(at, bytes.substr(from, random() % (random() % 4 ? 16 : 400)));
            }
            break;
        case 6:
            if (at < bytes.size()) bytes.erase(at, 1 + random() % (random() % 4 ? 4 : 64));
            break;
        default: // a little-endian count or length made large, small or negative
            if (at + 4 <= bytes.size()) {
                static const uint32_t values[] = {0, 1, 0x7F, 0xFF, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
                const uint32_t v = values[random() % std::size(values)];
                std::memcpy(&bytes[at], &v, random() % 2 ? 2 : 4);
            }
            break;
        }
    }
    return bytes;
}

// Every heap of the process is whole: with Wine's heap checking on this also checks each block's tail.
bool HeapsAreWhole() {
    HANDLE heaps[64];
    const DWORD n = ::GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < n && i < 64; ++i)
        if (!::HeapValidate(heaps[i], 0, nullptr)) return false;
    return true;
}

size_t CommittedBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// A watchdog over the input being read: one that takes more than 10 s is a hang; it is written to
// fuzz-hang.bin for a small case, and the program stops.
struct TWatch {
    std::mutex Lock;
    const char* Reader = nullptr;
    int Input = 0;
    AnsiString Bytes;
    std::chrono::steady_clock::time_point Start;
    bool Busy = false;
};
TWatch Watch;

void StartWatchdog() {
    static bool started = false;
    if (started) return;
    started = true;
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            std::lock_guard<std::mutex> hold(Watch.Lock);
            if (Watch.Busy && std::chrono::steady_clock::now() - Watch.Start > std::chrono::seconds(10)) {
                std::fprintf(stderr, "%s input %d hangs; written to fuzz-hang.bin\n", Watch.Reader, Watch.Input);
                if (FILE* f = std::fopen("fuzz-hang.bin", "wb")) {
                    if (!Watch.Bytes.empty()) std::fwrite(Watch.Bytes.data(), 1, Watch.Bytes.size(), f);
                    std::fclose(f);
                }
                std::fflush(stderr);
                ::TerminateProcess(::GetCurrentProcess(), 3);
            }
        }
    }).detach();
}

struct TTally {
    const char* Reader;
    int Inputs = 0, Loaded = 0, Raised = 0;
};

// Runs one input through a reader: true when it loaded, false when it raised our exception. Anything
// else, a slow input, a large growth or a damaged heap is a finding, reported with its number.
void Feed(TTally& tally, AnsiView input, const std::function<void()>& read) {
    using Clock = std::chrono::steady_clock;
    StartWatchdog();
    const size_t before = CommittedBytes();
    const auto start = Clock::now();
    ++tally.Inputs;
    {
        std::lock_guard<std::mutex> hold(Watch.Lock);
        Watch.Reader = tally.Reader, Watch.Input = tally.Inputs, Watch.Bytes = input, Watch.Start = start;
        Watch.Busy = true;
    }
    try {
        read();
        ++tally.Loaded;
    } catch (const Exception&) {
        ++tally.Raised;
    } catch (const std::exception& e) {
        ADD_FAILURE() << tally.Reader << " input " << tally.Inputs << ": a foreign exception: " << e.what();
    }
    {
        std::lock_guard<std::mutex> hold(Watch.Lock);
        Watch.Busy = false;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_LT(ms, 3000) << tally.Reader << " input " << tally.Inputs << " took " << ms << " ms";
    const size_t after = CommittedBytes();
    EXPECT_LT(after, before + (256u << 20)) << tally.Reader << " input " << tally.Inputs << " grew the process";
    ASSERT_TRUE(HeapsAreWhole()) << tally.Reader << " input " << tally.Inputs << " damaged the heap";
}

void Report(const TTally& t) {
    std::printf("%-10s inputs %7d  loaded %7d  raised %7d\n", t.Reader, t.Inputs, t.Loaded, t.Raised);
    std::fflush(stdout);
    // Both roads are taken: the mutants are neither all harmless nor all refused.
    EXPECT_GT(t.Loaded, 0) << t.Reader;
}

String Sample(StringView name) { return ExampleFile(L"cards/" + String(name)); }

std::unique_ptr<TCSVHelper> CsvFile(const String& path) {
    auto csv = std::make_unique<TCSVHelper>();
    csv->SetShowWaringsOnDestroying(false);
    csv->LoadFromFile(path);
    return csv;
}

class TFuzz : public testing::Test {
protected:
    static void SetUpTestSuite() { InitGridData(); }
    static void TearDownTestSuite() { DoneGridData(); }
    std::mt19937 random{Seed()};
    int count = CountPerReader();
    TTempFolder folder;
};

// The card files as the importer reads them from disk (GBK bytes), one of them damaged, loaded in order.
TEST_F(TFuzz, CsvAndCards) {
    const wchar_t* const names[] = {L"structure.csv", L"basedata.csv", L"sysparams.csv", L"cards.csv"};
    AnsiString seeds[4];
    for (int i = 0; i < 4; ++i) seeds[i] = ReadFileBytes(Sample(names[i]));
    const String paths[4] = {folder.File(L"s.csv"), folder.File(L"b.csv"), folder.File(L"p.csv"),
                             folder.File(L"c.csv")};
    TTally tally{"csv"};
    for (int n = 0; n < count && !HasFatalFailure(); ++n) {
        const int which = n % 4;
        const AnsiString mutant = Mutate(seeds[which], random, ",\"\r\n \xB0\xA1:.-#");
        for (int i = 0; i < 4; ++i) WriteFileBytes(paths[i], i == which ? mutant : seeds[i]);
        Feed(tally, mutant, [&] {
            TDataSet ds;
            ds.LoadStructure(*CsvFile(paths[0]));
            ds.AppendBaseData(*CsvFile(paths[1]));
            ds.LoadSysParams(*CsvFile(paths[2]));
            ds.LoadRows(*CsvFile(paths[3]), nullptr);
            TCSVHelper out;
            int32_t from = 0;
            ds.SaveRows(out, from, 1000, true);
        });
    }
    Report(tally);
}

// Workbooks of another writer, damaged in the workbook stream and in the container around it.
TEST_F(TFuzz, Workbooks) {
    std::vector<AnsiString> streams, files;
    for (const wchar_t* name : {L"cards.xls", L"dates1904.xls", L"strings.xls"}) {
        const String source = String(L"data\\") + name;
        const Bytes stream = ReadWorkbookStream(source);
        streams.emplace_back(stream.begin(), stream.end());
        files.push_back(ReadFileBytes(source));
    }
    const String path = folder.File(L"mutant.xls");
    TTally tally{"workbook"};
    for (int n = 0; n < count && !HasFatalFailure(); ++n) {
        const size_t which = n % streams.size();
        const bool whole = n % 4 == 3;
        const AnsiString mutant = Mutate(whole ? files[which] : streams[which], random, "");
        if (whole)
            WriteFileBytes(path, mutant);
        else
            WriteCompoundFile(path, Bytes(mutant.begin(), mutant.end()));
        Feed(tally, mutant, [&] {
            TADOExcelReader reader;
            reader.Load(path);
            // A damaged cell far out makes a large sparse sheet; its first rows and fields are read.
            for (int32_t t = 0; t < reader.TableCount(); ++t) {
                TExcelRecordSet& table = reader.GetTable(t);
                for (int rows = 0; !table.Eof() && rows < 3000; table.Next(), ++rows)
                    for (int32_t i = 0; i < table.FieldCount() && i < 300; ++i) FieldText(table.Field(i));
            }
        });
    }
    Report(tally);
}

// Option strings, nested ones too; whatever is read writes back and reads again the same.
TEST_F(TFuzz, Options) {
    const AnsiString seed = WriteOptions({{ToAnsi(L"文件名"), "C:\\x {y}=z.txt"},
                                          {ToAnsi(L"数据列"), "\"a b\",c"},
                                          {"k", "a;b"},
                                          {"n", WriteOptions({{"x", "\"q\""}, {"y", "{"}, {"z", ""}})}});
    TTally tally{"options"};
    int changed = 0;
    for (int n = 0; n < count && !HasFatalFailure(); ++n) {
        const AnsiString text = Mutate(seed, random, "{}\";=\r\n\t |");
        Feed(tally, text, [&] {
            const auto pairs = ReadOptions(text);
            EXPECT_LE(pairs.size(), text.size() + 1);
            // Keys are our own names; only values come from outside, so only strings whose keys are
            // plain are held to reading back the same.
            // A lead byte before a brace, or at a value's end where the writer puts its closing brace
            // or quote, makes a real double-byte character with it: such a value is left out too.
            const auto leadBeforeMark = [](const AnsiString& v) {
                for (size_t i = 0; i < v.size(); i += CharLength(v, i))
                    if (IsLeadByte(uint8_t(v[i])) &&
                        (i + 1 == v.size() || AnsiView("{}").find(v[i + 1]) != AnsiView::npos))
                        return true;
                return false;
            };
            const bool plainKeys = std::all_of(pairs.begin(), pairs.end(), [&](const auto& pair) {
                return pair.first.find_first_of("{}\"=; \t\r\n") == AnsiString::npos && !leadBeforeMark(pair.second);
            });
            if (plainKeys && ReadOptions(WriteOptions(pairs)) != pairs && ++changed == 1)
                ADD_FAILURE() << "read back otherwise: " << ::testing::PrintToString(text);
        });
    }
    EXPECT_EQ(changed, 0) << "option strings that read back otherwise";
    Report(tally);
}

// Mapping scripts through the script host: each compiles or is refused, and what compiles runs.
TEST_F(TFuzz, Formulas) {
    StartFormulaLibrary();
    GetScriptHosts().Register(MakeRef<TNamedHostFactory>());
    const AnsiString script = ToAnsi(
        L"Filter=Import(1) <> \"b\" AND NOT (LEN(Import(2)) > 40)\r\n"
        L"Export(0)=IF Import(0) > \"a\" THEN Trim(Import(2)) ELSE \"否\"\r\n"
        L"Export(1)=ROUND(VAL(Import(1)) * 2.5, 1) + MOD(-6, 4)\r\n"
        L"Export(2)=FORMATDATE(DATEADD(DATE(2021, 1, 31), 1, 2, 3), \"yyyy-mm-dd\") + L$(\"儃儅東僜\", 3)\r\n"
        L"Export(0)=IF ISIDCARD(\"11010519491231002X\") THEN IDCARD18(\"110105491231002\") ELSE M$(\"abc\", 2, 1)");
    const AnsiString input = AnsiString("h\x03\x1Eh\x03\x1Eh\x03\x1E") + "a\x03\x1D" + "12\x03\x1D" + " c \x03\x1E" +
                             "d\x03\x1D" + "x\x03\x1D" + "e";
    auto sink = MakeRef<TQuietSink>();
    TTally tally{"formula"};
    for (int n = 0; n < count && !HasFatalFailure(); ++n) {
        const AnsiString text = Mutate(script, random, "()[]{}\"',~*&@%$+-/=<>!?.:#_ 0123456789IFTHEN\r\n");
        Feed(tally, text, [&] {
            RunInMemory(Options({{L"导入引擎配置", ToAnsi(L"数据列=甲,乙,丙")},
                                 {L"导出引擎配置", ToAnsi(L"数据列=编号,名称,日期")},
                                 {L"脚本解释器", ToAnsi(L"赋值公式")},
                                 {L"传输脚本", text}}),
                        input, sink);
        });
    }
    Report(tally);
    FreeTransRegistries();
    StopFormulaLibrary();
}

// Both block containers: whatever opens lists blocks that read back within the stream.
TEST_F(TFuzz, BlockContainers) {
    TMemoryStream named, numbered;
    std::vector<int32_t> pointers;
    {
        TBlocksManager m;
        m.Associate(&named);
        m.WriteBlock(L"GridVersion", "\1\0\0\0", 4, 0);
        const AnsiString big(700, 'x');
        m.WriteBlock(L"GridCellData", big.data(), 700, 0);
        m.WriteBlock(L"Empty", nullptr, 0, 0);
        m.WriteBlock(L"HeadTail", "ht", 2, 0);
        TSmallBlocksManager s;
        s.Associate(&numbered);
        for (int i = 1; i < 12; ++i) pointers.push_back(s.NewBlock(big.data(), i * 37));
        s.SetInfoBlock(pointers[3]);
    }
    const AnsiString seeds[2] = {Contents(named), Contents(numbered)};
    TTally tally{"blocks"};
    for (int n = 0; n < count && !HasFatalFailure(); ++n) {
        TMemoryStream damaged;
        const AnsiString mutant = Mutate(seeds[n % 2], random, "");
        SetContents(damaged, mutant);
        Feed(tally, mutant, [&] {
            if (n % 2 == 0) {
                TBlocksManager m;
                m.Associate(&damaged);
                for (int32_t i = 0; i < m.BlockCount(); ++i) {
                    const String name = m.BlockName(i);
                    EXPECT_LE(m.GetBlockSize(name), damaged.GetSize());
                    m.LoadBlock(name);
                }
                m.WriteBlock(L"NewOne", "abc", 3, 0);
            } else {
                TSmallBlocksManager s;
                s.Associate(&damaged);
                char buffer[512];
                for (const int32_t p : pointers) {
                    const int32_t size = s.GetBlockSize(p);
                    EXPECT_LE(size, damaged.GetSize());
                    s.ReadBlock(p, buffer, sizeof buffer);
                }
                s.NewBlock("abc", 3);
            }
        });
    }
    Report(tally);
}

// Saved grid documents: each loads whole, or raises and leaves the document usable.
TEST_F(TFuzz, GridDocuments) {
    auto doc = SampleDocument();
    TMemStream saved;
    doc->SaveToStream(saved);
    const AnsiString seed = Contents(saved);
    {
        TMemStream whole;
        SetContents(whole, seed);
        auto back = Ref<TRichGridData>::Adopt(new TRichGridData());
        back->LoadFromStream(whole);
        ASSERT_EQ(back->GetCellData(5, 7), L"末格");
    }
    TTally tally{"grid"};
    for (int n = 0; n < count && !HasFatalFailure(); ++n) {
        TMemStream damaged;
        const AnsiString mutant = Mutate(seed, random, "");
        SetContents(damaged, mutant);
        Feed(tally, mutant, [&] {
            auto back = Ref<TRichGridData>::Adopt(new TRichGridData());
            try {
                back->LoadFromStream(damaged);
            } catch (const Exception&) {
                back->SetCellData(1, 1, L"仍可用");
                throw;
            }
            for (int32_t r = 0; r < back->GetRowCount(); ++r)
                for (int32_t c = 0; c < back->GetColCount(); ++c) (void)back->GetCellData(c, r);
            TMemStream again;
            back->SaveToStream(again);
        });
    }
    Report(tally);
}

} // namespace
