#include "engine/framework/FieldBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/NumText.h"

TCollectObject::~TCollectObject() {
    IUnknown* owner = std::exchange(FController, nullptr);
    for (LONG n = FRefCount.exchange(0); owner && n > 0; --n) owner->Release();
}

ULONG TCollectObject::CollectAddRef() noexcept {
    if (!FController) return 0;
    ++FRefCount;
    return FController->AddRef();
}

ULONG TCollectObject::CollectRelease() noexcept {
    if (!FController) return 0;
    --FRefCount;
    return FController->Release();
}

AnsiString DefaultFieldName(int32_t index) { return ToAnsi(L"列(" + std::to_wstring(index) + L")"); }

// ---- dates

bool IsValidDateTime(double value) noexcept { return std::isfinite(value) && value >= -693593.0 && value < 2958466.0; }

AnsiString DateTimeText(double value, int32_t fieldType) {
    if (!IsValidDateTime(value)) return {};
    SYSTEMTIME st;
    DateTimeToSystemTime(value, st);
    char text[40];
    if (fieldType == FieldType::Time)
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", st.wHour, st.wMinute, st.wSecond);
    else if (fieldType == FieldType::Date)
        std::snprintf(text, sizeof text, "%04u-%02u-%02u", st.wYear, st.wMonth, st.wDay);
    else
        std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour,
                      st.wMinute, st.wSecond);
    return text;
}

bool ParseDateTimeText(AnsiView text, double& value) {
    const String wide = FromAnsi(text);
    BSTR b = ::SysAllocStringLen(wide.data(), UINT(wide.size()));
    if (!b) return false;
    DATE date = 0;
    const HRESULT hr = ::VarDateFromStr(b, LOCALE_USER_DEFAULT, 0, &date);
    ::SysFreeString(b);
    if (FAILED(hr)) return false;
    value = date;
    return true;
}

// ---- value conversions

AnsiString FieldReaderValueText(IFieldReader& reader) {
    if (reader.IsEmpty()) return {};
    const int32_t type = reader.GetFieldType();
    // The host reads this text back in the user's number form, the one it writes extended values in.
    if (type == FieldType::Extended) return ToAnsi(FloatToStr(reader.GetAsExtended()));
    if (type == FieldType::Time || type == FieldType::Date || type == FieldType::DateTime)
        return DateTimeText(reader.GetAsDateTime(), type);
    return {};
}

namespace {
// An owned VARIANT.
struct Variant {
    VARIANT V;
    Variant() { ::VariantInit(&V); }
    ~Variant() { ::VariantClear(&V); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
};

// True when the user's locale writes numbers with "." as the decimal separator, as the C locale does.
bool PlainDecimalPoint() {
    static const bool plain = [] {
        wchar_t separator[8] = {};
        return ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 0 && separator[0] == L'.' &&
               separator[1] == 0;
    }();
    return plain;
}

// The text that the system's variant conversion gives an integer or a double, made here, since the
// system's way costs microseconds a value. A double is written with 15 significant digits, and a
// negative zero as "0"; one that takes an exponent, one halfway at its sixteenth digit, and any double
// where the locale has a decimal separator of its own, are left to the system (false).
bool NumberText(const VARIANT& value, AnsiString& text) {
    char digits[40];
    std::to_chars_result r{};
    switch (value.vt) {
    case VT_I1: r = std::to_chars(digits, digits + sizeof digits, int(value.cVal)); break;
    case VT_UI1: r = std::to_chars(digits, digits + sizeof digits, unsigned(value.bVal)); break;
    case VT_I2: r = std::to_chars(digits, digits + sizeof digits, int(value.iVal)); break;
    case VT_UI2: r = std::to_chars(digits, digits + sizeof digits, unsigned(value.uiVal)); break;
    case VT_I4:
    case VT_INT: r = std::to_chars(digits, digits + sizeof digits, long(value.lVal)); break;
    case VT_UI4:
    case VT_UINT: r = std::to_chars(digits, digits + sizeof digits, (unsigned long)value.ulVal); break;
    case VT_R8: {
        const double v = value.dblVal;
        if (v == 0) return text.assign("0"), true; // a negative zero too
        if (!std::isfinite(v) || !PlainDecimalPoint()) return false;
        // A value that lies halfway at its sixteenth digit (or so near that 17 digits cannot tell) is
        // rounded by the system away from zero, not to even: it is left to the system.
        r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::scientific, 16);
        if (r.ec != std::errc()) return false;
        const char* sixteenth = digits + (v < 0 ? 1 : 0) + 16; // past the sign, the first digit and "."
        if (sixteenth[0] == '5' && sixteenth[1] == '0') return false;
        r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 15);
        if (r.ec == std::errc() && std::find(digits, r.ptr, 'e') != r.ptr) return false;
        break;
    }
    default: return false;
    }
    if (r.ec != std::errc()) return false;
    text.assign(digits, r.ptr);
    return true;
}

AnsiString TextOf(const VARIANT& value, bool& ok) {
    if (AnsiString text; NumberText(value, text)) {
        ok = true;
        return text;
    }
    Variant text;
    ok = SUCCEEDED(::VariantChangeType(&text.V, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR));
    if (!ok || !text.V.bstrVal) return {};
    return ToAnsi(StringView(text.V.bstrVal, ::SysStringLen(text.V.bstrVal)));
}

