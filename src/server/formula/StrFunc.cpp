/*
 * Registers six text functions and carries them out. The constructor records the name, parameters
 * and tag of each; Execute finds a function by name, while ExecuteFunction gets it ready and
 * switches on the tag. Arguments are converted first and the result is written last, so a refused
 * call leaves the result untouched.
 */
#include "server/formula/StrFunc.h"

#include "server/formula/CommonFunctions.h"
#include "server/formula/FormulaRuntime.h"
#include "server/formula/SyntaxRoutines.h"
#include <tuple>

using namespace formula;

namespace {
// The tag is what ties a registered function to its case in ExecuteFunction, so a new function
// needs both.
enum Fn { fnTrimLeft = 1, fnTrimRight, fnTrim, fnFillLeft, fnFillRight, fnFormatDate };
} // namespace

TStrFunc::TStrFunc() {
    auto add = [&](const char* name, const wchar_t* caption, Fn tag) {
        TSyntaxFunction* f = FFunctions.AddFunction(name, caption);
        f->ResultType = sdtString;
        f->Tag = tag;
        return f;
    };
    add("Trimleft", L"剪除左边空格", fnTrimLeft)->AddParam("Str", L"字符串", false, false, sdtString);
    add("TrimRight", L"剪除右边空格", fnTrimRight)->AddParam("Str", L"字符串", false, false, sdtString);
    add("Trim", L"剪除空格", fnTrim)->AddParam("Str", L"字符串", false, false, sdtString);
    for (auto [name, caption, tag] :
         {std::tuple{"FillLeft", L"左边填充空格", fnFillLeft}, std::tuple{"FillRight", L"右边填充空格", fnFillRight}}) {
        TSyntaxFunction* f = add(name, caption, tag);
        f->AddParam("Len", L"字符串总长度", false, false, sdtInteger);
        f->AddParam("Str", L"填充字符串", false, false, sdtString);
        f->AddParam("Chr", L"填充字符(缺省为空格)", false, true, sdtString);
    }
    TSyntaxFunction* f = add("FormatDate", L"格式化日期字符串", fnFormatDate);
    f->AddParam("Date", L"日期", false, false, sdtDate);
    f->AddParam("Format", L"格式字符串", false, true, sdtString);
}

int TStrFunc::Execute(AnsiView name, std::span<TSyntaxData* const> args, bool checkOnly, TCommonData& r) {
    const TSyntaxFunction* f = FFunctions.FindFunction(name);
    return f ? ExecuteFunction(*f, args, checkOnly, r) : SyntaxUnknownFunction;
}

int TStrFunc::ExecuteFunction(const TSyntaxFunction& function, std::span<TSyntaxData* const> args, bool,
                              TCommonData& r) {
    const TSyntaxFunction* f = &function;
    // Optional parameters are counted too, so the cases below can index them. One that was left
    // out has to arrive as a null argument.
    if (int(args.size()) != f->ParamCount()) return SyntaxBadArguments;
    AnsiView text, fill;
    int32_t length = 0;
    double date = 0;
    AnsiString out;
    switch (Fn(f->Tag)) {
    case fnTrimLeft:
    case fnTrimRight:
    case fnTrim:
        if (!ArgText(*args[0], text)) return SyntaxBadArguments;
        // The two flags choose the sides: TrimLeft passes true and false, TrimRight false and
        // true, Trim true twice.
        out = TrimText(text, f->Tag != fnTrimRight, f->Tag != fnTrimLeft);
        break;
    case fnFillLeft:
    case fnFillRight:
        if (!ArgWhole(*args[0], length) || !ArgText(*args[1], text)) return SyntaxBadArguments;
        // A null fill argument is accepted and leaves the fill text empty for FillText; one that
        // is present must convert to text.
        if (!args[2]->IsNull && !ArgText(*args[2], fill)) return SyntaxBadArguments;
        out = FillText(length, text, fill, f->Tag == fnFillRight);
        break;
    case fnFormatDate:
        if (!ArgDate(*args[0], date)) return SyntaxBadArguments;
        if (!args[1]->IsNull && !ArgText(*args[1], text)) return SyntaxBadArguments;
        // A null format selects yyyy-mm-dd, whereas a format given as an empty text is passed on
        // as it is.
        out = FormatDateText(args[1]->IsNull ? AnsiView("yyyy-mm-dd") : text, date);
        break;
    }
    SetResult(r, sdtString);
    r.AsString = std::move(out);
    return SyntaxOk;
}
