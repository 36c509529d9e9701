/*
 * Holds the built-in formula functions as a table and carries them out. The constructor turns each
 * row of Library into a registered function whose Tag is its Fn value; Execute finds a function by
 * name and ExecuteFunction switches on that Tag. Each case reads its arguments through the Arg
 * helpers, which refuse unsuitable types, and then writes r. The outcome is 0 for success or a
 * Syntax code, while a date out of range in DATEADD is raised as an exception.
 */
#include "server/formula/CommonFunctions.h"

#include <cmath>

#include "runtime/Exception.h"
#include "server/formula/FormulaRuntime.h"
#include "server/formula/SyntaxRoutines.h"

namespace formula {
// A true Boolean counts as -1, so INT of true gives -1. Text and dates are refused rather than
// converted. IsNull is not looked at here, so callers test an optional argument for it first.
bool ArgNumber(const TCommonData& a, long double& out) {
    switch (a.DataType) {
    case sdtInteger: out = a.AsInteger; return true;
    case sdtFloat: out = a.AsFloat; return true;
    case sdtBoolean: out = a.AsBoolean ? -1 : 0; return true;
    default: return false;
    }
}
bool ArgWhole(const TCommonData& a, int32_t& out) {
    long double v;
    if (!ArgNumber(a, v)) return false;
    // Integers are taken as they are, without the detour through floating point; floats and
    // Booleans go through WholeNumber.
    out = a.DataType == sdtInteger ? a.AsInteger : WholeNumber(v);
    return true;
}
bool ArgText(const TCommonData& a, AnsiView& out) {
    if (a.DataType != sdtString) return false;
    out = a.AsString;
    return true;
}
bool ArgDate(const TCommonData& a, double& out) {
    if (a.DataType != sdtDate) return false;
    out = a.AsDate;
    return true;
}
// Clear comes last, so the value field has to be assigned after this call, not before it.
void SetResult(TCommonData& r, int type) {
    r.DataType = type, r.IsNull = false;
    r.Clear();
}
} // namespace formula

using namespace formula;

