// The export layer over a small engine of the test's own: typed fields, the wide-string buffer in
// characters, errors inside the engine turning into failure answers and messages, and the desktop's
// two-digit-year window that a library takes when its first engine is made.
#include <gtest/gtest.h>

#include <cwchar>

#include "engine/exports/EnginePort.h"
#include "engine/framework/FieldBase.h"

namespace {
// One object stands for all the columns: the engine sets FIndex and FType just before it hands the
// field out, so a reference taken for column 0 describes column 1 once that one is asked for.
class TTypedField : public TCustomFieldReader {
public:
    using TCustomFieldReader::TCustomFieldReader;
    int32_t GetFieldType() override { return FType; }
    int32_t GetIndex() override { return FIndex; }
    bool IsEmpty() override { return FType == FieldType::Boolean; } // the boolean column is empty
    // The getters return fixed values whatever FType says, so a result shows which getter the
    // export layer called.
    int16_t GetAsSmallInt() override { return -5; }
    // Days since 30 December 1899 with the time as a fraction: 45000 is 15 March 2023 and .5 is
    // noon.
    double GetAsDateTime() override { return 45000.5; }
    void GetAsWideString(String& value) override { value = L"东西南北中"; }
    int32_t FType = 0, FIndex = 0;
};

// An importer whose options and cursor fail on purpose, each with a different exception, while
// DataCount and Eof keep answering. One object serves as both engine and port.
class TTestEngine : public ComObject<ITransEngine, IImport> {
public:
    TTestEngine() : FField(static_cast<ITransEngine*>(this)) { ++Alive; }
    ~TTestEngine() override { --Alive; }
    // Raised by the constructor and lowered by the destructor, so a test can see when the last
    // reference has gone.
    static inline int Alive = 0;
    AnsiString GetName() override { return "test"; }
    int32_t GetType() override { return EngineKind::Import; }
    Ref<ITransPort> GetPort() override { return Ref<ITransPort>(static_cast<IImport*>(this)); }
    void SetEvents(Ref<ITransEvents> events) override { FEvents = std::move(events); }
    bool Init(int32_t) override { return true; }
    bool IsInitialized() override { return true; }
    void Fina() override {}
    Ref<IEngineConfig> GetConfig() override { return nullptr; }
    AnsiString GetOptions() override { throw Exception(L"选项坏了"); }
    // Not one of the engine's own exceptions and without a text of its own; the message expected
    // for it therefore has to come from the export layer.
    int32_t SetOptions(AnsiView) override { throw std::bad_alloc(); }
    bool Established() override { return true; }
    int32_t GetFieldCount() override { return 3; }
    Ref<ITransField> FindField(AnsiView) override { return nullptr; }
    // Columns 0 to 2 take their type from the table; any other index, such as 9, becomes a Boolean
    // column, which IsEmpty reports as empty.
    Ref<ITransField> GetField(int32_t index) override {
        static const int32_t types[] = {FieldType::SmallInt, FieldType::DateTime, FieldType::WideString};
        FField.FIndex = index;
        FField.FType = index >= 0 && index < 3 ? types[index] : FieldType::Boolean;
        return Ref<ITransField>(&FField);
    }
    int32_t DataCount() override { return 7; }
    void First() override {}
    void Next() override { throw EReadError(L"读不下去了"); }
    bool Eof() override { return false; }

protected:
    // A request for the general port interface is answered through IImport. The events object is
    // handed out with a reference added for the caller, and only if one was set.
    HRESULT QueryMore(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IidOf<ITransPort>())) return QueryInterface(IidOf<IImport>(), out);
        if (IsEqualIID(iid, IidOf<ITransEvents>()) && FEvents) {
            *out = FEvents.Get();
            FEvents->AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }

private:
    TTypedField FField;
    Ref<ITransEvents> FEvents;
};

// Outlives the single test, hence the clear() in SetUp.
std::vector<std::pair<int32_t, String>> gMessages;
void __stdcall OnMessage(void*, int32_t kind, const char* text) { gMessages.emplace_back(kind, FromAnsi(text)); }

