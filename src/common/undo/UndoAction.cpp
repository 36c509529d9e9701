/*
 * Supplies defaults for actions that neither merge nor swap, and lets a group run its actions as
 * one, oldest first for redo and newest first for undo.
 */
#include "common/undo/UndoAction.h"

bool TUndoAction::CanMerge(TUndoAction*) { return false; }
void TUndoAction::Merge(TUndoAction*) {}
bool TUndoAction::SwapData(TStream*, bool) { return false; }

void TGroupUndoAction::AddAction(std::unique_ptr<TUndoAction> action) {
    if (!action) return;
    if (!FActions.empty() && FActions.back()->CanMerge(action.get())) {
        // The merged action is freed on return, so Merge has to take over whatever it needs from
        // it.
        FActions.back()->Merge(action.get());
        return;
    }
    FActions.push_back(std::move(action));
}

void TGroupUndoAction::Redo() {
    for (auto& a : FActions) a->Redo();
}

void TGroupUndoAction::Undo() {
    for (auto it = FActions.rbegin(); it != FActions.rend(); ++it) (*it)->Undo();
}

bool TGroupUndoAction::SwapData(TStream* stream, bool saving) {
    bool any = false;
    // The call stands before the "||" so that every action is asked, even after one has returned
    // true.
    for (auto& a : FActions) any = a->SwapData(stream, saving) || any;
    return any;
}
