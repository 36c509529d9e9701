// The export layer over a small engine of the test's own: typed fields, the wide-string buffer in
// characters, and errors inside the engine turning into failure answers and messages.
#include <gtest/gtest.h>

#include "engine/exports/EnginePort.h"
#include "engine/framework/FieldBase.h"

namespace {
class TTypedField : public TCustomFieldReader {
public:
    using TCustomFieldReader::TCustomFieldReader;
    int32_t GetFieldType() override { return FType; }
    int32_t GetIndex() override { return FIndex; }
    bool IsEmpty() override { return FType == FieldType::Boolean; } // the boolean column is empty
    int16_t GetAsSmallInt() override { return -5; }
    double GetAsDateTime() override { return 45000.5; }
    void GetAsWideString(String& value) override { value = L"东西南北中"; }
    int32_t FType = 0, FIndex = 0;
};

class TTestEngine : public ComObject<ITransEngine, IImport> {
public:
    TTestEngine() : FField(static_cast<ITransEngine*>(this)) { ++Alive; }
    ~TTestEngine() override { --Alive; }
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
    int32_t SetOptions(AnsiView) override { throw std::bad_alloc(); }
    bool Established() override { return true; }
    int32_t GetFieldCount() override { return 3; }
    Ref<ITransField> FindField(AnsiView) override { return nullptr; }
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

std::vector<std::pair<int32_t, String>> gMessages;
void __stdcall OnMessage(void*, int32_t kind, const char* text) { gMessages.emplace_back(kind, FromAnsi(text)); }

class EnginePort : public testing::Test {
protected:
    void SetUp() override {
        SetEngineCreator(EngineKind::Import, [] { return Ref<ITransEngine>::Adopt(new TTestEngine); });
        SetEngineCreator(EngineKind::Export, nullptr);
        ASSERT_EQ(EngineInit(1, &FEngine), 0);
        EngineSetEvent(FEngine, nullptr, evtEngineMessage, reinterpret_cast<void*>(&OnMessage));
        gMessages.clear();
    }
    void TearDown() override { FinalizeEnginePort(); }
    void* FEngine = nullptr;
};
} // namespace

TEST_F(EnginePort, TypedAccessors) {
    EXPECT_EQ(EngineInit(2, &FEngine), errNoEngineObject);
    EXPECT_EQ(DataCount(FEngine), 7);
    auto getInteger = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t)>(FieldGetProc(1, FieldType::SmallInt));
    EXPECT_EQ(getInteger, FieldGetProc(1, FieldType::Boolean));
    EXPECT_EQ(getInteger(FEngine, 0), -5);
    EXPECT_EQ(getInteger(FEngine, 9), 0); // empty

    auto getDate = reinterpret_cast<int32_t(__stdcall*)(SYSTEMTIME*, void*, int32_t)>(FieldGetProc(1, 51));
    SYSTEMTIME st{};
    getDate(&st, FEngine, 1);
    EXPECT_EQ(st.wYear, 2023);
    EXPECT_EQ(st.wHour, 12);

    auto getWide = reinterpret_cast<int32_t(__stdcall*)(void*, int32_t, wchar_t*, int32_t*)>(FieldGetProc(1, 66));
    wchar_t buf[8] = {};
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
    const std::vector<std::pair<int32_t, String>> expected = {
        {35, L"选项坏了"}, {35, L"内存不足"}, {35, L"读不下去了"}};
    EXPECT_EQ(gMessages, expected);
    EXPECT_EQ(IsEof(FEngine), 0); // the engine still answers afterwards
}

namespace {
void* gClosing = nullptr;
int gAliveInCallback = -1;
void __stdcall OnMessageClose(void*, int32_t, const char*) {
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
    EXPECT_EQ(MoveNext(FEngine), 0);
    EXPECT_EQ(gAliveInCallback, 1);
    EXPECT_EQ(TTestEngine::Alive, 0);
    EXPECT_EQ(EngineFina(FEngine), 0);
    EXPECT_EQ(DataCount(FEngine), -1);
}
