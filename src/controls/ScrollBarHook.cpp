#include "controls/ScrollBarHook.h"

#include <algorithm>
#include <memory>

#include "controls/ComboBox.h"
#include "controls/Edits.h"
#include "grid/api/GridViewIntf.h"
#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"
#include "ui/controls/Platform.h"
#include "ui/standard/ComboBox.h"
#include "ui/standard/ListBox.h"
#include "ui/standard/ListView.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {
TScrollBarPackerDepartment* gDepartment = nullptr;

// Keyed by the module, so that two libraries built from these sources never take each other's packs.
const wchar_t* LinkProperty() {
    static const String name = Format(L"VtScrollPack%08X", unsigned(reinterpret_cast<uintptr_t>(&__ImageBase)));
    return name.c_str();
}

int Index(int bar) { return bar == SB_VERT ? 1 : 0; }

COLORREF Blend(COLORREF a, COLORREF b) {
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
    ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void Frame(HDC dc, const RECT& r, COLORREF color) {
    Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, color);
    Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

// A small filled triangle in the middle of an arrow button; `dir` 0 up, 1 down, 2 left, 3 right.
void Arrow(HDC dc, const RECT& r, int dir, COLORREF color) {
    const int cx = int(r.left + r.right) / 2, cy = int(r.top + r.bottom) / 2;
    const int n = std::max(2, int(std::min(r.right - r.left, r.bottom - r.top)) / 4);
    for (int i = 0; i < n; ++i) {
        // Row i of the triangle, from its tip.
        RECT line;
        switch (dir) {
        case 0: line = {cx - i, cy - n / 2 + i, cx + i + 1, cy - n / 2 + i + 1}; break;
        case 1: line = {cx - i, cy + n / 2 - i, cx + i + 1, cy + n / 2 - i + 1}; break;
        case 2: line = {cx - n / 2 + i, cy - i, cx - n / 2 + i + 1, cy + i + 1}; break;
        default: line = {cx + n / 2 - i, cy - i, cx + n / 2 - i + 1, cy + i + 1}; break;
        }
        Fill(dc, line, color);
    }
}

// The lengths along a bar: its arrows, and the thumb's offset and size within the track.
struct TBarGeometry {
    int Arrow = 0, ThumbOffset = 0, ThumbSize = 0; // ThumbSize 0: no thumb
};

TBarGeometry Measure(const TFlatBar& b, int length, int thickness) {
    TBarGeometry g;
    g.Arrow = std::min(thickness, length / 2);
    const int track = length - 2 * g.Arrow;
    if (!b.Enabled || track <= 0 || b.Max <= b.Min) return g;
    const int range = b.Max - b.Min + 1;
    int size = b.Page > 0 ? ::MulDiv(track, b.Page, range) : thickness;
    size = std::max(size, std::min(8, track));
    if (size >= track) return g;
    const int span = b.Max - std::max(b.Page - 1, 0) - b.Min; // positions the thumb can take, less one
    const int pos = std::clamp(b.Pos, b.Min, b.Min + std::max(span, 0));
    g.ThumbSize = size;
    g.ThumbOffset = g.Arrow + (span > 0 ? ::MulDiv(track - size, pos - b.Min, span) : 0);
    return g;
}

bool WantsPack(const TWinControl& c, unsigned& options, bool& showHide) {
    showHide = true;
    if (dynamic_cast<const IGridView*>(&c)) {
        options = 225;
    } else if (dynamic_cast<const TRuvCustomMemo*>(&c)) {
        options = 3;
        showHide = false;
    } else if (dynamic_cast<const TListBox*>(&c)) {
        options = 25;
    } else if (dynamic_cast<const TComboBox*>(&c) || dynamic_cast<const TRuvPopupList*>(&c)) {
        options = 97;
    } else {
        return false;
    }
    return true;
}

// Messages after which the bars are not looked at: they come often and move nothing.
bool Quiet(UINT msg) {
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_TIMER:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETDLGCODE:
    case WM_GETFONT:
    case WM_GETOBJECT:
    case WM_ERASEBKGND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_NCDESTROY:
    case WM_DESTROY: return true;
    default: return false;
    }
}
} // namespace

COLORREF FlatTrackColor() { return Blend(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOW)); }
COLORREF FlatThumbColor() { return Blend(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW)); }

// The subclass of one window: its previous procedure, and the pack while it lives. It outlives a pack
// that goes while another procedure has been put on top of it, until the window goes.
struct TScrollbarPack::TLink {
    HWND Wnd;
    WNDPROC Previous;
    TScrollbarPack* Pack;
};

