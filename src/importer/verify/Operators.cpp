#include "importer/verify/Operators.h"

#include <cmath>
#include <limits>

#include "importer/model/BaseData.h"
#include "importer/model/TextForms.h"
#include "runtime/Exception.h"
#include "runtime/Format.h"

namespace verifyops {

namespace {

[[noreturn]] void RaiseEntry() { throw EConvertError(L"基础数据值错误"); }

// A text beside a date reads as a date, else as a number.
double DateOf(const TValue& v) {
    if (v.Kind() == TValueKind::Text) {
        if (auto d = textforms::TextToDate(textforms::Trim(v.AsText()))) return *d;
    }
    return v.ToFloat();
}

TOrder OrderOf(double a, double b) {
    if (a < b) return TOrder::Less;
    if (a > b) return TOrder::Greater;
    if (a == b) return TOrder::Equal;
    return TOrder::Unordered;
}

TValue Numeric(double value, bool integral, bool date) {
    if (date) return TValue::Date(value);
    if (integral && value >= -9.2e18 && value <= 9.2e18 && value == std::trunc(value))
        return TValue::Int(int64_t(value));
    return TValue::Float(value);
}

bool Integral(const TValue& v) { return v.Kind() == TValueKind::Int || v.Kind() == TValueKind::Bool || v.IsEmpty(); }

void CheckArithmetic(const TValue& a, const TValue& b) {
    if (a.Kind() == TValueKind::Entry || b.Kind() == TValueKind::Entry) RaiseEntry();
}

} // namespace

TOrder Compare(const TValue& a, const TValue& b) {
    if (a.IsEmptyOrNull() || b.IsEmptyOrNull()) return a.Kind() == b.Kind() ? TOrder::Equal : TOrder::Unordered;
    const TValueKind ka = a.Kind(), kb = b.Kind();
    if (ka == TValueKind::Entry || kb == TValueKind::Entry) {
        if (ka == kb) return a.AsEntry() == b.AsEntry() ? TOrder::Equal : TOrder::Unordered;
        const TValue& entry = ka == TValueKind::Entry ? a : b;
        const TValue& other = ka == TValueKind::Entry ? b : a;
        if (other.Kind() != TValueKind::Text) RaiseEntry();
        return entry.AsEntry()->Code() == other.AsText() ? TOrder::Equal : TOrder::Unordered;
    }
    if (ka == TValueKind::Text && kb == TValueKind::Text) {
        const int c = a.AsText().compare(b.AsText());
        return c < 0 ? TOrder::Less : c > 0 ? TOrder::Greater : TOrder::Equal;
    }
    if (ka == TValueKind::Date || kb == TValueKind::Date) return OrderOf(DateOf(a), DateOf(b));
    if (ka == TValueKind::Int && kb == TValueKind::Int)
        return a.AsInt() < b.AsInt() ? TOrder::Less : a.AsInt() > b.AsInt() ? TOrder::Greater : TOrder::Equal;
    return OrderOf(a.ToFloat(), b.ToFloat());
}

TValue Add(const TValue& a, const TValue& b) {
    if (a.Kind() == TValueKind::Null || b.Kind() == TValueKind::Null) return TValue::Null();
    CheckArithmetic(a, b);
    if (a.IsEmpty() && b.IsEmpty()) return TValue();
    if (a.Kind() == TValueKind::Text && (b.Kind() == TValueKind::Text || b.IsEmpty()))
        return TValue::Text(a.AsText() + b.ToText());
    if (b.Kind() == TValueKind::Text && a.IsEmpty()) return b;
    if (a.Kind() == TValueKind::Int && b.Kind() == TValueKind::Int) {
        int64_t r;
        if (!__builtin_add_overflow(a.AsInt(), b.AsInt(), &r)) return TValue::Int(r);
    }
    const bool date = a.Kind() == TValueKind::Date || b.Kind() == TValueKind::Date;
    return Numeric(a.ToFloat() + b.ToFloat(), Integral(a) && Integral(b), date);
}

TValue Negate(const TValue& a) {
    if (a.Kind() == TValueKind::Null) return a;
    CheckArithmetic(a, a);
    if (a.IsEmpty()) return TValue();
    if (a.Kind() == TValueKind::Int && a.AsInt() != INT64_MIN) return TValue::Int(-a.AsInt());
    return Numeric(-a.ToFloat(), false, a.Kind() == TValueKind::Date);
}

TValue Subtract(const TValue& a, const TValue& b) {
    if (a.Kind() == TValueKind::Null || b.Kind() == TValueKind::Null) return TValue::Null();
    CheckArithmetic(a, b);
    if (a.IsEmpty() && b.IsEmpty()) return TValue();
    if (a.Kind() == TValueKind::Int && b.Kind() == TValueKind::Int) {
        int64_t r;
        if (!__builtin_sub_overflow(a.AsInt(), b.AsInt(), &r)) return TValue::Int(r);
    }
    // A date less a number is a date; the distance of two dates is a number of days.
    const bool date = a.Kind() == TValueKind::Date && b.Kind() != TValueKind::Date;
    return Numeric(a.ToFloat() - b.ToFloat(), Integral(a) && Integral(b), date);
}

TValue Multiply(const TValue& a, const TValue& b) {
    if (a.Kind() == TValueKind::Null || b.Kind() == TValueKind::Null) return TValue::Null();
    CheckArithmetic(a, b);
    if (a.IsEmpty() && b.IsEmpty()) return TValue();
    if (a.Kind() == TValueKind::Int && b.Kind() == TValueKind::Int) {
        int64_t r;
        if (!__builtin_mul_overflow(a.AsInt(), b.AsInt(), &r)) return TValue::Int(r);
    }
    return Numeric(a.ToFloat() * b.ToFloat(), Integral(a) && Integral(b), false);
}

TValue Divide(const TValue& a, const TValue& b) {
    if (a.Kind() == TValueKind::Null || b.Kind() == TValueKind::Null) return TValue::Null();
    CheckArithmetic(a, b);
    const double dividend = a.ToFloat(), divisor = b.ToFloat();
    if (divisor == 0) return TValue::Float(dividend > 0 ? 1.7E308 : dividend < 0 ? -1.7E308 : 0);
    return TValue::Float(dividend / divisor);
}

TValue RoundTo(const TValue& value, const TValue& exponent, TRounding rounding) {
    if (value.Kind() == TValueKind::Entry || exponent.Kind() == TValueKind::Entry) RaiseEntry();
    const double x = value.ToFloat();
    const double e = std::trunc(exponent.ToFloat());
    const int n = e < -300 ? -300 : e > 300 ? 300 : int(e);
    const auto round = [rounding](double v) {
        return rounding == TRounding::Up     ? std::ceil(v)
               : rounding == TRounding::Down ? std::floor(v)
                                             : std::nearbyint(v);
    };
    // Scale by a power of ten that is exact for the usual places, so that 2.5 stays 2.5 on the way.
    double result;
    if (n < 0) {
        const double scale = std::pow(10.0, -n);
        result = round(x * scale) / scale;
    } else {
        const double scale = std::pow(10.0, n);
        result = round(x / scale) * scale;
    }
    if (!std::isfinite(result)) result = x;
    return TValue::Float(result);
}

bool CodeOf(const TValue& a, const TValue& b) {
    TBaseDataEntry* ea = EntryOfValue(a, true);
    TBaseDataEntry* eb = EntryOfValue(b, true);
    if (!ea || !eb || ea->BaseData() != eb->BaseData()) return false;
    String ca = ea->Code(), cb = eb->Code();
    if (ca.size() == cb.size()) {
        for (auto* code : {&ca, &cb}) {
            for (auto& c : *code)
                if (c == L'0') c = L' ';
            while (!code->empty() && code->back() == L' ') code->pop_back();
        }
    }
    return ca.starts_with(cb);
}

bool Has(const TValue& text, const TValue& chars) {
    const String t = text.ToText(), c = chars.ToText();
    return t.find_first_of(c) != String::npos;
}

bool Truth(const TValue& value) {
    switch (value.Kind()) {
    case TValueKind::Empty:
    case TValueKind::Null: return false;
    case TValueKind::Text: return !value.AsText().empty() && !textforms::SameText(value.AsText(), L"FALSE");
    case TValueKind::Int: return value.AsInt() != 0;
    case TValueKind::Float:
    case TValueKind::Date: return value.AsFloat() != 0;
    case TValueKind::Bool: return value.AsBool();
    case TValueKind::Entry: return true;
    }
    return false;
}

bool Passes(const TValue& result) {
    switch (result.Kind()) {
    case TValueKind::Empty: return false;
    case TValueKind::Bool: return result.AsBool();
    case TValueKind::Int: return result.AsInt() == -1;
    case TValueKind::Float:
    case TValueKind::Date: return result.AsFloat() == -1;
    case TValueKind::Text: {
        const StringView text = textforms::Trim(result.AsText());
        if (textforms::SameText(text, L"TRUE")) return true;
        if (textforms::SameText(text, L"FALSE")) return false;
        if (auto v = textforms::TextToFloat(text)) return *v == -1;
        throw EConvertError(Format(L"\"%s\"不是有效的布尔值", result.AsText()));
    }
    case TValueKind::Null: throw EConvertError(L"空值不能转换为布尔值");
    case TValueKind::Entry: break;
    }
    RaiseEntry();
}

} // namespace verifyops
