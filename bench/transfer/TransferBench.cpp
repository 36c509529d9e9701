// The transfer server's figures, through the built QORTransport.dll and the text engine next to it:
// ReadData and WriteData with a plain mapping of 10 fields against Python's csv module (and Miller)
// doing the same job on the same files, time per record as the file grows, the engine's memory while a
// file streams through, and the heap traffic of a numeric formula.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <tuple>

#include "Transport.h"
#include "runtime/String.h"
#include "server/formula/SyntaxParser.h"
#include "support/Bench.h"

// Every allocation of this program is counted; the formula library is linked into it.
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kFields = 10;
String gFixtures; // the folder peer.py wrote, as a Windows path

String Fixture(const wchar_t* stem, int records, const wchar_t* extension) {
    return gFixtures + L"\\" + stem + std::to_wstring(records) + extension;
}

// One record of an option string; a value that holds "=", ";" or a blank goes in braces.
String Option(StringView key, StringView value) {
    const bool braced = value.find_first_of(L"=; ") != StringView::npos;
    return String(key) + L"=" + (braced ? L"{\r\n\t" + String(value) + L"}" : String(value)) + L";\r\n";
}

String FieldList() {
    String names;
    for (int i = 0; i < kFields; ++i) names += (i ? L"," : L"") + (L"F" + std::to_wstring(i));
    return Option(L"数据列", names);
}

String Mapping(StringView filter) {
    String script(filter);
    for (int i = 0; i < kFields; ++i)
        script += (script.empty() ? L"" : L"\r\n\t") +
                  (L"Export(" + std::to_wstring(i) + L")=Import(" + std::to_wstring(i) + L")");
    return Option(L"脚本解释器", L"赋值公式") + Option(L"传输脚本", script);
}

String ReadConfig(const String& file, StringView filter = L"") {
    return Option(L"导入引擎名称", L"文本文件") +
           Option(L"导入引擎配置", Option(L"文件名", file) + Option(L"列分隔符", L"逗号")) +
           Option(L"导出引擎名称", L"Qor盘点") + Option(L"导出引擎配置", FieldList()) + Mapping(filter);
}

String WriteConfig(const String& file) {
    return Option(L"导入引擎配置", FieldList()) + Option(L"导出引擎名称", L"文本文件") +
           Option(L"导出引擎配置",
                  Option(L"文件名", file) + Option(L"列分隔符", L"逗号") + Option(L"导出列名", L"否") + FieldList()) +
           Mapping(L"");
}

