// Painted flat scroll bars for the library's window controls, without changing their classes. While the
// hook is on, every window control is looked at when its window has been made (the window layer's
// creation hook): grid views, list boxes, the kit's combo lists and the kit's memo get a pack that
// paints flat bars over their real ones and keeps them in step; list views switch on their own flat
// scroll bars; all other controls are left alone.
//
// The real bars stay where they are and keep taking the mouse: the pack only repaints their place in
// the flat look, from a copy of their range, page and position. It repaints after the messages that
// move them; after typing, resizing, capture changes and added list items it marks itself dirty and
// repaints when the application goes idle.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/controls/WinControl.h"

// Switches the hook on (the registry is made when missing) or off (the registry goes with every pack).
void SetScrollBarPacking(bool on);
bool ScrollBarPacking();

// One painted bar: what was last copied from the real one.
struct TFlatBar {
    bool Enabled = false;
    bool Visible = false;
    int Min = 0, Max = 0, Page = 0, Pos = 0;
    bool operator==(const TFlatBar&) const = default;
};

// What makes a pack refresh after the control has handled a message.
namespace PackOption {
inline constexpr unsigned Paint = 1;        // refresh now
inline constexpr unsigned Char = 2;         // mark dirty
inline constexpr unsigned Capture = 8;      // mark dirty
inline constexpr unsigned ListAdd = 16;     // mark dirty
inline constexpr unsigned ChildChange = 32; // refresh now
inline constexpr unsigned Size = 64;        // mark dirty
inline constexpr unsigned ThumbTrack = 128; // thumb tracking scrolls the real bar to the track position
} // namespace PackOption

// The pack of one control. It belongs to the control (its owner), so it goes when the control goes;
// a new window of the same control is taken up again when it first paints.
class TScrollbarPack : public TComponent {
public:
    // A missing control raises "ACtrl is nil!".
    explicit TScrollbarPack(TWinControl* control);
    ~TScrollbarPack() override;

    TWinControl& Control() const { return *FControl; }
    unsigned Options() const { return FOptions; }
    bool ShowHide() const { return FShowHide; }
    bool Initialized() const { return FInitialized; }
    bool Dirty() const { return FDirty; }
    // The window whose flat bars are set up; nullptr before its first paint.
    HWND FlatHandle() const { return FHandle; }
    // SB_HORZ or SB_VERT.
    const TFlatBar& Bar(int bar) const { return FBars[bar == SB_VERT ? 1 : 0]; }
    // The painted thumb in window coordinates; empty while the bar shows none.
    RECT ThumbRect(int bar) const;

    // Copies the real bars into the flat ones and paints them.
    void Refresh();
    void RefreshIfDirty();

    // Hooks a new window of the control.
    void Attach(HWND wnd);

private:
    friend LRESULT CALLBACK PackWindowProc(HWND, UINT, WPARAM, LPARAM);
    struct TLink;
    LRESULT WindowProc(WNDPROC previous, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Detach();
    void MarkDirty();
    void Sync(int bar);
    void Hide(int bar);
    void Paint();
    // The real bar's place in window coordinates; false while the system shows no bar there.
    bool BarRect(int bar, RECT& rect) const;

    TWinControl* FControl;
    TLink* FLink = nullptr; // the subclass of the window hooked now
    HWND FHandle = nullptr;
    unsigned FOptions = 97;
    bool FShowHide = true;
    bool FBothBars = false;
    bool FAllowNoPage = true;
    bool FInitialized = false;
    bool FUpdating = false;
    bool FDirty = false;
    TFlatBar FBars[2]; // horizontal, vertical
};

// The registry of packs while the hook is on.
class TScrollBarPackerDepartment {
public:
    TScrollBarPackerDepartment();
    ~TScrollBarPackerDepartment();
    TScrollBarPackerDepartment(const TScrollBarPackerDepartment&) = delete;
    TScrollBarPackerDepartment& operator=(const TScrollBarPackerDepartment&) = delete;

    // A control whose window has just been made: a new pack, the old one for a new window, flat bars
    // of its own for a list view, or nothing.
    void AddControl(TWinControl& control);
    const std::vector<TScrollbarPack*>& Packs() const { return FPacks; }
    // The pack of a control, or nullptr.
    TScrollbarPack* Find(const TWinControl& control) const;
    // Refreshes every dirty pack (the idle pass).
    void RefreshDirty();

private:
    friend class TScrollbarPack;
    void Remove(TScrollbarPack* pack);
    std::vector<TScrollbarPack*> FPacks; // owned by their controls
    int FIdleHandler = 0;
};

// The registry, or nullptr while the hook is off.
TScrollBarPackerDepartment* ScrollBarPackers();

// The colours of the flat look: the track, and the thumb's inside.
COLORREF FlatTrackColor();
COLORREF FlatThumbColor();
