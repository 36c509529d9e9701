// A plain "Export(i)=Import(j)" is copied without the formula: over every pair of field types, with empty
// and awkward values, a filter and a missing field, it must give what the formula gives.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/framework/FieldBase.h"
#include "server/formula/SyntaxListener.h"
#include "server/script/NamedHost.h"

namespace {
// Field indexes in this test are positions in this table, not type codes: index 6 has type 6, but
// index 9 has type 17.
constexpr int32_t kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 33, 49, 50, 51, 65, 66, 67};
constexpr int32_t kTypeCount = int32_t(std::size(kTypes));

// 21 significant digits tell any two doubles apart, since 17 are enough for that, so two logged
// numbers match only when the values do. The longest result is well within the 48 bytes.
AnsiString Number(long double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.21Lg", v);
    return text;
}

// Values by record: the first is empty, the others reach the edges of their types.
class TTypedReader : public TCustomFieldReader {
public:
    // The reader keeps a reference to the record number of its import, so one step of the import
    // moves every reader at once. It must not outlive that number.
    TTypedReader(int32_t index, const int32_t& record) : TCustomFieldReader(nullptr), FIndex(index), FRecord(record) {}
    int32_t GetFieldType() override { return kTypes[FIndex]; }
    int32_t GetIndex() override { return FIndex; }
    bool IsEmpty() override { return FRecord == 0; }
    bool GetAsBoolean() override { return FRecord == 1; }
    uint8_t GetAsByte() override { return Pick<uint8_t>(0, 255, 7); }
    uint16_t GetAsWord() override { return Pick<uint16_t>(0, 65535, 300); }
    uint32_t GetAsLongWord() override { return Pick<uint32_t>(0, 4000000000u, 1); }
    int8_t GetAsShortInt() override { return Pick<int8_t>(0, -128, 5); }
    int16_t GetAsSmallInt() override { return Pick<int16_t>(0, -300, 32767); }
    // The minimum is written as a subtraction because 2147483648 does not fit an int and so cannot
    // simply be negated as one.
    int32_t GetAsInteger() override { return Pick<int32_t>(0, -2147483647 - 1, 2147483647); }
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. A copy that went through a double
    // would log 9007199254740992 and show up as a difference.
    int64_t GetAsInt64() override { return Pick<int64_t>(0, 9007199254740993LL, -5); }
    float GetAsSingle() override { return Pick<float>(0, 0.1f, -1e30f); }
    // The empty value is a negative zero, which Number prints as "-0", so a lost sign is visible
    // in the log.
    double GetAsDouble() override { return Pick<double>(-0.0, 123456789012345.67, 1e-7); }
    long double GetAsExtended() override { return Pick<long double>(0, 2.5L, -1e20L); }
    GUID GetAsGUID() override {
        return FRecord == 0 ? GUID{} : GUID{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    }
    double GetAsDateTime() override { return Pick<double>(0, 45293.75, 1.0 / 3); }
    void GetAsString(AnsiString& value) override {
        value = FRecord == 0 ? AnsiString() : FRecord == 1 ? AnsiString("1,234.50") : ToAnsi(L"東芝");
    }
    // The texts differ from those of GetAsString for the same record, so the log shows which of
    // the two getters a value came through.
    void GetAsWideString(String& value) override { value = FRecord == 0 ? L"" : FRecord == 1 ? L"42" : L"2024-01-02"; }
    int32_t GetToStream(TStream& stream) override {
        // The length 3 is given because the bytes contain a zero, at which a plain C string would
        // end. Record 0 writes nothing to the stream.
        const AnsiString bytes = FRecord == 2 ? AnsiString("\x01\x00\x02", 3) : AnsiString("12");
        if (FRecord != 0) stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
        return 1;
    }

private:
    // Record 0 gives the empty value, record 1 the first sample and every later one the second.
    template <class T> T Pick(T empty, T one, T two) const { return FRecord == 0 ? empty : FRecord == 1 ? one : two; }
    int32_t FIndex;
    const int32_t& FRecord;
};

class TTypedImport : public ComObject<IImport> {
public:
    TTypedImport() {
        for (int32_t i = 0; i < kTypeCount; ++i) FFields.push_back(std::make_unique<TTypedReader>(i, FRecord));
    }
    int32_t GetFieldCount() override { return kTypeCount; }
    Ref<ITransField> FindField(AnsiView) override { return nullptr; }
    // An index outside the table gives null. The script uses this on purpose by asking for field
    // kTypeCount, one past the last.
    Ref<ITransField> GetField(int32_t index) override {
        return index >= 0 && index < kTypeCount ? Ref<ITransField>(FFields[size_t(index)].get()) : nullptr;
    }
    int32_t DataCount() override { return 3; }
    void First() override { FRecord = 0; }
    void Next() override { ++FRecord; }
    // Records 0, 1 and 2 exist, in step with DataCount.
    bool Eof() override { return FRecord >= 3; }

private:
    // Declared before the readers that refer to it: members are destroyed in reverse order, so the
    // readers go first.
    int32_t FRecord = 0;
    std::vector<std::unique_ptr<TTypedReader>> FFields;
};

// Every setter call is written down as "field: setter value".
class TLoggingWriter : public TCustomFiledWriter {
public:
    // All writers of an export append to one log, so the order of calls across fields is compared
    // as well as the values.
    TLoggingWriter(int32_t index, int32_t type, std::vector<AnsiString>& log)
        : TCustomFiledWriter(nullptr), FIndex(index), FType(type), FLog(log) {}
    int32_t GetFieldType() override { return FType; }
    int32_t GetIndex() override { return FIndex; }
    void SetAsBoolean(bool v) override { Note("bool", v ? "1" : "0"); }
    void SetAsByte(uint8_t v) override { Note("byte", Number(v)); }
    void SetAsWord(uint16_t v) override { Note("word", Number(v)); }
    void SetAsLongWord(uint32_t v) override { Note("longword", Number(v)); }
    void SetAsShortInt(int8_t v) override { Note("shortint", Number(v)); }
    void SetAsSmallInt(int16_t v) override { Note("smallint", Number(v)); }
    void SetAsInteger(int32_t v) override { Note("integer", Number(v)); }
    // Written as an integer rather than through Number, because where long double is no wider than
    // double, large values would be rounded.
    void SetAsInt64(int64_t v) override { Note("int64", std::to_string(v)); }
    void SetAsSingle(float v) override { Note("single", Number(v)); }
    void SetAsDouble(double v) override { Note("double", Number(v)); }
    void SetAsExtended(long double v) override { Note("extended", Number(v)); }
    // The first part is enough to tell the two sample values apart: 0 for the empty record,
    // 305419896 (0x12345678) for the others.
    void SetAsGUID(const GUID& v) override { Note("guid", Number(v.Data1)); }
    void SetAsDateTime(double v) override { Note("date", Number(v)); }
    void SetAsString(AnsiView v) override { Note("text", AnsiString(v)); }
    void SetAsWideString(StringView v) override { Note("wide", ToAnsi(v)); }
    // Rewinds before reading, so the whole content is logged wherever the caller left the
    // position. An empty stream logs a "bytes" entry without content.
    void SetFromStream(TStream& s) override {
        AnsiString bytes(size_t(s.GetSize()), '\0');
        s.SetPosition(0);
        s.ReadBuffer(bytes.data(), int32_t(bytes.size()));
        Note("bytes", bytes);
    }

private:
    void Note(const char* setter, const AnsiString& value) {
        FLog.push_back(std::to_string(FIndex) + ": " + setter + " " + value);
    }
    int32_t FIndex, FType;
    std::vector<AnsiString>& FLog;
};

// Field k takes the type kTypes[k % kTypeCount], so that field s * kTypeCount + t pairs source s with target t.
class TTypedExport : public ComObject<IExport> {
public:
    // Makes 19 * 19 = 361 writers. Field 25, for example, is 1 * 19 + 6: source 1 paired with the
    // target type at position 6.
    TTypedExport() {
        for (int32_t k = 0; k < kTypeCount * kTypeCount; ++k)
            FFields.push_back(std::make_unique<TLoggingWriter>(k, kTypes[k % kTypeCount], Log));
    }
    int32_t GetFieldCount() override { return int32_t(FFields.size()); }
    Ref<ITransField> FindField(AnsiView) override { return nullptr; }
    Ref<ITransField> GetField(int32_t index) override {
        return index >= 0 && index < GetFieldCount() ? Ref<ITransField>(FFields[size_t(index)].get()) : nullptr;
    }
    // Requests to resize or retype are ignored, because the grid of pairs depends on the count and
    // types set in the constructor.
    void SetFieldCount(int32_t) override {}
    void SetFieldType(int32_t, int32_t) override {}
    // Logging the record calls too shows where each record begins and ends, and whether a filtered
    // one was appended.
    void Append() override { Log.push_back("append"); }
    void Post() override { Log.push_back("post"); }

