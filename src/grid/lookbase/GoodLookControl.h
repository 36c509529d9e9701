// The base of the controls that carry a decorated background under their content: a plain colour,
// a two-colour gradient, or a tiled picture, laid out over the whole scrollable area so that it
// scrolls with the content. It may be kept in a bitmap cache, and a transparent control lets its
// parent paint through it.
#pragma once

#include <memory>

#include "ui/controls/CustomControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/pictures/Picture.h"

enum TGoodLookBorderStyle : uint8_t { glbNone, glbSingle };

class TCustomGoodLookControl : public TCustomControl {
public:
    explicit TCustomGoodLookControl(TComponent* owner);
    ~TCustomGoodLookControl() override;

    TGoodLookBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TGoodLookBorderStyle value);
    TColor GradientColor1() const { return FGradientColor1; }
    void SetGradientColor1(TColor value);
    TColor GradientColor2() const { return FGradientColor2; }
    void SetGradientColor2(TColor value);
    // Bands run left to right when set, else top to bottom.
    bool GradientHorz() const { return FGradientHorz; }
    void SetGradientHorz(bool value);
    // Colour 1 at both ends and colour 2 in the middle.
    bool GradientHalf() const { return FGradientHalf; }
    void SetGradientHalf(bool value);
    TPicture& FillPicture() { return FFillPicture; }
    void SetFillPicture(const TPicture& value) { FFillPicture.Assign(value); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // Set by every change of the look; the owner clears it once the look is saved.
    bool FViewModified = false;

    void WndProc(TMessage& message) override;

    // The client area widened by the scroll ranges: the area the background is laid out over.
    RECT GetVirtualClientRect();
    // The cache bitmap, or nil.
    TBitmap* BackGroundCache() const { return FBackGroundCache.get(); }

protected:
    virtual void SizeChanged();
    virtual void UpdateBackGroundCache();
    virtual void DrawBackGround(HDC dc);
    // Step 0 is automatic; the cache is painted with step 1.
    virtual void PaintBackGround(TCanvas& canvas, const RECT& rect, int step);

    void CreateParams(TCreateParams& params) override;
    void PaintWindow(HDC dc) override;
    void ColorChanged() override;
    void Ctl3DChanged() override;

    // Chosen by the descendant: keep the background in a bitmap, and draw it when the window erases
    // its background rather than when it paints.
    bool FUseDrawCache = false;
    bool FEraseDraw = false;

private:
    void Changed();
    bool EraseBackGround(HDC dc);
    void SetGradientColor(TColor& color, TColor value);

    TGoodLookBorderStyle FBorderStyle = glbNone;
    TColor FGradientColor1 = clBtnFace;
    TColor FGradientColor2 = clBtnShadow;
    bool FGradientHorz = false;
    bool FGradientHalf = false;
    bool FTransparent = false;
    bool FParentDrawing = false; // the parent is painting into this control's context
    TPicture FFillPicture;
    std::unique_ptr<TBitmap> FBackGroundCache;
};
