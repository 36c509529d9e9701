// A grid view in a form on the desktop, with the means to compare what its window shows with a full
// repaint: the client area is read back into a bitmap.
#pragma once

#include <memory>

#include "grid/view/GridView.h"
#include "support/Probes.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

struct TViewWindow {
    std::unique_ptr<TForm> Form;
    TGridView* Grid = nullptr;

    explicit TViewWindow(int width = 520, int height = 360);
    ~TViewWindow();

    void Pump();
    // The client area as it is on the screen now, after pending paints.
    std::unique_ptr<TBitmap> Capture();
    // The client area after the whole window was painted anew.
    std::unique_ptr<TBitmap> FullRepaint();
};

// Pixels of the two bitmaps that differ; the first of them in First.
int DifferingPixels(TBitmap& a, TBitmap& b, POINT* First = nullptr);

// Writes the bitmap as a BMP file into the test's working folder.
void SaveBitmap(TBitmap& bitmap, const String& fileName);

// A document of Cols x Rows cells (title line included) with texts "R:C" and a few sizes varied.
void FillSheet(IGridData& data, int Cols, int Rows);