LRESULT CALLBACK PackWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* link = static_cast<TScrollbarPack::TLink*>(::GetPropW(wnd, LinkProperty()));
    if (!link) return ::DefWindowProcW(wnd, msg, wParam, lParam);
    const WNDPROC previous = link->Previous;
    if (msg == WM_NCDESTROY) {
        if (WNDPROC(::GetWindowLongPtrW(wnd, GWLP_WNDPROC)) == PackWindowProc)
            ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, LONG_PTR(previous));
        ::RemovePropW(wnd, LinkProperty());
        if (TScrollbarPack* pack = link->Pack) {
            pack->FLink = nullptr;
            pack->FHandle = nullptr;
            pack->FInitialized = false;
        }
        delete link;
        return ::CallWindowProcW(previous, wnd, msg, wParam, lParam);
    }
    if (!link->Pack) return ::CallWindowProcW(previous, wnd, msg, wParam, lParam);
    try {
        return link->Pack->WindowProc(previous, wnd, msg, wParam, lParam);
    } catch (...) {
        HandleCurrentException();
        return 0;
    }
}

// ---- TScrollbarPack

TScrollbarPack::TScrollbarPack(TWinControl* control) : TComponent(control), FControl(control) {
    if (!control) throw Exception(L"ACtrl is nil!");
    bool showHide = true;
    if (!WantsPack(*control, FOptions, showHide)) FOptions = 97;
    FShowHide = showHide;
    if (gDepartment) {
        gDepartment->FPacks.push_back(this);
    }
    if (control->HandleAllocated()) Attach(control->Handle());
}

TScrollbarPack::~TScrollbarPack() {
    const bool dying = FControl->Destroying();
    const HWND wnd = FLink ? FLink->Wnd : nullptr;
    Detach();
    // The system's own bars show again in place of the flat ones.
    if (!dying && wnd && ::IsWindow(wnd))
        ::SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (gDepartment) gDepartment->Remove(this);
}

void TScrollbarPack::Attach(HWND wnd) {
    if (FLink && FLink->Wnd == wnd) return;
    Detach();
    FHandle = nullptr;
    FInitialized = false;
    auto* link = new TLink{wnd, nullptr, this};
    ::SetPropW(wnd, LinkProperty(), link);
    link->Previous = WNDPROC(::SetWindowLongPtrW(wnd, GWLP_WNDPROC, LONG_PTR(PackWindowProc)));
    FLink = link;
}

void TScrollbarPack::Detach() {
    TLink* link = std::exchange(FLink, nullptr);
    if (!link) return;
    if (!::IsWindow(link->Wnd)) {
        delete link; // the window went past us, taking its properties along
    } else if (WNDPROC(::GetWindowLongPtrW(link->Wnd, GWLP_WNDPROC)) == PackWindowProc) {
        ::SetWindowLongPtrW(link->Wnd, GWLP_WNDPROC, LONG_PTR(link->Previous));
        ::RemovePropW(link->Wnd, LinkProperty());
        delete link;
    } else {
        link->Pack = nullptr; // another procedure is on top: the link passes messages on until the window goes
    }
    FHandle = nullptr;
    FInitialized = false;
}

