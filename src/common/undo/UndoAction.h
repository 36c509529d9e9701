// Undoable actions: the base of every action, the group of the actions of one user operation, and
// the link through which a parent manager records the actions of a child manager.
#pragma once

#include <memory>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/Stream.h"
#include "runtime/String.h"

VT_EXCEPTION(EUndoError, Exception);

class TUndoManager;

class TUndoAction {
public:
    TUndoAction() = default;
    TUndoAction(const TUndoAction&) = delete;
    TUndoAction& operator=(const TUndoAction&) = delete;
    virtual ~TUndoAction() = default;

    String Title() { return GetTitle(); }
    virtual String GetTitle() = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    // True when the following action can be folded into this one.
    virtual bool CanMerge(TUndoAction* action);
    // Folds the following action into this one.
    virtual void Merge(TUndoAction* action);
    // saving: write the data to stream, release it from memory and return true, or return false to
    // stay in memory; a nil stream means the data is already stored: release it again.
    // !saving: read the data back from stream.
    virtual bool SwapData(TStream* stream, bool saving);
};

class TGroupUndoAction : public TUndoAction {
public:
    explicit TGroupUndoAction(StringView title) : FTitle(title) {}

    // Folds the action into the last one when that one accepts it, else appends it.
    void AddAction(std::unique_ptr<TUndoAction> action);
    void ClearActions() { FActions.clear(); }
    // Frees the actions for which `match` holds (only the newest of them when `newestOnly`); returns
    // how many.
    template <class Match> int32_t RemoveActions(Match match, bool newestOnly) {
        int32_t removed = 0;
        for (size_t i = FActions.size(); i-- > 0;) {
            if (!match(FActions[i].get())) continue;
            FActions.erase(FActions.begin() + ptrdiff_t(i));
            ++removed;
            if (newestOnly) break;
        }
        return removed;
    }
    int32_t Count() const noexcept { return int32_t(FActions.size()); }

    String GetTitle() override { return FTitle; }
    void Redo() override;
    void Undo() override;
    bool SwapData(TStream* stream, bool saving) override;

private:
    String FTitle;
    std::vector<std::unique_ptr<TUndoAction>> FActions; // in the order they happened
};

// An action of a child manager as recorded by its parent; it forwards to that action.
class TInterManagerLinkAction : public TUndoAction {
public:
    TInterManagerLinkAction(TUndoAction* destAction, TUndoManager* destManager)
        : FDestAction(destAction), FDestManager(destManager) {}

    // The child's action runs with its data in memory, even while the child keeps it in the swap file.
    String GetTitle() override;
    void Redo() override;
    void Undo() override;
    TUndoAction* DestAction() const noexcept { return FDestAction; }
    TUndoManager* DestManager() const noexcept { return FDestManager; }

private:
    TUndoAction* FDestAction;   // the child's, not owned
    TUndoManager* FDestManager; // the child manager
};
