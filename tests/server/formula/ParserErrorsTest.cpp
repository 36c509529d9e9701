// Every syntax error of the language: its code, where parsing stopped, and its text.
#include <gtest/gtest.h>

#include <vector>

#include "server/formula/FormulaTesting.h"
#include "support/Startup.h"

[[maybe_unused]] static testing::Environment* const Startup = AddStartup(StartFormulaLibrary, StopFormulaLibrary);

namespace {
struct ErrorCase {
    const char* formula;
    int position; // 1-based character where parsing stopped; 0 = not checked
    int mode = pmExpression;
};

// Each error with the text the user reads and formulas that raise it. Some codes are raised only by
// providers or by nothing yet; their texts are still the parser's own.
struct ErrorKind {
    int code;
    const wchar_t* text;
    std::vector<ErrorCase> cases;
};

const ErrorKind Errors[] = {
    {0, L"公式语法正确", {{"1 + 1", 0}}},
    {1,
     L"未知语法或语法不支持",
     {
         {"A = 1", 0}, // a cell by name, no cell provider
         {"%ABC", 0}   // no "%" provider
     }},
    {2, L"缺少左小括号“(”", {}},
    {3,
     L"缺少右小括号“)”",
     {
         {"(1 2)", 4},    // ")" missing before the 2
         {"ABS(1, 2)", 8} // more arguments than declared
     }},
    {4, L"缺少左中括号“[”", {}},
    {5, L"缺少右中括号“]”", {{"[1,1", 5}}},
    {6, L"缺少左大括号“{”", {}},
    {7, L"缺少右大括号“}”", {{"1 {1", 5}, {"[*,1] {1,2", 0}}},
    {8, L"缺少标识符", {}},
    {9,
     L"缺少字符",
     {
         {"1 *", 4}, {"1 +", 4}, {"IF THEN 2", 0} // the condition is the blank between the words
     }},
    {10, L"缺少数字", {}},
    {11, L"缺少字母", {}},
    {12, L"缺少双引号“\"”", {}},
    {13, L"缺少等于号“=”", {{"[1,1] 5", 7, pmAssignment}}},
    {14,
     L"缺少逗号“,”",
     {
         {"[11]", 4} // blanks inside brackets are dropped: [1 1] is [11]
     }},
    {15, L"缺少整数", {{"[\"A\",1]", 0}, {"[1.5,1]", 0}, {"1 {1,A}", 6}, {"1 {1~X}", 6}}},
    {16, L"缺少数值", {{"ABS(\"A\")", 0}}},
    {17, L"缺少字符串", {{"LEN(1)", 0}}},
    {18, L"缺少日期型", {{"YEAR(1)", 0}}},
    {19, L"缺少布尔值", {{"IF 1 THEN 2", 0}, {"1", 0, pmCondition}}},
    {20, L"缺少 AND 操作符", {{"1 = 1 ANT 2 = 2", 7}}},
    {21, L"缺少 OR 操作符", {{"1 = 1 OT 2 = 2", 7}}},
    {22, L"缺少 NOT 操作符", {}},
    {23, L"缺少 THEN 操作符", {{"IF 1 = 1", 0}, {"IF 1 = 1 ELSE 2", 0}}},
    {24, L"缺少 ELSE 操作符", {}},
    {51,
     L"括号太多",
     {
         {"(((((((1)))))))", 7} // the seventh "("
     }},
    {52,
     L"括号不匹配",
     {{"\"(\"", 4}, // parentheses count inside quotes too
      {"1 + (2", 0},
      {"1)", 2}}},
    {53, L"双引号使用错误", {{"\"abc", 0}}},
    {54, L"大括号使用错误", {}},
    {55, L"错误的行栏区间设定, 终点小于起点", {{"[*,1] {3~1}", 10}}},
    {56, L"行栏区间设置必须在末尾", {{"1 {1} X", 7}, {"1 {1} {2} {3}", 11}}},
    {57, L"需要单元区间设置", {{"[*,1]", 1}, {"[1,*]", 3}}},
    {101, L"存在多余的字符", {{"1 = 1 = 1", 7}, {"1 2", 3}, {"IF 1 = 1 2 THEN 3", 10}}},
    {102, L"不合法的字符", {{"1 + ?", 5}, {"1 == 1", 4}, {"1 {1;2}", 5}}},
    {103, L"需要 IF 表达式", {}},
    {104, L"需要 THEN 表达式", {{"IF 1 = 1 THEN", 0}}},
    {105, L"需要 ELSE 表达式", {{"IF 1 = 1 THEN 2 ELSE", 0}}},
    {151, L"操作符重叠", {{"+-1", 2}}},
    {152,
     L"数据类型不匹配",
     {{"1 + \"A\"", 0},
      {"\"A\" - \"B\"", 0},
      {"(1 = 1) AND 1", 0},
      {"NOT 1", 0},
      {"(1 = 1) > (1 = 2)", 0},
      {"(1 = 1) = 1", 0},
      {"\"A\" = 1", 0},
      {"DATE(2020, 1, 1) + 1", 0},
      {"DATE(2020, 1, 1) = 1", 0}}},
    {153, L"连加符“&”使用错误", {{"A & [1,1]", 0}}},
    {154, L"连加符&终点小于起点", {{"[2,2] & [1,1]", 0}}},
    {155,
     L"整数值越界",
     {{"[1,1] & [2000,2000]", 0}, // a rectangle far too large to walk
      {"1 {1~10000}", 0},         // more row numbers than a set holds
      {"1 {1~5000,5001~9999} {1~20000}", 0},
      {"1 {99999999999}", 0}}},
    {156, L"错误的单元表达式", {{"[1,1,?]", 0}, {"[1,1,Q]", 0}, {"[1,1,K=]", 0}}},
    {157, L"错误的标识符", {}},
    {158, L"条件设置重复", {{"[1,1,'A','B']", 0}}},
    {159, L"条件设置错误", {{"[1,1,'A]", 0}}},
    {160, L"时期设置重复", {{"[1,1,Y,N]", 0}, {"[1,1,月-1,年]", 0}}},
    {161, L"不支持单元格通配符“*”", {}},
    {162, L"统计模式设置重复", {{"[1,1,SUM,MAX]", 0}}},
    {163, L"维度设置重复", {{"[1,1,K=1,K=\"2\"]", 0}}},
    {201, L"函数不存在", {{"FOO(1)", 0}}},
    {202,
     L"函数的参数不正确",
     {
         {"MOD(7,)", 0},   // a required argument left out
         {"ABS(1 = 1)", 0} // the provider refuses a boolean
     }},
};

TEST(FormulaParser, EverySyntaxErrorHasItsCodePositionAndText) {
    TSyntaxParser parser;
    for (const auto& e : Errors) {
        SCOPED_TRACE(e.code);
        EXPECT_EQ(parser.ErrorText(e.code), e.text);
        for (const auto& c : e.cases) {
            SCOPED_TRACE(c.formula);
            TCommonData result = TCommonData::Integer(7);
            const AnsiString text = ToAnsi(FromUtf8(c.formula));
            const int code = c.mode == pmCondition    ? parser.ParseCondition(text, result)
                             : c.mode == pmAssignment ? parser.ParseAssignment(text, result)
                                                      : parser.ParseExpression(text, result);
            EXPECT_EQ(code, e.code);
            EXPECT_EQ(parser.LastError(), e.code);
            EXPECT_TRUE(parser.GetLastErrorMessage().starts_with(String(e.text) + L"\r\n"));
            if (c.position) {
                EXPECT_EQ(parser.ErrorPosition(), c.position);
            }
            if (e.code) {
                EXPECT_EQ(result.DataType, sdtNone) << "a failed parse leaves no value";
            }
        }
    }
    for (const int undefined : {25, 999}) EXPECT_EQ(parser.ErrorText(undefined), L"未定义的错误") << undefined;
}

TEST(FormulaParser, NestingBeyondTheLimitIsAnErrorNotAnOverrun) {
    TSyntaxParser parser;
    TCommonData result;
    AnsiString nots;
    for (int i = 0; i < 5000; ++i) nots += "NOT ";
    EXPECT_EQ(parser.ParseCondition(nots + "1 = 1", result), 51);
    EXPECT_EQ(parser.ParseCondition("NOT NOT NOT 1 = 1", result), 0);
    EXPECT_EQ(result.AsBoolean, 0);
    EXPECT_EQ(parser.ParseExpression(AnsiString(5000, '[') + "1,1" + AnsiString(5000, ']'), result), 51);
    AnsiString many = "1";
    for (int i = 0; i < 20000; ++i) many += "+1";
    EXPECT_EQ(parser.ParseExpression(many, result), 0) << "a long flat formula is no nesting";
    EXPECT_EQ(result.AsInteger, 20001);
}

TEST(FormulaParser, ErrorMessageMarksWhereParsingStopped) {
    TSyntaxParser parser;
    TCommonData result;
    EXPECT_EQ(parser.ParseExpression("1 + (2", result), 52);
    EXPECT_EQ(parser.GetLastErrorMessage(), L"括号不匹配\r\n1 + (2\r\n      !");
    EXPECT_EQ(parser.ParseExpression("len(\"ab\") + x(", result), 52);
    EXPECT_EQ(parser.ParseExpression("abs(1) +  ?", result), 102);
    EXPECT_EQ(parser.GetLastErrorMessage(), L"不合法的字符\r\nABS(1) +  ?\r\n          !");
}

TEST(FormulaParser, SetsAreRefusedWhenNotAllowed) {
    TSyntaxParser parser;
    parser.AllowSets = false;
    TCommonData result;
    EXPECT_EQ(parser.ParseExpression("1 {1}", result), 54);
    EXPECT_EQ(parser.ParseExpression("\"{\"", result), 0) << "a brace in quotes is text";
}

TEST(FormulaParser, OverlongIdentifier) {
    TSyntaxParser parser;
    TCommonData result;
    EXPECT_EQ(parser.ParseExpression(AnsiString(201, 'A') + " = 1", result), 157);
    EXPECT_EQ(parser.ParseExpression(AnsiString(200, 'A') + " = 1", result), 1);
}

TEST(FormulaParser, DoubleByteTrailBytesAreNeverSyntax) {
    // 儃 and 儅 end in the bytes of "{" and "}", 東 in "|", 僜 in a backslash
    TSyntaxParser parser;
    TCommonData result;
    for (const wchar_t* text : {L"\"儃\" + \"儅\"", L"\"東僜\"", L"L$(\"儃儅\", 2)"}) {
        EXPECT_EQ(parser.ParseExpression(ToAnsi(text), result), 0) << ToUtf8(text);
        EXPECT_EQ(result.DataType, sdtString);
    }
    EXPECT_EQ(parser.ParseExpression(ToAnsi(L"L$(\"儃儅\", 2)"), result), 0);
    EXPECT_EQ(FromAnsi(result.AsString), L"儃");
    EXPECT_EQ(parser.ParseExpression(ToAnsi(L"儃儅 = 1"), result), 1) << "a Chinese name is a cell";
}
} // namespace
