/*
 * Parses a formula by recursive descent and computes its value in the same pass, optionally
 * emitting a program and a readable rendering. Parse calls Run, which normalises the text and
 * sends each set combination through ParseStatement and ParseBranch; from there control descends
 * from ParseOr to ParseFactor, one method per precedence level. The methods share a cursor, FPos,
 * and a window end, FEnd, over FText, and return 0 or an error code that stops the parse. Operands
 * are emitted before their operator or function, so the program is in postfix order.
 */
#include "server/formula/SyntaxParser.h"

#include <algorithm>
#include <cstdlib>

#include "server/formula/FormulaText.h"
#include "server/formula/Operations.h"
#include "server/formula/ParserScope.h"
#include "server/formula/SyntaxErrors.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Clear leaves the type and the null flag alone, so they are set here. As Clear is virtual, a
// TSyntaxData passed in loses its old cell reference too.
void Reset(TCommonData& v, int type) {
    v.DataType = type, v.IsNull = false;
    v.Clear();
}
} // namespace

// A new parser may take the address of an ended one: calls resolved for that one must not hold for it.
TSyntaxParser::TSyntaxParser() : FEvaluator(std::make_unique<TNiporlanParser>(*this)) { NoteFunctionsChanged(); }
TSyntaxParser::~TSyntaxParser() { NoteFunctionsChanged(); }

TSyntaxData* TSyntaxParser::TakeTemp() {
    if (FFreeTemps.empty()) {
        FPool.push_back(std::make_unique<TSyntaxData>());
        // The free list gets room for the whole pool now, so GiveTemp need not allocate when it
        // runs from a destructor during an early return.
        FFreeTemps.reserve(FPool.size());
        return FPool.back().get();
    }
    TSyntaxData* v = FFreeTemps.back();
    FFreeTemps.pop_back();
    // A recycled value still holds its last content; a new one is already empty.
    Reset(*v, sdtNone);
    return v;
}

void TSyntaxParser::GiveTemp(TSyntaxData* value) { FFreeTemps.push_back(value); }

void TSyntaxParser::AddFunctionListener(ISyntaxFunctionListener* listener) {
    if (listener) FFunctionListeners.emplace_back(listener);
    NoteFunctionsChanged();
}
void TSyntaxParser::AddCellListener(ISyntaxCellListener* listener) {
    if (listener) FCellListeners.emplace_back(listener);
}
void TSyntaxParser::AddParseListener(ISyntaxParseListener* listener) {
    if (listener) FParseListeners.emplace_back(listener);
}

// The parser's own providers are asked first, so a function of theirs hides a global one of the
// same name.
ISyntaxFunctionListener* TSyntaxParser::FindFunctionListener(AnsiView name) const {
    for (const auto& l : FFunctionListeners)
        if (l->HasFunction(name)) return l.Get();
    for (const auto& l : GlobalFunctionListeners())
        if (l->HasFunction(name)) return l.Get();
    return nullptr;
}

void EnumFunctions(const TSyntaxParser& parser, const std::function<void(TSyntaxFunction&)>& callback) {
    // Global functions come first here, the reverse of the lookup order, and a name that both
    // lists hold is reported twice.
    for (const auto* list : {&GlobalFunctionListeners(), &parser.FunctionListeners()})
        for (const auto& l : *list) {
            TSyntaxFunctions& functions = l->GetFunctions();
            for (int i = 0; i < functions.Count(); ++i) callback(functions.Item(i));
        }
}

// The first text that is not empty wins, so a provider can replace the built-in text of a code.
String TSyntaxParser::ErrorText(int code) const {
    for (const auto& l : FFunctionListeners)
        if (String t = l->GetErrorText(code); !t.empty()) return t;
    for (const auto& l : GlobalFunctionListeners())
        if (String t = l->GetErrorText(code); !t.empty()) return t;
    for (const auto& l : FCellListeners)
        if (String t = l->GetErrorText(code); !t.empty()) return t;
    return SyntaxErrorText(code);
}

