#include "runtime/Variant.h"

#include <utility>

#include "runtime/Format.h"
#include "runtime/NumText.h"

namespace {
// The system's declarations take the source without const; it is not changed.
VARIANTARG* Source(const VARIANT& v) { return const_cast<VARIANTARG*>(&v); }

void CheckCopy(HRESULT hr) {
    if (hr == E_OUTOFMEMORY) throw EOutOfMemory(L"复制变体时内存不足");
    if (FAILED(hr)) throw EVariantError(Format(L"无法复制变体 (错误 %08X)", unsigned(hr)));
}

[[noreturn]] void RaiseConversion(HRESULT hr, VARTYPE from, VARTYPE to) {
    if (hr == DISP_E_OVERFLOW)
        throw EVariantError(Format(L"类型 (%s) 的变体值超出了类型 (%s) 的范围", VarTypeName(from), VarTypeName(to)));
    throw EVariantError(Format(L"无法将类型 (%s) 的变体转换为类型 (%s)", VarTypeName(from), VarTypeName(to)));
}
} // namespace

TVariant::TVariant(const VARIANT& value) {
    ::VariantInit(&FValue);
    CheckCopy(::VariantCopy(&FValue, Source(value)));
}

TVariant TVariant::Indirect(const VARIANT& value) {
    TVariant v;
    CheckCopy(::VariantCopyInd(&v.FValue, Source(value)));
    return v;
}

TVariant TVariant::Attach(VARIANT value) noexcept {
    TVariant v;
    v.FValue = value;
    return v;
}

TVariant& TVariant::operator=(const TVariant& other) {
    if (this != &other) {
        TVariant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TVariant& TVariant::operator=(TVariant&& other) noexcept {
    if (this != &other) {
        ::VariantClear(&FValue);
        FValue = other.FValue;
        ::VariantInit(&other.FValue);
    }
    return *this;
}

TVariant::TVariant(bool value) noexcept : TVariant() {
    FValue.vt = VT_BOOL;
    FValue.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

TVariant::TVariant(int value) noexcept : TVariant() {
    FValue.vt = VT_I4;
    FValue.lVal = value;
}

TVariant::TVariant(unsigned value) noexcept : TVariant() {
    FValue.vt = VT_UI4;
    FValue.ulVal = value;
}

TVariant::TVariant(int64_t value) noexcept : TVariant() {
    FValue.vt = VT_I8;
    FValue.llVal = value;
}

TVariant::TVariant(double value) noexcept : TVariant() {
    FValue.vt = VT_R8;
    FValue.dblVal = value;
}

TVariant::TVariant(StringView text) : TVariant() {
    BSTR b = ::SysAllocStringLen(text.data(), UINT(text.size()));
    if (!b) throw EOutOfMemory(L"分配字符串时内存不足");
    FValue.vt = VT_BSTR;
    FValue.bstrVal = b;
}

TVariant::TVariant(IDispatch* dispatch) noexcept : TVariant() {
    FValue.vt = VT_DISPATCH;
    FValue.pdispVal = dispatch;
    if (dispatch) dispatch->AddRef();
}

TVariant::TVariant(IUnknown* unknown) noexcept : TVariant() {
    FValue.vt = VT_UNKNOWN;
    FValue.punkVal = unknown;
    if (unknown) unknown->AddRef();
}

TVariant TVariant::FromDate(TDateTime value) noexcept {
    TVariant v;
    v.FValue.vt = VT_DATE;
    v.FValue.date = value;
    return v;
}

TVariant TVariant::Null() noexcept {
    TVariant v;
    v.FValue.vt = VT_NULL;
    return v;
}

VARIANT* TVariant::Put() noexcept {
    Clear();
    return &FValue;
}

VARIANT TVariant::Detach() noexcept {
    VARIANT v = FValue;
    ::VariantInit(&FValue);
    return v;
}

void TVariant::Clear() noexcept {
    ::VariantClear(&FValue);
    ::VariantInit(&FValue);
}

TVariant TVariant::ChangeType(VARTYPE type) const {
    TVariant converted;
    const HRESULT hr = ::VariantChangeTypeEx(&converted.FValue, Source(FValue), LOCALE_USER_DEFAULT, 0, type);
    if (FAILED(hr)) RaiseConversion(hr, FValue.vt, type);
    return converted;
}

String TVariant::ToString() const {
    switch (FValue.vt) {
    case VT_BSTR: return String(FValue.bstrVal ? FValue.bstrVal : L"", ::SysStringLen(FValue.bstrVal));
    case VT_R8: return FloatToStr(FValue.dblVal);
    case VT_R4: return FloatToStr(FValue.fltVal);
    case VT_DATE: return DateTimeToStr(FValue.date);
    case VT_BOOL: return FValue.boolVal ? L"True" : L"False";
    default: {
        const TVariant text = ChangeType(VT_BSTR);
        return String(text.FValue.bstrVal ? text.FValue.bstrVal : L"", ::SysStringLen(text.FValue.bstrVal));
    }
    }
}

int TVariant::ToInt() const { return ChangeType(VT_I4).FValue.lVal; }
int64_t TVariant::ToInt64() const { return ChangeType(VT_I8).FValue.llVal; }
bool TVariant::ToBool() const { return ChangeType(VT_BOOL).FValue.boolVal != VARIANT_FALSE; }

String VarToStr(const TVariant& value) { return value.IsEmptyOrNull() ? String() : value.ToString(); }

String VarToStr(const VARIANT& value) {
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) return {};
    return TVariant::Indirect(value).ToString();
}

String VarTypeName(VARTYPE type) {
    const wchar_t* name = nullptr;
    switch (type & VT_TYPEMASK) {
    case VT_EMPTY: name = L"Empty"; break;
    case VT_NULL: name = L"Null"; break;
    case VT_I2: name = L"Smallint"; break;
    case VT_I4: name = L"Integer"; break;
    case VT_R4: name = L"Single"; break;
    case VT_R8: name = L"Double"; break;
    case VT_CY: name = L"Currency"; break;
    case VT_DATE: name = L"Date"; break;
    case VT_BSTR: name = L"OleStr"; break;
    case VT_DISPATCH: name = L"Dispatch"; break;
    case VT_ERROR: name = L"Error"; break;
    case VT_BOOL: name = L"Boolean"; break;
    case VT_VARIANT: name = L"Variant"; break;
    case VT_UNKNOWN: name = L"Unknown"; break;
    case VT_DECIMAL: name = L"Decimal"; break;
    case VT_I1: name = L"ShortInt"; break;
    case VT_UI1: name = L"Byte"; break;
    case VT_UI2: name = L"Word"; break;
    case VT_UI4: name = L"LongWord"; break;
    case VT_I8: name = L"Int64"; break;
    case VT_UI8: name = L"UInt64"; break;
    default: return Format(L"%04X", unsigned(type));
    }
    String text = name;
    if (type & VT_ARRAY) text = L"Array " + text;
    if (type & VT_BYREF) text = L"ByRef " + text;
    return text;
}
