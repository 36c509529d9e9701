// The routines that paint one cell: background styles and lines, edge lines, pictures and texts. The
// view's painter and the accounting digit columns call them; rectangles are in device pixels. The
// background lines, the bevel and the picture part put back the pen or copy mode that they change;
// the background, the edges and the text leave the pen, brush and font as they set them, and callers
// set what they need before each use. User-interface thread only: the pattern and the scratch bitmap
// are module state.
#pragma once

#include <functional>
#include <vector>

#include "grid/api/CellIntf.h"
#include "grid/api/GridDataIntf.h"
#include "grid/api/GridTypes.h"
#include "runtime/String.h"
#include "runtime/Windows.h"

class TCanvas;
class TGraphic;

// Start-up and shut-down of the module's drawing state (the 8 x 8 pattern bitmap and its brushes).
void InitCellRender();
void DoneCellRender();

// Fills the cell and its left and top grid line. cbsAuto draws nothing; cbsClear fills with
// ClearColor; the patterns paint set bits in BackColor and clear ones white; the bevels draw their
// lines inside the filled cell.
void DrawCellBackground(TCanvas& Canvas, const RECT& Rect, TCellBGStyle Style, TColor BackColor, TColor ClearColor);
// Grey lines across the middle of the cell.
void DrawCellBackLines(TCanvas& Canvas, const RECT& Rect, TCellBGLines Lines);

// One edge of a cell, horizontal or vertical: the main line and, for the thick, double and strong
// styles, the inner line one pixel left of or above it. The outer line of the double and strong
// styles is drawn by the second routine at the place its caller gives.
void DrawCellEdgeLine(TCanvas& Canvas, int X1, int Y1, int X2, int Y2, TCellEdgeStyle EdgeStyle, TColor Color);
void DrawCellEdgeOuterLine(TCanvas& Canvas, int X1, int Y1, int X2, int Y2, TCellEdgeStyle EdgeStyle, TColor Color);

// A picture inside its own cell, zoomed, placed by the alignments, stretched for ctaExtend and
// shrunk to the cell when asked.
void DrawGraphicInRect(TCanvas& Canvas, const RECT& Rect, TGraphic* Graphic, TCellTextAlign HorzAlign,
                       TCellTextAlign VertAlign, double Zoom, bool ShrinkToFit);

// The part of a picture on one axis that falls into a cell span [A, B): Source in picture pixels,
// Dest in device pixels.
struct TPictureSpan {
    int SourceFrom = 0, SourceTo = 0;
    int DestFrom = 0, DestTo = 0;
};
TPictureSpan CalcPictureSpan(int Size, int A, int B, double Zoom, TCellTextAlign Align);

// A picture cut to the cell: the part that the alignment puts into the rectangle, ANDed onto the
// canvas so that white pixels let the background show. PictureZoom <= 0 means the view's zoom alone.
void DrawPictureClipped(TCanvas& Canvas, const RECT& Rect, TGraphic* Picture, TCellTextAlign HorzAlign,
                        TCellTextAlign VertAlign, double ViewZoom, double PictureZoom);
// Draws Source (picture pixels) of the graphic onto Dest with the AND raster operation.
void DrawPicturePart(TCanvas& Canvas, TGraphic& Graphic, const RECT& Source, const RECT& Dest);

// The part of an owner cell's picture that reaches into another cell on one axis. Painted and Owner
// are the two indexes, [A, B) the painted span, OwnerSize the owner's size and Between the sizes of
// the indexes strictly between them. False when nothing of the picture reaches the painted cell.
bool CalcOverflowSpan(int Size, double Zoom, TCellTextAlign Align, int Painted, int Owner, int A, int B, int OwnerSize,
                      int Between, TPictureSpan& Span);

// The size of a column or row as the view shows it.
using TAxisSizeFunc = std::function<int(int Index)>;

// Paints into PaintedCell the part of OwnerCell's signature picture that overflows into it. ColSize
// and RowSize give the owner's size when set; the document's axis sizes serve otherwise.
void DrawOverflowPicture(TCanvas& Canvas, const RECT& PaintedRect, POINT PaintedCell, POINT OwnerCell,
                         IGridData* GridData, double ViewZoom, const TAxisSizeFunc& ColSize = {},
                         const TAxisSizeFunc& RowSize = {});

// A cell text with the cell's font, alignments, indent, wrapping, vertical text and shrink-to-fit.
// Zoom scales the font; KeepFont leaves the canvas's font face as the caller set it. Lines, when
// given, receives the display lines.
void DrawCellText(TCanvas& Canvas, StringView Text, ICellProperty* CellProp, const RECT& Rect, double Zoom,
                  std::vector<String>* Lines = nullptr, bool KeepFont = false);
// One line of horizontal text; sparse and extend spread the characters over the width.
void DrawTextLine(TCanvas& Canvas, StringView Text, const RECT& Rect, TCellTextAlign HorzAlign, UINT Flags);

// Right < Left or Bottom < Top.
inline bool IsFieldEmpty(const TGridField& Field) { return Field.Right < Field.Left || Field.Bottom < Field.Top; }

// The alignment groups: back (right or bottom), the centre group, fore (left or top).
inline bool IsBackAlign(TCellTextAlign a) { return a == ctaBack || a == ctaMightBack; }
inline bool IsCenterGroup(TCellTextAlign a) { return a == ctaCenter || a == ctaSparse || a == ctaExtend; }