String TSyntaxParser::FormatErrorMessage(int code) const {
    // FErrorPos counts from 1, so position 4 gives three blanks and puts the mark under the fourth
    // byte. It refers to the normalised text, which is therefore the text printed.
    const size_t blanks = FErrorPos > 1 ? size_t(FErrorPos - 1) : 0;
    return ErrorText(code) + L"\r\n" + FromAnsi(FText) + L"\r\n" + String(blanks, L' ') + L"!";
}

// Ownership passes to the caller: a second call returns null until another parse in CompileMode
// makes a new program.
std::unique_ptr<TNiporlan> TSyntaxParser::ExtractProgram() { return std::move(FProgram); }
bool TSyntaxParser::EvaluateCondition(const TNiporlan& program) { return FEvaluator->RunCondition(program); }
void TSyntaxParser::EvaluateProgram(const TNiporlan& program, TCommonData& result) {
    FEvaluator->RunProgram(program, result);
}

int TSyntaxParser::ParseCondition(AnsiView text, TCommonData& result) {
    Mode = pmCondition;
    return Parse(text, result);
}

int TSyntaxParser::ParseAssignment(AnsiView text, TCommonData& result) {
    Mode = pmAssignment;
    return Parse(text, result);
}

int TSyntaxParser::ParseExpression(AnsiView text, TCommonData& result) {
    Mode = pmExpression;
    const int code = Parse(text, result);
    // Lets a caller read AsFloat for both numeric types. After a failure the type is sdtNone and
    // nothing is copied.
    if (result.DataType == sdtInteger) result.AsFloat = result.AsInteger;
    return code;
}

int TSyntaxParser::Fail(int code) {
    // Only the first failure sets the position. Callers may pass a code through Fail again on the
    // way up, and the innermost place is still the one reported.
    if (code != 0 && FErrorPos == 0) FErrorPos = int(std::min(FPos, FText.size())) + 1;
    return code;
}

int TSyntaxParser::Parse(AnsiView text, TCommonData& result) {
    FErrorPos = 0;
    FDepth = 0;
    FDisplay.clear();
    if (CompileMode) FProgram = std::make_unique<TNiporlan>();
    // The value is built apart from the caller's result, which is written only once the outcome is
    // known: sdtNone on failure, the value on success.
    Temp value(*this);
    FError = Run(text, *value);
    if (FError != 0) {
        Reset(result, sdtNone);
        return FError;
    }
    FErrorPos = 0;
    FResult.Assign(*value);
    result.Assign(*value);
    // Listeners run last, when the result and FResult are already set; a failed parse does not
    // reach them.
    for (const auto& l : FParseListeners) l->ParseCompleted(*this, FResult);
    return 0;
}

int TSyntaxParser::Run(AnsiView text, TCommonData& result) {
    TNormalised n = NormaliseFormula(text, MaxParentheses);
    // The text is kept even when normalising failed, since the error message prints it.
    FText = std::move(n.text);
    FPos = 0, FEnd = FText.size();
    if (n.error) {
        FPos = n.errorIndex;
        return Fail(n.error);
    }
    if (FText.empty()) {
        // An empty condition counts as fulfilled; an empty formula of another mode has no value.
        Reset(result, Mode == pmCondition ? sdtBoolean : sdtNone);
        if (Mode == pmCondition) result.AsBoolean = 1;
        return 0;
    }
    size_t end = FEnd;
    FRows.clear(), FCols.clear();
    FHasRows = FHasCols = false;
    if (const int code = SplitSets(end)) return code;
    // One pass per combination of set rows and columns; only the first emits and renders.
    const size_t rowCount = FHasRows ? FRows.size() : 1, colCount = FHasCols ? FCols.size() : 1;
    Keep emit(FEmit, CompileMode);
    Keep show(FShow, true);
    Keep check(FCheck, CheckOnly);
    Keep live(FLive, true);
    for (size_t r = 0; r < rowCount; ++r)
        for (size_t c = 0; c < colCount; ++c) {
            FSetRow = FHasRows ? FRows[r] : 0;
            FSetCol = FHasCols ? FCols[c] : 0;
            if (const int code = ParseStatement(end, result)) return code;
            // Two rows and three columns make six passes, but the program must hold the statement
            // once. Every pass overwrites the result, so the last combination's value is returned.
            FEmit = false, FShow = false;
        }
    return 0;
}

