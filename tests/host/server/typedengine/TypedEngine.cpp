// A test engine "类型测试" whose eight fields carry the typed values of the contract: integer, double,
// date-time, wide string, boolean, extended, GUID, and a text without a name. The import gives two
// records; the export keeps what it was given, which TypedWritten hands to the test.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/exports/EnginePort.h"
#include "engine/framework/FieldBase.h"
#include "runtime/Format.h"

namespace {
// The place in this array is the field index, and both engines answer GetFieldType from it and
// take their field count from its length.
constexpr int32_t kTypes[] = {FieldType::Integer, FieldType::Double,   FieldType::DateTime, FieldType::WideString,
                              FieldType::Boolean, FieldType::Extended, FieldType::Guid,     FieldType::Text};
constexpr int32_t kCount = int32_t(std::size(kTypes));
constexpr GUID kGuid = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};

// One text for the whole library, made on the first call. The records of several exports add up in
// it, since nothing here empties it.
AnsiString& Written() {
    static AnsiString text;
    return text;
}

// Indexes 0 to 6 give "F0" to "F6"; the last one, 7, gives the empty name.
AnsiString FieldName(int32_t index) { return index < kCount - 1 ? "F" + std::to_string(index) : AnsiString(); }

// Stores no values: the getters work them out from the record number and the constants above, so a
// test can foretell them. Record 1 gives 5, 2.5 and 3.25 as integer, double and extended, record 2
// gives 10, 5 and 6.5. All of these are exact in binary, so no rounding blurs a comparison.
class TTypedReader : public TCustomFieldReader {
public:
    TTypedReader(IUnknown* owner, const int32_t& record) : TCustomFieldReader(owner), FRecord(record) {}
    AnsiString GetName() override { return FieldName(FIndex); }
    int32_t GetFieldType() override { return kTypes[FIndex]; }
    int32_t GetIndex() override { return FIndex; }
    bool IsEmpty() override { return false; }
    int32_t GetAsInteger() override { return 5 * FRecord; }
    // True for record 1 and false for record 2, so both values occur.
    bool GetAsBoolean() override { return FRecord == 1; }
    double GetAsDouble() override { return 2.5 * FRecord; }
    long double GetAsExtended() override { return 3.25L * FRecord; }
    double GetAsDateTime() override { return 45000.5 + FRecord; } // 2023-03-16 12:00 for the first
    GUID GetAsGUID() override { return kGuid; }
    void GetAsWideString(String& value) override { value = L"宽字符" + std::to_wstring(FRecord); }
    void GetAsString(AnsiString& value) override { value = "text" + std::to_string(FRecord); }
    int32_t FIndex = 0;

private:
    // Refers to the import's own counter, so First and Next there move this reader along; the
    // counter must live as long as the reader does.
    const int32_t& FRecord;
};

// What both sides share: the engine's name, the one kind each side takes, the port behind the engine.
template <class Port, int32_t Kind> class TTypedEngine : public ComObject<ITransEngine, Port> {
public:
    AnsiString GetName() override { return ToAnsi(L"类型测试"); }
    int32_t GetType() override { return 3; }
    Ref<ITransPort> GetPort() override { return Ref<ITransPort>(static_cast<Port*>(this)); }
    void SetEvents(Ref<ITransEvents>) override {}
    // An engine accepts just the kind it was built for: the import refuses EngineKind::Export, and
    // the export EngineKind::Import.
    bool Init(int32_t kind) override { return kind == Kind; }
    bool IsInitialized() override { return true; }
    void Fina() override {}
    Ref<IEngineConfig> GetConfig() override { return nullptr; }
    AnsiString GetOptions() override { return {}; }
    int32_t SetOptions(AnsiView) override { return 0; }
    bool Established() override { return true; }
    int32_t GetFieldCount() override { return kCount; }
    // Finds nothing by name; GetField with an index is the way to a field.
    Ref<ITransField> FindField(AnsiView) override { return nullptr; }

protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        if (!IsEqualIID(iid, IidOf<ITransPort>())) return E_NOINTERFACE;
        *out = static_cast<ITransPort*>(static_cast<Port*>(this));
        // A pointer given out by a COM query owns a reference, which the receiver releases later.
        this->AddRef();
        return S_OK;
    }
};