struct Bstr {
    explicit Bstr(StringView text) : b(::SysAllocStringLen(text.data(), UINT(text.size()))) {}
    Bstr() = default;
    ~Bstr() { ::SysFreeString(b); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    StringView View() const { return {b ? b : L"", b ? ::SysStringLen(b) : 0}; }
    BSTR b = nullptr;
};

IDataTrans* gTrans = nullptr;

String ReadData(const String& config) {
    Bstr in(config), out;
    if (FAILED(gTrans->ReadData(in.b, &out.b))) return L"(ReadData failed)";
    return String(out.View());
}

bool WriteData(const String& config, const Bstr& data) {
    Bstr in(config);
    VARIANT_BOOL ok = VARIANT_FALSE;
    return SUCCEEDED(gTrans->WriteData(in.b, data.b, &ok)) && ok == VARIANT_TRUE;
}

// The highest committed private memory above the start while `job` runs, sampled every millisecond.
size_t PeakGrowth(const std::function<void()>& job) {
    const size_t before = bench::PrivateBytes();
    std::atomic<bool> done{false};
    std::atomic<size_t> peak{before};
    std::thread sampler([&] {
        while (!done) {
            const size_t now = bench::PrivateBytes();
            if (now > peak) peak = now;
            ::Sleep(1);
        }
    });
    job();
    done = true;
    sampler.join();
    return std::max(peak.load(), bench::PrivateBytes()) - before;
}

// One size of the fixtures: the configurations and the caller's text of both jobs.
struct TSize {
    explicit TSize(int n)
        : records(n), rows(Fixture(L"rows", n, L".csv")), readConfig(ReadConfig(rows)),
          given(FromGbk(bench::FileBytes(Fixture(L"given", n, L".txt")))),
          target(gFixtures + L"\\ours" + std::to_wstring(n) + L".csv"), writeConfig(WriteConfig(target)) {}
    int records;
    String rows, readConfig;
    Bstr given;
    String target, writeConfig;
    double read = 0, write = 0; // seconds a record
    size_t memory = 0;
};

// Our results are the peer's, byte for byte.
bool SameAsPeer(const TSize& s) {
    bool same = true;
    if (ReadData(s.readConfig) != FromGbk(bench::FileBytes(Fixture(L"text", s.records, L".txt")))) {
        std::printf("transfer: ReadData of %d records differs from the peer's record text\n", s.records);
        same = false;
    }
    if (!WriteData(s.writeConfig, s.given) ||
        bench::FileBytes(s.target) + "\r\n" != bench::FileBytes(Fixture(L"written", s.records, L".csv"))) {
        std::printf("transfer: WriteData of %d records differs from the peer's file\n", s.records);
        same = false;
    }
    return same;
}

// Both jobs at both sizes, each checked once first; ReadData's text is copied into a string of the
// caller's, as a host would. Answers whether every result was right.
bool Measure(TSize& a, TSize& b) {
    const bool sameSmall = SameAsPeer(a), sameLarge = SameAsPeer(b), same = sameSmall && sameLarge;
    String result;
    const auto read = [&](const TSize& s) { return [&result, &config = s.readConfig] { result = ReadData(config); }; };
    std::tie(a.read, b.read) = bench::BestPerItem(read(a), a.records, read(b), b.records);
    result = String();
    bool ok = true;
    const auto write = [&](const TSize& s) {
        return [&ok, size = &s] { ok = WriteData(size->writeConfig, size->given) && ok; };
    };
    std::tie(a.write, b.write) = bench::BestPerItem(write(a), a.records, write(b), b.records);

    // A filter that no record passes: the file streams through the engine and nothing is kept.
    for (TSize* s : {&a, &b}) {
        const String streamConfig = ReadConfig(s->rows, L"Filter=Import(0)=\"\"");
        s->memory = PeakGrowth([&] { ReadData(streamConfig); });
    }
    return same && ok;
}

// Heap allocations of one evaluation of a compiled numeric formula, once the evaluator has warmed up.
double AllocationsPerEvaluation() {
    StartFormulaLibrary();
    double perRun = -1;
    {
        TSyntaxParser parser;
        parser.CompileMode = true;
        TCommonData result;
        if (parser.ParseExpression("ROUND(ABS(-7.25) * 3 + MOD(17, 5) / 4, 2) + POWER(2, 10) - INT(3.7) * (1 + 2.5)",
                                   result) == 0) {
            const auto program = parser.ExtractProgram();
            parser.CompileMode = false;
            for (int i = 0; i < 10; ++i) parser.EvaluateProgram(*program, result);
            constexpr int runs = 10000;
            const long before = gAllocations;
            for (int i = 0; i < runs; ++i) parser.EvaluateProgram(*program, result);
            perRun = double(gAllocations - before) / runs;
        }
    }
    StopFormulaLibrary();
    return perRun;
}

String ServerPath() {
    wchar_t self[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    String path(self, n);
    path.resize(path.find_last_of(L"\\/"));     // .../bench
    path.resize(path.find_last_of(L"\\/") + 1); // the build folder
    return path + L"bin\\QORTransport.dll";
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--dir") gFixtures = FromUtf8(argv[i + 1]);
    std::map<std::pair<int, std::string>, double> peer;
    if (FILE* f = _wfopen((gFixtures + L"\\peer.txt").c_str(), L"r")) {
        int records;
        char job[32];
        double seconds;
        while (std::fscanf(f, "%d %31s %lf", &records, job, &seconds) == 3) peer[{records, job}] = seconds;
        std::fclose(f);
    }
    if (peer.size() != 8) {
        std::printf("transfer: the fixtures of peer.py are missing\n");
        return 1;
    }
    const int small = peer.begin()->first.first, large = peer.rbegin()->first.first;

    HMODULE server = ::LoadLibraryW(ServerPath().c_str());
    auto get = server ? reinterpret_cast<HRESULT(__stdcall*)(IDataTrans**)>(::GetProcAddress(server, "GetDataTrans"))
                      : nullptr;
    ::CoInitialize(nullptr);
    if (!get || FAILED(get(&gTrans))) {
        std::printf("transfer: QORTransport.dll cannot be loaded from the build folder\n");
        return 1;
    }
    TSize a(small), b(large);
    const bool same = Measure(a, b);
    gTrans->Release();

    const std::string n = bench::Count(large);
    const auto versus = [&](const char* what, const char* job, double ours, double limit, bool judged) {
        const double theirs = peer[{large, job}];
        bench::Row(std::string(what) + n + " records vs " + (job[0] == 'c' ? "Python csv" : "Miller"),
                   bench::Time(ours), bench::Time(theirs), ours / theirs, judged ? "<= 2" : "shown",
                   !judged || (ours <= limit * theirs && same));
    };
    versus("transfer: ReadData ", "csv-read", b.read * large, 2, true);
    versus("transfer: ReadData ", "mlr-read", b.read * large, 0, false);
    versus("transfer: WriteData ", "csv-write", b.write * large, 2, true);
    versus("transfer: WriteData ", "mlr-write", b.write * large, 0, false);
    const std::string m = bench::Count(small);
    const double readGrowth = b.read / a.read;
    bench::Row("transfer: ReadData, a record at " + n + " vs " + m, bench::Time(b.read), bench::Time(a.read),
               readGrowth, "<= 1.3", readGrowth <= 1.3);
    const double writeGrowth = b.write / a.write;
    bench::Row("transfer: WriteData, a record at " + n + " vs " + m, bench::Time(b.write), bench::Time(a.write),
               writeGrowth, "<= 1.3", writeGrowth <= 1.3);
    // Streaming a ten times larger file may cost a little more, never in proportion to the file.
    const double slack = 256 * 1024;
    const double memory = (double(b.memory)) / (double(a.memory) + slack);
    bench::Row("transfer: engine memory streaming " + n + " vs " + m + " records",
               bench::Count(b.memory / 1024.0, " KB"), bench::Count(a.memory / 1024.0, " KB") + "+256", memory, "<= 1",
               memory <= 1);
    const double allocations = AllocationsPerEvaluation();
    bench::Row("formula: allocations of a numeric evaluation", bench::Count(allocations), "0", allocations, "= 0",
               allocations == 0);
    return 0;
}