bool TSyntaxParser::StartsWith(const char* word) const {
    for (size_t i = 0; word[i]; ++i)
        if (At(FPos + i) != word[i]) return false;
    return true;
}

void TSyntaxParser::Next() {
    // Steps over a whole character, because the second byte of a double-byte character may look
    // like a letter or a bracket. The view is cut at FEnd so that the step stays inside the
    // window.
    if (FPos < FEnd) FPos += CharSize(AnsiView(FText).substr(0, FEnd), FPos);
}

void TSyntaxParser::SkipBlanks() {
    while (IsBlank(Ch())) ++FPos;
}

void TSyntaxParser::Emit(std::unique_ptr<TNiporlanItem> item) {
    // The current part takes the item, so FPart must be set before anything is parsed for a part.
    if (FEmit && FEmitSuppress == 0 && FProgram) FProgram->Part(FPart).push_back(std::move(item));
}

void TSyntaxParser::ShowSource(size_t from, size_t to) {
    if (Render && FShow && to > from) FDisplay += FromAnsi(AnsiView(FText).substr(from, to - from));
}

namespace {
// The index of `word` as a whole word outside double quotes in text[from, to), or npos.
size_t FindWord(AnsiView text, size_t from, size_t to, AnsiView word) {
    bool quoted = false;
    // Moving by whole characters keeps the second byte of one from being taken for the start of
    // the word.
    for (size_t i = from; i < to; i += CharSize(text, i)) {
        if (text[i] == '"') quoted = !quoted;
        if (quoted || text.compare(i, word.size(), word) != 0 || i + word.size() > to) continue;
        // Both neighbours are checked, so THEN is not found inside a longer name such as ATHENA.
        // The end of the range counts as a word boundary.
        const bool before = i == 0 || !IsIdentChar(text[i - 1]);
        const bool after = i + word.size() >= to || !IsIdentChar(text[i + word.size()]);
        if (before && after) return i;
    }
    return AnsiView::npos;
}
} // namespace

int TSyntaxParser::ParseStatement(size_t end, TCommonData& result) {
    FPos = 0, FEnd = end;
    const AnsiView text(FText);
    // The third character decides: a name such as IFX is an ordinary expression.
    const bool isIf = text.compare(0, 2, "IF") == 0 && (end == 2 || !IsIdentChar(text[2]));
    if (!isIf) return ParseBranch(0, end, ppThen, true, result);

    // For "IF A>1 THEN 2 ELSE 3" thenAt is 7, elseAt is 14 and end is 20. The condition is then
    // read from [2, 7), the first branch from [11, 14) and the second from [18, 20).
    const size_t thenAt = FindWord(text, 2, end, "THEN");
    if (thenAt == AnsiView::npos) {
        // Fail takes the error position from FPos, so the cursor is moved to the place to report
        // first.
        FPos = end;
        return Fail(23);
    }
    const size_t elseAt = FindWord(text, thenAt + 4, end, "ELSE");
    const size_t thenEnd = elseAt == AnsiView::npos ? end : elseAt;
    if (thenAt == 2) {
        FPos = 2;
        return Fail(103);
    }
    if (thenEnd == thenAt + 4) {
        FPos = thenAt + 4;
        return Fail(104);
    }
    if (elseAt != AnsiView::npos && elseAt + 4 == end) {
        FPos = end;
        return Fail(105);
    }

    Temp condition(*this);
    {
        // The part is switched for this block only; ParseBranch chooses its own part for each
        // branch.
        Keep part(FPart, int(ppCondition));
        FPos = 2, FEnd = thenAt;
        Show(L"如果 ");
        if (const int code = ParseOr(*condition)) return Fail(code);
        SkipBlanks();
        if (Ch() != 0) return Fail(101);
        if (condition->DataType != sdtBoolean) return Fail(19);
    }
    const bool taken = condition->AsBoolean != 0;
    Temp thenValue(*this), elseValue(*this);
    Show(L" 则 ");
    // Both branches are parsed whichever is taken, so errors in either are found and the program
    // receives both. The one not taken is only checked.
    if (const int code = ParseBranch(thenAt + 4, thenEnd, ppThen, taken, *thenValue)) return code;
    if (elseAt != AnsiView::npos) {
        Show(L" 否则 ");
        if (const int code = ParseBranch(elseAt + 4, end, ppElse, !taken, *elseValue)) return code;
    }
    FPos = end, FEnd = end;
    if (taken)
        result.Assign(*thenValue);
    else if (elseAt != AnsiView::npos)
        result.Assign(*elseValue);
    else {
        // The condition was false and there is no ELSE: a condition formula then counts as
        // fulfilled, and other modes give no value.
        Reset(result, Mode == pmCondition ? sdtBoolean : sdtNone);
        if (Mode == pmCondition) result.AsBoolean = 1;
    }
    return 0;
}