    std::vector<AnsiString> Log;

private:
    std::vector<std::unique_ptr<TLoggingWriter>> FFields;
};

class TMessageLog : public ComObject<ITransEvents> {
public:
    void Message(int32_t kind, AnsiView text) override { Log.push_back(std::to_string(kind) + " " + AnsiString(text)); }
    void Status(AnsiView, AnsiView) override {}
    // Progress goes into the same list as the messages, so their order relative to each other is
    // compared.
    void Progress(uint8_t kind, int32_t value, bool&) override {
        Log.push_back("progress " + std::to_string(kind) + " " + std::to_string(value));
    }
    std::vector<AnsiString> Log;
};

struct TRun {
    std::vector<AnsiString> Written, Messages;
};

// `source(j)` is what the script reads for import field j.
template <class Source> TRun RunScript(const AnsiString& filter, Source source) {
    // Nothing is put between the filter and the first mapping, so a filter that is not empty must
    // bring its own line break.
    AnsiString script = filter;
    for (int32_t s = 0; s < kTypeCount; ++s)
        for (int32_t t = 0; t < kTypeCount; ++t)
            script += "Export(" + std::to_string(s * kTypeCount + t) + ")=" + source(s) + "\r\n";
    script += "Export(0)=" + source(kTypeCount) + "\r\n"; // a field that the import lacks
    auto host = MakeRef<TNamedHost>();
    auto target = MakeRef<TTypedExport>();
    auto events = MakeRef<TMessageLog>();
    // The ports are set before the script, because giving the host a different port clears the
    // script it holds.
    host->SetImport(MakeRef<TTypedImport>());
    host->SetExport(target);
    host->SetEvents(events);
    host->SetScript(script);
    EXPECT_TRUE(host->Compile());
    host->Run();
    return {target->Log, events->Log};
}
} // namespace

TEST(PlainCopy, GivesWhatTheFormulaGivesForEveryPairOfTypes) {
    StartFormulaLibrary();
    // The second filter names the value that GetAsInteger gives for record 2, so the runs cover
    // both no filter and one aimed at a single record.
    for (const char* filter : {"", "Filter=Import(6) <> 2147483647\r\n"}) {
        const TRun plain = RunScript(filter, [](int32_t j) { return "Import(" + std::to_string(j) + ")"; });
        // The extra brackets keep the line from being read as a plain copy, so the same field is
        // read through the formula instead.
        const TRun formula = RunScript(filter, [](int32_t j) { return "Import((" + std::to_string(j) + "))"; });
        EXPECT_EQ(plain.Messages, formula.Messages) << filter;
        EXPECT_EQ(plain.Written, formula.Written) << filter;
        // Two empty logs would also be equal. Asking for more than 361 entries makes sure that the
        // mappings really ran.
        EXPECT_GT(plain.Written.size(), size_t(kTypeCount * kTypeCount)) << filter;
    }
    StopFormulaLibrary();
}
