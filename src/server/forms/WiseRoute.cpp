/*
 * Decides which wizard sheet follows which, and leaves showing, checking and storing to FStage.
 * FSheet is the hub: Next and Back branch on it, and Show or Shown moves it. Going forward, Start
 * or the end of the first page enters SideStep for side 0, AfterSide carries on to side 1, and the
 * route ends on the mapping sheet or in FinishNow. Back keeps no history but works out the
 * previous sheet from what the stage holds at that moment, so IsFirst and IsLast must apply the
 * same conditions as Back and Next.
 */
#include "server/forms/WiseRoute.h"

// ChooseEngines wins when both engine flags are set: 5 (1 + 4) gives mode 1, 4 alone gives mode 2,
// and 2 alone gives mode 0.
void TWiseRoute::SetFlags(int flags) {
    FFlags = flags;
    FMode = flags & WiseFlag::ChooseEngines ? 1 : flags & WiseFlag::SchemeEngines ? 2 : 0;
}

void TWiseRoute::Show(int sheet, bool first) {
    // While ShowSheet runs, FSheet still names the sheet being left, unless the stage calls Shown
    // itself.
    FStage.ShowSheet(sheet, first);
    FSheet = sheet;
}

// Without a first page the current FFlags decide, so a caller that wants other flags than the
// defaults has to call SetFlags before this.
void TWiseRoute::Start() {
    if (FStage.FirstPage()) {
        FStage.OpenFirstPage();
        Show(WiseSheet::Frame);
    } else if (FFlags & (WiseFlag::ChooseEngines | WiseFlag::SchemeEngines)) {
        SideStep(0);
    } else if (FFlags & WiseFlag::Mapping) {
        Show(WiseSheet::Relation);
    }
}

void TWiseRoute::FinishNow() {
    // A refused finish leaves FDone false and FSheet unchanged, so the user can correct the page
    // and press Next again.
    if (FStage.Finish()) FDone = true;
}

// The engine step of a side: a side that may be chosen in mode 1 shows its list, else its form, else
// the next side follows; a side left without an engine must be chosen, and then mapped as well.
void TWiseRoute::SideStep(int side) {
    // PrepareSide has to run first, because it can create the engine and open the form that the
    // checks below ask about.
    if (!FStage.PrepareSide(side, FMode)) {
        FFlags |= WiseFlag::Mapping;
        return Show(ChoiceSheet(side));
    }
    if (FStage.Replaceable(side) && FMode == 1) return Show(ChoiceSheet(side));
    if (FStage.Form(side)) return Show(FormSheet(side));
    AfterSide(side);
}

void TWiseRoute::AfterSide(int side) {
    // Side 1 is the last side, so the mutual calls between SideStep and AfterSide end after at
    // most one more round.
    if (side == 0) return SideStep(1);
    if (FFlags & WiseFlag::Mapping) return Show(WiseSheet::Relation);
    FinishNow();
}

void TWiseRoute::ChoiceNext(int side) {
    if (!FStage.Chosen(side)) return FStage.AskForChoice(side);
    // TakeChoice may open the form, so Form is asked only afterwards; an engine without a form
    // goes straight on to the next side.
    FStage.TakeChoice(side);
    if (FStage.Form(side)) return Show(FormSheet(side));
    AfterSide(side);
}

void TWiseRoute::FormNext(int side) {
    ITransConfigWise* form = FStage.Form(side);
    if (!form) return AfterSide(side);
    // A failed check keeps the form on its current step. Update is called only on the last step,
    // before the route leaves the form.
    if (!form->CheckSucceed()) return;
    if (form->IsEOF()) {
        form->Update();
        AfterSide(side);
    } else {
        form->Next();
    }
}

bool TWiseRoute::FormChecked(ITransConfigWise* form) { return !form || form->CheckSucceed(); }

