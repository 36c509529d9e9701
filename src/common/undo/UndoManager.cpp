/*
 * Keeps the undo and redo stacks, limits how much of them stays in memory and mirrors the actions
 * of child managers in their parent. New actions enter through AddAction, which drops, groups or
 * merges them or passes them to Push; Undo and Redo then move them between the stacks. The first
 * FSwapCount entries of the undo stack have been offered to the swap manager, and code that
 * removes or reloads entries must keep that count right. A child reports through its four events,
 * and the parent answers by adding, moving or freeing links to the child's actions.
 */
#include "common/undo/UndoManager.h"

#include <algorithm>

#include "runtime/ScopeGuard.h"

TUndoManager::TUndoManager() = default;

TUndoManager::~TUndoManager() {
    try {
        if (!FChildManagers.empty()) {
            // The own stacks go first, links included, so that removing the children finds nothing
            // left to search. Each child must leave while the swap manager still exists, because
            // it may have data stored there.
            FreeStack(FUndoStack);
            FreeStack(FRedoStack);
            FSwapCount = 0;
            while (!FChildManagers.empty()) RemoveChildManager(FChildManagers.back());
        }
        // An open group would make ClearActions throw.
        FGroupCount = 0;
        FCurrentGroup = nullptr;
        // Done while the parent is still attached, so that it hears of each freed action and drops
        // its link to it.
        ClearActions();
        if (FParentManager) FParentManager->RemoveChildManager(this);
    } catch (...) {
    }
}

void TUndoManager::SetCacheCount(int32_t count) {
    FCacheCount = std::max(count, 1);
    // The trace limit is never left below the cache count, which is the lower bound SetTraceCount
    // clamps to.
    FTraceCount = std::max(FTraceCount, FCacheCount);
}

void TUndoManager::SetTraceCount(int32_t count) { FTraceCount = std::clamp(count, FCacheCount, 99999); }

TUndoDataSwapManger* TUndoManager::FindSwapManager() const {
    // The nearest manager upwards that owns a swap manager serves this one too, so a child shares
    // its parent's.
    for (const TUndoManager* m = this; m; m = m->FParentManager)
        if (m->FSwapManager) return m->FSwapManager.get();
    return nullptr;
}

TUndoDataSwapManger& TUndoManager::GetSwapManager() {
    if (TUndoDataSwapManger* swap = FindSwapManager()) return *swap;
    FSwapManager = std::make_unique<TUndoDataSwapManger>();
    return *FSwapManager;
}

void TUndoManager::RunWithData(TUndoAction* action, const std::function<void()>& run) {
    TUndoDataSwapManger* swap = FindSwapManager();
    if (!swap || !swap->IsReleased(action)) {
        run();
        return;
    }
    swap->LoadAction(action);
    try {
        run();
    } catch (...) {
        // A failure while storing the data again must not replace the exception that run threw.
        try {
            swap->SaveAction(action);
        } catch (...) {
        }
        throw;
    }
    swap->SaveAction(action);
}

String TInterManagerLinkAction::GetTitle() {
    String title;
    FDestManager->RunWithData(FDestAction, [&] { title = FDestAction->Title(); });
    return title;
}

void TInterManagerLinkAction::Redo() {
    FDestManager->RunWithData(FDestAction, [&] { FDestAction->Redo(); });
}

void TInterManagerLinkAction::Undo() {
    FDestManager->RunWithData(FDestAction, [&] { FDestAction->Undo(); });
}

void TUndoManager::Notify(const TUndoActionNotify& event, TUndoAction* action) {
    if (event) event(*this, action);
}

void TUndoManager::FreeAction(std::unique_ptr<TUndoAction> action) {
    if (!action) return;
    // The listeners are told while the action still exists, and its swap entry goes before the
    // action is destroyed on return.
    Notify(OnFreeAction, action.get());
    if (TUndoDataSwapManger* swap = FindSwapManager()) swap->DeleteAction(action.get());
}

// Frees from the newest entry down and takes each off the stack before its listeners hear of it.
// FSwapCount is not touched, so whoever empties the undo stack must reset it.
void TUndoManager::FreeStack(Stack& stack) {
    while (!stack.empty()) {
        std::unique_ptr<TUndoAction> a = std::move(stack.back());
        stack.pop_back();
        FreeAction(std::move(a));
    }
}

std::unique_ptr<TUndoAction> TUndoManager::TakeFromUndo(size_t index) {
    std::unique_ptr<TUndoAction> a = std::move(FUndoStack[index]);
    FUndoStack.erase(FUndoStack.begin() + ptrdiff_t(index));
    // Taking an entry out of the offered part makes that part one shorter: with FSwapCount 3,
    // removing index 1 leaves 2.
    if (int32_t(index) < FSwapCount) --FSwapCount;
    return a;
}

