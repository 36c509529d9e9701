// The typed accessors of FieldGetProc. Each looks the engine up, takes the field from its import port
// (getters) or export port (setters) and reaches the value through the field's reader or writer face.
#include <algorithm>
#include <type_traits>

#include "engine/exports/EnginePort.h"
#include "engine/exports/PortSupport.h"
#include "engine/framework/FieldBase.h"

using namespace PortSupport;

namespace {
template <class R, class F> R WithReader(void* engine, int32_t index, R failure, F&& body) noexcept {
    const auto entry = LiveHandles::FindEngine(engine);
    if (!entry || !entry->Import) return failure;
    return Guarded(entry.get(), failure, [&] {
        Ref<ITransField> field = entry->Import->GetField(index);
        if (field != entry->LastField || !entry->LastReader) {
            entry->LastReader = field.As<IFieldReader>();
            entry->LastView = dynamic_cast<ITextValueView*>(entry->LastReader.Get());
            entry->LastWriter = nullptr;
            entry->LastField = field;
        }
        if (!entry->LastReader) return failure;
        if constexpr (std::is_invocable_v<F&, TLiveEntry&, IFieldReader&>)
            return body(*entry, *entry->LastReader);
        else
            return body(*entry->LastReader);
    });
}

template <class R, class F> R WithWriter(void* engine, int32_t index, R failure, F&& body) noexcept {
    const auto entry = LiveHandles::FindEngine(engine);
    if (!entry || !entry->Export) return failure;
    return Guarded(entry.get(), failure, [&] {
        Ref<ITransField> field = entry->Export->GetField(index);
        if (field != entry->LastField || !entry->LastWriter) {
            entry->LastWriter = field.As<IFieldWriter>();
            entry->LastReader = nullptr;
            entry->LastView = nullptr;
            entry->LastField = field;
        }
        return entry->LastWriter ? body(*entry->LastWriter) : failure;
    });
}

// ---- getters (engine kind 1)

int32_t __stdcall FieldGetAsString(void* engine, int32_t index, char* buf, int32_t* len) {
    return WithReader<int32_t>(engine, index, False, [&](TLiveEntry& entry, IFieldReader& r) {
        if (entry.LastView) return PutText(entry.LastView->TextValue(), buf, len);
        r.GetAsString(entry.Text);
        return PutText(entry.Text, buf, len);
    });
}

int32_t __stdcall FieldGetAsInteger(void* engine, int32_t index) {
    return WithReader<int32_t>(engine, index, 0, [&](IFieldReader& r) -> int32_t {
        if (r.IsEmpty()) return 0;
        switch (r.GetFieldType()) {
        case FieldType::Byte: return r.GetAsByte();
        case FieldType::Word: return r.GetAsWord();
        case FieldType::LongWord: return int32_t(r.GetAsLongWord());
        case FieldType::ShortInt: return r.GetAsShortInt();
        case FieldType::SmallInt: return r.GetAsSmallInt();
        case FieldType::Integer: return r.GetAsInteger();
        case FieldType::Boolean: return r.GetAsBoolean() ? 1 : 0;
        default: return 0;
        }
    });
}

int64_t __stdcall FieldGetAsInt64(void* engine, int32_t index) {
    return WithReader<int64_t>(engine, index, 0, [](IFieldReader& r) { return r.IsEmpty() ? 0 : r.GetAsInt64(); });
}

float __stdcall FieldGetAsSingle(void* engine, int32_t index) {
    return WithReader<float>(engine, index, 0.0f, [](IFieldReader& r) { return r.IsEmpty() ? 0.0f : r.GetAsSingle(); });
}

double __stdcall FieldGetAsDouble(void* engine, int32_t index) {
    return WithReader<double>(engine, index, 0.0, [](IFieldReader& r) { return r.IsEmpty() ? 0.0 : r.GetAsDouble(); });
}

int32_t __stdcall FieldGetAsFloatText(void* engine, int32_t index, char* buf, int32_t* len) {
    return WithReader<int32_t>(engine, index, False, [&](IFieldReader& r) {
        return r.IsEmpty() ? False : PutText(FieldReaderValueText(r), buf, len);
    });
}

int32_t __stdcall FieldGetAsGUID(GUID* value, void* engine, int32_t index) {
    if (value) *value = GUID{};
    return WithReader<int32_t>(engine, index, False, [&](IFieldReader& r) {
        if (r.IsEmpty() || !value) return False;
        *value = r.GetAsGUID();
        return True;
    });
}

int32_t __stdcall FieldGetAsDateTime(SYSTEMTIME* value, void* engine, int32_t index) {
    if (value) *value = SYSTEMTIME{};
    return WithReader<int32_t>(engine, index, False, [&](IFieldReader& r) {
        if (r.IsEmpty() || !value) return False;
        const double date = r.GetAsDateTime();
        if (!IsValidDateTime(date)) return False;
        DateTimeToSystemTime(date, *value);
        return True;
    });
}

// Len counts characters.
int32_t __stdcall FieldGetAsWideString(void* engine, int32_t index, wchar_t* buf, int32_t* len) {
    return WithReader<int32_t>(engine, index, False, [&](IFieldReader& r) {
        if (!len) return False;
        String value;
        r.GetAsWideString(value);
        const int32_t room = *len;
        *len = int32_t(value.size());
        if (!buf || room < *len) return False;
        std::copy(value.begin(), value.end(), buf);
        return True;
    });
}

// Binary values do not cross the library boundary.
int32_t __stdcall FieldGetAsStream(void*, int32_t, void*, int32_t, int32_t* len) {
    if (len) *len = -1;
    return 0;
}

// ---- setters (engine kind 2)

int32_t __stdcall FieldSetAsString(void* engine, int32_t index, const char* text, int32_t textLen) {
    return WithWriter<int32_t>(engine, index, False, [&](IFieldWriter& w) {
        w.SetAsString(text && textLen > 0 ? AnsiView(text, size_t(textLen)) : AnsiView());
        return True;
    });
}

int32_t __stdcall FieldSetAsInteger(void* engine, int32_t index, int32_t value) {
    return WithWriter<int32_t>(engine, index, False, [&](IFieldWriter& w) {
        switch (w.GetFieldType()) {
        case FieldType::Byte: w.SetAsByte(uint8_t(value)); break;
        case FieldType::Word: w.SetAsWord(uint16_t(value)); break;
        case FieldType::LongWord: w.SetAsLongWord(uint32_t(value)); break;
        case FieldType::ShortInt: w.SetAsShortInt(int8_t(value)); break;
        case FieldType::SmallInt: w.SetAsSmallInt(int16_t(value)); break;
        case FieldType::Integer: w.SetAsInteger(value); break;
        case FieldType::Boolean: w.SetAsBoolean(value != 0); break;
        default: return False;
        }
        return True;
    });
}

int32_t __stdcall FieldSetAsInt64(void* engine, int32_t index, int64_t value) {
    return WithWriter<int32_t>(engine, index, False, [&](IFieldWriter& w) {
        w.SetAsInt64(value);
        return True;
    });
}

int32_t __stdcall FieldSetAsSingle(void* engine, int32_t index, float value) {
    return WithWriter<int32_t>(engine, index, False, [&](IFieldWriter& w) {
        w.SetAsSingle(value);
        return True;
    });
}

int32_t __stdcall FieldSetAsDouble(void* engine, int32_t index, double value) {
    return WithWriter<int32_t>(engine, index, False, [&](IFieldWriter& w) {
        w.SetAsDouble(value);
        return True;
    });
}

int32_t __stdcall FieldSetAsFloatText(void* engine, int32_t index, const char* text, int32_t textLen) {
    return WithWriter<int32_t>(engine, index, False, [&](IFieldWriter& w) {
        const String wide = FromAnsi(text && textLen > 0 ? AnsiView(text, size_t(textLen)) : AnsiView());
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = ::SysAllocStringLen(wide.data(), UINT(wide.size()));
        if (!v.bstrVal) throw EOutOfMemory(L"内存不足");
        struct Cleared {
            VARIANT& V;
            ~Cleared() { ::VariantClear(&V); }
        } cleared{v};
        FieldWriterSetVariant(w, v);
        return True;
    });
}

int32_t __stdcall FieldSetAsGUID(void* engine, int32_t index, const GUID* value) {
    return WithWriter<int32_t>(engine, index, False, [&](IFieldWriter& w) {
        if (!value) return False;
        w.SetAsGUID(*value);
        return True;
    });
}

int32_t __stdcall FieldSetAsDateTime(void* engine, int32_t index, const SYSTEMTIME* value) {
    return WithWriter<int32_t>(engine, index, False, [&](IFieldWriter& w) {
        if (!value) return False;
        w.SetAsDateTime(SystemTimeToDateTime(*value));
        return True;
    });
}

// TextLen counts bytes.
int32_t __stdcall FieldSetAsWideString(void* engine, int32_t index, const wchar_t* text, int32_t textLen) {
    return WithWriter<int32_t>(engine, index, False, [&](IFieldWriter& w) {
        w.SetAsWideString(text && textLen > 1 ? StringView(text, size_t(textLen / 2)) : StringView());
        return True;
    });
}

int32_t __stdcall FieldSetAsStream(void*, int32_t, const void*, int32_t, int32_t) { return 0; }
} // namespace

