/*
 * Paints the share of a signature picture that runs from its owner cell into another cell. The
 * owner's data is checked first, then each axis is worked out by itself, and the two spans go to
 * DrawPicturePart. Both axes must yield something, or nothing is drawn.
 */
#include <algorithm>

#include "grid/api/CellDataIntf.h"
#include "grid/measure/TextMeasure.h"
#include "grid/render/CellRender.h"
#include "ui/pictures/Picture.h"

bool CalcOverflowSpan(int Size, double Zoom, TCellTextAlign Align, int Painted, int Owner, int A, int B, int OwnerSize,
                      int Between, TPictureSpan& Span) {
    // Cells may differ on one axis only. On the axis where they share the index, the picture is
    // simply cut to the span by its alignment.
    if (Painted == Owner) {
        Span = CalcPictureSpan(Size, A, B, Zoom, Align);
        return Span.SourceTo > Span.SourceFrom && Span.DestTo > Span.DestFrom;
    }
    const int p = RoundEven(Size * Zoom);
    int reach = 0; // how far the picture reaches into the painted cell, in device pixels
    // A centred picture runs over equally at both sides: 300 pixels, an owner of 100 and 50
    // between reach 150 - (50 + 50) = 50. A back-aligned one runs over only into lower indexes,
    // the others only into higher ones, here by 300 - 150 = 150. Zero or less means that it ends
    // before the painted cell.
    if (IsCenterGroup(Align))
        reach = RoundEven(p / 2.0 - (Between + OwnerSize / 2.0));
    else if (Painted < Owner ? IsBackAlign(Align) : !IsBackAlign(Align))
        reach = p - (OwnerSize + Between);
    const int width = std::min(reach, B - A);
    if (width <= 0) return false;
    // With a reach of 150, a painted span of 60 and zoom 1, a lower index shows source [90, 150).
    // For a picture of 300, a higher index shows [150, 210).
    if (Painted < Owner) {
        // The picture's part that ends `reach` pixels before its far end sits at the painted cell's far end.
        Span = {RoundEven((reach - width) / Zoom), RoundEven(reach / Zoom), B - width, B};
    } else {
        // The part that starts `reach` pixels before the picture's end sits at the painted cell's near end.
        Span = {RoundEven((p - reach) / Zoom), RoundEven((p - reach + width) / Zoom), A, A + width};
    }
    // Rounding may put the end past the picture. It may also leave no source pixel at all: one
    // device pixel at zoom 4 rounds to an empty span, which counts as no reach.
    Span.SourceTo = std::min(Span.SourceTo, Size);
    return Span.SourceTo > Span.SourceFrom;
}

namespace {

// The sum of the sizes of the indexes strictly between a and b.
int SizesBetween(IGridAxisInfo& axis, int a, int b) {
    int sum = 0;
    // The order of a and b does not matter; indexes 2 and 5 add the sizes of 3 and 4, and
    // neighbours or equal indexes give 0.
    for (int i = std::min(a, b) + 1; i < std::max(a, b); ++i) sum += axis.GetSize(i);
    return sum;
}

} // namespace

void DrawOverflowPicture(TCanvas& Canvas, const RECT& PaintedRect, POINT PaintedCell, POINT OwnerCell,
                         IGridData* GridData, double ViewZoom, const TAxisSizeFunc& ColSize,
                         const TAxisSizeFunc& RowSize) {
    if (!GridData) return;
    Ref<IGridCell> owner = GridData->GetCells(int(OwnerCell.x), int(OwnerCell.y));
    if (!owner || owner->GetDataType() != cdtGraphic) return;
    Ref<ICellDataProperty> dataProp = owner.As<ICellDataProperty>();
    if (!dataProp) return;
    Ref<IGraphicCellData> data = dataProp->CreateCellData().As<IGraphicCellData>();
    if (!data || data->GetGraphicMode() != cgmSignature) return;
    TPicture* picture = data->GetPicture();
    if (!picture || picture->Empty()) return;
    TGraphic& graphic = *picture->Graphic();
    // A percentage on top of the view's zoom: 50 at view zoom 2 gives 1.0. Zero means the view's
    // zoom alone.
    const int proportion = data->GetZoomProportion();
    const double z = proportion ? proportion * ViewZoom / 100.0 : ViewZoom;
    if (z <= 0) return;

    Ref<IGridAxisInfo> cols = GridData->GetColAxisInfo(), rows = GridData->GetRowAxisInfo();
    if (!cols || !rows) return;
    const int ownerWidth = ColSize ? ColSize(int(OwnerCell.x)) : cols->GetSize(int(OwnerCell.x));
    const int ownerHeight = RowSize ? RowSize(int(OwnerCell.y)) : rows->GetSize(int(OwnerCell.y));
    TPictureSpan h, v;
    if (!CalcOverflowSpan(graphic.Width(), z, owner->GetHorzAlign(), int(PaintedCell.x), int(OwnerCell.x),
                          PaintedRect.left, PaintedRect.right, ownerWidth,
                          SizesBetween(*cols, int(PaintedCell.x), int(OwnerCell.x)), h) ||
        !CalcOverflowSpan(graphic.Height(), z, owner->GetVertAlign(), int(PaintedCell.y), int(OwnerCell.y),
                          PaintedRect.top, PaintedRect.bottom, ownerHeight,
                          SizesBetween(*rows, int(PaintedCell.y), int(OwnerCell.y)), v))
        return;
    DrawPicturePart(Canvas, graphic, RECT{h.SourceFrom, v.SourceFrom, h.SourceTo, v.SourceTo},
                    RECT{h.DestFrom, v.DestFrom, h.DestTo, v.DestTo});
}
