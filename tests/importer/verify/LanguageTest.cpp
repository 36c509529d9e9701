/*
 * Checks the instruction language from the reading of an operand to the state of the checked row.
 * Operator cases run one instruction group directly through Evaluate and compare the kind and text
 * of its result. Reading cases load a whole program and compare the text of the exception. The
 * other tests run VerifyCurrentRow on the one loaded row and look at its messages, state and field
 * marks. Running a program can change the row, so programs are tried on fresh TCard objects.
 */
#include <gtest/gtest.h>

#include "importer/model/Fixture.h"
#include "importer/verify/InstructionVerifier.h"
#include "importer/verify/Operators.h"
#include "support/Expect.h"

namespace {
const String GroupHeader = L"组,标签,目标,操作数1,操作符,操作数2,真值跳转,假值跳转\n";

// The small card with extra categories for code prefixes, the parameters and one loaded row.
struct TCard {
    TDataSet ds;
    TCard() {
        LoadSmallCard(ds);
        // The codes serve COS and ISLEAF. 010200 lies under 010000 although that is no plain
        // prefix of it, so trailing zeros must not count in the comparison. 01 is marked 0 in the
        // last column, which makes ISLEAF give False for it.
        ds.AppendBaseData(*Csv(L"资产分类,行标识,代码,名称,助记码,引用代码,是否明细\n"
                               L",31,010200,甲,,01,1\n,32,010000,乙,,01,1\n,33,0102,丙,,01,1\n,34,01,丁,,01,0\n"));
        ds.LoadSysParams(*Csv(L"当前系统账期,参数值\n,2026-11-30\n"));
        // Expected results depend on these values: SL is 2, JE is 4500.5, RQ is 2026-01-02 and MC
        // has three characters. SL * JE is therefore 9001, and RQ + 1 is 2026-01-03.
        ds.LoadRows(*Csv(L"分类,名称,数量,金额,日期,进口,部门\n0201,台式机,2,4500.5,2026-01-02,是,D1\n"), nullptr);
        // Field operands such as SL read the current row, so a row must be chosen before a program
        // runs.
        ds.SetRowIndex(0);
    }
    // Loads a program: the format check and the groups of the text.
    void Program(StringView lines) { LoadVerifiers(ds, *Csv(lines)); }
};

// The kind and text of a value.
String Describe(const TValue& v) {
    // Indexed by the number of the kind, so the letters must stay in the order of the enumeration,
    // and a new kind needs its letter here.
    static const wchar_t* const kinds[] = {L"E", L"N", L"T", L"I", L"F", L"D", L"B", L"R"};
    return String(kinds[int(v.Kind())]) + L":" + v.ToText();
}

// A column of a program line as the host writes it.
String Q(StringView text) {
    // Only a double quote leads to quoting. An operand with a comma but no quote would go out bare
    // and split into two columns.
    if (text.find(L'"') == StringView::npos) return String(text);
    String quoted = L"\"";
    // Inner quotes are doubled before the outer pair is added: the text operand "2" leaves as
    // """2""".
    for (wchar_t c : text) quoted += c == L'"' ? L"\"\"" : String(1, c);
    return quoted + L"\"";
}

// Runs one instruction whose target is "#" and gives the value that it left there.
String Evaluate(StringView left, StringView op, StringView right) {
    TCard card;
    TInstructionGroup::TConstValues constants;
    auto csv = Csv(GroupHeader + L",,#," + Q(left) + L"," + String(op) + L"," + Q(right) + L",,\n");
    TInstructionGroup group(&card.ds, constants, *csv);
    // The raw value of the group is taken, before any rule about passing, so numbers, texts and
    // dates can be compared as well as True and False.
    return Describe(group.invoke());
}

// Loads a program without running it, so only errors of reading show up. A program that reads well
// gives "(none)", which matches no expected message; an exception of another type is not caught
// and fails the test.
String ReadError(StringView program) {
    TCard card;
    try {
        card.Program(program);
    } catch (const Exception& e) {
        return e.Message();
    }
    return L"(none)";
}
} // namespace