int TSyntaxParser::ParseBranch(size_t begin, size_t end, int part, bool live, TCommonData& result) {
    Keep p(FPart, part);
    // A branch inside dead code stays dead. This line must precede the next one, which derives
    // FCheck from the new FLive, so that functions in a branch not taken run in check mode.
    Keep l(FLive, FLive && live);
    Keep c(FCheck, CheckOnly || !FLive);
    FPos = begin, FEnd = end;
    Temp v(*this);
    if (Mode == pmAssignment) {
        if (const int code = ParseAssign(*v)) return Fail(code);
    } else {
        if (const int code = ParseOr(*v)) return Fail(code);
        SkipBlanks();
        if (Ch() != 0) return Fail(101);
        if (Mode == pmCondition && v->DataType != sdtBoolean) return Fail(19);
    }
    SkipBlanks();
    // ParseAssign may stop before the end of the window; text left over is an error.
    if (Ch() != 0) return Fail(101);
    result.Assign(*v);
    return 0;
}

int TSyntaxParser::Operate(int op, TSyntaxData& left, const TSyntaxData& right) {
    // Leaves the outcome in left, where the calling level goes on using it. The operator is
    // emitted only after this succeeds, and both operands are already in the program: 2*3+4
    // becomes 2 3 * 4 +.
    if (const int code = CheckOperation(op, left, right)) return code;
    EmitOperation(op);
    return 0;
}

int TSyntaxParser::ParseOr(TSyntaxData& v) {
    if (const int code = ParseAnd(v)) return code;
    for (;;) {
        SkipBlanks();
        // After a complete operand an O can only begin OR, so any other word is reported as error
        // 21. The right side is always parsed, even if the left side already decides the outcome.
        if (Ch() != 'O') return 0;
        if (!StartsWith("OR")) return Fail(21);
        FPos += 2;
        Show(L" 或者 ");
        Temp right(*this);
        if (const int code = ParseAnd(*right)) return code;
        if (const int code = Operate(opOr, v, *right)) return Fail(code);
    }
}

int TSyntaxParser::ParseAnd(TSyntaxData& v) {
    if (const int code = ParseComparison(v)) return code;
    for (;;) {
        SkipBlanks();
        // The same scheme one level down, so A OR B AND C groups as A OR (B AND C).
        if (Ch() != 'A') return 0;
        if (!StartsWith("AND")) return Fail(20);
        FPos += 3;
        Show(L" 并且 ");
        Temp right(*this);
        if (const int code = ParseComparison(*right)) return code;
        if (const int code = Operate(opAnd, v, *right)) return Fail(code);
    }
}

