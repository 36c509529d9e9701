// A grid view in a form on the desktop, with a small document, focused and with a current cell.
#pragma once

#include <gtest/gtest.h>

#include "grid/view/CellEditor.h"
#include "grid/view/GridView.h"
#include "grid/view/MouseInput.h"
#include "ui/Keys.h"
#include "ui/forms/Form.h"

struct TViewWindow {
    TForm Form{nullptr};
    TGridView* View;

    TViewWindow() {
        Form.SetBounds(100, 100, 520, 360);
        View = new TGridView(&Form);
        View->SetParent(&Form);
        View->SetBounds(8, 8, 480, 300);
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
        MouseButtonAt(At, MOUSEEVENTF_LEFTDOWN);
        Pump(30);
        MouseButtonAt(At, MOUSEEVENTF_LEFTUP);
        last = ::GetTickCount();
        Pump(80);
    }
    bool EditorOpen() { return View->GetEditing() && Editor().EditorVisible(); }
};