// Two integers add up to an integer, but the text "2" plus 3 gives the float 5, and 1 / 4 gives
// 0.25. Division by zero raises nothing: the result is 1.7E308 with the sign of the left side, or
// 0 for 0 / 0. ROUND takes ties to the even digit, 2.5 to 2 and 3.5 to 4. Its right operand is a
// power of ten: -2 keeps two decimals, and 2 rounds 1250 to 1200.
TEST(Language, Operators) {
    // NULL equals NULL and differs from 1, but ordering it against 1 with < or >= gives False both
    // times. In a sum it counts as 0. HAS needs just one shared character: 台式机 has 式z because of
    // 式, while xyz shares none.
    const struct {
        const wchar_t *left, *op, *right, *result;
    } cases[] = {
        {L"", L":=", L"5", L"I:5"},
        {L"", L":=", L"\"文本\"", L"T:文本"},
        {L"", L":=", L"NULL", L"E:"},
        {L"", L":=", L"tRuE", L"B:True"},
        {L"", L":=", L"-2.5", L"F:-2.5"},
        {L"2", L"+", L"3", L"I:5"},
        {L"\"ab\"", L"+", L"\"cd\"", L"T:abcd"},
        {L"\"2\"", L"+", L"3", L"F:5"},
        {L"NULL", L"+", L"3", L"I:3"},
        {L"RQ", L"+", L"1", L"D:2026-01-03"},
        {L"RQ", L"+", L"1E300", L"D:1E300"},
        {L"", L"-", L"4", L"I:-4"},
        {L"SL", L"-", L"1", L"I:1"},
        {L"SL", L"*", L"JE", L"F:9001"},
        {L"5", L"/", L"0", L"F:1.7E308"},
        {L"0", L"/", L"0", L"F:0"},
        {L"-5", L"/", L"0", L"F:-1.7E308"},
        {L"1", L"/", L"4", L"F:0.25"},
        {L"SL", L"=", L"2", L"B:True"},
        {L"MC", L"=", L"\"台式机\"", L"B:True"},
        {L"MC", L"=", L"\"台式\"", L"B:False"},
        {L"NULL", L"=", L"NULL", L"B:True"},
        {L"NULL", L"<>", L"1", L"B:True"},
        {L"NULL", L"<", L"1", L"B:False"},
        {L"NULL", L">=", L"1", L"B:False"},
        {L"SL", L"<>", L"2", L"B:False"},
        {L"SL", L">", L"1", L"B:True"},
        {L"SL", L">=", L"2", L"B:True"},
        {L"SL", L"<", L"2", L"B:False"},
        {L"SL", L"<=", L"1.5", L"B:False"},
        {L"\"B\"", L">", L"\"a\"", L"B:False"}, // letter case counts
        {L"\"12\"", L"=", L"12", L"B:True"},
        {L"RQ", L"<", L"$当前系统账期", L"B:True"},
        {L"资产分类", L"=", L"资产分类:0201", L"B:True"},
        {L"资产分类", L"=", L"资产分类:电脑", L"B:True"},
        {L"资产分类.资产大类", L"=", L"资产大类:02", L"B:True"},
        {L"\"x\"", L"&", L"\"y\"", L"T:xy"},
        {L"TRUE", L"AND", L"FALSE", L"B:False"},
        {L"1", L"and", L"\"true\"", L"B:True"},
        {L"FALSE", L"OR", L"TRUE", L"B:True"},
        {L"FALSE", L"OR", L"0", L"B:False"},
        {L"MC", L"HAS", L"\"式z\"", L"B:True"},
        {L"MC", L"has", L"\"xyz\"", L"B:False"},
        {L"2.5", L"ROUND", L"0", L"F:2"},
        {L"3.5", L"ROUND", L"0", L"F:4"},
        {L"1234.5678", L"ROUND", L"-2", L"F:1234.57"},
        {L"1250", L"ROUND", L"2", L"F:1200"},
        {L"NULL", L"ROUND", L"0", L"F:0"},
        {L"2.1", L"CEIL", L"0", L"F:3"},
        {L"-2.1", L"FLOOR", L"0", L"F:-3"},
        {L"-2.19", L"Floor", L"-1", L"F:-2.2"},
        {L"资产分类", L"ISLEAF", L"", L"B:True"},
        {L"资产分类:01", L"ISLEAF", L"", L"B:False"},
        {L"资产分类.资产大类", L"ISLEAF", L"", L"B:False"},
        {L"", L"LEN", L"MC", L"I:3"},
        {L"", L"LEN", L"NULL", L"I:0"},
        {L"资产分类:010200", L"COS", L"资产分类:010000", L"B:True"},
        {L"资产分类:0102", L"COS", L"资产分类:01", L"B:True"},
        {L"资产分类:0201", L"COS", L"资产分类:0102", L"B:False"},
        {L"资产分类", L"COS", L"NULL", L"B:False"},
        {L"资产分类.资产大类", L"COS", L"资产大类:02", L"B:True"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.left, c.op, c.right), c.result)
            << ToUtf8(c.left) << " " << ToUtf8(c.op) << " " << ToUtf8(c.right);
    // The current time differs on each run, so only the kind is compared.
    EXPECT_EQ(Evaluate(L"", L"NOW", L"").substr(0, 2), L"D:");
}