int TSyntaxParser::ParseComparison(TSyntaxData& v) {
    if (const int code = ParseSum(v)) return code;
    SkipBlanks();
    int op = 0;
    const wchar_t* shown = L"";
    // The two-character operators are tested first; otherwise "<=" would be read as "<" and the
    // "=" would fail as an operand.
    if (StartsWith("<>"))
        op = opNotEqual, shown = L"<>";
    else if (StartsWith(">="))
        op = opGreaterEqual, shown = L">=";
    else if (StartsWith("<="))
        op = opLessEqual, shown = L"<=";
    else if (Ch() == '=')
        op = opEqual, shown = L"=";
    else if (Ch() == '>')
        op = opGreater, shown = L">";
    else if (Ch() == '<')
        op = opLess, shown = L"<";
    if (op == 0) return 0;
    FPos += op == opNotEqual || op == opGreaterEqual || op == opLessEqual ? 2 : 1;
    Show(shown);
    Temp right(*this);
    if (const int code = ParseSum(*right)) return code;
    if (const int code = Operate(op, v, *right)) return Fail(code);
    // There is no loop here, so comparisons do not chain: in 1<2<3 the second "<" is left over and
    // ParseBranch reports 101.
    return 0;
}

int TSyntaxParser::ParseSum(TSyntaxData& v) {
    SkipBlanks();
    // A leading plus is shown but emits nothing.
    if (Ch() == '+') {
        ++FPos;
        Show(L"+");
        SkipBlanks();
        if (Ch() == '-') return Fail(151);
    }
    bool negate = false;
    // A minus directly before a digit belongs to the number and is left to ParseNumber, so -3 is a
    // constant while -A emits a negation.
    if (Ch() == '-' && !IsDigit(At(FPos + 1))) {
        ++FPos;
        Show(L"-");
        negate = true;
    }
    if (const int code = ParseTerm(v)) return code;
    // The sign applies to the whole first term and to nothing after it: -A*B+C is (-(A*B))+C.
    if (negate) {
        if (CheckNegate(v)) return Fail(152);
        EmitOperation(opNegate);
    }
    for (;;) {
        SkipBlanks();
        const char c = Ch();
        if (c != '+' && c != '-') return 0;
        ++FPos;
        Show(c == '+' ? L"+" : L"-");
        Temp right(*this);
        if (const int code = ParseTerm(*right)) return code;
        // The outcome goes back into v before the next sign is read, so 9-4-2 groups as (9-4)-2.
        if (const int code = Operate(c == '+' ? opAdd : opSubtract, v, *right)) return Fail(code);
    }
}

int TSyntaxParser::ParseTerm(TSyntaxData& v) {
    if (const int code = ParseFactor(v)) return code;
    for (;;) {
        SkipBlanks();
        const char c = Ch();
        if (c != '*' && c != '/') return 0;
        ++FPos;
        Show(c == '*' ? L"*" : L"/");
        Temp right(*this);
        if (const int code = ParseFactor(*right)) return code;
        // Groups from the left as well: 8/4*2 is (8/4)*2.
        if (const int code = Operate(c == '*' ? opMultiply : opDivide, v, *right)) return Fail(code);
    }
}

int TSyntaxParser::ParseFactor(TSyntaxData& v) {
    SkipBlanks();
    const char c = Ch();
    if (c == 0) return Fail(9);
    // Parentheses, NOT and function arguments all come back through this method, so the limit
    // bounds the recursion. ((1)) goes three levels deep; operands side by side do not add up.
    if (FDepth >= MaxNesting) return Fail(51);
    Keep depth(FDepth, FDepth + 1);
    if (c == '"') return ParseString(v);
    if (IsDigit(c) || (c == '-' && IsDigit(At(FPos + 1)))) return ParseNumber(v);
    if (c == '(') {
        ++FPos;
        Show(L"(");
        if (const int code = ParseOr(v)) return code;
        SkipBlanks();
        if (Ch() != ')') return Fail(3);
        ++FPos;
        Show(L")");
        return 0;
    }
    if (c == '%') return ParsePercent(v);
    if (c == '[') return ParseCell({}, {}, FPos, v);
    if (IsIdentStart(c)) {
        const size_t start = FPos;
        AnsiString name = ReadIdentifier();
        if (name.size() > MaxIdentifier) return Fail(157);
        if (name == "NOT") {
            Show(L"非 ");
            // NOT takes a whole comparison, so NOT A=1 negates A=1, and a following AND stays
            // outside.
            if (const int code = ParseComparison(v)) return code;
            if (CheckNot(v)) return Fail(152);
            EmitOperation(opNot);
            return 0;
        }
        SkipBlanks();
        // The character after the name decides: "(" makes it a function call, "[" a cell reference
        // with the name in front, and anything else a reference by the name alone.
        if (Ch() == '(') return ParseCall(name, v);
        if (Ch() == '[') return ParseCell(std::move(name), {}, start, v);
        return ParseCell({}, std::move(name), start, v);
    }
    return Fail(102);
}

