// A grid view in a form on the desktop, with a small document, focused and with a current cell.
#pragma once

#include <gtest/gtest.h>

#include "grid/view/CellEditor.h"
#include "grid/view/GridView.h"
#include "grid/view/MouseInput.h"
#include "ui/Keys.h"
#include "ui/forms/Form.h"

// The key-ups and mouse buttons that this thread has taken from its queue: a test that sent input
// waits until it has been handled, never for a fixed time.
struct TInputSeen {
    int KeyUps = 0, Downs = 0, Ups = 0;
    POINT LastMove{-1, -1};
    HHOOK Hook = nullptr;
    static TInputSeen& Get() {
        static TInputSeen seen;
        return seen;
    }
    static LRESULT CALLBACK Watch(int Code, WPARAM Removed, LPARAM Msg) {
        TInputSeen& s = Get();
        if (Code == HC_ACTION && Removed == PM_REMOVE) {
            const MSG& m = *reinterpret_cast<const MSG*>(Msg);
            if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) ++s.KeyUps;
            if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK) ++s.Downs;
            if (m.message == WM_LBUTTONUP) ++s.Ups;
            if (m.message == WM_MOUSEMOVE) s.LastMove = m.pt;
        }
        return ::CallNextHookEx(s.Hook, Code, Removed, Msg);
    }
};

struct TViewWindow {
    TForm Form{nullptr};
    TGridView* View;

    TViewWindow() {
        TInputSeen& seen = TInputSeen::Get();
        if (!seen.Hook)
            seen.Hook = ::SetWindowsHookExW(WH_GETMESSAGE, TInputSeen::Watch, nullptr, ::GetCurrentThreadId());
        Form.SetBounds(100, 100, 520, 360);
        View = Place(new TGridView(&Form), &Form, 8, 8, 480, 300);
        View->SetColCount(8);
        View->SetRowCount(12);
        View->GetGridData()->SetUndoActive(true);
        View->GetGridData()->SetTraceUndoCount(20);
        Form.Show();
        View->SetFocus();
        Pump(100);
    }
    IGridData& Doc() { return *View->GetGridData(); }
    TPlugCellEditor& Editor() { return *View->Editor(); }
    // Makes the cell current and gives the view the focus, and waits until it holds it: a window that
    // has just come up may take a while to get it.
    void Select(int Col, int Row) {
        View->SetFocus();
        View->SetCurrent(Col, Row);
        PumpUntil([&] {
            if (::GetFocus() != View->Handle()) View->SetFocus();
            return ::GetFocus() == View->Handle();
        });
    }
    // The screen point of a point inside a cell, from its top-left corner.
    POINT CellPoint(int Col, int Row, int Dx, int Dy) {
        RECT r = View->GetCellRect(Col, Row, true);
        return View->ClientToScreen(POINT{r.left + Dx, r.top + Dy});
    }
    // A single click: one that follows another within the double-click time would be a double click.
    void Click(POINT At) {
        static DWORD last = 0;
        const int wait = int(::GetDoubleClickTime()) + 50 - int(::GetTickCount() - last);
        if (last && wait > 0) Pump(wait);
        TInputSeen& seen = TInputSeen::Get();
        const int downs = seen.Downs, ups = seen.Ups;
        MouseButtonAt(At, MOUSEEVENTF_LEFTDOWN);
        PumpUntil([&] { return seen.Downs > downs; });
        MouseButtonAt(At, MOUSEEVENTF_LEFTUP);
        last = ::GetTickCount();
        PumpUntil([&] { return seen.Ups > ups; });
    }
    // Sends keys and waits until Count key-ups more have been handled.
    template <class Send> void Keys(int Count, Send&& send) {
        TInputSeen& seen = TInputSeen::Get();
        const int before = seen.KeyUps;
        send();
        PumpUntil([&] { return seen.KeyUps >= before + Count; });
    }
    void Type(StringView Text) {
        Keys(int(Text.size()), [&] { SendText(Text); });
    }
    bool EditorOpen() { return View->GetEditing() && Editor().EditorVisible(); }
};
