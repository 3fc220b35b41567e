/*
 * Paints a speed button by first composing its face in an off-screen bitmap filled with clGreen.
 * That bitmap is then copied with green as the transparent colour, so untouched pixels show the
 * parent. The face is either a flat edge or a gradient from speed_button_face, and a round rim is
 * added for bsRound. The glyph and caption are drawn straight onto the canvas afterwards by
 * painter_, which keeps a prepared glyph image; the glyph setters drop that image. Mouse entry and
 * exit toggle mouseInside_ and repaint only while TracksMouse holds.
 */
#include "speed_button.h"

#include <QWidget>

#include "bitmap.h"
#include "canvas.h"
#include "drawing_routines.h"
#include "edges.h"
#include "speed_button_face.h"

namespace {

// The inside of a round button's rim while its face is put together.
constexpr TColor RimInside = 0x5A0664;

}  // namespace

TsfSpeedButton::TsfSpeedButton(TComponent* owner) : TSpeedButton(owner) { SetColor(clBtnFace); }

void TsfSpeedButton::SetGradientStart(TColor color) {
    gradientStart_ = color;
    Invalidate();
}

void TsfSpeedButton::SetGradientEnd(TColor color) {
    gradientEnd_ = color;
    Invalidate();
}

void TsfSpeedButton::SetGradientDirection(TGradientDirection direction) {
    gradientDirection_ = direction;
    Invalidate();
}

void TsfSpeedButton::SetGlyph(const TBitmap& bitmap) {
    // The prepared image comes from the old bitmap; dropping it makes the next DrawGlyph build it
    // again.
    painter_.Invalidate();
    TSpeedButton::SetGlyph(bitmap);
}

void TsfSpeedButton::SetNumGlyphs(int count) {
    painter_.Invalidate();
    TSpeedButton::SetNumGlyphs(count);
}

bool TsfSpeedButton::TracksMouse() const {
    // A disabled button, an automatic drag, or a non-flat face with a hidden border ignores
    // hovering.
    return Enabled() && DragMode() != dmAutomatic && (Flat() || !gradientHideBorder_);
}

void TsfSpeedButton::MouseEnter() {
    TGraphicControl::MouseEnter();
    // There is no hover highlight while any widget holds the mouse grab.
    if (TracksMouse() && !QWidget::mouseGrabber() && !mouseInside_) {
        mouseInside_ = true;
        Invalidate();
    }
}

void TsfSpeedButton::MouseLeave() {
    TGraphicControl::MouseLeave();
    // While Tracking() is true, the highlight stays after the mouse leaves.
    if (TracksMouse() && !Tracking() && mouseInside_) {
        mouseInside_ = false;
        Invalidate();
    }
}

void TsfSpeedButton::Paint() {
    const TButtonState state = State();
    const int w = Width();
    const int h = Height();
    TBitmap face(w, h);
    TCanvas& faceCanvas = face.Canvas();
    // Whatever the face leaves green shows the parent.
    faceCanvas.Brush = {clGreen, bsSolid};
    faceCanvas.FillRect({0, 0, w, h});
    faceCanvas.Font = Font();
    TRect r{0, 0, w, h};
    const bool pressed = state == bsDown || state == bsExclusive;
    if (Flat()) {
        if (pressed || (mouseInside_ && state != bsDisabled)) {
            DrawEdge(faceCanvas, r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                     BF_RECT | (Transparent() ? 0 : BF_MIDDLE));
        } else if (!Transparent()) {
            faceCanvas.Brush = {Color(), bsSolid};
            faceCanvas.FillRect(r);
        }
        // In flat mode the glyph and caption are laid out one pixel inside the edge; the gradient
        // face keeps the full rectangle.
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    } else {
        DrawGradientFace(faceCanvas, ClientRect(), state == bsDown, gradientStart_, gradientEnd_, gradientDirection_,
                         gradientHideBorder_, gradientBorderColor_, mouseInside_);
    }
    if (state == bsExclusive && (!Flat() || !mouseInside_)) {
        faceCanvas.Brush = {clBtnFace, bsDither};
        faceCanvas.FillRect(r);
    }
    // The rim is drawn on a green bitmap and flood-filled inside with RimInside. Copying that
    // bitmap with RimInside transparent brings over only the rim and the green corners. The final
    // green-transparent copy then lets the parent show in those corners. If the rim is too small
    // to draw, the fill covers everything and nothing is copied.
    if (style_ == bsRound) {
        TBitmap work(w, h);
        TCanvas& workCanvas = work.Canvas();
        workCanvas.Brush = {clGreen, bsSolid};
        workCanvas.FillRect({0, 0, w, h});
        DrawRoundRim(workCanvas, w, h, state == bsDown || !Down());
        workCanvas.Brush = {RimInside, bsSolid};
        workCanvas.FloodFill(w / 2, h / 2, clGreen);
        DrawBitmapTransparent(faceCanvas, 0, 0, 0, 0, RimInside, work);
    }
    TCanvas& canvas = Canvas();
    canvas.Font = Font();
    DrawBitmapTransparent(canvas, 0, 0, 0, 0, clGreen, face);

    // Only the character set follows the button's font.
    painter_.Font.Charset = Font().Charset;
    const sfSpeedButton::TGlyphLayout layout = painter_.CalcLayout(
        canvas, r, sfSpeedButton::TButtonGlyph::CellSize(Glyph()), Caption(), Layout(), Margin(), Spacing());
    painter_.DrawGlyph(canvas, Glyph(), layout.glyph);
    painter_.DrawCaption(canvas, Caption(), layout.caption, state != bsDisabled);
}