LRESULT TScrollbarPack::WindowProc(WNDPROC previous, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only while the control is whole: a control being freed has left its window first.
    if (FControl->Destroying() || FindControl(wnd) != FControl)
        return ::CallWindowProcW(previous, wnd, msg, wParam, lParam);
    if ((FOptions & PackOption::ThumbTrack) && (msg == WM_VSCROLL || msg == WM_HSCROLL) &&
        LOWORD(wParam) == SB_THUMBTRACK && FInitialized) {
        // The control scrolls to where the thumb is dragged, as to a position it was let go at.
        const int bar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        if (::GetScrollInfo(wnd, bar, &si)) {
            ::SetScrollPos(wnd, bar, si.nTrackPos, FALSE);
            wParam = MAKEWPARAM(SB_THUMBPOSITION, WORD(si.nTrackPos));
        }
    }
    HWND self = wnd;
    TWinControl* control = FControl;
    const LRESULT result = ::CallWindowProcW(previous, wnd, msg, wParam, lParam);
    // The message may have freed the control, and this pack with it.
    if (FindControl(self) != control || !::GetPropW(self, LinkProperty()) ||
        static_cast<TLink*>(::GetPropW(self, LinkProperty()))->Pack != this || control->Destroying())
        return result;

    switch (msg) {
    case WM_PAINT:
        if (wnd != FHandle) {
            FHandle = wnd;
            FInitialized = true;
        }
        if (FOptions & PackOption::Paint) Refresh();
        return result;
    case WM_NCPAINT:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE: // the bars' sizes and colours are read as they are painted
    case WM_VSCROLL:
    case WM_HSCROLL: Refresh(); return result;
    case WM_CHAR:
        if (FOptions & PackOption::Char) MarkDirty();
        return result;
    case WM_CAPTURECHANGED:
        if (FOptions & PackOption::Capture) MarkDirty();
        return result;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        if (FOptions & PackOption::ListAdd) MarkDirty();
        return result;
    case WM_WINDOWPOSCHANGED:
        if ((FOptions & PackOption::Size) && !(reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_NOSIZE)) MarkDirty();
        return result;
    case WM_PARENTNOTIFY:
        if ((FOptions & PackOption::ChildChange) && (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY))
            Refresh();
        return result;
    default: break;
    }
    // Whatever else moved a real bar (a key, the wheel, a new text) is followed at once, so that the
    // system's own drawing of the bar never stays on the screen. A control that sets its bars again
    // unchanged (from a message of its own, often posted) has had them drawn by the system all the same.
    if (FInitialized && !Quiet(msg)) {
        bool moved = false;
        for (int bar : {SB_HORZ, SB_VERT}) {
            const TFlatBar& before = FBars[Index(bar)];
            SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
            if (::GetScrollInfo(wnd, bar, &si) && (si.nMin != before.Min || si.nMax != before.Max ||
                                                   int(si.nPage) != before.Page || si.nPos != before.Pos))
                moved = true;
        }
        if (moved)
            Refresh();
        else if (msg >= WM_USER || msg == WM_SIZE || msg == WM_SETTEXT || msg == WM_SETFONT || msg == WM_ENABLE ||
                 msg == WM_STYLECHANGED || msg == WM_KEYDOWN || msg == WM_LBUTTONUP || msg == WM_NCMOUSEMOVE ||
                 msg == WM_NCMOUSELEAVE || msg == WM_NCLBUTTONDOWN || msg == WM_NCLBUTTONUP)
            Paint(); // the system draws a bar under the mouse anew, hot or pressed
    }
    return result;
}

void TScrollbarPack::MarkDirty() {
    FDirty = true;
    RequestIdle();
}

void TScrollbarPack::RefreshIfDirty() {
    if (!FDirty) return;
    Refresh();
}

void TScrollbarPack::Refresh() {
    FDirty = false;
    if (!FInitialized || FUpdating || !FHandle) return;
    FUpdating = true;
    auto done = ScopeExit([this] { FUpdating = false; });
    const LONG style = ::GetWindowLongW(FHandle, GWL_STYLE);
    if ((style & WS_VSCROLL) || FBothBars)
        Sync(SB_VERT);
    else if (FShowHide)
        Hide(SB_VERT);
    if ((style & WS_HSCROLL) || FBothBars)
        Sync(SB_HORZ);
    else if (FShowHide)
        Hide(SB_HORZ);
    Paint();
}

void TScrollbarPack::Sync(int bar) {
    TFlatBar& b = FBars[Index(bar)];
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(FHandle, bar, &si)) si = SCROLLINFO{sizeof si, 0, 0, 0, 0, 0, 0};
    const bool scrolls = si.nMax > si.nMin && (si.nPage != 0 || FAllowNoPage) && si.nMax - si.nMin >= int(si.nPage);
    b.Enabled = scrolls;
    if (FShowHide)
        b.Visible = scrolls;
    else
        b.Visible = true;
    b.Min = si.nMin, b.Max = si.nMax, b.Page = int(si.nPage), b.Pos = si.nPos;
}

void TScrollbarPack::Hide(int bar) {
    TFlatBar& b = FBars[Index(bar)];
    b.Enabled = false;
    b.Visible = false;
}

bool TScrollbarPack::BarRect(int bar, RECT& rect) const {
    if (!FHandle) return false;
    SCROLLBARINFO info{sizeof info};
    if (!::GetScrollBarInfo(FHandle, bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &info)) return false;
    if (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) return false;
    RECT window;
    ::GetWindowRect(FHandle, &window);
    rect = info.rcScrollBar;
    ::OffsetRect(&rect, -window.left, -window.top);
    return rect.right > rect.left && rect.bottom > rect.top;
}

RECT TScrollbarPack::ThumbRect(int bar) const {
    RECT r;
    if (!BarRect(bar, r)) return RECT{};
    const bool vertical = bar == SB_VERT;
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    const int thickness = vertical ? r.right - r.left : r.bottom - r.top;
    const TBarGeometry g = Measure(Bar(bar), length, thickness);
    if (!g.ThumbSize) return RECT{};
    return vertical ? RECT{r.left, r.top + g.ThumbOffset, r.right, r.top + g.ThumbOffset + g.ThumbSize}
                    : RECT{r.left + g.ThumbOffset, r.top, r.left + g.ThumbOffset + g.ThumbSize, r.bottom};
}