namespace {
// Each value needs a row in Library and a case in ExecuteFunction. Numbering starts at 1, so a Tag
// of 0 matches no case and is answered with SyntaxUnknownFunction.
enum Fn {
    fnAbs = 1,
    fnInt,
    fnRound,
    fnMod,
    fnPower,
    fnLeft,
    fnMid,
    fnRight,
    fnLen,
    fnVal,
    fnPos,
    fnIsDigit,
    fnStr,
    fnIdc,
    fnDateValue,
    fnDate,
    fnDateAdd,
    fnYear,
    fnMonth,
    fnDay,
    fnToday,
    fnIsIdCard,
    fnIdCard18,
    fnIdCardDate,
};

// A null name marks an unused slot; rows with fewer than four parameters get such slots from zero
// initialisation.
struct ParamEntry {
    const char* name;
    const wchar_t* caption;
    int type;
    bool optional;
};
// The limit of four parameters is repeated in the argument array of ExecuteFunction, so both must
// grow together.
struct FunctionEntry {
    Fn tag;
    const char* name;
    const wchar_t* caption;
    const wchar_t* help;
    int result;
    ParamEntry params[4];
};

// Optional parameters stand after the required ones, and cases read arguments by position, so
// reordering a row's parameters changes what its case receives. The result column is the declared
// type; a row declared sdtFloat may still yield sdtInteger, as LEN does. STR declares its
// parameter as sdtNone because it takes a value of different types.
const FunctionEntry Library[] = {
    {fnAbs, "ABS", L"绝对值", L"返回给定数值的绝对值", sdtFloat, {{"value", L"数值", sdtFloat, false}}},
    {fnInt, "INT", L"取整", L"将数值向下取整为最接近的整数", sdtFloat, {{"value", L"数值", sdtFloat, false}}},
    {fnRound,
     "ROUND",
     L"四舍五入取整",
     L"按指定的位数对数值进行四舍五入",
     sdtFloat,
     {{"value", L"数值", sdtFloat, false}, {"dec", L"数位", sdtFloat, true}}},
    {fnMod,
     "MOD",
     L"求模",
     L"返回两数相除的余数",
     sdtFloat,
     {{"value", L"数值", sdtFloat, false}, {"mvalue", L"模数", sdtFloat, false}}},
    {fnPower,
     "POWER",
     L"求幂",
     L"返回某数的乘幂",
     sdtFloat,
     {{"value", L"数值", sdtFloat, false}, {"Exponent", L"幂数", sdtFloat, false}}},
    {fnLeft,
     "L$",
     L"左串",
     L"从一个文本字符串的第一个字符开始返回指定个数的字符",
     sdtString,
     {{"text", L"字符值", sdtString, false}, {"length", L"长度", sdtInteger, false}}},
    {fnMid,
     "M$",
     L"中串",
     L"从文本字符串中指定的起始位置起返回指定长度的字符",
     sdtString,
     {{"text", L"字符值", sdtString, false},
      {"start", L"开始位置", sdtInteger, false},
      {"length", L"长度", sdtInteger, false}}},
    {fnRight,
     "R$",
     L"右串",
     L"从一个文本字符串的最后一个字符开始返回指定个数的字符",
     sdtString,
     {{"text", L"字符值", sdtString, false}, {"length", L"长度", sdtInteger, false}}},
    {fnLen, "LEN", L"长度", L"返回文本字符串中的字符个数", sdtFloat, {{"text", L"字符值", sdtString, false}}},
    {fnVal, "VAL", L"求值", L"将一个文本字符串转换成数值", sdtFloat, {{"text", L"字符值", sdtString, false}}},
    {fnPos,
     "POS",
     L"在字符串中",
     L"返回一个字符串在另一个字符串中出现的起始位置",
     sdtFloat,
     {{"substring", L"子字符串", sdtString, false}, {"totalstring", L"完整字符值", sdtString, false}}},
    {fnIsDigit,
     "ISDIGIT",
     L"是数字",
     L"判断一个字符串是否仅包含数字",
     sdtBoolean,
     {{"text", L"字符值", sdtString, false}}},
    {fnStr, "STR", L"字符", L"将数值或其他类型数据转换成文本", sdtString, {{"value", L"变量值", sdtNone, false}}},
    {fnIdc, "IDC", L"检验位", L"返回指定8位企业代码的检验码", sdtString, {{"text", L"字符值", sdtString, false}}},
    {fnDateValue,
     "DATEVALUE",
     L"日期转换",
     L"将日期值从字符串转化成日期类型",
     sdtDate,
     {{"text", L"字符值", sdtString, false}, {"format", L"字符值", sdtString, true}}},
    {fnDate,
     "DATE",
     L"日期",
     L"将指定的年、月、日转化成日期类型",
     sdtDate,
     {{"year", L"年", sdtInteger, false}, {"month", L"月", sdtInteger, false}, {"day", L"日", sdtInteger, false}}},
    {fnDateAdd,
     "DATEADD",
     L"加日期",
     L"返回调整后的新日期",
     sdtDate,
     {{"date", L"日期", sdtDate, false},
      {"day", L"加日", sdtInteger, false},
      {"month", L"加月", sdtInteger, true},
      {"year", L"加年", sdtInteger, true}}},
    {fnYear, "YEAR", L"取年", L"返回日期中的年份", sdtFloat, {{"date", L"日期", sdtDate, false}}},
    {fnMonth, "MONTH", L"取月", L"返回日期中的月份", sdtFloat, {{"date", L"日期", sdtDate, false}}},
    {fnDay, "DAY", L"取日", L"返回日期中的日子", sdtFloat, {{"date", L"日期", sdtDate, false}}},
    {fnToday, "TODAY", L"今天", L"返回当前日期", sdtDate, {}},
    {fnIsIdCard,
     "ISIDCARD",
     L"是合法身份证",
     L"判断个人身份证是否合法",
     sdtBoolean,
     {{"text", L"身份证", sdtString, false}}},
    {fnIdCard18,
     "IDCARD18",
     L"转换成18位身份证",
     L"将15位身份证转换成18位身份证",
     sdtString,
     {{"text", L"身份证", sdtString, false}}},
    {fnIdCardDate,
     "IDCARDDATE",
     L"取身份证日期",
     L"根据个人身份证返回个人的出生日期",
     sdtDate,
     {{"text", L"身份证", sdtString, false}}},
};

// Gives the text for STR: a Boolean becomes True or False, a date is written as yyyy-mm-dd without
// its time of day, and a type not listed gives empty text.
AnsiString ValueText(const TCommonData& v) {
    switch (v.DataType) {
    case sdtInteger: return std::to_string(v.AsInteger);
    case sdtFloat: return FloatToText(v.AsFloat);
    case sdtString: return v.AsString;
    case sdtBoolean: return v.AsBoolean ? "True" : "False";
    case sdtDate: return FormatDateText("yyyy-mm-dd", v.AsDate);
    default: return {};
    }
}
} // namespace