// A faulty program must stop at its first bad line with a message that names that line. The cases
// cover the title, the operands, what each operator demands of its two sides and target, and the
// jumps. A jump to an unknown label is reported without a line number.
TEST(Language, ReadingErrors) {
    const String h = GroupHeader;
    const struct {
        String program;
        const wchar_t* message;
    } cases[] = {
        {L",标签,目标\n", L"第1行出现错误:指令格式不正确"},
        {L"组,标签,目标,操作数1,操作符,操作数2,真值跳转,假值\n,,#,,:=,1,,\n", L"第1行出现错误:指令格式不正确"},
        {h, L"第2行出现错误:指令没有内容"},
        {h + h + L",,#,,:=,1,,\n", L"第2行出现错误:指令没有内容"},
        {h + L",,#,,:=,1,,\n,,XX,,:=,1,,\n", L"第3行出现错误:无法定位字段[XX]"},
        {h + L",,#,#A,+,1,,\n", L"第2行出现错误:找不到名为[#A]的变量"},
        {h + L",,#,1x,+,1,,\n", L"第2行出现错误:数字格式无效: 1x"},
        {h + L",,#,-,+,1,,\n", L"第2行出现错误:数字格式无效: -"},
        {h + L",,#,无表:01,=,1,,\n", L"第2行出现错误:找不到基础数据[无表]"},
        {h + L",,#,无字段,=,1,,\n", L"第2行出现错误:找不到名为[无字段]的字段"},
        {h + L",,#,资产分类.部门,=,1,,\n", L"第2行出现错误:无效的基础数据引用:[资产分类].[部门]"},
        {h + L",,#,MC.x,=,1,,\n", L"第2行出现错误:无效的基础数据引用:[?].[x]"},
        {h + L",,#,资产分类:0201.部门,=,1,,\n", L"第2行出现错误:无效的基础数据引用:[资产分类].[部门]"},
        {h + L",甲,#,,,,,\n", L"第2行出现错误:操作符为空"},
        {h + L",,,,,,甲,\n", L"第2行出现错误:操作符为空"},
        {h + L",,#,1,^,1,,\n", L"第2行出现错误:不支持的操作符:^"},
        {h + L",,#,1,and,,,\n", L"第2行出现错误:右操作数必填"},
        {h + L",,#,,=,1,,\n", L"第2行出现错误:左操作数必填"},
        {h + L",,#,#EFS,=,1,,\n", L"第2行出现错误:左操作数不能使用字段列表"},
        {h + L",,#,#EFS,-,1,,\n", L"第2行出现错误:问题字段列表不支持作为操作数"},
        {h + L",,#,1,:=,1,,\n", L"第2行出现错误:左操作数必需为空"},
        {h + L",,#EFS,,F+,1,,\n", L"第2行出现错误:右操作数必需是字段"},
        {h + L",,#,,F+,MC,,\n", L"第2行出现错误:目标必需是字段列表"},
        {h + L",,,,:=,1,,\n", L"第2行出现错误:目标必填"},
        {h + L",,#,MC,COS,资产分类:0201,,\n", L"第2行出现错误:左操作数不能使用非基础数据字段"},
        {h + L",,#,资产分类,COS,MC,,\n", L"第2行出现错误:右操作数不能使用非基础数据字段"},
        {h + L",,#,资产分类,COS,#EFS,,\n", L"第2行出现错误:右操作数不能使用字段列表"},
        {h + L",,#,资产分类,COS,资产大类:02,,\n", L"第2行出现错误:左右基础数据类型不匹配： 分类 - 大类"},
        {h + L",,#,,ISLEAF,1,,\n", L"第2行出现错误:左操作数必填"},
        {h + L",,#,1,NOW,,,\n", L"第2行出现错误:左操作数必需为空"},
        {h + L",,#,,:=,1,终点,\n", L"找不到标签[终点]对应的指令"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadError(c.program), c.message) << ToUtf8(c.program);

    // An unknown base data code is a warning: the operand reads as empty and reading goes on.
    TCard card;
    // The text is held in a variable because its warnings are read after the load.
    auto csv = Csv(h + L",,#,资产分类:9999,=,NULL,,\n");
    LoadVerifiers(card.ds, *csv);
    EXPECT_EQ(csv->GetWarningMessages(), L"第2行出现错误:找不到基础数据[资产分类]中代码为[9999]的数据项\r\n");
    // The unknown code 9999 became an empty operand, so the comparison with NULL gives True and
    // the row passes.
    EXPECT_TRUE(card.ds.VerifyCurrentRow(true));
    // A program that fails to read leaves the format check alone.
    EXPECT_EQ(ReadError(h + L",,#,1,^,1,,\n"), L"第2行出现错误:不支持的操作符:^");
    TCard failed;
    EXPECT_THROW(failed.Program(h + L",,#,1,^,1,,\n"), Exception);
    // The one verifier left is the format check; the failed program added none.
    EXPECT_EQ(failed.ds.VerifierCount(), 1);
}

// These programs read without error and fail only on the values they meet. VerifyCurrentRow must
// not let the exception out: it returns false, puts the text behind a fixed prefix in the row's
// message and sets the row to drs_Error.
TEST(Language, RunTimeErrorsBecomeRowMessages) {
    const String h = GroupHeader;
    const struct {
        String line;
        const wchar_t* message;
    } cases[] = {
        {L",,#EFS,,:=,1,,\n", L"未知错误: 问题字段列表不支持一般类型的赋值"},
        {L",,SL,,:=,\"\"\"abc\"\"\",,\n", L"未知错误: \"abc\"不能转换为整数"},
        {L",,资产分类,,:=,\"\"\"9999\"\"\",,\n", L"未知错误: 基础数据项未找到：9999"},
        {L",,#,MC,>,1,,\n", L"未知错误: \"台式机\"不是有效的数值"},
        {L",,#,\"\"\"x\"\"\",AND,TRUE,,\n", L"未知错误: \"x\"不是有效的布尔值"},
        {L",,#,资产分类,+,1,,\n", L"未知错误: 基础数据值错误"},
        {L",,BM,,:=,资产分类,,\n", L"未知错误: 基础数据值错误"}, // a category is no department
    };
    for (const auto& c : cases) {
        TCard card;
        card.Program(h + c.line);
        EXPECT_FALSE(card.ds.VerifyCurrentRow(true));
        EXPECT_EQ(card.ds.CurrentRow().BuildErrMsg(), c.message) << ToUtf8(c.line);
        EXPECT_EQ(card.ds.CurrentRow().State(), drs_Error);
    }
    // The card holds a value for 当前系统账期 only. 当前日期 is a known name, so the program loads and the
    // missing value shows when the line runs; an unknown name is refused while reading.
    TCard noParams;
    noParams.Program(h + L",,#,RQ,<,$当前日期,,\n");
    noParams.ds.VerifyCurrentRow(true);
    EXPECT_EQ(noParams.ds.CurrentRow().BuildErrMsg(), L"未知错误: 找不到系统参数对应的值-当前日期");
    // "$" with a name that gives no access is no operand.
    EXPECT_EQ(ReadError(h + L",,#,RQ,<,$别的,,\n"), L"第2行出现错误:右操作数必填");
}

// A row can fail in three ways: "#" ends False, a message is left, or a field is marked. Only the
// last two put it in drs_Error; a bare False leaves it at drs_NeedVerify.
TEST(Language, GroupsMessagesAndMarks) {
    const String h = GroupHeader;
    TCard silent;
    silent.Program(h + L",,#,,:=,FALSE,,\n");
    EXPECT_FALSE(silent.ds.VerifyCurrentRow(true));
    EXPECT_EQ(silent.ds.CurrentRow().State(), drs_NeedVerify); // fails silently: checked again later
    EXPECT_EQ(silent.ds.CurrentRow().MsgCount(), 0);
    TCSVHelper host;
    int32_t from = 0;
    // With the last argument true only valid rows are saved, so the silently failed row stays
    // behind.
    EXPECT_EQ(silent.ds.SaveRows(host, from, 10, true), 0);

    TCard message;
    // The messages of two groups are joined by a line break. Within one group, text added to
    // "#MSG" follows on directly, as 一二 shows further down.
    message.Program(h + L",,#MSG,#MSG,&,\"\"\"数量不对\"\"\",,\n" +
                    L"二,标签,目标,操作数1,操作符,操作数2,真值跳转,假值跳转\n" +
                    L",,#MSG,#MSG,&,\"\"\"第二组也跑了\"\"\",,\n");
    EXPECT_FALSE(message.ds.VerifyCurrentRow(true));
    EXPECT_EQ(message.ds.CurrentRow().BuildErrMsg(), L"数量不对\r\n第二组也跑了"); // the group still passed

    TCard marked;
    // "#" ends True here, so the mark on SL is the only reason for the row to fail.
    marked.Program(h + L",,#EFS,,F+,SL,,\n,,#,,:=,TRUE,,\n");
    EXPECT_FALSE(marked.ds.VerifyCurrentRow(true));
    EXPECT_TRUE(marked.ds.FindField(L"SL")->HasError());
    EXPECT_EQ(marked.ds.CurrentRow().State(), drs_Error);
    // F- clears the bit and gives the bit before; the row stays in error once marked.
    TCard cleared;
    cleared.Program(h + L",,#EFS,,F+,SL,,\n,,#EFS,,F-,SL,,否\n,,#,,:=,TRUE,,\n,否,#,,:=,FALSE,,\n");
    cleared.ds.VerifyCurrentRow(true);
    EXPECT_FALSE(cleared.ds.FindField(L"SL")->HasError());
    EXPECT_EQ(cleared.ds.CurrentRow().State(), drs_Error);

    // Writing a field after the message or the mark keeps the row in error.
    for (const String& line : {String(L",,#MSG,#MSG,&,\"\"\"错\"\"\",,\n"), String(L",,#EFS,,F+,MC,,\n")}) {
        TCard written;
        written.Program(h + line + L",,SL,,:=,7,,\n");
        EXPECT_FALSE(written.ds.VerifyCurrentRow(true));
        EXPECT_EQ(written.ds.CurrentRow().State(), drs_Error);
        // SL went from 2 to 7, which proves that a message or a mark does not end the run.
        EXPECT_EQ(written.ds.FindField(L"SL")->GetValue().AsInt(), 7);
    }
    // "#MSG" read and replaced.
    TCard replaced;
    replaced.Program(h + L",,#MSG,#MSG,&,\"\"\"一\"\"\",,\n,,#MSG,#MSG,+,\"\"\"二\"\"\",,\n");
    replaced.ds.VerifyCurrentRow(true);
    EXPECT_EQ(replaced.ds.CurrentRow().BuildErrMsg(), L"一二");
}

TEST(Language, JumpsAndLoops) {
    const String h = GroupHeader;
    // A true jump to the labelled first line runs it a second time; the third arrival stops the run.
    TCard twice;
    twice.Program(h + L",甲,SL,SL,+,1,甲,\n");
    EXPECT_FALSE(twice.ds.VerifyCurrentRow(true));
    // SL starts at 2, becomes 3 on the first pass and 4 on the second. The third arrival stops
    // before the addition, so it never gets to 5.
    EXPECT_EQ(twice.ds.FindField(L"SL")->GetValue().AsInt(), 4);
    EXPECT_EQ(twice.ds.CurrentRow().State(), drs_NeedVerify);

    // A jump back from the last line to a visited label fails the group.
    TCard back;
    back.Program(h + L",,#,,:=,TRUE,,\n,甲,#V,,:=,1,,\n,,#V,,:=,2,甲,\n");
    // The group fails even though its first line had set "#" to True.
    EXPECT_FALSE(back.ds.VerifyCurrentRow(true));

    // Labels compare without regard to case; a false jump skips lines.
    TCard skip;
    // SL is 2, so SL > 5 is False and the jump to End passes over the line that would fail the
    // row. A line with nothing but a label is a legal landing place.
    skip.Program(h + L",,#C,SL,>,5,,End\n,,#,,:=,FALSE,,\n,end,,,,,,\n");
    EXPECT_TRUE(skip.ds.VerifyCurrentRow(true));
    TCard taken;
    // Now SL > 1 is True and the true jump is empty, so the run goes on to the next line and
    // fails.
    taken.Program(h + L",,#C,SL,>,1,,End\n,,#,,:=,FALSE,,\n,end,,,,,,\n");
    EXPECT_FALSE(taken.ds.VerifyCurrentRow(true));

    // Variables start empty on every run.
    TCard fresh;
    fresh.Program(h + L",,#X,#X,+,1,,\n,,#,#X,=,1,,\n");
    EXPECT_TRUE(fresh.ds.VerifyCurrentRow(true));
    // If "#X" kept its 1 from the first run, it would be 2 now and the comparison with 1 would
    // fail.
    EXPECT_TRUE(fresh.ds.VerifyCurrentRow(true));
}

// Passes is the strict rule for the result of a group: True or -1 passes, 1 does not. Text is
// converted first, so 好 raises an error. A default TValue fails quietly, but Null raises.
TEST(Language, GroupResults) {
    using verifyops::Passes;
    EXPECT_TRUE(Passes(TValue::Bool(true)));
    EXPECT_FALSE(Passes(TValue::Bool(false)));
    EXPECT_TRUE(Passes(TValue::Int(-1)));
    EXPECT_FALSE(Passes(TValue::Int(1)));
    EXPECT_FALSE(Passes(TValue()));
    EXPECT_TRUE(Passes(TValue::Text(L"true")));
    EXPECT_TRUE(Passes(TValue::Text(L"-1")));
    EXPECT_FALSE(Passes(TValue::Text(L"0")));
    EXPECT_THROW(Passes(TValue::Text(L"好")), EConvertError);
    EXPECT_THROW(Passes(TValue::Null()), EConvertError);
    // Truth is more lenient than Passes: the text x counts as true and Null as false, and neither
    // raises.
    EXPECT_TRUE(verifyops::Truth(TValue::Text(L"x")));
    EXPECT_FALSE(verifyops::Truth(TValue::Text(L"false")));
    EXPECT_FALSE(verifyops::Truth(TValue::Null()));
    // An empty program passes every row.
    TCard card;
    card.Program(L"");
    EXPECT_TRUE(card.ds.VerifyCurrentRow(true));
}
