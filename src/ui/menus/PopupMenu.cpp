/*
 * Turns the item tree into a system menu, shows it and runs the chosen item's handler. Both Popup
 * forms end in Show, where OnPopup may still change the tree before Build reads it. Build numbers
 * the leaf items and lists them in the same order, so the number the system returns leads straight
 * back to an item.
 */
#include "ui/menus/PopupMenu.h"

#include "runtime/Handle.h"

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
    // The vector holds pointers, so the returned reference stays good when later additions make it
    // grow.
    FItems.push_back(std::move(item));
    return *FItems.back();
}

TMenuItem& TMenuItem::Add(StringView caption, std::function<void(TMenuItem&)> onClick) {
    return Add(std::make_unique<TMenuItem>(caption, std::move(onClick)));
}

// Searches depth first, testing an item before its sub-items; with duplicate names the first in
// menu order is found.
TMenuItem* TMenuItem::Find(StringView name) {
    for (auto& item : FItems) {
        if (item->Name == name) return item.get();
        if (TMenuItem* found = item->Find(name)) return found;
    }
    return nullptr;
}

namespace {
// Builds the system menu; every item that can be chosen gets the next command number.
void Build(HMENU menu, const TMenuItem& parent, std::vector<TMenuItem*>& byCommand) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = parent.Item(i);
        if (!item.Visible) continue;
        if (item.Caption == L"-") {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING | (item.Enabled ? 0 : MF_GRAYED) | (item.Checked ? MF_CHECKED : 0);
        if (item.Count() > 0) {
            HMENU sub = ::CreatePopupMenu();
            Build(sub, item, byCommand);
            ::AppendMenuW(menu, flags | MF_POPUP, UINT_PTR(sub), item.Caption.c_str());
        } else {
            // Pushed before the append, so size() is the item's number counted from 1; 0 is left
            // to mean that nothing was chosen.
            byCommand.push_back(&item);
            ::AppendMenuW(menu, flags, byCommand.size(), item.Caption.c_str());
        }
    }
}
} // namespace

void TPopupMenu::Popup(int x, int y, TWinControl& control) {
    FPopupComponent = &control;
    Show(x, y, control.Handle());
}

void TPopupMenu::Popup(int x, int y) {
    FPopupComponent = nullptr;
    Show(x, y, ::GetActiveWindow());
}

void TPopupMenu::Show(int x, int y, HWND owner) {
    if (OnPopup) OnPopup(*this);
    UniqueMenu menu(::CreatePopupMenu()); // its sub-menus go with it
    // Holds bare pointers into the tree, so the items must stay alive until the click below.
    std::vector<TMenuItem*> byCommand;
    Build(menu.Get(), FItems, byCommand);
    if (byCommand.empty()) return;
    UINT command =
        UINT(::TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, owner, nullptr));
    // Command 3 is byCommand[2]; a dismissed menu returns 0 and calls nothing.
    if (command >= 1 && command <= byCommand.size()) byCommand[command - 1]->Click();
}
