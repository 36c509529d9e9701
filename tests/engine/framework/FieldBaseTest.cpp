/*
 * Checks how a value changes form on its way into and out of a field. On the way in,
 * FieldWriterSetVariant picks a setter by the field's type, and a recording writer notes which
 * setter was reached and with what. On the way out, FieldReaderValueText turns a reader's value
 * into text. Number texts are compared with those of the system's own VariantChangeType or with
 * fixed strings.
 */
#include <gtest/gtest.h>

#include "engine/framework/FieldBase.h"

namespace {
// A writer that records what reaches it.
class TRecordingWriter : public TCustomFiledWriter {
public:
    TRecordingWriter() : TCustomFiledWriter(nullptr) {}
    // The type is plain data, so a test chooses the conversion by setting FType before the call.
    int32_t GetFieldType() override { return FType; }
    void SetAsInteger(int32_t v) override { FSeen = "int " + std::to_string(v); }
    void SetAsString(AnsiView v) override { FSeen = "text " + AnsiString(v); }
    void SetAsGUID(const GUID&) override { FSeen = "guid"; }
    // The cast drops the time of day, so 45293 stands for any moment of 2 January 2024.
    void SetAsDateTime(double v) override { FSeen = "date " + std::to_string(int(v)); }
    void SetFromStream(TStream& s) override { FSeen = "bytes " + std::to_string(s.GetSize()); }
    int32_t FType = 0;
    // Each setter overwrites it and its first word names the setter; still empty means that none
    // was called.
    AnsiString FSeen;
};

// Owns the string it allocates: VariantClear frees a BSTR along with its variant. Tests pass V by
// reference and do not copy the holder.
struct TextVariant {
    VARIANT V;
    explicit TextVariant(const wchar_t* text) {
        ::VariantInit(&V);
        V.vt = VT_BSTR;
        V.bstrVal = ::SysAllocString(text);
    }
    ~TextVariant() { ::VariantClear(&V); }
};
} // namespace

TEST(FieldBase, SetVariantByTheFieldsType) {
    // An empty Seen means that the value must not reach the writer at all: text that does not
    // convert leaves the field alone instead of storing 0. The same "1,234" is a number with a
    // grouping comma for an integer field and stays as written for a text field. Binary takes
    // "abc" as 3 bytes, not as the 6 of its wide form.
    struct Case {
        int32_t Type;
        const wchar_t* Text;
        const char* Seen;
    } cases[] = {
        {FieldType::Integer, L"1,234", "int 1234"},
        {FieldType::Text, L"1,234", "text 1,234"},
        {FieldType::Integer, L"abc", ""},
        {FieldType::Guid, L"", ""},
        {FieldType::Guid, L"{00000000-0000-0000-C000-000000000046}", "guid"},
        {FieldType::Guid, L"Scripting.Dictionary", ""}, // a class name is no GUID
        {FieldType::Date, L"2024-01-02", "date 45293"},
        {FieldType::Date, L"not a date", ""},
        {FieldType::Binary, L"abc", "bytes 3"},
        {99, L"1", ""},
    };
    for (const Case& c : cases) {
        // A new writer for each case, as a skipped value would otherwise show the result of the
        // case before.
        TRecordingWriter writer;
        writer.FType = c.Type;
        TextVariant value(c.Text);
        FieldWriterSetVariant(writer, value.V);
        EXPECT_EQ(writer.FSeen, c.Seen) << c.Type << " " << ToUtf8(c.Text);
    }
    TRecordingWriter writer;
    writer.FType = FieldType::Text;
    VARIANT time;
    ::VariantInit(&time);
    time.vt = VT_DATE;
    for (double day : {0.5, -0.5}) { // -0.5 is noon of day 0 as well
        time.date = day;
        FieldWriterSetVariant(writer, time);
        // Day 0 counts as a time without a date, so only the clock part is written.
        EXPECT_EQ(writer.FSeen, "text 12:00:00") << day;
    }
}