void TWiseRoute::Next() {
    if (FDone) return;
    if (IsLast()) {
        // A page on its last step is checked before the wizard finishes on it.
        if (FSheet == WiseSheet::Frame && !FormChecked(FStage.FirstPage())) return;
        // On this path the form's Update is not called; storing is left to Finish.
        if (FSheet == WiseSheet::ConfSrc || FSheet == WiseSheet::ConfTag)
            if (!FormChecked(FStage.Form(SideOf(FSheet)))) return;
        return FinishNow();
    }
    switch (FSheet) {
    case WiseSheet::Frame: {
        ITransFrameConfig* page = FStage.FirstPage();
        if (!page || !page->CheckSucceed()) return;
        if (!page->IsEOF()) return page->Next();
        // Replaces FFlags as a whole, so a Mapping flag that SideStep added on an earlier pass is
        // lost when the user comes through the first page again.
        SetFlags(page->GetWizardFlags());
        if (FFlags & (WiseFlag::ChooseEngines | WiseFlag::SchemeEngines)) return SideStep(0);
        if (FFlags & WiseFlag::Mapping) return Show(WiseSheet::Relation);
        // Flags of 0 were already handled by IsLast above, so this is reached only when bits other
        // than the three known ones are set.
        return FinishNow();
    }
    case WiseSheet::SelSrc: return ChoiceNext(0);
    case WiseSheet::ConfSrc: return FormNext(0);
    case WiseSheet::SelTag: return ChoiceNext(1);
    case WiseSheet::ConfTag: return FormNext(1);
    default: return;
    }
}

// A list with a single engine offers no choice, so Back passes over it.
bool TWiseRoute::CanChoose(int side) { return FStage.Replaceable(side) && FMode == 1 && FStage.Offered(side) > 1; }

// Relies on the sheet numbers rising in the order of the route. From Relation (5) with no form on
// side 1 and two engines offered there in mode 1, the first test fails and the second returns
// SelTag (3). From SelTag the first two tests fail on the number alone, and side 0 is looked at.
int TWiseRoute::PreviousSheet(int sheet) {
    using namespace WiseSheet;
    // The sheets in front of `sheet`, nearest first; the first one that is there is the way back.
    if (sheet >= Relation && FStage.Form(1)) return ConfTag;
    if (sheet >= ConfTag && CanChoose(1)) return SelTag;
    if (sheet >= SelTag && FStage.Form(0)) return ConfSrc;
    if (sheet >= ConfSrc && CanChoose(0)) return SelSrc;
    if (sheet >= SelSrc && FStage.FirstPage()) return Frame;
    return -1;
}

void TWiseRoute::Back() {
    if (FDone) return;
    // Only the first page and the two forms have steps of their own; Back goes through these
    // before it leaves the sheet.
    ITransConfigWise* page = FSheet == WiseSheet::Frame ? FStage.FirstPage()
                             : FSheet == WiseSheet::ConfSrc || FSheet == WiseSheet::ConfTag
                                 ? FStage.Form(SideOf(FSheet))
                                 : nullptr;
    if (page && !page->IsBOF()) return page->Previous();
    const int previous = PreviousSheet(FSheet);
    if (previous >= 0) Show(previous, false); // a page goes back to the step it was left on
}

bool TWiseRoute::IsFirst() {
    ITransConfigWise* page = FSheet == WiseSheet::Frame ? FStage.FirstPage()
                             : FSheet == WiseSheet::ConfSrc || FSheet == WiseSheet::ConfTag
                                 ? FStage.Form(SideOf(FSheet))
                                 : nullptr;
    if (page && !page->IsBOF()) return false;
    return FSheet == WiseSheet::Frame || PreviousSheet(FSheet) < 0;
}

bool TWiseRoute::IsLast() {
    using namespace WiseSheet;
    const bool mapping = FFlags & WiseFlag::Mapping;
    switch (FSheet) {
    case Frame: {
        ITransFrameConfig* page = FStage.FirstPage();
        // Asks the page for its flags afresh, since FFlags is not set from them until Next leaves
        // the page.
        return page && page->IsEOF() && page->GetWizardFlags() == 0;
    }
    case ConfSrc: {
        ITransConfigWise* form = FStage.Form(0);
        // Side 0 can be the end only if side 1 already has an engine that may not be replaced;
        // otherwise its list may still have to be shown.
        return form && form->IsEOF() && !mapping && FStage.HasEngine(1) && !FStage.Replaceable(1);
    }
    case ConfTag: {
        ITransConfigWise* form = FStage.Form(1);
        return form && form->IsEOF() && !mapping;
    }
    case Relation:
    case Comp: return true;
    default: return false;
    }
}
