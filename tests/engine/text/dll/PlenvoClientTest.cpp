// A host's view of the built library: it is loaded by path and every function is bound by name, as
// a client in plain C would do it. Nothing of the library is linked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/exports/EngineClient.h"
#include "runtime/Windows.h"
#include "support/Files.h"
#include "support/Gbk.h"

namespace {
std::string gLibraryPath;

// Calls such as EngineFina and FieldIsEmpty answer true with -1, while EngineInit and
// EngineSetOptions return 0 for success and an error code otherwise. IsEof and EngineEstablished
// use 1 for yes.
constexpr int32_t kTrue = -1, kErrEngineKind = 0x10000002, kErrEngineHandle = 0x10000003,
                  kErrNoEngineObject = 0x10000004, kErrImportFileOpen = 0x10001002, kErrConfigHandle = 0x20000003;

struct Plenvo : TEngineClient {
    Plenvo() : TEngineClient(FromAnsi(gLibraryPath)) {}
};

std::string TempPath(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// The two-call protocol: ask for the length, then fetch.
template <class F> std::string Fetch(F call) {
    // The first call, with no buffer, stores the length in len, and the second passes it back as
    // the buffer size. An empty value works too, as data() of an empty string is not null. A call
    // on an unknown handle leaves len at 0 and ends in <failed>.
    int32_t len = 0;
    call(nullptr, &len);
    std::string text(size_t(len), '\0');
    if (call(text.data(), &len) != kTrue) return "<failed>";
    return text;
}

struct Messages {
    std::vector<std::pair<int32_t, std::string>> Seen;
    std::vector<void*> UserData;
};
// The text is copied into a string here, so nothing depends on the library's buffer after the call
// returns. The user pointer is stored as well, to show which registration is in force.
void __stdcall OnMessage(void* user, int32_t kind, const char* text) {
    auto* m = static_cast<Messages*>(user);
    m->Seen.emplace_back(kind, text);
    m->UserData.push_back(user);
}
void __stdcall OnStatus(void*, const char*, const char*) {}
} // namespace

class PlenvoClient : public testing::Test {
protected:
    Plenvo P;
    void SetUp() override {
        ASSERT_NE(P.Module, nullptr) << gLibraryPath;
        // Checks that the functions were found by name, since a test would otherwise call a null
        // pointer. The number has to change with the set of functions the client binds.
        ASSERT_EQ(P.Bound, 35);
    }
    void* Init(int32_t kind) {
        void* engine = nullptr;
        EXPECT_EQ(P.EngineInit(kind, &engine), 0);
        return engine;
    }
    std::string Options(void* engine) {
        return Fetch([&](char* b, int32_t* l) { return P.EngineGetOptions(engine, b, l); });
    }
};

TEST_F(PlenvoClient, NameDescriptionAndBufferProtocol) {
    EXPECT_EQ(P.EngineGetType(), 3);
    int32_t len = 0;
    EXPECT_EQ(P.EngineGetName(nullptr, &len), 0);
    EXPECT_EQ(len, 8);
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    // One byte short, so the call returns 0 and puts the needed 8 into len, which the next call
    // passes back as a sufficient size.
    len = 7;
    EXPECT_EQ(P.EngineGetName(buf, &len), 0);
    EXPECT_EQ(len, 8);
    EXPECT_EQ(P.EngineGetName(buf, &len), kTrue);
    EXPECT_EQ(std::string(buf, 8), Gbk(L"文本文件"));
    EXPECT_EQ(buf[8], '#'); // no NUL after the text
    EXPECT_EQ(Fetch(P.EngineDiscription), Gbk(L"对任意字符串分隔的行和任意字符串分隔的列的纯文本文件分解或合成。"));
}

TEST_F(PlenvoClient, ReadsAFileRecordByRecord) {
    const std::string path = TempPath("plenvo-in.txt");
    // 東 ends in "|" and 儃 in "{": neither splits; the quoted field holds a separator and a line break.
    WriteFileBytes(FromGbkBytes(path), Gbk(L"名称|型号\r\n東|\"27\"\"\" 显示器\"\r\n儃|\"a|\r\nb\"\r\n|x"));
    void* engine = Init(1);
    EXPECT_EQ(P.EngineEstablished(engine), 0);
    EXPECT_EQ(P.EngineSetOptions(engine, (Gbk(L"文件名=") + TempPath("missing.txt")).c_str()), kErrImportFileOpen);
    const std::string options = Gbk(L"文件名=") + path + Gbk(L";\r\n标题行=1;\r\n跳过行数=1;\r\n列分隔符=竖线");
    ASSERT_EQ(P.EngineSetOptions(engine, options.c_str()), 0);
    EXPECT_EQ(P.EngineEstablished(engine), 1);
    EXPECT_EQ(P.DataCount(engine), -1);

    // FieldGetProc takes 1 for reading or 2 for writing, and a field type, 65 for the text read
    // here. The returned function receives the engine on each call. The cast must keep __stdcall
    // and the exact parameters, which the compiler cannot check.
    auto getString = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t, char*, int32_t*)>(P.FieldGetProc(1, 65));
    ASSERT_NE(getString, nullptr);
    EXPECT_EQ(P.FieldGetProc(3, 65), nullptr);
    EXPECT_EQ(P.FieldGetProc(1, 99), nullptr);

