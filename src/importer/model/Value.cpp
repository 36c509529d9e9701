/*
 * Converts a value to text, number or boolean by a switch on its kind, which also decides the one
 * union member that may be read. ToFloat and ToBool trim a text and pass it to the number reader
 * of textforms, so both the point and the user's separator are accepted. A text that cannot be
 * read throws; empty and null never do.
 */
#include "importer/model/Value.h"

#include "importer/model/BaseData.h"
#include "importer/model/TextForms.h"
#include "runtime/Exception.h"
#include "runtime/Format.h"

String TValue::ToText() const {
    switch (FKind) {
    case TValueKind::Empty:
    case TValueKind::Null: return {};
    case TValueKind::Text: return FText;
    case TValueKind::Int: return std::to_wstring(FInt);
    case TValueKind::Float: return textforms::FloatToText(FFloat);
    case TValueKind::Date: return textforms::DateTimeToText(FFloat);
    case TValueKind::Bool: return FBool ? L"True" : L"False";
    case TValueKind::Entry: return FEntry->Code();
    }
    return {};
}

double TValue::ToFloat() const {
    switch (FKind) {
    case TValueKind::Empty:
    case TValueKind::Null: return 0;
    case TValueKind::Text: {
        const StringView text = textforms::Trim(FText);
        if (auto v = textforms::TextToFloat(text)) return *v;
        if (textforms::SameText(text, L"TRUE")) return -1;
        if (textforms::SameText(text, L"FALSE")) return 0;
        // An empty or blank text also ends here: unlike the empty value, it does not count as 0.
        throw EConvertError(Format(L"\"%s\"不是有效的数值", FText));
    }
    case TValueKind::Int: return double(FInt);
    case TValueKind::Float:
    case TValueKind::Date: return FFloat;
    case TValueKind::Bool: return FBool ? -1 : 0;
    // An entry has no number, so it leaves the switch for the exception below.
    case TValueKind::Entry: break;
    }
    throw EConvertError(L"基础数据值错误");
}

bool TValue::ToBool() const {
    switch (FKind) {
    case TValueKind::Empty:
    case TValueKind::Null: return false;
    case TValueKind::Text: {
        const StringView text = textforms::Trim(FText);
        if (textforms::SameText(text, L"TRUE")) return true;
        if (textforms::SameText(text, L"FALSE")) return false;
        // Any other number counts by its value, so the text 0.0 is false and -1 is true.
        if (auto v = textforms::TextToFloat(text)) return *v != 0;
        throw EConvertError(Format(L"\"%s\"不是有效的布尔值", FText));
    }
    case TValueKind::Int: return FInt != 0;
    case TValueKind::Float:
    case TValueKind::Date: return FFloat != 0;
    case TValueKind::Bool: return FBool;
    case TValueKind::Entry: return true;
    }
    return false;
}
