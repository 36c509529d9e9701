/*
 * Puts a live grid view on the screen and reads its pixels back, so that what partial painting
 * left there can be held against a full repaint. Both captures pump messages first, so pending
 * paints are in the picture before the bitmaps are compared. The sheet filler supplies uneven
 * content to paint.
 */
#include "ViewWindow.h"

#include "runtime/Stream.h"

TViewWindow::TViewWindow(int width, int height) : Form(std::make_unique<TForm>(nullptr)) {
    Form->SetCaption(L"表格视图");
    Form->SetClientSize(width + 20, height + 20);
    Grid = new TGridView(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(10, 10, width, height);
    Form->Show();
    Pump();
}

TViewWindow::~TViewWindow() {
    Form.reset();
    Application().ProcessMessages();
}

void TViewWindow::Pump() {
    for (int i = 0; i < 3; ++i) {
        Application().ProcessMessages();
        // UpdateWindow paints at once whatever is invalid; the messages handled in the next round
        // may invalidate more.
        if (Grid->HandleAllocated()) ::UpdateWindow(Grid->Handle());
    }
}

std::unique_ptr<TBitmap> TViewWindow::Capture() {
    Pump();
    const RECT r = Grid->ClientRect();
    auto bitmap = std::make_unique<TBitmap>(r.right, r.bottom);
    HDC dc = ::GetDC(Grid->Handle());
    ::BitBlt(bitmap->Canvas().Handle(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    ::ReleaseDC(Grid->Handle(), dc);
    return bitmap;
}

std::unique_ptr<TBitmap> TViewWindow::FullRepaint() {
    ::InvalidateRect(Grid->Handle(), nullptr, FALSE);
    return Capture();
}

int DifferingPixels(TBitmap& a, TBitmap& b, POINT* First) {
    // Bitmaps of different size give -1, so only 0 means equal.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int n = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const auto* pa = static_cast<const uint32_t*>(a.ScanLine(y));
        const auto* pb = static_cast<const uint32_t*>(b.ScanLine(y));
        for (int x = 0; x < a.Width(); ++x) {
            // The mask drops the top byte: 0xFF102030 equals 0x00102030.
            if ((pa[x] & 0xFFFFFF) == (pb[x] & 0xFFFFFF)) continue;
            if (n++ == 0 && First) *First = POINT{x, y};
        }
    }
    return n;
}

void SaveBitmap(TBitmap& bitmap, const String& fileName) {
    TFileStream file(fileName, FileMode::Create);
    bitmap.SaveToStream(file);
}

void FillSheet(IGridData& data, int Cols, int Rows) {
    data.BeginUpdate();
    data.SetColCount(Cols);
    data.SetRowCount(Rows);
    // Widths differ by column: 59 for column 1, 50 for 4, 77 for 7.
    for (int c = 1; c < Cols; c += 3) data.SetColWidths(c, 50 + c % 4 * 9);
    for (int r = 1; r < Rows; r += 4) data.SetRowHeights(r, 17 + r % 3 * 4);
    // Texts stop at row 199, however many rows there are.
    for (int r = 1; r < std::min(Rows, 200); ++r)
        for (int c = 1; c < Cols; ++c) data.SetCellData(c, r, std::to_wstring(r) + L":" + std::to_wstring(c));
    data.EndUpdate();
}