    std::vector<std::vector<std::string>> rows;
    P.MoveFirst(engine);
    // A column answers to its title and to its default name, which counts from 1: 列(2) is index 1,
    // and 列(0) is no column.
    EXPECT_EQ(P.FieldFindbyName(engine, Gbk(L"型号").c_str()), 1);
    EXPECT_EQ(P.FieldFindbyName(engine, Gbk(L"列(2)").c_str()), 1);
    EXPECT_EQ(P.FieldFindbyName(engine, Gbk(L"列(0)").c_str()), -1);
    EXPECT_EQ(Fetch([&](char* b, int32_t* l) { return P.FieldGetName(engine, 0, b, l); }), Gbk(L"名称"));
    for (int guard = 0; P.IsEof(engine) == 0 && guard < 10; ++guard, P.MoveNext(engine)) {
        rows.emplace_back();
        for (int32_t i = 0; i < P.FieldGetCount(engine); ++i) {
            EXPECT_EQ(P.FieldGetType(engine, i), 65);
            rows.back().push_back(Fetch([&](char* b, int32_t* l) { return getString(engine, i, b, l); }));
        }
    }
    const std::vector<std::vector<std::string>> expected = {
        {Gbk(L"東"), Gbk(L"27\" 显示器")}, {Gbk(L"儃"), "a|\r\nb"}, {"", "x"}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(P.IsEof(engine), 1);

    P.MoveFirst(engine);
    P.MoveNext(engine);
    P.MoveNext(engine);
    EXPECT_EQ(P.FieldIsEmpty(engine, 0), kTrue);
    EXPECT_EQ(P.FieldIsEmpty(engine, 1), 0);
    int32_t len = 0;
    EXPECT_EQ(getString(engine, 0, nullptr, &len), 0); // an empty value needs no buffer, but a buffer
    char none[1];
    EXPECT_EQ(getString(engine, 0, none, &len), kTrue);
    EXPECT_EQ(len, 0);
    // An import engine refuses a field count, with the same code as an unknown handle; the export
    // engine in the next test accepts one.
    EXPECT_EQ(P.FieldSetCount(engine, 3), kErrEngineHandle);

    // its own options restore the same settings on a new engine
    void* copy = Init(1);
    EXPECT_EQ(P.EngineSetOptions(copy, Options(engine).c_str()), 0);
    EXPECT_EQ(Options(copy), Options(engine));
    P.EngineFina(copy);
    P.EngineFina(engine);
    DeleteFileA(path.c_str());
}

TEST_F(PlenvoClient, WritesAFileAndReportsWhatIsNotReady) {
    const std::string folder = TempPath("plenvo {out}=1");
    // Folder and file name hold {, }, = and ;, all option syntax. The name is wrapped in braces
    // below, and the line break and tab after the opening brace are not part of it.
    const std::string path = folder + "\\new;file.txt";
    void* engine = Init(2);
    EXPECT_EQ(P.IsEof(engine), -1);
    EXPECT_EQ(P.FieldIsEmpty(engine, 0), kTrue);

    Messages messages;
    // This pointer is past the object and must never reach OnMessage; the next call replaces it
    // before any event is raised.
    P.EngineSetEvent(engine, &messages + 1, 0x10001, reinterpret_cast<void*>(&OnMessage));
    P.EngineSetEvent(engine, &messages, 0x10002, reinterpret_cast<void*>(&OnStatus));
    P.Append(engine); // no file name yet
    ASSERT_EQ(messages.Seen.size(), 1u);
    EXPECT_EQ(messages.Seen[0], std::make_pair(35, Gbk(L"存储文件没有准备好！")));
    EXPECT_EQ(messages.UserData[0], &messages); // the latest user data serves both callbacks

    const std::string options = Gbk(L"导出列名=是;\r\n列分隔符=逗号;\r\n文件名=") + "{\r\n\t" + path + "}";
    ASSERT_EQ(P.EngineSetOptions(engine, options.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(FromGbkBytes(path)), ""); // created when its name is set
    // Setting the count to 3 names nothing, and the reported count goes by names, so it is 0 and
    // then 2. Field 2 can still be written below.
    EXPECT_EQ(P.FieldSetCount(engine, 3), 0);
    EXPECT_EQ(P.FieldGetCount(engine), 0);
    P.FieldSetName(engine, 0, "a", 1);
    P.FieldSetName(engine, 1, "b c", 3);
    EXPECT_EQ(P.FieldGetCount(engine), 2);
    auto setString = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t, const char*, int32_t)>(P.FieldGetProc(2, 65));
    ASSERT_NE(setString, nullptr);
    const std::string monitor = Gbk(L"27\" 显示器");
    for (int record = 0; record < 2; ++record) {
        P.Append(engine);
        setString(engine, 0, monitor.data(), int32_t(monitor.size()));
        setString(engine, 2, "x,y", 3);
        P.Post(engine);
    }
    // Finalising writes out what is still held, so the contents are checked after it.
    EXPECT_EQ(P.EngineFina(engine), kTrue);
    const std::string line = Gbk(L"\"27\"\"\" 显示器\",qornull,\"x,y\"");
    EXPECT_EQ(ReadFileBytes(FromGbkBytes(path)), "a,\"b c\"\r\n" + line + "\r\n" + line);
    EXPECT_EQ(messages.Seen.size(), 1u);

    // the options of the engine name the odd file name in a form that reads back
    void* again = Init(2);
    ASSERT_EQ(P.EngineSetOptions(again, options.c_str()), 0);
    const std::string saved = Options(again);
    P.EngineFina(again); // the file is shared for reading only
    void* copy = Init(2);
    EXPECT_EQ(P.EngineSetOptions(copy, saved.c_str()), 0);
    EXPECT_EQ(Options(copy), saved);
    EXPECT_NE(saved.find(path), std::string::npos);
    P.EngineFina(copy);
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST_F(PlenvoClient, AFailedWriteIsAFailureAndAMessage) {
    void* engine = Init(2);
    Messages messages;
    P.EngineSetEvent(engine, &messages, 0x10001, reinterpret_cast<void*>(&OnMessage));
    // /dev/full is a device whose writes fail for lack of space. Where the path cannot be opened,
    // the test is skipped.
    if (P.EngineSetOptions(engine, Gbk(L"文件名=Z:\\dev\\full").c_str()) != 0) GTEST_SKIP() << "no full device";
    auto setString = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t, const char*, int32_t)>(P.FieldGetProc(2, 65));
    // 1000 records of 200 bytes make about 200 KB, enough that buffered data has to be written
    // during the loop. Which Post meets the failure depends on the buffering, so the test asks for
    // at least one.
    const std::string value(200, 'v');
    int32_t failedPosts = 0;
    for (int record = 0; record < 1000; ++record) {
        P.Append(engine);
        setString(engine, 0, value.data(), int32_t(value.size()));
        failedPosts += P.Post(engine) == 0;
    }
    EXPECT_GT(failedPosts, 0);
    EXPECT_EQ(P.EngineFina(engine), 0);
    ASSERT_FALSE(messages.Seen.empty());
    EXPECT_EQ(messages.Seen[0].first, 35);
    EXPECT_NE(messages.Seen[0].second.find(Gbk(L"失败")), std::string::npos);
}

TEST_F(PlenvoClient, StaleAndForeignHandlesAreUnknown) {
    void* engine = Init(1);
    // The failed call must leave engine as it was: the next two checks still use the handle.
    EXPECT_EQ(P.EngineInit(3, &engine), kErrEngineKind);
    EXPECT_EQ(P.ConfigInit(engine, nullptr, 1, nullptr), kErrNoEngineObject); // no place for the handle
    EXPECT_EQ(P.EngineFina(engine), kTrue);
    int dummy = 0;
    // Three handles that name no engine: one already finalised, an address the library never gave
    // out, and null. The calls below must answer them with their failure values.
    for (void* handle : {engine, static_cast<void*>(&dummy), static_cast<void*>(nullptr)}) {
        EXPECT_EQ(P.EngineFina(handle), 0);
        EXPECT_EQ(P.EngineEstablished(handle), kErrEngineHandle);
        EXPECT_EQ(P.EngineSetOptions(handle, "a=1"), kErrEngineHandle);
        // 77 is a marker: both failing calls below must leave the length as it was.
        int32_t len = 77;
        char buf[4];
        EXPECT_EQ(P.EngineGetOptions(handle, buf, &len), 0);
        EXPECT_EQ(P.FieldGetName(handle, 0, buf, &len), 0);
        EXPECT_EQ(len, 77);
        EXPECT_EQ(P.IsEof(handle), -1);
        EXPECT_EQ(P.DataCount(handle), -1);
        EXPECT_EQ(P.FieldGetCount(handle), 0);
        EXPECT_EQ(P.FieldSetCount(handle, 1), kErrEngineHandle);
        EXPECT_EQ(P.FieldFindbyName(handle, "a"), -1);
        EXPECT_EQ(P.FieldGetType(handle, 0), 0);
        EXPECT_EQ(P.FieldIsEmpty(handle, 0), kTrue);
        EXPECT_EQ(P.MoveFirst(handle), 0);
        EXPECT_EQ(P.Post(handle), 0);
        EXPECT_EQ(P.EngineSetEvent(handle, nullptr, 0x10001, nullptr), 0);
        EXPECT_EQ(P.ConfigInit(handle, nullptr, 1, nullptr), kErrEngineHandle);
        EXPECT_EQ(P.ConfigIsBOF(handle), kErrConfigHandle);
        EXPECT_EQ(P.ConfigIsEOF(handle), kErrConfigHandle);
        EXPECT_EQ(P.ConfigCheckSucceed(handle), kErrConfigHandle);
        EXPECT_EQ(P.ConfigPort(handle), nullptr);
        EXPECT_EQ(P.ConfigFina(handle), 0);
        // The results are joined with |, so the whole is 0 only if each of these calls returned 0.
        EXPECT_EQ(P.ConfigNext(handle) | P.ConfigPrevious(handle) | P.ConfigFirst(handle) | P.ConfigLast(handle) |
                      P.ConfigUpdate(handle),
                  0);
        auto getString = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t, char*, int32_t*)>(P.FieldGetProc(1, 65));
        EXPECT_EQ(getString(handle, 0, buf, &len), 0);
    }
}