class EnginePort : public testing::Test {
protected:
    void SetUp() override {
        // The creators have to be registered before EngineInit, which makes its engine through
        // them. Export gets none, so that asking for that kind can be seen to fail.
        SetEngineCreator(EngineKind::Import, [] { return Ref<ITransEngine>::Adopt(new TTestEngine); });
        SetEngineCreator(EngineKind::Export, nullptr);
        ASSERT_EQ(EngineInit(1, &FEngine), 0);
        EngineSetEvent(FEngine, nullptr, evtEngineMessage, reinterpret_cast<void*>(&OnMessage));
        gMessages.clear();
    }
    // Engines that a test left open must be gone before the next one: a later test starts by
    // asserting that just one is alive.
    void TearDown() override { FinalizeEnginePort(); }
    void* FEngine = nullptr;
};
} // namespace

TEST_F(EnginePort, TypedAccessors) {
    // The failed call must leave FEngine as it was, since the next line goes on using that handle.
    EXPECT_EQ(EngineInit(2, &FEngine), errNoEngineObject);
    EXPECT_EQ(DataCount(FEngine), 7);
    auto getInteger = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t)>(FieldGetProc(1, FieldType::SmallInt));
    // Two field types share one accessor, so the Boolean column can be read through the same
    // pointer below.
    EXPECT_EQ(getInteger, FieldGetProc(1, FieldType::Boolean));
    EXPECT_EQ(getInteger(FEngine, 0), -5);
    // Column 9 is empty, so the answer is 0 and not the getter's -5.
    EXPECT_EQ(getInteger(FEngine, 9), 0); // empty

    auto getDate = reinterpret_cast<int32_t(__stdcall*)(SYSTEMTIME*, void*, int32_t)>(FieldGetProc(1, 51));
    SYSTEMTIME st{};
    getDate(&st, FEngine, 1);
    EXPECT_EQ(st.wYear, 2023);
    EXPECT_EQ(st.wHour, 12);

    auto getWide = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t, wchar_t*, int32_t*)>(FieldGetProc(1, 66));
    wchar_t buf[8] = {};
    // Room for 3 characters is too little for the 5 of the text: the call answers 0 and sets `len`
    // to 5. With that `len` the second call succeeds and answers -1. The count is in characters;
    // in bytes it would be 10.
    int32_t len = 3;
    EXPECT_EQ(getWide(FEngine, 2, buf, &len), 0);
    EXPECT_EQ(len, 5);
    EXPECT_EQ(getWide(FEngine, 2, buf, &len), -1);
    EXPECT_EQ(String(buf, 5), L"东西南北中");
    EXPECT_EQ(buf[5], L'\0');
}

TEST_F(EnginePort, ErrorsBecomeFailureAnswersAndMessages) {
    char buf[16];
    int32_t len = sizeof buf;
    EXPECT_EQ(EngineGetOptions(FEngine, buf, &len), 0);
    EXPECT_EQ(EngineSetOptions(FEngine, "a=1"), errImportFileOpen);
    EXPECT_EQ(MoveNext(FEngine), 0);
    // One message for each failing call, in the order of the calls: the two exceptions with a text
    // keep it, and bad_alloc gets the text for lack of memory.
    const std::vector<std::pair<int32_t, String>> expected = {
        {35, L"选项坏了"}, {35, L"内存不足"}, {35, L"读不下去了"}};
    EXPECT_EQ(gMessages, expected);
    EXPECT_EQ(IsEof(FEngine), 0); // the engine still answers afterwards
}

namespace {
// The callback takes the handle to close from here and ignores its own first argument.
void* gClosing = nullptr;
// No count of live engines can be -1, so the value shows whether the callback ran.
int gAliveInCallback = -1;
void __stdcall OnMessageClose(void*, int32_t, const char*) {
    // The handle is still known here, so closing it succeeds, yet the engine must stay alive
    // because its MoveNext has not returned.
    EXPECT_NE(EngineFina(gClosing), 0);
    gAliveInCallback = TTestEngine::Alive;
}
} // namespace

// A host that finalises the engine from the message of a failing call: the engine lives until that
// call is over, and the handle is unknown afterwards.
TEST_F(EnginePort, AnEngineFinalisedDuringACallLivesUntilTheCallEnds) {
    ASSERT_EQ(TTestEngine::Alive, 1);
    gClosing = FEngine;
    EngineSetEvent(FEngine, nullptr, evtEngineMessage, reinterpret_cast<void*>(&OnMessageClose));
    // Next throws, the message reaches OnMessageClose, and that closes the engine. The count is
    // still 1 inside the callback and 0 once MoveNext is back.
    EXPECT_EQ(MoveNext(FEngine), 0);
    EXPECT_EQ(gAliveInCallback, 1);
    EXPECT_EQ(TTestEngine::Alive, 0);
    // Closing an unknown handle answers 0, and DataCount answers -1, which cannot be mistaken for
    // an empty source.
    EXPECT_EQ(EngineFina(FEngine), 0);
    EXPECT_EQ(DataCount(FEngine), -1);
}