AnsiString TSyntaxParser::ReadIdentifier() {
    const size_t start = FPos;
    while (IsIdentChar(Ch())) Next();
    // One "$" may close a name and is part of the returned text.
    if (Ch() == '$') ++FPos;
    return FText.substr(start, FPos - start);
}

int TSyntaxParser::ParseString(TSyntaxData& v) {
    const size_t start = FPos;
    const size_t close = FText.find('"', FPos + 1);
    // There is no escape for a quote, so the next one closes the text. A quote beyond the window
    // does not count.
    if (close == AnsiString::npos || close >= FEnd) return Fail(53);
    Reset(v, sdtString);
    // For "AB" at position 0 the closing quote is at 3, so two bytes are copied from position 1.
    // The quotes appear only in the rendering.
    v.AsString.assign(FText, start + 1, close - start - 1);
    FPos = close + 1;
    ShowSource(start, FPos);
    Emit(std::make_unique<TNiporlanItem>(v));
    return 0;
}

int TSyntaxParser::ParseNumber(TSyntaxData& v) {
    const size_t start = FPos;
    if (Ch() == '-') ++FPos;
    while (IsDigit(Ch())) ++FPos;
    bool fraction = false;
    if (Ch() == '.') {
        fraction = true;
        ++FPos;
        while (IsDigit(Ch())) ++FPos;
    }
    const AnsiString token = FText.substr(start, FPos - start);
    const long double value = std::strtold(token.c_str(), nullptr);
    // The range is tested before the cast, which would be undefined for a value that does not fit.
    // 3000000000 therefore becomes a float, and so does 5.0 because of its point.
    if (!fraction && value < 2147483647.0L && value >= -2147483648.0L) {
        Reset(v, sdtInteger);
        v.AsInteger = int32_t(value);
    } else {
        Reset(v, sdtFloat);
        v.AsFloat = value;
    }
    ShowSource(start, FPos);
    Emit(std::make_unique<TNiporlanItem>(v));
    return 0;
}

int TSyntaxParser::ParsePercent(TSyntaxData& v) {
    const size_t start = FPos;
    ++FPos;
    while (IsPercentChar(Ch())) ++FPos;
    // The characters after "%" are handed as one string to the function registered under the name
    // "%", which must take exactly one parameter.
    ISyntaxFunctionListener* provider = FindFunctionListener("%");
    if (!provider) return Fail(1);
    TSyntaxFunction* f = provider->GetFunction("%");
    if (!f || f->ParamCount() != 1) return Fail(202);
    Temp arg(*this);
    Reset(*arg, sdtString);
    arg->AsString.assign(FText, start + 1, FPos - start - 1);
    Emit(std::make_unique<TNiporlanItem>(*arg));
    ShowSource(start, FPos);
    TSyntaxData* const args[] = {arg.Get()};
    Reset(v, sdtNone);
    if (const int code = provider->Execute("%", args, FCheck, v)) return Fail(code);
    Emit(std::make_unique<TNiporlanItem>(AnsiView("%")));
    return 0;
}

