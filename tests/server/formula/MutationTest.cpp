// Seeded mutations of good formulas: every mutant parses to a code or runs to a value or an Exception,
// and none crashes or hangs.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "server/formula/FormulaTesting.h"
#include "server/formula/StrFunc.h"

namespace {
// Damages good formulas at random and feeds them to a parser with cells or one without, in a
// random mode. Mutate makes one to four edits; the test accepts any code, runs the program of a
// mutant that parses, and catches Exception, so another kind of exception, a crash or a hang is
// what fails. One generator with a fixed seed makes the choices in turn, so an added or removed
// draw changes every mutant after it. The counts at the end show that enough mutants got through.
const wchar_t* const Corpus[] = {
    L"1 + 2 * 3 - 4 / 5",
    L"IF LEN(\"中文\") > 3 THEN ROUND(2.5, 0) ELSE MOD(-6, 3)",
    L"NOT (1 = 2) AND \"abc\" = \"ABC\" OR 2 >= 1.5",
    L"DATEADD(DATE(2021, 1, 31), 1, 2, 3) - DATEVALUE(\"2020-5-1\")",
    L"L$(\"儃儅東僜\", 3) + M$(\"abc\", 2, 1) + R$(STR(1 = 1), 2)",
    L"FILLLEFT(2 + 3, TRIM(\"  ab \"), \"*\") + FORMATDATE(TODAY(), \"yyyy-mm-dd\")",
    L"IF ISIDCARD(\"11010519491231002X\") THEN IDCARD18(\"110105491231002\") ELSE IDC(\"D2143569\")",
    L"[*,*] {1~3,5} {2}",
    L"T[1,2,'a b',SUM,Y-1,K=\"v\",3]@S + [A$] & [2,2]",
    L"POWER(-8, 1 / 3) + VAL(\"1,234.5abc\") + ABS(-2147483646 - 5) + INT(-2.5) // comment",
    L"YEAR(TODAY()) * 10000 + MONTH(TODAY()) * 100 + DAY(TODAY()) <> 0",
    L"%ABC.1 + ((((((1))))))",
};

const char Alphabet[] = "()[]{}\"',~*&@%$+-/=<>!?.:#_ 0123456789AEFHINORTXYZ\t";

AnsiString Mutate(AnsiString text, std::mt19937& rng) {
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        // May equal the length, so that an insertion can append; the cases that need a character
        // at this place check for it.
        const size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 7) {
        case 0:
            if (at < text.size()) text.erase(at, 1 + rng() % 3);
            break;
        // The - 1 leaves out the closing zero of the array.
        case 1: text.insert(at, 1, Alphabet[rng() % (sizeof Alphabet - 1)]); break;
        // Gives bytes from 0x81 to 0xFE.
        case 2: text.insert(at, 1, char(0x81 + rng() % 0x7E)); break; // a lone lead byte
        case 3: text.insert(at, text.substr(rng() % (text.size() + 1), rng() % 12)); break;
        // Can leave the text empty, which the later steps and the parser have to bear.
        case 4: text.resize(at); break;
        case 5:
            if (at + 1 < text.size()) std::swap(text[at], text[at + 1]);
            break;
        // Up to 39 copies of one character out of eight, which makes deep nesting; the round
        // bracket is listed twice and comes up twice as often.
        default: text.insert(at, AnsiString(rng() % 40, "(([{NOT "[rng() % 8])); break;
        }
    }
    return text;
}

TEST(FormulaMutation, MutantsNeverCrashOrHang) {
    // One parser without cells, as the product has it, and one with a grid of cells behind it.
    TSyntaxParser plain, withCells;
    for (TSyntaxParser* p : {&plain, &withCells}) {
        p->AddFunctionListener(MakeRef<TStrFunc>().Get());
        // Needed for ExtractProgram to have a program to give.
        p->CompileMode = true;
    }
    withCells.AddCellListener(MakeRef<TGridCells>().Get());
    std::mt19937 rng(20261229);
    std::set<int> codes;
    int runs = 0, raised = 0;
    for (int round = 0; round < 3000; ++round)
        for (const wchar_t* good : Corpus) {
            const AnsiString mutant = Mutate(ToAnsi(good), rng);
            TSyntaxParser& parser = rng() % 2 ? withCells : plain;
            const int mode = int(rng() % 3);
            parser.AllowSets = rng() % 4 != 0;
            TCommonData result;
            try {
                const int code = mode == pmCondition    ? parser.ParseCondition(mutant, result)
                                 : mode == pmAssignment ? parser.ParseAssignment(mutant, result)
                                                        : parser.ParseExpression(mutant, result);
                codes.insert(code);
                (void)parser.GetLastErrorMessage();
                if (code != 0) continue;
                auto program = parser.ExtractProgram();
                // Counted before the run, so a run that raises counts in both numbers, and an
                // exception during parsing only in raised.
                ++runs;
                if (mode == pmCondition)
                    parser.EvaluateCondition(*program);
                else
                    parser.EvaluateProgram(*program, result);
            } catch (const Exception&) {
                ++raised; // a run-time error of a formula (an impossible date), never a crash
            }
        }
    // Out of 3000 rounds over 12 formulas, 36000 mutants.
    EXPECT_GT(runs, 1000);
    EXPECT_GT(codes.size(), 25u) << "the mutants reach many of the error codes";
    EXPECT_LT(raised, runs);
}
} // namespace