namespace {
// The desktop's latest two-digit year for the current user; the value found at the start comes back.
class TYearMaxSetting {
public:
    TYearMaxSetting() {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International\\Calendars\\TwoDigitYearMax", 0, nullptr, 0,
                          KEY_ALL_ACCESS, nullptr, &FKey, nullptr);
        wchar_t text[16] = {};
        // One character is held back, so the zeroed buffer stays terminated even if the stored
        // value has no terminator.
        DWORD size = sizeof text - sizeof(wchar_t);
        FHad = ::RegQueryValueExW(FKey, L"1", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS;
        FSaved = text;
    }
    ~TYearMaxSetting() {
        Set(FHad ? FSaved.c_str() : nullptr);
        ::RegCloseKey(FKey);
    }
    // Null removes the value. Otherwise the size is given in bytes with the terminator: "2029"
    // takes (4 + 1) * 2 = 10.
    void Set(const wchar_t* max) {
        if (!max) {
            ::RegDeleteValueW(FKey, L"1");
            return;
        }
        ::RegSetValueExW(FKey, L"1", 0, REG_SZ, reinterpret_cast<const BYTE*>(max),
                         DWORD(std::wcslen(max) + 1) * DWORD(sizeof(wchar_t)));
    }

private:
    HKEY FKey = nullptr;
    bool FHad = false;
    String FSaved;
};

// The year of "30/1/2" as the library's first field gives it, through its own exports.
int YearOfTwoDigitDate(HMODULE library) {
    using TInit = int32_t(__stdcall*)(int32_t, void**);
    using TFina = int32_t(__stdcall*)(void*);
    using TGetProc = void*(__stdcall*)(int32_t, int32_t);
    using TGetDate = int32_t(__stdcall*)(SYSTEMTIME*, void*, int32_t);
    const auto proc = [&](const char* name) { return reinterpret_cast<void*>(::GetProcAddress(library, name)); };
    void* engine = nullptr;
    // -1 for no engine and 0 for no date: neither equals a year the test expects.
    if (reinterpret_cast<TInit>(proc("EngineInit"))(EngineKind::Import, &engine) != 0) return -1;
    SYSTEMTIME st{};
    auto getDate = reinterpret_cast<TGetDate>(reinterpret_cast<TGetProc>(proc("FieldGetProc"))(1, FieldType::Date));
    const int year = getDate(&st, engine, 0) ? st.wYear : 0;
    // The engine is closed here because the caller unloads the library, and its code with it, soon
    // afterwards.
    reinterpret_cast<TFina>(proc("EngineFina"))(engine);
    return year;
}
} // namespace

// An engine library takes the desktop's window when its first engine is made, not at load, and keeps
// it for as long as it stays loaded.
TEST(EngineLibrary, TakesTheTwoDigitYearWindowOnItsFirstEngine) {
    ASSERT_GT(__argc, 1) << "the test library";
    const String path = FromAnsi(__argv[1]);
    // Declared outside the loop, so its destructor puts the user's value back even when an ASSERT
    // leaves the test early.
    TYearMaxSetting setting;
    const struct {
        const wchar_t* Max; // null: no setting
        int Year;
    } cases[] = {{nullptr, 2030}, {L"2029", 1930}};
    for (const auto& c : cases) {
        // With no value at load and "2029" set before the first engine, a library that read the
        // setting at load would give 2030 in the second case.
        setting.Set(nullptr);
        HMODULE library = ::LoadLibraryW(path.c_str());
        ASSERT_TRUE(library) << ToUtf8(path);
        setting.Set(c.Max);
        EXPECT_EQ(YearOfTwoDigitDate(library), c.Year) << (c.Max ? ToUtf8(c.Max) : "none");
        // The setting is turned round while the library stays loaded; a second engine must still
        // give the first one's year.
        setting.Set(c.Max ? nullptr : L"2029");
        EXPECT_EQ(YearOfTwoDigitDate(library), c.Year) << "a change waits for the next load";
        ::FreeLibrary(library);
    }
}
