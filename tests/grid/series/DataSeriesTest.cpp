/*
 * Checks which processor is chosen to continue a run of texts and which texts it then gives.
 * WeighDataSeries scores a source, SelectDataSeries picks a processor by those scores, and
 * CalcDataSeriesItem computes the item at an offset from the run. The shared manager exists
 * between InitDataSeries and DoneDataSeries, which the fixture calls around each test; the
 * registration test also builds a manager of its own to control what can be chosen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "grid/series/DataSeries.h"
#include "grid/series/SeriesProcessors.h"
#include "runtime/StringList.h"

namespace {

class DataSeriesTest : public ::testing::Test {
protected:
    void SetUp() override { InitDataSeries(); }
    // This also runs after the registration test has already called DoneDataSeries, so a second
    // call must do no harm.
    void TearDown() override { DoneDataSeries(); }

    static void Fill(TStringList& list, const std::vector<String>& texts) {
        for (const String& t : texts) list.Add(t);
    }
};

struct TSeriesCase {
    const char* name;
    std::vector<String> source;
    bool simpleCopy;
    const char* processor; // the class chosen
    // Offsets count from the ends of the source: 1 is the first item after the last text, -1 the
    // one before the first. An empty list checks only the choice of processor.
    std::vector<std::pair<int, String>> items;
};

// A dynamic_cast also succeeds for a base class, so a class derived from another one tested here
// has to be asked before it.
const char* ProcessorName(IDataSeriesProcessor* p) {
    TNativeBase* object = GetImplementingObject(p);
    if (dynamic_cast<TGPNumberDataSeries*>(object)) return "geometric";
    if (dynamic_cast<TOLSNumberDataSeries*>(object)) return "trend";
    if (dynamic_cast<TNumberDataSeries*>(object)) return "arithmetic";
    if (dynamic_cast<TSimpleCopySeriesProcessor*>(object)) return "copy";
    return "none";
}

TEST_F(DataSeriesTest, ContinuesTheWorkedExamples) {
    // Copying repeats the source in both directions: after A, B offset 3 is A again and -1 is B.
    // The trend is a fitted line: for 1, 2, 4, 3 the slope is 4 / 5 = 0.8 through the mean (2.5,
    // 2.5), so the fifth item is 2.5 + 2.5 x 0.8 = 4.5.
    const TSeriesCase cases[] = {
        {"odd numbers", {L"1", L"3", L"5"}, false, "trend", {{1, L"7"}, {2, L"9"}, {-1, L"-1"}}},
        {"powers of two", {L"2", L"4", L"8"}, false, "geometric", {{1, L"16"}, {-1, L"1"}, {2, L"32"}}},
        {"one number", {L"5"}, false, "arithmetic", {{1, L"6"}, {-2, L"3"}}},
        {"letters", {L"A", L"B"}, false, "copy", {{1, L"A"}, {2, L"B"}}},
        {"letters again", {L"A", L"B"}, false, "copy", {{3, L"A"}, {-1, L"B"}, {-2, L"A"}}},
        {"constant", {L"1.5", L"1.5"}, false, "trend", {{1, L"1.5"}, {3, L"1.5"}, {-2, L"1.5"}}},
        {"number and word", {L"1", L"台"}, false, "copy", {{1, L"1"}, {2, L"台"}}},
        {"plain copy", {L"1", L"2"}, true, "copy", {{1, L"1"}, {2, L"2"}}},
        {"two numbers", {L"1", L"2"}, false, "trend", {{1, L"3"}, {-1, L"0"}}},
        {"thousands", {L"1,000", L"2,000"}, false, "trend", {{1, L"3000"}}},
        {"rough line", {L"1", L"2", L"4", L"3"}, false, "trend", {{1, L"4.5"}}},
        // A zero would divide the ratio test by zero: such a run is no geometric one.
        {"zero at the end", {L"1", L"2", L"0"}, false, "trend", {}},
        {"zero second", {L"4", L"0"}, false, "trend", {{1, L"-4"}}},
        // A later negative value does not slip through the ratio test.
        {"negative end", {L"1", L"2", L"-7"}, false, "trend", {}},
    };
    for (const TSeriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList source;
        Fill(source, c.source);
        Ref<IDataSeriesProcessor> p = DataSeriesProcessorManager()->SelectDataSeries(source, c.simpleCopy);
        ASSERT_TRUE(p);
        EXPECT_STREQ(ProcessorName(p.Get()), c.processor);
        for (const auto& [offset, text] : c.items) EXPECT_EQ(p->CalcDataSeriesItem(source, offset), text) << offset;
    }
}

TEST_F(DataSeriesTest, ScoresOfEachProcessor) {
    // The highest score wins: 2, 4, 8 goes to the geometric processor with 20. For 1, 3, 5
    // arithmetic and trend tie at 100, and the table above expects the trend. A score of -1 loses
    // even to the copy's 0, which is why a single word is copied.
    struct {
        std::vector<String> source;
        int copy, arithmetic, trend, geometric;
    } const cases[] = {
        {{L"1", L"3", L"5"}, 0, 100, 100, -1},
        {{L"2", L"4", L"8"}, 0, 1, 10, 20},
        {{L"5"}, 0, 100, -1, -1},
        {{L"0", L"1", L"2"}, 0, 100, 100, -1},
        // Zeros are never geometric, whatever their neighbours.
        {{L"1", L"0", L"0"}, 0, 1, 2, -1},
        {{L"4", L"0"}, 0, 100, 100, -1},
        {{L"1", L"2", L"-7"}, 0, 1, 2, -1},
        {{L"x"}, 0, -1, -1, -1},
        {{}, 0, -1, -1, -1},
    };
    for (const auto& c : cases) {
        TStringList source;
        Fill(source, c.source);
        SCOPED_TRACE(ToUtf8(source.GetCommaText()));
        EXPECT_EQ(MakeRef<TSimpleCopySeriesProcessor>()->WeighDataSeries(source), c.copy);
        EXPECT_EQ(MakeRef<TNumberDataSeries>()->WeighDataSeries(source), c.arithmetic);
        EXPECT_EQ(MakeRef<TOLSNumberDataSeries>()->WeighDataSeries(source), c.trend);
        EXPECT_EQ(MakeRef<TGPNumberDataSeries>()->WeighDataSeries(source), c.geometric);
    }
}

TEST_F(DataSeriesTest, RegistrationDecidesWhatCanBeChosen) {
    TDataSeriesProcessorManager* manager = DataSeriesProcessorManager();
    TStringList empty, numbers;
    Fill(numbers, {L"1", L"3", L"5"});
    // Nothing at all: the copy processor still answers, with an empty text.
    Ref<IDataSeriesProcessor> p = manager->SelectDataSeries(empty, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->CalcDataSeriesItem(empty, 1), L"");

    InitDataSeries(); // a second start keeps the one manager
    EXPECT_EQ(DataSeriesProcessorManager(), manager);
    DoneDataSeries();
    EXPECT_EQ(DataSeriesProcessorManager(), nullptr);

    TDataSeriesProcessorManager own;
    EXPECT_FALSE(own.SelectDataSeries(numbers, false));
    // Kept in a variable because the same callable is needed again to unregister it.
    auto arithmetic = [](Ref<IDataSeriesProcessor>& made) { made = MakeRef<TNumberDataSeries>(); };
    own.RegisterSeriesProcessor(arithmetic);
    own.RegisterSeriesProcessor(arithmetic);
    // A null entry must be ignored, or the selection below would try to call it.
    own.RegisterSeriesProcessor(nullptr);
    p = own.SelectDataSeries(numbers, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->CalcDataSeriesItem(numbers, 1), L"7");
    TStringList words;
    Fill(words, {L"A"});
    // Arithmetic scores -1 for a word, and that keeps it from being chosen even when it is the
    // only candidate.
    EXPECT_FALSE(own.SelectDataSeries(words, false));
    // One call is enough although the callable was registered twice: afterwards nothing is left to
    // continue the numbers.
    own.UnRegisterSeriesProcessor(arithmetic);
    EXPECT_FALSE(own.SelectDataSeries(numbers, false));
}

} // namespace
