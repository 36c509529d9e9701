// The wizard's choice of the sheet to show: where Next and Back lead from each sheet, which sheets
// are first (no Back) and last (Next finishes), and the engine step of each side. It decides; the
// wizard window (through IWiseStage) shows sheets, keeps the engines and opens their forms.
#pragma once

#include "engine/framework/Transport.h"

namespace WiseSheet {
inline constexpr int Frame = 0, SelSrc = 1, ConfSrc = 2, SelTag = 3, ConfTag = 4, Relation = 5, Comp = 6;
}

// Wizard flags: what the first page asks of the wizard.
namespace WiseFlag {
inline constexpr int ChooseEngines = 1, Mapping = 2, SchemeEngines = 4;
}

// What the route needs of the wizard. Sides are 0 (import) and 1 (export).
class IWiseStage {
public:
    virtual ITransFrameConfig* FirstPage() = 0;   // nullptr when the frame brings none
    virtual void OpenFirstPage() = 0;             // docks the first page (mode 1)
    virtual ITransConfigWise* Form(int side) = 0; // the side's open configuration form, or nullptr
    virtual bool HasEngine(int side) = 0;
    virtual bool Replaceable(int side) = 0;
    virtual int Offered(int side) = 0; // engines the side's list offers
    virtual bool Chosen(int side) = 0; // an engine of the list is selected
    // Tells the user to choose an engine first and focuses the list.
    virtual void AskForChoice(int side) = 0;
    // Makes the frame's engine from the list's choice when it has none, and opens its form in mode 1.
    virtual void TakeChoice(int side) = 0;
    // The engine step's preparation: an engine when there is none and only one is offered; its
    // initialisation and form (mode 2 opens one only for an engine not yet established). False when
    // the side is left without an engine.
    virtual bool PrepareSide(int side, int mode) = 0;
    // Shows a sheet; a configuration sheet is shown at its form's first step when `first` is set.
    virtual void ShowSheet(int sheet, bool first) = 0;
    // Writes and checks the mapping and stores what the pages hold; false keeps the wizard open.
    virtual bool Finish() = 0;

protected:
    ~IWiseStage() = default;
};

class TWiseRoute {
public:
    explicit TWiseRoute(IWiseStage& stage) : FStage(stage) {}

    int Sheet() const { return FSheet; }
    int Flags() const { return FFlags; }
    int Mode() const { return FMode; }
    void SetFlags(int flags);
    // True once Next has finished the wizard: it closes confirmed.
    bool Done() const { return FDone; }

    void Start();
    void Next();
    void Back();
    bool IsFirst();
    bool IsLast();

    // The wizard calls this whenever it has shown a sheet.
    void Shown(int sheet) { FSheet = sheet; }

private:
    static int ChoiceSheet(int side) { return side == 0 ? WiseSheet::SelSrc : WiseSheet::SelTag; }
    static int FormSheet(int side) { return side == 0 ? WiseSheet::ConfSrc : WiseSheet::ConfTag; }
    static int SideOf(int sheet) { return sheet <= WiseSheet::ConfSrc ? 0 : 1; }
    // Whether Back may lead to the side's engine list.
    bool CanChoose(int side);
    // The sheet that Back leads to from the start of `sheet`, or -1.
    int PreviousSheet(int sheet);
    void Show(int sheet, bool first = true);
    void SideStep(int side);
    void AfterSide(int side);
    void ChoiceNext(int side);
    void FormNext(int side);
    void FinishNow();
    bool FormChecked(ITransConfigWise* form);

    IWiseStage& FStage;
    int FSheet = -1;
    int FFlags = WiseFlag::ChooseEngines | WiseFlag::Mapping;
    int FMode = 1;
    bool FDone = false;
};