void TUndoManager::Push(std::unique_ptr<TUndoAction> action) {
    TUndoAction* a = action.get();
    FUndoStack.push_back(std::move(action));
    // A new action starts a new future, so what had been undone can no longer be redone.
    FreeStack(FRedoStack);
    Notify(OnNewAction, a);
    ArrangeCache();
}

// First drops the oldest actions beyond FTraceCount, then offers the older ones to the swap
// manager until only the newest FCacheCount have not been offered. With 12 actions and a cache of
// 10, indexes 0 and 1 are offered.
void TUndoManager::ArrangeCache() {
    while (int32_t(FUndoStack.size()) > FTraceCount) FreeAction(TakeFromUndo(0));
    while (FSwapCount < int32_t(FUndoStack.size()) - FCacheCount) {
        TUndoAction* a = FUndoStack[size_t(FSwapCount)].get();
        ++FSwapCount; // offered, whether or not it swaps
        GetSwapManager().SaveAction(a);
    }
}

void TUndoManager::AddAction(std::unique_ptr<TUndoAction> action) {
    if (!action) return;
    // Actions recorded while an undo or redo runs are side effects of it. Pushing them would clear
    // the redo stack in the middle of the operation.
    if (FDoing) {
        FreeAction(std::move(action));
        return;
    }
    // The group is already on the stack and has been announced, so its members raise no
    // OnNewAction of their own.
    if (FCurrentGroup) {
        FCurrentGroup->AddAction(std::move(action));
        return;
    }
    // The top action may stand swapped out (after an undo): its data comes back before it is asked to
    // merge, and after a merge its stored copy is stale, so that it is written anew when it swaps again.
    TUndoDataSwapManger* swap = FindSwapManager();
    if (!FUndoStack.empty() && FSwapCount == int32_t(FUndoStack.size())) {
        --FSwapCount;
        if (swap) swap->LoadAction(FUndoStack.back().get());
    }
    if (FUndoStack.empty() || !FUndoStack.back()->CanMerge(action.get())) {
        Push(std::move(action));
        return;
    }
    TUndoAction* top = FUndoStack.back().get();
    top->Merge(action.get());
    if (swap) swap->DeleteAction(top);
    FreeAction(std::move(action));
}

void TUndoManager::ClearActions() {
    // FCurrentGroup points into the undo stack and would dangle if the stack were emptied under an
    // open group.
    if (FGroupCount > 0) throw EUndoError(L"批量撤销动作没有结束，不能清除");
    FreeStack(FUndoStack);
    FreeStack(FRedoStack);
    FSwapCount = 0;
    // Works on a copy, so that a change to the list during the calls cannot upset the loop. The
    // own links are already gone when the children report their freed actions.
    for (TUndoManager* child : std::vector<TUndoManager*>(FChildManagers)) child->ClearActions();
}

void TUndoManager::BeginGroupUndo(StringView undoTitle) {
    // Only the outermost call opens a group and its title counts; nested calls just raise the
    // counter. During an undo or redo no group is made, but the call is still counted so that its
    // EndGroupUndo matches.
    if (!FCurrentGroup && !FDoing) {
        auto group = std::make_unique<TGroupUndoAction>(undoTitle);
        // A plain pointer: the undo stack owns the group, which is pushed while still empty and
        // filled by AddAction afterwards.
        FCurrentGroup = group.get();
        Push(std::move(group));
    }
    ++FGroupCount;
}

void TUndoManager::EndGroupUndo() {
    // A call without a matching begin is ignored.
    if (FGroupCount > 0 && --FGroupCount == 0) FCurrentGroup = nullptr;
}

String TUndoManager::GetUndoTitle() {
    if (FUndoStack.empty()) return {};
    // Equal counts mean that even the top action was offered for swapping, so its data is loaded
    // before the title is asked for. Lowering FSwapCount marks it as being in memory again.
    if (FSwapCount == int32_t(FUndoStack.size())) {
        --FSwapCount;
        if (TUndoDataSwapManger* swap = FindSwapManager()) swap->LoadAction(FUndoStack.back().get());
    }
    return L"撤销 " + FUndoStack.back()->Title();
}

// Undo loads an action before moving it to the redo stack, so no load is needed here.
String TUndoManager::GetRedoTitle() { return FRedoStack.empty() ? String() : L"重做 " + FRedoStack.back()->Title(); }

