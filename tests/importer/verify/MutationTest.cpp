// Mutated sample texts load or raise one of our errors; none crashes, hangs or throws anything else.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "importer/model/Fixture.h"
#include "importer/verify/InstructionVerifier.h"
#include "runtime/Stream.h"
#include "support/Files.h"

namespace {
String ReadSample(StringView name) {
    TCSVHelper csv;
    csv.LoadFromFile(ExampleFile(L"cards/" + String(name)));
    return csv.SaveToText();
}

// Characters that mean something to one of the readers.
const StringView Alphabet = L",\"\r\n#:.-+0123456789aEe$ 资产大类列顺序参数值基础数据字段";

String Mutate(String text, std::mt19937& rng) {
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const size_t at = rng() % text.size();
        switch (rng() % 6) {
        case 0: text.erase(at, 1 + rng() % 8); break;
        case 1: text.insert(at, 1, Alphabet[rng() % Alphabet.size()]); break;
        case 2: text[at] = Alphabet[rng() % Alphabet.size()]; break;
        case 3: { // a line repeated
            const size_t begin = text.rfind(L'\n', at) == String::npos ? 0 : text.rfind(L'\n', at) + 1;
            const size_t end = text.find(L'\n', at);
            const String line = text.substr(begin, end == String::npos ? String::npos : end - begin + 1);
            text.insert(begin, line);
            break;
        }
        case 4: { // a line dropped
            const size_t begin = text.rfind(L'\n', at) == String::npos ? 0 : text.rfind(L'\n', at) + 1;
            const size_t end = text.find(L'\n', at);
            text.erase(begin, end == String::npos ? String::npos : end - begin + 1);
            break;
        }
        default: text.resize(at); break;
        }
    }
    return text;
}

// Runs every step the host would; each may raise our exception, which ends that step only.
struct TTally {
    int loaded = 0, raised = 0;
};

void RunAll(const String texts[5], TTally& tally) {
    TDataSet ds;
    const auto step = [&](auto&& f) {
        try {
            f();
            ++tally.loaded;
        } catch (const Exception&) {
            ++tally.raised;
        }
    };
    step([&] { ds.LoadStructure(*Csv(texts[0])); });
    step([&] { ds.AppendBaseData(*Csv(texts[1])); });
    step([&] { ds.LoadSysParams(*Csv(texts[2])); });
    step([&] { LoadVerifiers(ds, *Csv(texts[3])); });
    step([&] { ds.LoadRows(*Csv(texts[4]), nullptr); });
    // Every valid row goes to the host: no value of one can stop the transfer.
    try {
        TCSVHelper host;
        int32_t from = 0;
        ds.SaveRows(host, from, 1000, true);
    } catch (const Exception& e) {
        ADD_FAILURE() << "valid rows could not go to the host: " << ToUtf8(e.Message());
    }
    step([&] {
        int32_t from = 0;
        TCSVHelper file;
        ds.SaveRows(file, from, 1000, false);
        ds.SetDisplayFieldsOrder(L"房屋及车辆");
        for (int i = 0; i < ds.RowCount(); ++i) {
            ds.SetRowIndex(i);
            ds.RowVisible();
        }
        ds.DeleteRows(0, 1000);
    });
}
} // namespace

TEST(Mutation, SampleTextsLoadOrRaise) {
    const String originals[5] = {ReadSample(L"structure.csv"), ReadSample(L"basedata.csv"),
                                 ReadSample(L"sysparams.csv"), ReadSample(L"program.csv"), ReadSample(L"cards.csv")};
    std::mt19937 rng(20261229);
    TTally tally;
    for (int round = 0; round < 600; ++round) {
        String texts[5] = {originals[0], originals[1], originals[2], originals[3], originals[4]};
        const int which = round % 5;
        texts[which] = Mutate(texts[which], rng);
        try {
            RunAll(texts, tally);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "round " << round << " text " << which << ": " << e.what();
        }
    }
    // Both roads were taken: the mutants are neither all harmless nor all fatal.
    EXPECT_GT(tally.raised, 300);
    EXPECT_GT(tally.loaded, 1500);
    std::printf("steps loaded %d, raised %d\n", tally.loaded, tally.raised);
}
