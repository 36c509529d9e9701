// The wizard's route through its sheets, against a stage that only records what it is asked to do.
#include <gtest/gtest.h>

#include <vector>

#include "server/forms/WiseRoute.h"

namespace {
// A page of a few steps; it counts its calls and passes its checks unless told otherwise.
class TFakePage : public ComObject<ITransFrameConfig> {
public:
    // Step starts at 0. A page of one step is at its beginning and its end at once, since 0 == 1 -
    // 1, so a single Next of the route leaves it.
    explicit TFakePage(int steps, int flags = 3) : Steps(steps), Flags(flags) {}
    bool Init(HWND, int32_t) override { return true; }
    void Fina() override {}
    bool IsBOF() override { return Step == 0; }
    bool IsEOF() override { return Step == Steps - 1; }
    bool CheckSucceed() override { return Passes; }
    void Update() override { ++Updates; }
    void First() override { Step = 0; }
    void Last() override { Step = Steps - 1; }
    // Neither Next nor Previous checks a bound; the caller has to ask IsEOF or IsBOF first, or
    // Step leaves the range 0 to Steps - 1.
    void Next() override { ++Step; }
    void Previous() override { --Step; }
    int32_t GetWizardFlags() override { return Flags; }

    int Steps, Flags, Step = 0, Updates = 0;
    bool Passes = true;
};

// What the stage answers for one side. The defaults describe a side without an engine, with two on
// offer and a choice already made, so a test names just the fields in which it differs.
struct TSideState {
    bool Engine = false, Replaceable = true, Establishes = false;
    int Offered = 2;
    bool Chosen = true;
    int FormSteps = 0; // 0: the engine has no form
    Ref<TFakePage> Form;
};

// Answers from Page and Sides and keeps the order of events: Shown for the sheets, Log for
// questions and attempts to finish. Tests compare these lists whole, so an extra sheet or question
// fails them too.
class TFakeStage : public IWiseStage {
public:
    // Null when a test sets no Page; Start then opens on an engine sheet, such as SelSrc.
    ITransFrameConfig* FirstPage() override { return Page.Get(); }
    // Uses Page without a check, so it may be called only when FirstPage gave a page.
    void OpenFirstPage() override { Page->First(); }
    ITransConfigWise* Form(int side) override { return Sides[side].Form.Get(); }
    bool HasEngine(int side) override { return Sides[side].Engine; }
    bool Replaceable(int side) override { return Sides[side].Replaceable; }
    int Offered(int side) override { return Sides[side].Offered; }
    bool Chosen(int side) override { return Sides[side].Chosen; }
    void AskForChoice(int side) override { Log.push_back(side == 0 ? "ask import" : "ask export"); }
    // Taking the choice is what gives the side its engine. Open comes after it and makes the form
    // if the side has one.
    void TakeChoice(int side) override {
        Sides[side].Engine = true;
        Open(side);
    }
    bool PrepareSide(int side, int mode) override {
        TSideState& s = Sides[side];
        // A replaceable side with exactly one engine on offer gets it without a question. With the
        // default of two it stays without an engine, and the call returns false.
        if (!s.Engine && s.Replaceable && s.Offered == 1) s.Engine = true;
        if (!s.Engine) return false;
        // In mode 2 a side that establishes itself opens no form, so Form stays null; in another
        // mode Establishes has no effect.
        if (mode != 2 || !s.Establishes) Open(side);
        return true;
    }
    void ShowSheet(int sheet, bool) override { Shown.push_back(sheet); }
    bool Finish() override {
        // Logged before the result is given, so a refused attempt leaves an entry as well.
        Log.push_back("finish");
        return FinishPasses;
    }

    void Open(int side) {
        // A form that exists is kept with its step, so preparing or choosing the side again does
        // not put it back to step 0.
        if (Sides[side].FormSteps && !Sides[side].Form) Sides[side].Form = MakeRef<TFakePage>(Sides[side].FormSteps);
    }

    Ref<TFakePage> Page;
    // Index 0 is the import side, index 1 the export side.
    TSideState Sides[2];
    std::vector<int> Shown;
    std::vector<std::string> Log;
    bool FinishPasses = true;
};

using namespace WiseSheet;
} // namespace

TEST(WiseRoute, AFixedImportSideOpensAtTheExportChoiceAndGoesOnToTheMapping) {
    TFakeStage stage;
    // Fields left out keep their defaults, so this side has no form and adds no sheet.
    stage.Sides[0] = {.Engine = true, .Replaceable = false, .Offered = 2};
    stage.Sides[1].FormSteps = 2;
    TWiseRoute route(stage);
    route.Start();
    EXPECT_EQ(stage.Shown, (std::vector<int>{SelTag}));
    EXPECT_TRUE(route.IsFirst()) << "nothing to go back to";
    EXPECT_FALSE(route.IsLast());
    // Side 1 has two engines on offer, so it gets its engine through TakeChoice, which also opens
    // the form of two steps.
    route.Next();
    EXPECT_EQ(route.Sheet(), ConfTag);
    EXPECT_FALSE(route.IsFirst()) << "back to the export choice";
    route.Next(); // step 2 of the form
    EXPECT_EQ(stage.Sides[1].Form->Step, 1);
    EXPECT_FALSE(route.IsLast()) << "the mapping follows";
    // The form stands on its last step, so this call leaves it, and Update runs once.
    route.Next();
    EXPECT_EQ(route.Sheet(), Relation);
    EXPECT_EQ(stage.Sides[1].Form->Updates, 1);
    EXPECT_TRUE(route.IsLast());
    route.Back();
    EXPECT_EQ(route.Sheet(), ConfTag);
    EXPECT_EQ(stage.Sides[1].Form->Step, 1) << "the form is shown at the step it was left on";
    route.Back();
    EXPECT_EQ(route.Sheet(), ConfTag);
    EXPECT_EQ(stage.Sides[1].Form->Step, 0);
    route.Back();
    EXPECT_EQ(route.Sheet(), SelTag);
    // From the export choice: to the form, to its second step, to the mapping, and then the
    // finish.
    route.Next(), route.Next(), route.Next(), route.Next();
    EXPECT_TRUE(route.Done());
    EXPECT_EQ(stage.Log, (std::vector<std::string>{"finish"}));
}

