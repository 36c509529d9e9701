/*
 * Strokes the edges of cells from a table that turns an edge style into a set of parallel
 * one-pixel lines and a pen style. Both drawing routines look the style up, set pen and brush, and
 * then stroke. The first draws the inner and main line, the second just the outer one, at
 * coordinates of its own, so a double or strong edge takes a call to each with the same style and
 * colour.
 */
#include "grid/render/CellRender.h"
#include "ui/graphics/Canvas.h"

namespace {

// Bits that combine in TEdgeStyleInfo::lines. A double style holds 1 | 4 = 5, so DrawCellEdgeLine
// draws only its inner line and leaves the main position empty.
enum : unsigned { InnerLine = 1, MainLine = 2, OuterLine = 4 };

struct TEdgeStyleInfo {
    unsigned lines;
    TPenStyle pen;
};

// By TCellEdgeStyle. The dash forms of the thick, double and strong styles use the dash-dot-dot pen.
constexpr TEdgeStyleInfo EdgeStyles[16] = {
    {MainLine, TPenStyle::Solid},                              // cesAuto
    {0, TPenStyle::Clear},                                     // cesNone
    {MainLine, TPenStyle::Solid},                              // cesSingle
    {MainLine, TPenStyle::Dash},                               // cesSingleDash
    {MainLine, TPenStyle::Dot},                                // cesSingleDot
    {MainLine, TPenStyle::DashDot},                            // cesSingleDashDot
    {MainLine, TPenStyle::DashDotDot},                         // cesSingleDashDotDot
    {InnerLine | MainLine, TPenStyle::Solid},                  // cesThick
    {InnerLine | MainLine, TPenStyle::DashDotDot},             // cesThickDash
    {InnerLine | MainLine, TPenStyle::Dot},                    // cesThickDot
    {InnerLine | OuterLine, TPenStyle::Solid},                 // cesDouble
    {InnerLine | OuterLine, TPenStyle::DashDotDot},            // cesDoubleDash
    {InnerLine | OuterLine, TPenStyle::Dot},                   // cesDoubleDot
    {InnerLine | MainLine | OuterLine, TPenStyle::Solid},      // cesStrong
    {InnerLine | MainLine | OuterLine, TPenStyle::DashDotDot}, // cesStrongDash
    {InnerLine | MainLine | OuterLine, TPenStyle::Dot},        // cesStrongDot
};

// The style value is masked to its low 7 bits; values past the table draw nothing.
const TEdgeStyleInfo* InfoOf(TCellEdgeStyle style) {
    // 0x83 is masked to 3 and gives cesSingleDash; 0x10 stays 16, one past the table, and gives
    // null.
    const unsigned v = unsigned(style) & 0x7F;
    return v < 16 ? &EdgeStyles[v] : nullptr;
}

void SetEdgePen(TCanvas& canvas, const TEdgeStyleInfo& info, TColor color) {
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(color);
    canvas.Pen().SetStyle(info.pen);
    // DrawCellBackground and DrawCellText leave the brush clear, so it is made solid again for
    // each edge.
    canvas.Brush().SetStyle(TBrushStyle::Solid);
    canvas.Brush().SetColor(clWhite); // the gaps of dashed pens
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

} // namespace

void DrawCellEdgeLine(TCanvas& Canvas, int X1, int Y1, int X2, int Y2, TCellEdgeStyle EdgeStyle, TColor Color) {
    const TEdgeStyleInfo* info = InfoOf(EdgeStyle);
    VT_ASSERT(X1 == X2 || Y1 == Y2);
    if (!info) return;
    SetEdgePen(Canvas, *info, Color);
    if (info->lines & InnerLine) {
        // The inner line shifts left for a vertical edge and up for a horizontal one. Only the X
        // values are compared, which is why the line must be axis-parallel; a single point counts
        // as vertical.
        if (X1 == X2)
            Line(Canvas, X1 - 1, Y1, X2 - 1, Y2);
        else
            Line(Canvas, X1, Y1 - 1, X2, Y2 - 1);
    }
    if (info->lines & MainLine) Line(Canvas, X1, Y1, X2, Y2);
}

void DrawCellEdgeOuterLine(TCanvas& Canvas, int X1, int Y1, int X2, int Y2, TCellEdgeStyle EdgeStyle, TColor Color) {
    const TEdgeStyleInfo* info = InfoOf(EdgeStyle);
    if (!info || !(info->lines & OuterLine)) return;
    SetEdgePen(Canvas, *info, Color);
    Line(Canvas, X1, Y1, X2, Y2);
}
