// A test engine library that starts up as the shipped ones do. Its import has one date field whose
// text, "30/1/2", carries a two-digit year: the date it gives shows the library's window.
#include "engine/exports/EnginePort.h"
#include "engine/exports/LibraryMain.h"
#include "engine/framework/FieldBase.h"
#include "runtime/DateTime.h"

namespace {
// Turns the fixed text into a date anew at every read, so the result follows the format settings
// the library holds at that moment.
class TTwoDigitDate : public TCustomFieldReader {
public:
    using TCustomFieldReader::TCustomFieldReader;
    int32_t GetFieldType() override { return FieldType::Date; }
    bool IsEmpty() override { return false; }
    double GetAsDateTime() override {
        // A copy is changed, so the library's own settings stay as they are. Order and separator
        // are pinned to make 30 the year, 1 the month and 2 the day under any locale; the century
        // is left to the window.
        TFormatSettings fs = FormatSettings(); // the user's window, in a fixed order of the numbers
        fs.ShortDateFormat = L"yyyy/m/d";
        fs.DateSeparator = L'/';
        TDateTime date = 0;
        TryStrToDate(L"30/1/2", date, fs);
        return date;
    }
};

// The least an importer needs for its date to be read: one row, one field, and no events,
// configuration or options.
class TWindowImport : public ComObject<ITransEngine, IImport> {
public:
    TWindowImport() : FField(static_cast<IImport*>(this)) {}
    AnsiString GetName() override { return "window"; }
    int32_t GetType() override { return EngineKind::Import; }
    Ref<ITransPort> GetPort() override { return Ref<ITransPort>(static_cast<IImport*>(this)); }
    void SetEvents(Ref<ITransEvents>) override {}
    bool Init(int32_t kind) override { return kind == EngineKind::Import; }
    bool IsInitialized() override { return true; }
    void Fina() override {}
    Ref<IEngineConfig> GetConfig() override { return nullptr; }
    AnsiString GetOptions() override { return {}; }
    int32_t SetOptions(AnsiView) override { return 0; }
    bool Established() override { return true; }
    int32_t GetFieldCount() override { return 1; }
    Ref<ITransField> FindField(AnsiView) override { return nullptr; }
    // Column 0 is the only one; any other index gives a null reference.
    Ref<ITransField> GetField(int32_t index) override { return index == 0 ? Ref<ITransField>(&FField) : nullptr; }
    int32_t DataCount() override { return 1; }
    void First() override {}
    void Next() override {}
    bool Eof() override { return false; }

protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        return IsEqualIID(iid, IidOf<ITransPort>()) ? QueryInterface(IidOf<IImport>(), out) : E_NOINTERFACE;
    }

private:
    TTwoDigitDate FField;
};

// Registers the creator through which EngineInit makes the import engine. Adopt takes over the
// reference that the new object starts with.
void Startup() {
    SetEngineCreator(EngineKind::Import, [] { return Ref<ITransEngine>::Adopt(new TWindowImport); });
    SetEngineInfo(L"年份窗口", L"", EngineKind::Import);
}
void Unload() {}
} // namespace

// The C linkage keeps the entry point's name undecorated. Startup and Unload are handed over as
// callbacks, and the return value is whatever EngineLibraryMain answers.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    return EngineLibraryMain(instance, reason, reserved, Startup, Unload);
}