// Paints each bar that the system shows, in the flat look, into a bitmap first so that it lands whole.
void TScrollbarPack::Paint() {
    if (!FHandle) return;
    HDC dc = ::GetWindowDC(FHandle);
    if (!dc) return;
    auto release = ScopeExit([&] { ::ReleaseDC(FHandle, dc); });
    const COLORREF track = FlatTrackColor(), thumb = FlatThumbColor(), face = ::GetSysColor(COLOR_BTNFACE),
                   shadow = ::GetSysColor(COLOR_BTNSHADOW);
    for (int bar : {SB_HORZ, SB_VERT}) {
        RECT r;
        if (!BarRect(bar, r)) continue;
        const bool vertical = bar == SB_VERT;
        const int w = r.right - r.left, h = r.bottom - r.top;
        const int length = vertical ? h : w, thickness = vertical ? w : h;
        const TFlatBar& b = Bar(bar);
        const TBarGeometry g = Measure(b, length, thickness);
        HDC mem = ::CreateCompatibleDC(dc);
        HBITMAP bitmap = ::CreateCompatibleBitmap(dc, w, h);
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        Fill(mem, RECT{0, 0, w, h}, track);
        const COLORREF glyph = ::GetSysColor(b.Enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        const RECT first = vertical ? RECT{0, 0, w, g.Arrow} : RECT{0, 0, g.Arrow, h};
        const RECT last = vertical ? RECT{0, h - g.Arrow, w, h} : RECT{w - g.Arrow, 0, w, h};
        for (const RECT& a : {first, last}) {
            if (a.right <= a.left || a.bottom <= a.top) continue;
            Fill(mem, a, face);
            Frame(mem, a, shadow);
        }
        Arrow(mem, first, vertical ? 0 : 2, glyph);
        Arrow(mem, last, vertical ? 1 : 3, glyph);
        if (g.ThumbSize) {
            const RECT t = vertical ? RECT{0, g.ThumbOffset, w, g.ThumbOffset + g.ThumbSize}
                                    : RECT{g.ThumbOffset, 0, g.ThumbOffset + g.ThumbSize, h};
            Fill(mem, t, thumb);
            Frame(mem, t, shadow);
        }
        ::BitBlt(dc, r.left, r.top, w, h, mem, 0, 0, SRCCOPY);
        ::SelectObject(mem, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(mem);
    }
}

// ---- TScrollBarPackerDepartment

TScrollBarPackerDepartment::TScrollBarPackerDepartment() {
    FIdleHandler = AddIdleHandler([this] { RefreshDirty(); });
}

TScrollBarPackerDepartment::~TScrollBarPackerDepartment() {
    RemoveIdleHandler(FIdleHandler);
    while (!FPacks.empty()) delete FPacks.back(); // each leaves the list as it goes
}

TScrollbarPack* TScrollBarPackerDepartment::Find(const TWinControl& control) const {
    for (int i = control.ComponentCount() - 1; i >= 0; --i)
        if (auto* pack = dynamic_cast<TScrollbarPack*>(control.Component(i)); pack && &pack->Control() == &control)
            return pack;
    return nullptr;
}

void TScrollBarPackerDepartment::AddControl(TWinControl& control) {
    if (TScrollbarPack* pack = Find(control)) {
        pack->Attach(control.Handle()); // a new window of a control that has its pack
        return;
    }
    if (dynamic_cast<const TListView*>(&control)) {
        ::SendMessageW(control.Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FLATSB, LVS_EX_FLATSB);
        return;
    }
    unsigned options = 0;
    bool showHide = true;
    if (WantsPack(control, options, showHide)) new TScrollbarPack(&control); // owned by the control
}

void TScrollBarPackerDepartment::Remove(TScrollbarPack* pack) { std::erase(FPacks, pack); }

void TScrollBarPackerDepartment::RefreshDirty() {
    const std::vector<TScrollbarPack*> packs = FPacks; // a refresh may free controls
    for (TScrollbarPack* pack : packs)
        if (std::find(FPacks.begin(), FPacks.end(), pack) != FPacks.end()) pack->RefreshIfDirty();
}

// ---- the switch

TScrollBarPackerDepartment* ScrollBarPackers() { return gDepartment; }
bool ScrollBarPacking() { return gDepartment != nullptr; }

void SetScrollBarPacking(bool on) {
    if (on) {
        if (!gDepartment) gDepartment = new TScrollBarPackerDepartment;
        SetCreationHook([](TWinControl& control) {
            if (gDepartment) gDepartment->AddControl(control);
        });
    } else {
        SetCreationHook(nullptr);
        delete gDepartment; // its packs leave it as they go
        gDepartment = nullptr;
    }
}