// A number stored into a text field reads as the system's variant conversion writes it.
TEST(FieldBase, NumbersIntoTextAsTheSystemWritesThem) {
    const double doubles[] = {
        0.0, -0.0, 0.1, 1.0 / 3, -2.5, 12.5, 123456789012345.6, 1e14, 1e15, 1e-4, 0.000099, 1e-5, 1e300,
        99999999999999.99, 1e-300, 2.0 / 3 * 1e10, 4503599627370497.0, -7.0e-3, 0.30000000000000004,
        // ties at the sixteenth digit, and the edges of 15 digits and of the integers
        100000000000000.5, -100000000000000.5, 100000000000001.5, -999999999999999.5, 999999999999999.0,
        0.1000000000000005, 2147483648.0, -2147483649.0, 9007199254740993.0, 5e-324, -1e-4};
    // The lowest value is written as a subtraction because the literal 2147483648 does not fit an
    // int.
    const int32_t integers[] = {0, -1, 42, 2147483647, -2147483647 - 1};
    std::vector<VARIANT> values;
    for (double d : doubles) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_R8, v.dblVal = d;
        values.push_back(v);
    }
    for (int32_t i : integers) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_I4, v.lVal = i;
        values.push_back(v);
        // The variant is reused and its members share storage, so lVal is zeroed before a narrower
        // member is set. The casts wrap: -1 gives 255 as a byte, and 2147483647 gives -1 as a
        // 16-bit number.
        v.vt = VT_UI1, v.lVal = 0, v.bVal = uint8_t(i);
        values.push_back(v);
        v.vt = VT_I2, v.lVal = 0, v.iVal = int16_t(i);
        values.push_back(v);
        v.vt = VT_UI4, v.ulVal = uint32_t(i);
        values.push_back(v);
    }
    for (int32_t i : integers) { // the other integer kinds
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_I1, v.cVal = char(i);
        values.push_back(v);
        v.vt = VT_UI2, v.lVal = 0, v.uiVal = uint16_t(i);
        values.push_back(v);
        v.vt = VT_INT, v.intVal = i;
        values.push_back(v);
        v.vt = VT_UINT, v.uintVal = unsigned(i);
        values.push_back(v);
        // Currency is an integer scaled by 10000, so the added 5 gives a fraction: 42 becomes
        // 420005, which is 42.0005, and -1 becomes -9995, which is -0.9995.
        v.vt = VT_CY, v.cyVal.int64 = int64_t(i) * 10000 + 5;
        values.push_back(v);
    }
    for (VARIANT& v : values) {
        VARIANT text;
        ::VariantInit(&text);
        // The expected text is asked of the system at run time, so the test holds no table of its
        // own. VARIANT_ALPHABOOL affects booleans only, and there are none here.
        ASSERT_EQ(::VariantChangeType(&text, &v, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
        const AnsiString expected = ToAnsi(StringView(text.bstrVal, ::SysStringLen(text.bstrVal)));
        ::VariantClear(&text);
        TRecordingWriter writer;
        writer.FType = FieldType::Text;
        FieldWriterSetVariant(writer, v);
        EXPECT_EQ(writer.FSeen, "text " + expected) << v.vt << " " << v.dblVal;
    }
}

// An extended value crosses the library boundary as text in the system's number form, the one in which
// the host writes extended values and reads them back.
TEST(FieldBase, ExtendedValuesAsText) {
    // A reader without an owner that gives back whatever Value was last set to, so one object
    // serves all the cases.
    class TExtendedReader : public TCustomFieldReader {
    public:
        TExtendedReader() : TCustomFieldReader(nullptr) {}
        bool IsEmpty() override { return false; }
        int32_t GetFieldType() override { return FieldType::Extended; }
        long double GetAsExtended() override { return Value; }
        long double Value = 0;
    } reader;
    const struct {
        long double Value;
        const char* Text;
    } cases[] = {{0.1L, "0.1"}, {-2.5L, "-2.5"}, {1.0L / 3, "0.333333333333333"}, {1e20L, "1E20"}, {-1e-7L, "-1E-7"}};
    for (const auto& c : cases) {
        reader.Value = c.Value;
        EXPECT_EQ(FieldReaderValueText(reader), c.Text);
    }
}

TEST(FieldBase, NamesAndEmptyValues) {
    TRecordingWriter writer;
    // Until a name is set, one is made up from the column's number.
    EXPECT_EQ(writer.GetName(), ToAnsi(L"列(0)"));
    writer.SetName("x");
    EXPECT_EQ(writer.GetName(), "x");
    EXPECT_EQ(writer.AddRef(), 0u); // no owner: nothing is counted
    TCustomFieldReader reader(nullptr);
    // The base reader counts as empty, and an empty value reads as an empty text.
    EXPECT_TRUE(reader.IsEmpty());
    EXPECT_EQ(FieldReaderValueText(reader), "");
    // The fraction .75 of a day is 18 hours.
    EXPECT_EQ(DateTimeText(45293.75, FieldType::DateTime), "2024-01-02 18:00:00");
}