// A host that lets the library go without finalising its export engine still finds its records written.
TEST(PlenvoUnload, WritesWhatAnOpenEngineHolds) {
    const std::string path = TempPath("plenvo-unload.txt");
    {
        // The fixture is not used here, because its own client would keep the library loaded. The
        // block ends the life of p with no EngineFina before it, and the file is read only after
        // that.
        Plenvo p;
        ASSERT_EQ(p.Bound, 35);
        void* engine = nullptr;
        ASSERT_EQ(p.EngineInit(2, &engine), 0);
        ASSERT_EQ(p.EngineSetOptions(engine, (Gbk(L"文件名=") + path).c_str()), 0);
        auto setString =
            reinterpret_cast<int32_t(__stdcall*)(void*, int32_t, const char*, int32_t)>(p.FieldGetProc(2, 65));
        for (const char* value : {"one", "two"}) {
            p.Append(engine);
            setString(engine, 0, value, 3);
            p.Post(engine);
        }
    }
    EXPECT_EQ(ReadFileBytes(FromGbkBytes(path)), "one\r\ntwo");
    DeleteFileA(path.c_str());
}

int main(int argc, char** argv) {
    // Without this a failing load or a crash could open a system dialog and leave an unattended
    // run waiting.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has removed its own flags from argv, so the first argument left is the
    // library path.
    if (argc > 1) gLibraryPath = argv[1];
    return RUN_ALL_TESTS();
}
