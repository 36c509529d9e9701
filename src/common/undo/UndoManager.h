// The undo and redo stacks of a document, with merging, grouping, a bounded depth and a memory cache:
// only the newest CacheCount actions keep their data in memory, older ones are offered to the swap
// file. Managers can be linked so that a parent's history also records its children's actions.
//
// Invariants: the undo stack holds at most TraceCount actions; the newest CacheCount are never
// swapped; the bottom FSwapCount actions have been offered to the swap file (0 <= FSwapCount <=
// the undo count).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/undo/UndoAction.h"
#include "common/undo/UndoSwap.h"

using TUndoActionNotify = std::function<void(TUndoManager& manager, TUndoAction* action)>;

class TUndoManager {
public:
    TUndoManager();
    TUndoManager(const TUndoManager&) = delete;
    TUndoManager& operator=(const TUndoManager&) = delete;
    virtual ~TUndoManager();

    // Takes ownership. Discarded while an undo or redo runs; goes to the open group; else merged into
    // the top action when it accepts it, or pushed (the redo stack is then freed).
    void AddAction(std::unique_ptr<TUndoAction> action);
    void ClearActions();
    void BeginGroupUndo(StringView undoTitle);
    void EndGroupUndo();
    bool CanUndo() const noexcept { return !FUndoStack.empty(); }
    bool CanRedo() const noexcept { return !FRedoStack.empty(); }
    String GetUndoTitle();
    String GetRedoTitle();
    void Undo(int step = 1);
    void Redo(int step = 1);

    int32_t CacheCount() const noexcept { return FCacheCount; }
    void SetCacheCount(int32_t count);
    int32_t TraceCount() const noexcept { return FTraceCount; }
    void SetTraceCount(int32_t count);
    int32_t UndoCount() const noexcept { return int32_t(FUndoStack.size()); }
    int32_t RedoCount() const noexcept { return int32_t(FRedoStack.size()); }
    int32_t SwapCount() const noexcept { return FSwapCount; }
    TUndoAction* UndoAction(int32_t index) const { return FUndoStack.at(size_t(index)).get(); }
    TUndoAction* RedoAction(int32_t index) const { return FRedoStack.at(size_t(index)).get(); }

    TUndoManager* ParentManager() const noexcept { return FParentManager; }
    void AddChildManager(TUndoManager* manager);
    int32_t ChildCount() const noexcept { return int32_t(FChildManagers.size()); }

    // The own swap manager, else the parent's, else a new own one.
    virtual TUndoDataSwapManger& GetSwapManager();
    // Runs `run` on one of this manager's actions with the action's data in memory: data that stands
    // in the swap file is read back for the run and released again after it.
    void RunWithData(TUndoAction* action, const std::function<void()>& run);

    TUndoActionNotify OnNewAction, OnFreeAction, OnUndoAction, OnRedoAction;

private:
    using Stack = std::vector<std::unique_ptr<TUndoAction>>;

    TUndoDataSwapManger* FindSwapManager() const;
    void Push(std::unique_ptr<TUndoAction> action);
    void ArrangeCache();
    void FreeAction(std::unique_ptr<TUndoAction> action);
    void FreeStack(Stack& stack);
    std::unique_ptr<TUndoAction> TakeFromUndo(size_t index);
    void Notify(const TUndoActionNotify& event, TUndoAction* action);
    void RemoveChildManager(TUndoManager* child);
    // Takes every swapped action of this manager, and of the children that borrow its swap file, back
    // into memory (before that file goes away).
    void UnswapAll();

    // Handlers of the child managers' notifications.
    void ChildNewAction(TUndoManager& child, TUndoAction* action);
    void ChildFreeAction(TUndoManager& child, TUndoAction* action);
    void ChildMoved(TUndoManager& child, TUndoAction* action, bool undone);

    bool FDoing = false;
    int32_t FSwapCount = 0;
    Stack FUndoStack, FRedoStack; // top = last
    int32_t FCacheCount = 10;
    int32_t FTraceCount = 100;
    int32_t FGroupCount = 0;
    TGroupUndoAction* FCurrentGroup = nullptr; // on the undo stack
    TUndoManager* FParentManager = nullptr;
    std::vector<TUndoManager*> FChildManagers;
    std::unique_ptr<TUndoDataSwapManger> FSwapManager;
};