class TTypedImport : public TTypedEngine<IImport, EngineKind::Import> {
public:
    TTypedImport() : FField(static_cast<IImport*>(this), FRecord) {}
    Ref<ITransField> GetField(int32_t index) override {
        if (index < 0 || index >= kCount) return nullptr;
        // One field object serves all indexes, so a later call also turns the field handed out
        // earlier to the new index. A caller finishes with one field before asking for the next.
        FField.FIndex = index;
        return Ref<ITransField>(static_cast<IFieldReader*>(&FField));
    }
    int32_t DataCount() override { return 2; }
    void First() override { FRecord = 1; }
    void Next() override { ++FRecord; }
    // First sets 1, Next goes to 2 and then to 3, where this turns true: two records, as DataCount
    // says.
    bool Eof() override { return FRecord > 2; }

private:
    int32_t FRecord = 0;
    TTypedReader FField;
};

// Notes which setter was called along with the value, so a value that arrives through another
// setter than expected shows in the text even if the value itself is right.
class TTypedWriter : public TCustomFiledWriter {
public:
    using TCustomFiledWriter::TCustomFiledWriter;
    AnsiString GetName() override { return FieldName(FIndex); }
    int32_t GetFieldType() override { return kTypes[FIndex]; }
    int32_t GetIndex() override { return FIndex; }
    void SetAsInteger(int32_t v) override { Put("integer", std::to_string(v)); }
    void SetAsBoolean(bool v) override { Put("boolean", v ? "true" : "false"); }
    void SetAsDouble(double v) override { Put("double", Number(v)); }
    void SetAsExtended(long double v) override { Put("extended", Number(double(v))); }
    void SetAsDateTime(double v) override { Put("date", DateTimeText(v, FieldType::DateTime)); }
    // A byte comparison is enough here, as a GUID has no padding.
    void SetAsGUID(const GUID& v) override { Put("guid", std::memcmp(&v, &kGuid, sizeof v) == 0 ? "known" : "other"); }
    void SetAsWideString(StringView v) override { Put("wide", ToUtf8(v)); }
    void SetAsString(AnsiView v) override { Put("string", AnsiString(v)); }
    int32_t FIndex = 0;

private:
    static AnsiString Number(double v) {
        char text[32];
        // Six significant digits without trailing zeros: 2.5 gives "2.5" and 5.0 gives "5". The
        // longest result stays well below 32 characters.
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    void Put(const char* kind, const AnsiString& value) {
        // An integer 5 put into field 0 adds "0:integer=5;".
        Written() += std::to_string(FIndex) + ":" + kind + "=" + value + ";";
    }
};

class TTypedExport : public TTypedEngine<IExport, EngineKind::Export> {
public:
    TTypedExport() : FField(static_cast<IExport*>(this)) {}
    Ref<ITransField> GetField(int32_t index) override {
        if (index < 0 || index >= kCount) return nullptr;
        FField.FIndex = index;
        return Ref<ITransField>(static_cast<IFieldWriter*>(&FField));
    }
    // The fields are fixed by kTypes, so this request and the next one change nothing.
    void SetFieldCount(int32_t) override {}
    void SetFieldType(int32_t, int32_t) override {}
    void Append() override { Written() += "["; }
    void Post() override { Written() += "]"; }

private:
    TTypedWriter FField;
};
} // namespace

// What the export was given, as "[index:kind=value;...]" per record; the buffer protocol of the exports.
extern "C" int32_t __stdcall TypedWritten(char* buf, int32_t* len) {
    const AnsiString& text = Written();
    // On entry *len is the room in the buffer, on return the full length, so it is read before it
    // is overwritten. A null buffer yields 0 and the length; a second call with enough room yields
    // -1 and the text.
    const bool fits = buf && *len >= int32_t(text.size());
    *len = int32_t(text.size());
    if (fits) std::copy(text.begin(), text.end(), buf); // no NUL: the buffer protocol
    return fits ? -1 : 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        ::DisableThreadLibraryCalls(instance);
        // Each call of a creator makes a new engine, so two imports never share a record counter
        // or a field object.
        SetEngineCreator(EngineKind::Import, [] { return Ref<ITransEngine>::Adopt(new TTypedImport); });
        SetEngineCreator(EngineKind::Export, [] { return Ref<ITransEngine>::Adopt(new TTypedExport); });
        SetEngineInfo(L"类型测试", L"", 3);
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        // Reached when the library is freed while the process lives on. At process end Windows
        // passes a non-null reserved, and the clean-up is left out.
        FinalizeEnginePort();
    }
    return TRUE;
}
