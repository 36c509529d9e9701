// Puts a new control of a test's form in place: into `parent`, at the given bounds.
#pragma once

#include "ui/controls/WinControl.h"

template <class T> T* Place(T* control, TWinControl* parent, int x, int y, int width, int height) {
    control->SetParent(parent);
    control->SetBounds(x, y, width, height);
    return control;
}
