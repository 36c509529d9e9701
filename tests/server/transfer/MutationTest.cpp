// Mutated configuration texts and scripts: a frame loads and runs each without a crash or a hang.
#include <gtest/gtest.h>

#include <random>

#include "server/formula/SyntaxListener.h"
#include "server/inmemory/QorEngine.h"
#include "server/script/NamedHost.h"
#include "server/transfer/TransFrame.h"
#include "server/transfer/TransferTesting.h"

namespace {
// Takes the text by value, so the caller's copy stays whole, and makes one to four random edits.
// The loop ends early once the text is empty, because the modulo by its size would then divide by
// zero.
AnsiString Mutate(AnsiString text, std::mt19937& random) {
    // sizeof counts the closing zero of the literal, so the draw below subtracts 1 to leave it
    // out.
    static const char pieces[] = "=;{}\"\r\n\t() ,<>+*-/\x03\x1D\x1E\xB6\xAB";
    const int edits = 1 + int(random() % 4);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        const size_t at = random() % text.size();
        switch (random() % 4) {
        case 0: text.erase(at, 1 + random() % 3); break;
        case 1: text.insert(at, 1, pieces[random() % (sizeof pieces - 1)]); break;
        case 2: text[at] = char(random()); break;
        default: text.insert(at, text.substr(random() % text.size(), random() % 12)); break;
        }
    }
    return text;
}
} // namespace

TEST(TransferMutation, ConfigurationTextsNeverCrash) {
    StartFormulaLibrary();
    GetScriptHosts().Register(MakeRef<TNamedHostFactory>());
    const AnsiString config = ToAnsi(
        L"导入引擎配置=数据列=甲,乙,丙;\r\n导出引擎配置={\r\n\t数据列=编号,\"盘点 数量\"};\r\n脚本解释器=赋值公式;\r\n"
        L"传输脚本={\r\n\tFilter=Import(1) <> \"b\"\r\n\tExport(0)=IF Import(0) > \"a\" THEN Trim(Import(2)) ELSE "
        L"\"否\"\r\n\t"
        L"Export(1)=LEN(Import(1)) * 2}");
    // The literal is split because a hex escape swallows every hex digit after it: "\x1D" followed
    // by b in one literal would be a single escape.
    const AnsiString input = AnsiString("h\x03\x1Eh") + "a\x03\x1D"
                                                        "b\x03\x1D"
                                                        "c\x03\x1E"
                                                        "d\x03\x1D"
                                                        "e";
    // The fixed seed gives the same numbers on each run, so a failing round can be repeated.
    std::mt19937 random(20261229);
    auto sink = MakeRef<TQuietSink>();
    for (int round = 0; round < 3000; ++round) {
        try {
            // Each round starts from the unchanged config, so damage does not add up over the
            // rounds.
            RunInMemory(Mutate(config, random), input, sink);
        } catch (const Exception&) {
            // A refused text is fine; only a crash or a hang is not.
        }
    }
    EXPECT_GT(sink->Count, 0);
    FreeTransRegistries();
    StopFormulaLibrary();
}
