#include "com/ComString.h"

#include "com/ComError.h"

ComBstr::ComBstr(StringView text) {
    FBstr = ::SysAllocStringLen(text.data(), UINT(text.size()));
    if (!FBstr) throw EOutOfMemory(L"内存不足");
}

ComVariant::ComVariant(StringView text) : ComVariant() {
    V_BSTR(&FValue) = ComBstr(text).Detach();
    V_VT(&FValue) = VT_BSTR;
}

ComVariant ComVariant::CopyOf(const VARIANT& source) {
    ComVariant v;
    ComCheck(::VariantCopy(&v.FValue, const_cast<VARIANT*>(&source)), L"复制变体");
    return v;
}

String ComVariant::ToString() const {
    if (V_VT(&FValue) == VT_BSTR) return FromBstr(V_BSTR(&FValue));
    if (V_VT(&FValue) == VT_EMPTY || V_VT(&FValue) == VT_NULL) return {};
    VARIANT text;
    ::VariantInit(&text);
    ComCheck(::VariantChangeTypeEx(&text, const_cast<VARIANT*>(&FValue), LOCALE_USER_DEFAULT, 0, VT_BSTR),
             L"变体转换为文本");
    return ComVariant::Adopt(text).ToString();
}