TSyntaxCommonFunctionListener::TSyntaxCommonFunctionListener() {
    for (const auto& entry : Library) {
        TSyntaxFunction* f = FFunctions.AddFunction(entry.name, entry.caption);
        f->Help = entry.help;
        f->ResultType = entry.result;
        f->Tag = entry.tag;
        // The loop visits all four slots, so unnamed ones must be skipped or they would count
        // towards ParamCount and make every call fail the argument check.
        for (const auto& p : entry.params)
            if (p.name) f->AddParam(p.name, p.caption, false, p.optional, p.type);
    }
}

int TSyntaxCommonFunctionListener::Execute(AnsiView name, std::span<TSyntaxData* const> args, bool checkOnly,
                                           TCommonData& r) {
    const TSyntaxFunction* f = FFunctions.FindFunction(name);
    return f ? ExecuteFunction(*f, args, checkOnly, r) : SyntaxUnknownFunction;
}

// The result r must not be one of the arguments: several cases, fnAbs among them, reset r before
// they read the argument's value.
int TSyntaxCommonFunctionListener::ExecuteFunction(const TSyntaxFunction& function, std::span<TSyntaxData* const> args,
                                                   bool, TCommonData& r) {
    const TSyntaxFunction* f = &function;
    // Optional parameters count too. ROUND with one value must arrive as two arguments, the second
    // with IsNull set; the cases rely on this when they read a[1]->IsNull without testing the
    // pointer.
    if (int(args.size()) != f->ParamCount()) return SyntaxBadArguments;
    // Slots beyond the function's parameters stay null, so a case may only touch positions that
    // its row in Library declares.
    const TCommonData* a[4] = {};
    for (size_t i = 0; i < args.size() && i < 4; ++i) a[i] = args[i];
    long double x = 0, y = 0;
    int32_t i1 = 0, i2 = 0, i3 = 0;
    AnsiView s1, s2;
    double d = 0;
    constexpr int Bad = SyntaxBadArguments;
    switch (Fn(f->Tag)) {
    case fnAbs:
        if (a[0]->DataType == sdtInteger) {
            SetResult(r, sdtInteger);
            // The magnitude of INT32_MIN, 2147483648, does not fit in 32 bits and std::abs would
            // overflow, so the result is held at 2147483647. Integers stay integers here, and
            // Booleans are refused, unlike in the cases that use ArgNumber.
            r.AsInteger = a[0]->AsInteger == INT32_MIN ? INT32_MAX : std::abs(a[0]->AsInteger);
        } else if (a[0]->DataType == sdtFloat) {
            r.SetFloat(std::fabs(a[0]->AsFloat));
        } else {
            return Bad;
        }
        return 0;
    case fnInt:
        if (!ArgNumber(*a[0], x)) return Bad;
        r.SetFloat(std::trunc(x));
        return 0;
    case fnRound:
        if (!ArgNumber(*a[0], x)) return Bad;
        if (!a[1]->IsNull && !ArgWhole(*a[1], i1)) return Bad;
        // Left out, the number of digits is 0, which rounds to a whole number.
        r.SetFloat(RoundTo(x, a[1]->IsNull ? 0 : i1));
        return 0;
    case fnMod:
        if (!ArgNumber(*a[0], x) || !ArgNumber(*a[1], y)) return Bad;
        r.SetFloat(Modulo(x, y));
        return 0;
    case fnPower:
        if (!ArgNumber(*a[0], x) || !ArgNumber(*a[1], y)) return Bad;
        r.SetFloat(Power(x, y));
        return 0;
    case fnLeft:
    case fnRight:
        if (!ArgText(*a[0], s1) || !ArgWhole(*a[1], i1)) return Bad;
        SetResult(r, sdtString);
        // Both functions share the argument check, and the Tag picks the end of the text that is
        // kept.
        r.AsString = f->Tag == fnLeft ? LeftBytes(s1, i1) : RightBytes(s1, i1);
        return 0;
    case fnMid:
        if (!ArgText(*a[0], s1) || !ArgWhole(*a[1], i1) || !ArgWhole(*a[2], i2)) return Bad;
        SetResult(r, sdtString);
        r.AsString = MidBytes(s1, i1, i2);
        return 0;
    case fnLen:
        if (!ArgText(*a[0], s1)) return Bad;
        SetResult(r, sdtInteger);
        // The size is in bytes of the ANSI text, so a double-byte character adds 2.
        r.AsInteger = int32_t(s1.size());
        return 0;
    case fnVal:
        if (!ArgText(*a[0], s1)) return Bad;
        r.SetFloat(TextValue(s1));
        return 0;
    case fnPos:
        if (!ArgText(*a[0], s1) || !ArgText(*a[1], s2)) return Bad;
        SetResult(r, sdtInteger);
        // The text looked for is the first argument and the text searched is the second.
        r.AsInteger = BytePos(s1, s2);
        return 0;
    case fnIsDigit:
        if (!ArgText(*a[0], s1)) return Bad;
        r.SetBoolean(AllDigits(s1));
        return 0;
    case fnStr: {
        // The text is finished before SetResult clears r, and no type is refused, so STR does not
        // return Bad.
        AnsiString text = ValueText(*a[0]);
        SetResult(r, sdtString);
        r.AsString = std::move(text);
        return 0;
    }
    case fnIdc:
        if (!ArgText(*a[0], s1)) return Bad;
        SetResult(r, sdtString);
        // The check character is a single char, so the result is text of length 1.
        r.AsString.assign(1, OrgCodeCheck(s1));
        return 0;
    case fnDateValue: {
        if (!ArgText(*a[0], s1)) return Bad;
        // An omitted format is told apart from an empty one, because s2 is empty in both cases;
        // DateValue gets the difference as its third argument.
        const bool hasFormat = !a[1]->IsNull;
        if (hasFormat && !ArgText(*a[1], s2)) return Bad;
        d = DateValue(s1, s2, hasFormat);
        SetResult(r, sdtDate);
        r.AsDate = d;
        return 0;
    }
    case fnDate:
        if (!ArgWhole(*a[0], i1) || !ArgWhole(*a[1], i2) || !ArgWhole(*a[2], i3)) return Bad;
        SetResult(r, sdtDate);
        r.AsDate = MakeDate(i1, i2, i3);
        return 0;
    case fnDateAdd: {
        int32_t days = 0, months = 0, years = 0;
        if (!ArgDate(*a[0], d) || !ArgWhole(*a[1], days)) return Bad;
        if (!a[2]->IsNull && !ArgWhole(*a[2], months)) return Bad;
        if (!a[3]->IsNull && !ArgWhole(*a[3], years)) return Bad;
        double out = 0;
        // The argument types were right, so this is raised as a conversion error instead of being
        // returned as Bad. Omitted months and years have stayed 0, and r is still untouched.
        if (!AddToDate(d, days, months, years, out)) throw EConvertError(L"日期超出有效范围");
        SetResult(r, sdtDate);
        r.AsDate = out;
        return 0;
    }
    case fnYear:
    case fnMonth:
    case fnDay: {
        if (!ArgDate(*a[0], d)) return Bad;
        // One decoding serves three functions: for 2024-03-15, YEAR picks 2024, MONTH 3 and DAY
        // 15.
        int y, m, dd;
        DecodeDate(d, y, m, dd);
        SetResult(r, sdtInteger);
        r.AsInteger = f->Tag == fnYear ? y : f->Tag == fnMonth ? m : dd;
        return 0;
    }
    case fnToday:
        SetResult(r, sdtDate);
        r.AsDate = ::Date();
        return 0;
    case fnIsIdCard:
        if (!ArgText(*a[0], s1)) return Bad;
        r.SetBoolean(IsIdCard(s1));
        return 0;
    case fnIdCard18:
        if (!ArgText(*a[0], s1)) return Bad;
        SetResult(r, sdtString);
        r.AsString = IdCard18(s1);
        return 0;
    case fnIdCardDate:
        if (!ArgText(*a[0], s1)) return Bad;
        SetResult(r, sdtDate);
        r.AsDate = IdCardDate(s1);
        return 0;
    }
    // Reached only when the Tag has no case above.
    return SyntaxUnknownFunction;
}