int TSyntaxParser::ParseArgument(const TSyntaxFunctionParam& param, TSyntaxData& v) {
    // Bare characters are tried before ParseOr, which would read an unquoted word as a cell
    // reference or a function. They are stored as if quoted.
    if (param.DataType == sdtString && param.Raw && IsBareChar(Ch())) {
        const size_t start = FPos;
        while (IsBareChar(Ch())) Next();
        Reset(v, sdtString);
        v.AsString.assign(FText, start, FPos - start);
        ShowSource(start, FPos);
        Emit(std::make_unique<TNiporlanItem>(v));
        return 0;
    }
    if (const int code = ParseOr(v)) return code;
    switch (param.DataType) {
    case sdtString: return v.DataType == sdtString ? 0 : Fail(17);
    // A numeric parameter takes integers, floats and booleans alike, and the argument is passed on
    // without conversion.
    case sdtInteger:
    case sdtFloat: return v.IsNumeric() || v.DataType == sdtBoolean ? 0 : Fail(16);
    case sdtBoolean: return v.DataType == sdtBoolean ? 0 : Fail(19);
    case sdtDate: return v.DataType == sdtDate ? 0 : Fail(18);
    default: return 0;
    }
}

int TSyntaxParser::ParseCall(const AnsiString& name, TSyntaxData& v) {
    ISyntaxFunctionListener* provider = FindFunctionListener(name);
    if (!provider) return Fail(201);
    TSyntaxFunction* f = provider->GetFunction(name);
    if (!f) return Fail(201);
    ++FPos; // "("
    Show(f->Caption + L"(");
    std::vector<TSyntaxData*> args; // temporaries of the pool, given back when the call is done
    args.reserve(size_t(f->ParamCount()) + 1);
    // The destructor gives the arguments back on every way out, including the early error returns.
    struct GiveBack {
        TSyntaxParser& parser;
        std::vector<TSyntaxData*>& values;
        ~GiveBack() {
            for (TSyntaxData* v : values) parser.GiveTemp(v);
        }
    } giveBack{*this, args};
    bool comma = false; // the last argument was followed by ","
    auto parseOne = [&](const TSyntaxFunctionParam& param, bool first) -> int {
        SkipBlanks();
        if (!first) Show(L",");
        // The argument is listed before it is parsed, so a failure inside it still returns it to
        // the pool.
        args.push_back(TakeTemp());
        TSyntaxData& arg = *args.back();
        if (Ch() == ',' || Ch() == ')') {
            if (!param.Optional) return Fail(202);
            // An omitted optional argument becomes a null of the parameter's type. It is emitted
            // as well, so the program holds a value for each parameter: F(1) with two parameters
            // emits 1 and a null.
            Reset(arg, param.DataType);
            arg.IsNull = true;
            Emit(std::make_unique<TNiporlanItem>(arg));
        } else if (const int code = ParseArgument(param, arg)) {
            return code;
        }
        SkipBlanks();
        comma = Ch() == ',';
        if (comma) ++FPos;
        return 0;
    };
    for (int i = 0; i < f->ParamCount(); ++i)
        if (const int code = parseOne(f->Param(i), i == 0)) return code;
    // Extra arguments are checked against the last parameter, so there must be at least one. A
    // trailing comma before ")" adds no argument.
    if (f->Variadic && f->ParamCount() > 0) {
        while (comma) {
            SkipBlanks();
            if (Ch() == ')' || Ch() == 0) break;
            if (args.size() >= size_t(TNiporlanParser::StackSize)) return Fail(51);
            if (const int code = parseOne(f->Param(f->ParamCount() - 1), false)) return code;
        }
        // The evaluator cannot know the number of arguments from the description, so it follows
        // them: F(1,2,3) emits 1 2 3, then the count 3, then F. Execute below gets the arguments
        // without this count.
        Emit(std::make_unique<TNiporlanItem>(TCommonData::Integer(int32_t(args.size()))));
    }
    SkipBlanks();
    if (Ch() != ')') return Fail(3);
    ++FPos;
    Show(L")");
    Reset(v, sdtNone);
    // With FCheck set the provider only determines the result type and has no side effect. The
    // call is emitted once this has succeeded.
    if (const int code = provider->Execute(f->Name, args, FCheck, v)) return Fail(code);
    Emit(std::make_unique<TNiporlanItem>(AnsiView(f->Name)));
    return 0;
}