void RawBytes(const VARIANT& value, AnsiString& bytes, bool& ok) {
    const VARTYPE vt = value.vt & VT_TYPEMASK;
    const bool byRef = (value.vt & VT_BYREF) != 0;
    const void* p = byRef ? value.byref : static_cast<const void*>(&value.bVal);
    size_t size = 0;
    switch (vt) {
    case VT_I1:
    case VT_UI1: size = 1; break;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: size = 2; break;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
    case VT_INT:
    case VT_UINT: size = 4; break;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_UI8: size = 8; break;
    case VT_BSTR: {
        const BSTR b = byRef ? *value.pbstrVal : value.bstrVal;
        bytes = b ? ToAnsi(StringView(b, ::SysStringLen(b))) : AnsiString();
        ok = true;
        return;
    }
    default: ok = false; return;
    }
    bytes.assign(static_cast<const char*>(p), size);
    ok = true;
}
} // namespace

void VarStripThousands(VARIANT& value) {
    if (value.vt != VT_BSTR || !value.bstrVal) return;
    String text(value.bstrVal, ::SysStringLen(value.bstrVal));
    std::erase(text, L',');
    BSTR b = ::SysAllocStringLen(text.data(), UINT(text.size()));
    if (!b) return;
    ::SysFreeString(value.bstrVal);
    value.bstrVal = b;
}

void FieldWriterSetVariant(IFieldWriter& writer, const VARIANT& value) {
    const int32_t type = writer.GetFieldType();
    bool ok = false;
    switch (type) {
    case FieldType::String:
    case FieldType::Text: {
        if (value.vt == VT_DATE) {
            writer.SetAsString(
                DateTimeText(value.date, std::trunc(value.date) == 0 ? FieldType::Time : FieldType::DateTime));
            return;
        }
        const AnsiString text = TextOf(value, ok);
        if (ok) writer.SetAsString(text);
        return;
    }
    case FieldType::Byte:
    case FieldType::Word:
    case FieldType::LongWord:
    case FieldType::ShortInt:
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Int64:
    case FieldType::Boolean:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Extended: {
        Variant stripped, converted;
        if (FAILED(::VariantCopyInd(&stripped.V, const_cast<VARIANT*>(&value)))) return;
        VarStripThousands(stripped.V);
        static constexpr struct {
            int32_t Type;
            VARTYPE Vt;
        } kinds[] = {{FieldType::Byte, VT_UI1},    {FieldType::Word, VT_UI2},     {FieldType::LongWord, VT_UI4},
                     {FieldType::ShortInt, VT_I1}, {FieldType::SmallInt, VT_I2},  {FieldType::Integer, VT_I4},
                     {FieldType::Int64, VT_I8},    {FieldType::Boolean, VT_BOOL}, {FieldType::Single, VT_R4},
                     {FieldType::Double, VT_R8},   {FieldType::Extended, VT_R8}};
        VARTYPE vt = VT_EMPTY;
        for (const auto& k : kinds)
            if (k.Type == type) vt = k.Vt;
        if (FAILED(::VariantChangeType(&converted.V, &stripped.V, 0, vt))) return;
        const VARIANT& v = converted.V;
        switch (type) {
        case FieldType::Byte: writer.SetAsByte(v.bVal); break;
        case FieldType::Word: writer.SetAsWord(v.uiVal); break;
        case FieldType::LongWord: writer.SetAsLongWord(v.ulVal); break;
        case FieldType::ShortInt: writer.SetAsShortInt(int8_t(v.cVal)); break;
        case FieldType::SmallInt: writer.SetAsSmallInt(v.iVal); break;
        case FieldType::Integer: writer.SetAsInteger(v.lVal); break;
        case FieldType::Int64: writer.SetAsInt64(v.llVal); break;
        case FieldType::Boolean: writer.SetAsBoolean(v.boolVal != VARIANT_FALSE); break;
        case FieldType::Single: writer.SetAsSingle(v.fltVal); break;
        case FieldType::Double: writer.SetAsDouble(v.dblVal); break;
        default: writer.SetAsExtended(v.dblVal); break;
        }
        return;
    }
    case FieldType::Guid: {
        const AnsiString text = TextOf(value, ok);
        if (!ok || text.empty()) return;
        const String wide = FromAnsi(text);
        GUID guid;
        // Only the braced form: the system would also look a class name up in the registry.
        if (wide.size() == 38 && wide.front() == L'{' && wide.back() == L'}' &&
            SUCCEEDED(::CLSIDFromString(wide.c_str(), &guid)))
            writer.SetAsGUID(guid);
        return;
    }
    case FieldType::Time:
    case FieldType::Date:
    case FieldType::DateTime: {
        if (value.vt == VT_BSTR) {
            double date;
            bool parsed = false;
            const AnsiString text = TextOf(value, ok);
            if (ok) parsed = ParseDateTimeText(text, date);
            if (parsed) writer.SetAsDateTime(date);
            return;
        }
        Variant converted;
        if (SUCCEEDED(::VariantChangeType(&converted.V, const_cast<VARIANT*>(&value), 0, VT_DATE)))
            writer.SetAsDateTime(converted.V.date);
        return;
    }
    case FieldType::WideString: {
        Variant text;
        if (SUCCEEDED(::VariantChangeType(&text.V, const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR)))
            writer.SetAsWideString(text.V.bstrVal ? StringView(text.V.bstrVal, ::SysStringLen(text.V.bstrVal))
                                                  : StringView());
        return;
    }
    case FieldType::Binary: {
        AnsiString bytes;
        RawBytes(value, bytes, ok);
        if (!ok) return;
        TStringStream stream(bytes);
        stream.SetPosition(0);
        writer.SetFromStream(stream);
        return;
    }
    default: return;
    }
}