TEST(WiseRoute, TheFirstPageComesFirstAndItsTaskDecides) {
    struct TCase {
        int Flags;
        bool Establishes;
        std::vector<int> Shown;
        bool Done;
    };
    const TCase cases[] = {
        // A stored scheme whose engines are ready: no engine sheets, finished after the page.
        {4, true, {Frame}, true},
        // A stored scheme whose import engine still needs its file: its form, which finishes.
        {4, false, {Frame, ConfSrc}, false},
        // A new scheme: the import choice follows.
        {3, true, {Frame, SelSrc}, false},
    };
    for (const TCase& c : cases) {
        TFakeStage stage;
        stage.Page = MakeRef<TFakePage>(2, c.Flags);
        // The first two cases differ in Establishes alone. When it is true no form is opened and
        // the route is done after the page; when it is false the form of one step exists and
        // ConfSrc is shown.
        stage.Sides[0] = {.Engine = true, .Establishes = c.Establishes, .FormSteps = 1};
        stage.Sides[1] = {.Engine = true, .Replaceable = false};
        TWiseRoute route(stage);
        route.Start();
        EXPECT_TRUE(route.IsFirst());
        route.Next();
        EXPECT_EQ(stage.Page->Step, 1);
        EXPECT_FALSE(route.IsFirst()) << "the page's first step is behind";
        // The page has two steps, so the second call leaves it and the flags decide what follows.
        route.Next();
        EXPECT_EQ(stage.Shown, c.Shown) << c.Flags;
        EXPECT_EQ(route.Done(), c.Done) << c.Flags;
        if (!c.Done && route.Sheet() == ConfSrc) {
            EXPECT_TRUE(route.IsLast()) << "nothing follows the file of a stored scheme";
            route.Next();
            EXPECT_TRUE(route.Done());
        }
        if (route.Sheet() == SelSrc) {
            route.Back();
            EXPECT_EQ(route.Sheet(), Frame);
            EXPECT_EQ(stage.Page->Step, 1) << "back on the page's last step";
        }
    }
}

TEST(WiseRoute, ChecksHoldTheSheetAndAFailedFinishKeepsTheWizardOpen) {
    TFakeStage stage;
    // Without a choice Next asks for one and stays on the sheet.
    stage.Sides[0].Chosen = false;
    TWiseRoute route(stage);
    route.Start();
    ASSERT_EQ(route.Sheet(), SelSrc);
    route.Next();
    EXPECT_EQ(stage.Log, (std::vector<std::string>{"ask import"}));
    EXPECT_EQ(route.Sheet(), SelSrc);
    stage.Sides[0].Chosen = true;
    // Has to be set before the choice is taken, because Open reads FormSteps at that moment and
    // the form is used just below.
    stage.Sides[0].FormSteps = 1;
    route.Next();
    ASSERT_EQ(route.Sheet(), ConfSrc);
    stage.Sides[0].Form->Passes = false;
    route.Next();
    EXPECT_EQ(route.Sheet(), ConfSrc) << "a form that refuses its step holds it";
    stage.Sides[0].Form->Passes = true;
    route.Next();
    EXPECT_EQ(route.Sheet(), SelTag);
    stage.Sides[1].Chosen = true;
    route.Next(); // the export engine has no form: the mapping
    ASSERT_EQ(route.Sheet(), Relation);
    EXPECT_FALSE(route.IsFirst());
    // With no form on the export side, Back goes from the mapping straight to the choice.
    route.Back();
    EXPECT_EQ(route.Sheet(), SelTag);
    route.Next();
    // A refused finish leaves the route on the mapping and not done, so a later Next can try
    // again.
    stage.FinishPasses = false;
    route.Next();
    EXPECT_FALSE(route.Done());
    EXPECT_EQ(route.Sheet(), Relation);
    stage.FinishPasses = true;
    route.Next();
    EXPECT_TRUE(route.Done());
}

TEST(WiseRoute, ASideLeftWithoutAnEngineMustBeChosenAndMapped) {
    TFakeStage stage;
    stage.Page = MakeRef<TFakePage>(1, 4);                                 // a stored scheme ...
    // With Offered at 1, PrepareSide would fill in the engine itself and there would be nothing to
    // choose.
    stage.Sides[0] = {.Engine = false, .Replaceable = true, .Offered = 2}; // ... that names no engine
    TWiseRoute route(stage);
    route.Start();
    route.Next();
    EXPECT_EQ(route.Sheet(), SelSrc);
    // The route adds Mapping to the page's own flags, here 4, because a side came without an
    // engine.
    EXPECT_EQ(route.Flags(), 4 | WiseFlag::Mapping);
    EXPECT_EQ(route.Mode(), 2);
}
