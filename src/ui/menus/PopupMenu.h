// Pop-up menus: a tree of items, made into a system menu each time it opens. The chosen item's
// OnClick runs after the menu has closed.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/WinControl.h"

class TMenuItem {
public:
    TMenuItem() = default;
    explicit TMenuItem(StringView caption, std::function<void(TMenuItem&)> onClick = {})
        : Caption(caption), OnClick(std::move(onClick)) {}
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // "-" is a separator line; "&" marks the accelerator.
    String Caption;
    String Name;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    std::function<void(TMenuItem&)> OnClick;

    // A sub-menu: the items are owned.
    TMenuItem& Add(std::unique_ptr<TMenuItem> item);
    TMenuItem& Add(StringView caption, std::function<void(TMenuItem&)> onClick = {});
    int Count() const { return int(FItems.size()); }
    TMenuItem& Item(int index) const { return *FItems.at(size_t(index)); }
    TMenuItem* Find(StringView name);
    void Clear() { FItems.clear(); }
    void Click() {
        if (OnClick) OnClick(*this);
    }

private:
    std::vector<std::unique_ptr<TMenuItem>> FItems;
};

class TPopupMenu : public TContextMenu {
public:
    explicit TPopupMenu(TComponent* owner = nullptr) : TContextMenu(owner) {}

    TMenuItem& Items() { return FItems; }
    // The control the menu last opened for.
    TWinControl* PopupComponent() const { return FPopupComponent; }
    void Popup(int x, int y, TWinControl& control) override;
    // Opens without a control, owned by the active window.
    void Popup(int x, int y);

    // Before the menu opens: items may be enabled or hidden for the control.
    std::function<void(TPopupMenu& sender)> OnPopup;

private:
    void Show(int x, int y, HWND owner);
    TMenuItem FItems;
    TWinControl* FPopupComponent = nullptr;
};