void TUndoManager::Undo(int step) {
    if (FDoing) throw EUndoError(L"正在进行撤销重做，不能重入");
    if (FGroupCount > 0) throw EUndoError(L"批量撤销动作没有结束，无法撤销");
    // While this is set, AddAction discards what it is given and a nested Undo or Redo throws. The
    // scope guard clears it on every way out.
    FDoing = true;
    auto done = ScopeExit([this] { FDoing = false; });
    for (int i = 0; i < step; ++i) {
        if (FSwapCount > 0 && FSwapCount == int32_t(FUndoStack.size())) {
            --FSwapCount;
            if (TUndoDataSwapManger* swap = FindSwapManager()) swap->LoadAction(FUndoStack.back().get());
        }
        VT_ASSERT(FSwapCount < int32_t(FUndoStack.size()) || FUndoStack.empty());
        if (FUndoStack.empty()) break;
        std::unique_ptr<TUndoAction> a = std::move(FUndoStack.back());
        FUndoStack.pop_back();
        // An action that fails is on neither stack any more. It is freed, the remaining steps are
        // skipped and the caller gets the exception.
        try {
            a->Undo();
        } catch (...) {
            FreeAction(std::move(a)); // popped and not pushed
            throw;
        }
        TUndoAction* undone = a.get();
        FRedoStack.push_back(std::move(a));
        // Sent after the move, so that a listener finds the action on the redo stack. In a linked
        // child, this makes the parent move its link as well.
        Notify(OnUndoAction, undone);
    }
}

void TUndoManager::Redo(int step) {
    if (FDoing) throw EUndoError(L"正在进行撤销重做，不能重入");
    if (FGroupCount > 0) throw EUndoError(L"批量撤销动作没有结束，无法重做");
    FDoing = true;
    auto done = ScopeExit([this] { FDoing = false; });
    for (int i = 0; i < step && !FRedoStack.empty(); ++i) {
        std::unique_ptr<TUndoAction> a = std::move(FRedoStack.back());
        FRedoStack.pop_back();
        try {
            a->Redo();
        } catch (...) {
            FreeAction(std::move(a));
            throw;
        }
        TUndoAction* redone = a.get();
        // Put back directly and not through Push, which would clear the redo entries still
        // waiting. FSwapCount stays as it is, so the action counts as being in memory.
        FUndoStack.push_back(std::move(a));
        Notify(OnRedoAction, redone);
    }
}

// ---- linked managers

void TUndoManager::AddChildManager(TUndoManager* manager) {
    if (!manager || manager == this) return;
    // A manager has one parent at a time; the old parent lets go first and frees its links.
    if (manager->FParentManager && manager->FParentManager != this)
        manager->FParentManager->RemoveChildManager(manager);
    if (std::find(FChildManagers.begin(), FChildManagers.end(), manager) == FChildManagers.end())
        FChildManagers.push_back(manager);
    manager->FParentManager = this;
    // These assignments replace any handlers the child had. They capture this, so they must be
    // cleared before the parent goes away, which RemoveChildManager does.
    manager->OnNewAction = [this](TUndoManager& child, TUndoAction* a) { ChildNewAction(child, a); };
    manager->OnFreeAction = [this](TUndoManager& child, TUndoAction* a) { ChildFreeAction(child, a); };
    manager->OnUndoAction = [this](TUndoManager& child, TUndoAction* a) { ChildMoved(child, a, true); };
    manager->OnRedoAction = [this](TUndoManager& child, TUndoAction* a) { ChildMoved(child, a, false); };
}

void TUndoManager::UnswapAll() {
    if (TUndoDataSwapManger* swap = FindSwapManager()) {
        for (Stack* stack : {&FUndoStack, &FRedoStack})
            for (size_t i = 0; i < stack->size(); ++i) {
                TUndoAction* a = (*stack)[i].get();
                if (!swap->IsSwapped(a)) continue;
                // Only entries below FSwapCount have their data loaded. Another entry with a
                // stored copy already has its data in memory, so just the copy is dropped.
                if (stack == &FUndoStack && int32_t(i) < FSwapCount) swap->LoadAction(a);
                swap->DeleteAction(a);
            }
    }
    FSwapCount = 0;
    for (TUndoManager* child : FChildManagers)
        if (!child->FSwapManager) child->UnswapAll(); // they borrow the same file
}

namespace {
bool IsLinkOf(const TUndoAction* a, const TUndoManager* child) {
    auto* link = dynamic_cast<const TInterManagerLinkAction*>(a);
    return link && link->DestManager() == child;
}
} // namespace

