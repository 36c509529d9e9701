// A grid view in a window on the desktop, driven by real mouse and key input.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "grid/view/GridMouseTracker.h"
#include "grid/view/MouseInput.h"
#include "ui/Keys.h"
#include "ui/forms/Form.h"

std::ostream& operator<<(std::ostream& os, const TGridField& f);

// The fill copies and the commands that the view asked of its commands.
std::vector<std::pair<TGridField, TGridField>>& FillCopies();
std::vector<String>& Commands();
// Print information and page breaks that keep what they are told; Recalcs counts the recomputations.
void RegisterPrintFakes();
int& Recalcs();

// A view of ColCount - 1 data columns of 60 pixels and RowCount - 1 data rows of 20 in a window
// smaller than the sheet.
struct TViewForm : TForm {
    TGridView* View;
    TViewForm(int ColCount = 12, int RowCount = 1001);
    ~TViewForm() override;
};

class ViewInput : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TGridView& V() { return *FForm->View; }
    IGridData& Data() { return *V().GetGridData(); }
    // The screen point at the middle of a cell, or at (Dx, Dy) from its top-left corner.
    POINT At(int ColNum, int RowNum);
    POINT At(int ColNum, int RowNum, int Dx, int Dy);
    void Click(POINT P, WORD HeldKey = 0);
    void DoubleClick(POINT P);
    void RightClick(POINT P);
    void Drag(POINT From, POINT To, WORD HeldKey = 0);
    void Press(POINT P);
    void MoveTo(POINT P, int Ms = 60);
    void Release(POINT P);
    void Key(WORD K, bool Shift = false, bool Alt = false);
    void CtrlKey(WORD K, bool Shift = false);
    void Wheel(int Notches);

    std::unique_ptr<TViewForm> FForm;
};
