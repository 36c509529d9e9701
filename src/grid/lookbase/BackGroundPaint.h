// The backgrounds of the good-look controls: a two-colour gradient in bands, and a picture tiled
// over the whole scrollable area. Rectangles are in the canvas's own pixels.
#pragma once

#include "runtime/Windows.h"
#include "ui/graphics/Colors.h"

class TCanvas;
class TGraphic;

// The width of a band over Length pixels: Step itself when above 0; else automatic, Length div 50 + 1,
// halved for a mirrored gradient and at most 10. Never below 1.
int GradientStep(int Length, bool Half, int Step);

// The colour of the band at Offset over Length pixels, from RGB colours: Color1 at offset 0 towards
// Color2 at the far end, or, mirrored, Color2 in the middle and Color1 at both ends. A mirrored
// gradient shorter than 2 pixels has no middle and is Color1 throughout.
TColor GradientBandColor(TColor Color1, TColor Color2, int Offset, int Length, bool Half);

// Fills Rect with bands running left to right when Horz, else top to bottom. With CheckVisible the
// bands outside the canvas's visible region are skipped. Gives the number of bands filled.
int FillGradient(TCanvas& Canvas, const RECT& Rect, TColor Color1, TColor Color2, bool Horz, bool Half, int Step,
                 bool CheckVisible);

// Fills Rect white and tiles Graphic over it from its top-left corner; the tiles outside the canvas's
// visible region are skipped. Gives the number of tiles drawn.
int TileBackGround(TCanvas& Canvas, const RECT& Rect, TGraphic& Graphic);