namespace {
// The accessor pair of each field type: the getter an import engine offers, the setter an export's.
struct TAccessorPair {
    void* Get;
    void* Set;
};

template <class G, class S> TAccessorPair Pair(G* get, S* set) {
    return {reinterpret_cast<void*>(get), reinterpret_cast<void*>(set)};
}

bool PairOf(int32_t fieldType, TAccessorPair& pair) {
    switch (fieldType) {
    case FieldType::String:
    case FieldType::Text: pair = Pair(&FieldGetAsString, &FieldSetAsString); return true;
    case FieldType::Byte:
    case FieldType::Word:
    case FieldType::LongWord:
    case FieldType::ShortInt:
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Boolean: pair = Pair(&FieldGetAsInteger, &FieldSetAsInteger); return true;
    case FieldType::Int64: pair = Pair(&FieldGetAsInt64, &FieldSetAsInt64); return true;
    case FieldType::Single: pair = Pair(&FieldGetAsSingle, &FieldSetAsSingle); return true;
    case FieldType::Double: pair = Pair(&FieldGetAsDouble, &FieldSetAsDouble); return true;
    case FieldType::Extended: pair = Pair(&FieldGetAsFloatText, &FieldSetAsFloatText); return true;
    case FieldType::Guid: pair = Pair(&FieldGetAsGUID, &FieldSetAsGUID); return true;
    case FieldType::Time:
    case FieldType::Date:
    case FieldType::DateTime: pair = Pair(&FieldGetAsDateTime, &FieldSetAsDateTime); return true;
    case FieldType::WideString: pair = Pair(&FieldGetAsWideString, &FieldSetAsWideString); return true;
    case FieldType::Binary: pair = Pair(&FieldGetAsStream, &FieldSetAsStream); return true;
    default: return false;
    }
}
} // namespace

void* FieldAccess::Find(int32_t engineKind, int32_t fieldType) {
    TAccessorPair pair;
    if (!PairOf(fieldType, pair)) return nullptr;
    return engineKind == EngineKind::Import ? pair.Get : engineKind == EngineKind::Export ? pair.Set : nullptr;
}