void TUndoManager::RemoveChildManager(TUndoManager* child) {
    const auto it = std::find(FChildManagers.begin(), FChildManagers.end(), child);
    if (it == FChildManagers.end()) return;
    // Leaves the list first: a second call for the same child returns at once, and the loop in the
    // destructor comes to its end.
    FChildManagers.erase(it);
    // A child that borrowed this manager's swap file takes its data back before it loses the file.
    if (!child->FSwapManager) child->UnswapAll();
    child->FParentManager = nullptr;
    // From here on the child no longer reports to this manager, so later actions of the child
    // create no new links.
    child->OnNewAction = child->OnFreeAction = child->OnUndoAction = child->OnRedoAction = nullptr;
    auto isLink = [child](const std::unique_ptr<TUndoAction>& a) { return IsLinkOf(a.get(), child); };
    // Links that were recorded inside a group go with the child too.
    for (Stack* stack : {&FUndoStack, &FRedoStack})
        for (auto& a : *stack)
            if (auto* group = dynamic_cast<TGroupUndoAction*>(a.get()))
                group->RemoveActions([child](TUndoAction* x) { return IsLinkOf(x, child); }, false);
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    // TakeFromUndo keeps FSwapCount right; the redo stack has no such count and is erased
    // directly.
    for (size_t i = FUndoStack.size(); i-- > 0;)
        if (isLink(FUndoStack[i])) FreeAction(TakeFromUndo(i));
    for (size_t i = FRedoStack.size(); i-- > 0;)
        if (isLink(FRedoStack[i])) {
            std::unique_ptr<TUndoAction> a = std::move(FRedoStack[i]);
            FRedoStack.erase(FRedoStack.begin() + ptrdiff_t(i));
            FreeAction(std::move(a));
        }
}

namespace {
// Index of the newest link to `action` in the stack, or -1.
int32_t NewestLink(const std::vector<std::unique_ptr<TUndoAction>>& stack, const TUndoAction* action) {
    for (size_t i = stack.size(); i-- > 0;) {
        auto* link = dynamic_cast<TInterManagerLinkAction*>(stack[i].get());
        if (link && link->DestAction() == action) return int32_t(i);
    }
    return -1;
}
} // namespace

void TUndoManager::ChildNewAction(TUndoManager& child, TUndoAction* action) {
    // Takes the normal way in, so the link joins an open group of the parent, or is discarded
    // while the parent itself is undoing or redoing.
    AddAction(std::make_unique<TInterManagerLinkAction>(action, &child));
}

void TUndoManager::ChildFreeAction(TUndoManager&, TUndoAction* action) {
    // Every link to the freed action would dangle: those on the stacks and those inside groups.
    auto linksTo = [action](const TUndoAction* x) {
        auto* link = dynamic_cast<const TInterManagerLinkAction*>(x);
        return link && link->DestAction() == action;
    };
    // FreeAction raises this manager's own OnFreeAction, so a parent above drops its link to the
    // link in the same way.
    for (size_t i = FUndoStack.size(); i-- > 0;)
        if (linksTo(FUndoStack[i].get())) FreeAction(TakeFromUndo(i));
    for (size_t i = FRedoStack.size(); i-- > 0;)
        if (linksTo(FRedoStack[i].get())) {
            std::unique_ptr<TUndoAction> a = std::move(FRedoStack[i]);
            FRedoStack.erase(FRedoStack.begin() + ptrdiff_t(i));
            FreeAction(std::move(a));
        }
    for (Stack* stack : {&FUndoStack, &FRedoStack})
        for (auto& a : *stack)
            if (auto* group = dynamic_cast<TGroupUndoAction*>(a.get())) group->RemoveActions(linksTo, false);
}

// Follows an undo or redo made in the child itself: the parent's link changes stacks too, so that
// both managers agree on what is done and what is undone.
void TUndoManager::ChildMoved(TUndoManager& child, TUndoAction* action, bool undone) {
    Stack& from = undone ? FUndoStack : FRedoStack;
    Stack& to = undone ? FRedoStack : FUndoStack;
    std::unique_ptr<TUndoAction> link;
    if (const int32_t i = NewestLink(from, action); i >= 0) {
        if (undone) {
            // The link may lie in the offered part of the undo stack, so FSwapCount has to be
            // corrected along with the removal.
            link = TakeFromUndo(size_t(i));
        } else {
            link = std::move(from[size_t(i)]);
            from.erase(from.begin() + i);
        }
    } else {
        // No link of its own stands on the source stack, for example because it was recorded
        // inside a group, so a new one is made for the other stack.
        link = std::make_unique<TInterManagerLinkAction>(action, &child);
    }
    TUndoAction* moved = link.get();
    to.push_back(std::move(link));
    // Passes the move on, so that a parent of this manager can follow with its own link.
    Notify(undone ? OnUndoAction : OnRedoAction, moved);
}
