/*
 * Paints a caption with highlight and shadow layers offset in one of eight directions. The caption
 * can be rotated, or set upright letter by letter along an angle, and its face can be graded
 * between two colours. Each Paint builds a Layout from the current settings; it fixes the drawing
 * mode, the layer margins, the face's area and the background shape. Then the background, shadow
 * layers, highlight layers and face are drawn in that order. Depth and direction setters switch
 * the effect style to esCustom, and colour setters switch the scheme to csCustom. Two flags stop
 * this while SetEffectStyle or SetColourScheme apply their own values.
 */
#include "label_effect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <QImage>
#include <QPainter>
#include <QString>

#include "bitmap.h"
#include "canvas.h"
#include "utf8_text.h"

namespace {

// Captions are cut to this many characters by CutToCharacters before any layout.
constexpr std::size_t MaxCaptionChars = 255;

TPoint Offset(TEffectDirection direction) {
    switch (direction) {
    // Each direction is one pixel per step of depth; y grows downward, so edUp is -1.
    case edNone: return {0, 0};
    case edUp: return {0, -1};
    case edUpRight: return {1, -1};
    case edRight: return {1, 0};
    case edDownRight: return {1, 1};
    case edDown: return {0, 1};
    case edDownLeft: return {-1, 1};
    case edLeft: return {-1, 0};
    case edUpLeft: return {-1, -1};
    }
    return {0, 0};
}

// Step `step` of `steps` from one colour to another, per channel, rounded halves to even.
TColor Blend(TColor from, TColor to, int step, int steps) {
    // System colours are resolved first. Example: black to (255, 0, 0) at step 1 of 2 gives 127.5
    // red, which rounds to the even 128.
    from = ColorToRGB(from);
    to = ColorToRGB(to);
    // Zero steps, as for a one-pixel graded span, answer the starting colour.
    if (steps == 0)
        return from;
    auto channel = [&](int a, int b) { return a + int(std::nearbyint(double(step) * (b - a) / steps)); };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

// Paints over the canvas, wherever the mask (dark caption on white) is inked, the colour that
// colourAt answers for that pixel (clNone: nothing), as opaque as the ink is dark times opacity.
void PaintThroughMask(TCanvas& canvas, const TBitmap& mask, double opacity,
                      const std::function<TColor(int x, int y)>& colourAt) {
    QPainter* painter = canvas.Painter();
    if (!painter)
        return;
    const QImage& ink = mask.Image();
    QImage overlay(ink.size(), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    for (int y = 0; y < ink.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            // White mask pixels have no coverage; black has full coverage. Anti-aliased edge
            // pixels get partial coverage.
            const int coverage = 255 - qGray(in[x]);
            if (coverage == 0)
                continue;
            const TColor colour = colourAt(x, y);
            if (colour == clNone)
                continue;
            // Example: full coverage at opacity 0.5 gives alpha 128, and a channel of 255
            // premultiplies to (255 * 128 + 127) / 255 = 128.
            const int alpha = int(std::lround(coverage * opacity));
            auto premultiplied = [alpha](int c) { return (c * alpha + 127) / 255; };
            out[x] = qRgba(premultiplied(GetRValue(colour)), premultiplied(GetGValue(colour)),
                           premultiplied(GetBValue(colour)), alpha);
        }
    }
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Drawn at (0, 0): the mask is built at the client size, so its pixels line up with the
    // canvas.
    painter->drawImage(0, 0, overlay);
    painter->restore();
}

// The convex hull of the points, counter-clockwise (monotone chain).
std::vector<TPoint> ConvexHull(std::vector<TPoint> points) {
    std::ranges::sort(points, [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    auto cross = [](TPoint o, TPoint a, TPoint b) {
        return long(a.X - o.X) * (b.Y - o.Y) - long(a.Y - o.Y) * (b.X - o.X);
    };
    // The lower chain and then the upper chain are built in place, with room for both. A turn of 0
    // or less drops the middle point, so collinear points are left out.
    std::vector<TPoint> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // lower keeps the finished lower chain from being popped while the upper chain is built.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    // The upper chain ends on the first point again, which is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

TRect Union(const TRect& a, const TRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

// Where one paint puts the caption: the layer margins, the caption's placement (in the client
// rectangle, rotated about an origin, or letter by letter upright) and the area of its face.
class Tsf3dText::Layout {
public:
    Layout(const Tsf3dText& label, TCanvas& canvas);

    const std::string& Caption() const { return caption_; }
    // The offset of a layer displaced by (dx, dy) from the face.
    TPoint LayerOffset(int dx, int dy) const {
        // Subtracting lo_ keeps every layer at x and y 0 or more. Plain mode also subtracts
        // shift_, so face and layers sit as one aligned block. Example: highlight edUpLeft 1 and
        // shadow edDownRight 1 give lo_ -1 and hi_ 1. Left-aligned, the face x is 1, the highlight
        // 0 and the shadow 2. Right-aligned, shift_ is 2, so the shadow ends at the right edge and
        // the face one pixel before it.
        return mode_ == Mode::Plain ? TPoint{dx - lo_ - shift_, dy - lo_} : TPoint{dx - lo_, dy - lo_};
    }
    // Draws the caption in colour, moved by offset, with the canvas's font.
    void Draw(TCanvas& canvas, TColor colour, TPoint offset) const;
    // The area of the face, over which a graded face runs.
    const TRect& FaceSpan() const { return faceSpan_; }
    void PaintBackground(TCanvas& canvas, TColor colour) const;

private:
    enum class Mode { Plain, Rotated, Upright };
    struct Letter {
        std::string text;
        TRect box;  // before the layers' offset
    };

    void PlaceRotated(const Tsf3dText& label, TCanvas& canvas);
    void PlaceUpright(const Tsf3dText& label, TCanvas& canvas);

    std::string caption_;
    Mode mode_ = Mode::Plain;
    int lo_ = 0;
    int hi_ = 0;
    int shift_ = 0;
    TRect client_;
    unsigned flags_ = 0;
    TPoint origin_;
    std::vector<Letter> letters_;
    TRect faceSpan_;
    std::vector<TPoint> background_;
};

Tsf3dText::Layout::Layout(const Tsf3dText& label, TCanvas& canvas)
    : caption_(CutToCharacters(label.Caption(), MaxCaptionChars)), client_(label.ClientRect()) {
    const TPoint h = Offset(label.directionHighlight_);
    const TPoint s = Offset(label.directionShadow_);
    const int dh = label.depthHighlight_;
    const int ds = label.depthShadow_;
    // lo_ and hi_ are the extreme displacement of either layer on either axis, with 0 for the face
    // included.
    lo_ = std::min({0, h.X * dh, s.X * ds, h.Y * dh, s.Y * ds});
    hi_ = std::max({0, h.X * dh, s.X * ds, h.Y * dh, s.Y * ds});
    // shift_ matters only in plain mode (see LayerOffset).
    switch (label.alignment_) {
    case taLeftJustify: shift_ = 0; break;
    case taRightJustify: shift_ = hi_ - lo_; break;
    case taCenter: shift_ = (hi_ - lo_) / 2; break;
    }
    canvas.Font = label.Font();
    canvas.Brush.Style = bsClear;
    // A nonzero angle either rotates the font or sets upright letters along it. An angle of 0
    // draws in the client rectangle with DrawText.
    if (label.angle_ != 0 && !label.keepLettersVertical_) {
        // Escapement is in tenths of a degree.
        canvas.Font.Escapement = label.angle_ * 10;
        PlaceRotated(label, canvas);
        return;
    }
    if (label.angle_ != 0) {
        PlaceUpright(label, canvas);
        return;
    }
    flags_ = DT_EXPANDTABS | (label.wordWrap_ ? DT_WORDBREAK : 0) | (label.showAccelChar_ ? 0 : DT_NOPREFIX);
    if (label.alignment_ == taRightJustify)
        flags_ |= DT_RIGHT;
    else if (label.alignment_ == taCenter)
        flags_ |= DT_CENTER;
    const TSize size = canvas.TextExtent(caption_);
    const int width = client_.Width();
    // left repeats where DrawText puts the face on one line. Example: client 142, text 100,
    // centred, lo_ -1, shift_ 1: left = 21 + 1 - 1 = 21. Right-aligned with hi_ 1: left = 142 - 1
    // - 100 = 41.
    int left = -lo_;
    if (label.alignment_ == taRightJustify)
        left = width - hi_ - size.cx;
    else if (label.alignment_ == taCenter)
        left = (width - size.cx) / 2 - lo_ - shift_;
    // The span covers one line's extent from the face's top.
    faceSpan_ = {left, -lo_, left + size.cx, -lo_ + size.cy};
    // In plain mode the background is the whole client rectangle.
    background_ = {{client_.Left, client_.Top}, {client_.Right, client_.Top}, {client_.Right, client_.Bottom},
                   {client_.Left, client_.Bottom}};
}

void Tsf3dText::Layout::PlaceRotated(const Tsf3dText& label, TCanvas& canvas) {
    mode_ = Mode::Rotated;
    const TSize size = canvas.TextExtent(caption_);
    const double w = size.cx;
    const double h = size.cy;
    const double c = label.cos_;
    const double s = label.sin_;
    // The caption turns about its origin; this origin puts its centre on (half, half).
    const int half = canvas.TextWidth(caption_ + "   ") / 2;
    origin_ = {half - int(std::trunc(w / 2 * c)) - int(std::trunc(h / 2 * s)),
               half + int(std::trunc(w / 2 * s)) - int(std::trunc(h / 2 * c))};
    // A box around the caption and its layers, turned the same way about their centre.
    const double centre = half + (hi_ - lo_) / 2;
    const double bw = (w + hi_ - lo_ + 4) / 2;
    const double bh = (h + hi_ - lo_ + 4) / 2;
    for (auto [a, b] : {std::pair{-bw, -bh}, std::pair{bw, -bh}, std::pair{bw, bh}, std::pair{-bw, bh}})
        background_.push_back({int(std::lround(centre + a * c + b * s)), int(std::lround(centre - a * s + b * c))});
    // The face span is the bounding rectangle of the turned box.
    faceSpan_ = {background_[0].X, background_[0].Y, background_[0].X, background_[0].Y};
    for (const TPoint& p : background_)
        faceSpan_ = Union(faceSpan_, {p.X, p.Y, p.X, p.Y});
}

void Tsf3dText::Layout::PlaceUpright(const Tsf3dText& label, TCanvas& canvas) {
    mode_ = Mode::Upright;
    const double c = label.cos_;
    const double s = label.sin_;
    const int h = canvas.TextHeight(caption_);
    const QString text = QString::fromStdString(caption_);
    // Distances along the angle: the letters' widths where it runs across, their height where up.
    std::vector<int> distances;
    int widthBefore = 0;
    // Letters are split by code point, so a character of several bytes stays whole.
    for (char32_t code : text.toUcs4()) {
        const std::string letter = QString::fromUcs4(&code, 1).toStdString();
        const int index = int(letters_.size());
        // The distance mixes the widths before the letter, weighted by cos², with whole line
        // heights per letter, weighted by sin². Example: at 90° letter i sits i line heights
        // along; at 45° half of each.
        distances.push_back(int(std::nearbyint(widthBefore * label.cos2_ + double(h) * index * label.sin2_)));
        letters_.push_back({letter, {0, 0, canvas.TextWidth(letter), h}});
        widthBefore += letters_.back().box.Right;
    }
    if (letters_.empty())
        return;
    const double last = distances.back();
    // The start is moved so that the far end of the run stays at 0 or more, plus a 10-pixel
    // margin. Example: at 90° y0 is the last distance + 10, so the letters climb to y 10.
    const int x0 = std::max(0, -int(std::nearbyint(last * c))) + 10;
    const int y0 = std::max(0, int(std::nearbyint(last * s))) + 10;
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        TRect& box = letters_[i].box;
        const int x = x0 + int(std::nearbyint(distances[i] * c));
        // Minus, since screen y grows downward and a positive sine must move up.
        const int y = y0 - int(std::nearbyint(distances[i] * s));
        box = {x, y, x + box.Right, y + box.Bottom};
    }
    const TRect& first = letters_.front().box;
    const TRect& final = letters_.back().box;
    const TRect ends = Union(first, final);
    // The span runs from the first letter's box to the last one's, moved by -lo_ as the face is.
    faceSpan_ = {ends.Left - lo_, ends.Top - lo_, ends.Right - lo_, ends.Bottom - lo_};
    // The two end letters with room for the layers, joined.
    const int layers = hi_ - lo_;
    std::vector<TPoint> corners;
    for (const TRect& b : {first, final})
        for (TPoint p : {TPoint{b.Left, b.Top}, TPoint{b.Right + layers, b.Top},
                         TPoint{b.Right + layers, b.Bottom + layers}, TPoint{b.Left, b.Bottom + layers}})
            corners.push_back(p);
    background_ = ConvexHull(std::move(corners));
}

void Tsf3dText::Layout::Draw(TCanvas& canvas, TColor colour, TPoint offset) const {
    canvas.Font.Color = colour;
    switch (mode_) {
    case Mode::Plain: {
        // DrawText does the alignment, wrapping and prefix handling inside the shifted client
        // rectangle.
        TRect r{client_.Left + offset.X, client_.Top + offset.Y, client_.Right + offset.X, client_.Bottom + offset.Y};
        canvas.DrawText(caption_, r, flags_);
        break;
    }
    case Mode::Rotated:
        // The rotated font was set on the canvas by the Layout constructor; PaintLayers and
        // PaintFace copy it to their masks.
        canvas.TextOut(origin_.X + offset.X, origin_.Y + offset.Y, caption_);
        break;
    case Mode::Upright:
        for (const Letter& letter : letters_)
            canvas.TextOut(letter.box.Left + offset.X, letter.box.Top + offset.Y, letter.text);
        break;
    }
}

void Tsf3dText::Layout::PaintBackground(TCanvas& canvas, TColor colour) const {
    // Only upright mode with no letters leaves the background empty, so such a label paints no
    // background.
    if (background_.empty())
        return;
    canvas.Brush = {colour, bsSolid};
    canvas.Pen = {colour, 1, psSolid, pmCopy};
    // The pen takes the brush colour, so the polygon's outline matches its fill.
    if (mode_ == Mode::Plain)
        canvas.FillRect(client_);
    else
        canvas.Polygon(background_);
    // The brush is left clear so later text draws without a background.
    canvas.Brush.Style = bsClear;
}

Tsf3dText::Tsf3dText(TComponent* owner) : TGraphicControl(owner) {
    schemes_ = {{
        {clWhite, clBlack, clGray},    // csCustom, until a colour or another scheme is chosen
        {clWhite, clGray, clBlack},    // csText
        {clWhite, clBlack, clGray},    // csWindows
        {clWhite, clBlack, clSilver},  // csEmbossed
        {clYellow, clBlack, clOlive},  // csGold
        {clAqua, clNavy, clTeal},      // csSteel
    }};
    // Taken from the font colour before it is replaced by the scheme's face below.
    graduateFrom_ = Font().Color;
    // Default size 142 by 33.
    SetBounds(Left(), Top(), 142, 33);
    TFont font = Font();
    font.Name = "Times New Roman";
    font.SetSize(20);
    font.Color = schemes_[csWindows].face;
    SetFont(font);
}

namespace {

// Stores value in field; true when that changed it.
template <class T>
bool Change(T& field, T value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

}  // namespace

template <class T>
void Tsf3dText::ChangeLayer(T& field, T value) {
    if (!Change(field, value))
        return;
    // A layer change made from outside switches the style to esCustom. inStyleChange_ keeps
    // SetEffectStyle's own presets from doing so.
    if (!inStyleChange_)
        SetEffectStyle(esCustom);
    Invalidate();
}

void Tsf3dText::ChangeColour(TColor& field, TColor& customField, TColor colour) {
    if (!Change(field, colour))
        return;
    // The colour is also kept in the csCustom entry, so going back to csCustom brings it back.
    customField = colour;
    if (!inSchemeChange_)
        SetColourScheme(csCustom);
    Invalidate();
}

// Depths are clamped to 0..10; 15 becomes 10.
void Tsf3dText::SetDepthHighlight(TEffectDepth depth) { ChangeLayer(depthHighlight_, std::clamp(depth, 0, 10)); }
void Tsf3dText::SetDepthShadow(TEffectDepth depth) { ChangeLayer(depthShadow_, std::clamp(depth, 0, 10)); }
void Tsf3dText::SetDirectionHighlight(TEffectDirection direction) { ChangeLayer(directionHighlight_, direction); }
void Tsf3dText::SetDirectionShadow(TEffectDirection direction) { ChangeLayer(directionShadow_, direction); }

void Tsf3dText::SetColourHighlight(TColor colour) {
    ChangeColour(colourHighlight_, schemes_[csCustom].highlight, colour);
}

void Tsf3dText::SetColourShadow(TColor colour) { ChangeColour(colourShadow_, schemes_[csCustom].shadow, colour); }

void Tsf3dText::SetGraduateFace(TGraduateOption option) {
    if (Change(graduateFace_, option))
        Invalidate();
}

void Tsf3dText::SetGraduateFrom(TColor colour) {
    // Repaints only when a graded face uses the colour.
    if (Change(graduateFrom_, colour) && graduateFace_ != goNone)
        Invalidate();
}

void Tsf3dText::SetStyleHighlight(TEffectOption option) {
    if (Change(styleHighlight_, option))
        Invalidate();
}

void Tsf3dText::SetStyleShadow(TEffectOption option) {
    if (Change(styleShadow_, option))
        Invalidate();
}

void Tsf3dText::SetEffectStyle(TEffectStyle style) {
    if (!Change(effectStyle_, style))
        return;
    // Set together, so the preset calls below switch neither the style nor the scheme to custom.
    inStyleChange_ = true;
    inSchemeChange_ = true;
    // Each style change resets the highlight colour to the scheme's; esFlying then takes the
    // shadow colour instead.
    SetColourHighlight(schemes_[colourScheme_].highlight);
    auto set = [this](TEffectDirection highlight, int highlightDepth, TEffectDirection shadow, int shadowDepth) {
        SetDirectionHighlight(highlight);
        SetDepthHighlight(highlightDepth);
        SetDirectionShadow(shadow);
        SetDepthShadow(shadowDepth);
    };
    // esRaised and esSunken leave AsButton as it is, so a button can go down and up again. esNone,
    // esCustom, esShadow and esFlying turn AsButton off, and esCustom also keeps the current
    // layers.
    switch (style) {
    case esNone:
        set(edNone, 0, edNone, 0);
        SetAsButton(false);
        break;
    case esCustom:
        SetAsButton(false);
        break;
    case esRaised: set(edUpLeft, 1, edDownRight, 1); break;
    case esSunken: set(edDownRight, 1, edUpLeft, 1); break;
    case esShadow:
        set(edNone, 0, edDownRight, 2);
        SetAsButton(false);
        break;
    case esFlying:
        set(edDownRight, 1, edDownRight, 5);
        SetColourHighlight(schemes_[colourScheme_].shadow);
        SetAsButton(false);
        break;
    }
    inStyleChange_ = false;
    inSchemeChange_ = false;
    Invalidate();
}

void Tsf3dText::SetColourScheme(TColourScheme scheme) {
    if (!Change(colourScheme_, scheme))
        return;
    inSchemeChange_ = true;
    // A copy, because SetColourHighlight writes into schemes_[csCustom], which would change a
    // reference midway when scheme is csCustom.
    const SchemeColours colours = schemes_[scheme];
    SetColourHighlight(colours.highlight);
    TFont font = Font();
    font.Color = colours.face;
    SetFont(font);
    SetColourShadow(colours.shadow);
    // Choosing a preset copies it into csCustom, so later edits start from it.
    if (scheme != csCustom)
        schemes_[csCustom] = colours;
    inSchemeChange_ = false;
    Invalidate();
}

void Tsf3dText::SetAsButton(bool asButton) {
    // Turning AsButton on raises the caption; turning it off keeps the current style.
    if (Change(asButton_, asButton) && asButton)
        SetEffectStyle(esRaised);
}

void Tsf3dText::SetAngle(TAngleRange angle) {
    // The angle is clamped to 0..360. The cosine and sine are cached for the Layout; their squares
    // space upright letters.
    if (!Change(angle_, std::clamp(angle, 0, 360)))
        return;
    const double radians = angle_ * std::numbers::pi / 180;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
    cos2_ = cos_ * cos_;
    sin2_ = sin_ * sin_;
    // A nonzero angle forces left alignment, set directly without a repaint of its own.
    if (angle_ != 0)
        alignment_ = taLeftJustify;
    Invalidate();
}

void Tsf3dText::SetKeepLettersVertical(bool keep) {
    // Repaints only at a nonzero angle, the only case the setting affects.
    if (Change(keepLettersVertical_, keep) && angle_ != 0)
        Invalidate();
}

void Tsf3dText::SetAlignment(TAlignment alignment) {
    if (Change(alignment_, alignment))
        Invalidate();
}

void Tsf3dText::SetWordWrap(bool wrap) {
    if (Change(wordWrap_, wrap))
        Invalidate();
}

void Tsf3dText::SetTransparent(bool transparent) {
    if (Change(transparent_, transparent))
        Invalidate();
}

void Tsf3dText::SetShowAccelChar(bool show) {
    if (Change(showAccelChar_, show))
        Invalidate();
}

void Tsf3dText::SetText(std::string_view text) {
    TGraphicControl::SetText(text);
    Invalidate();
}

void Tsf3dText::ApplyFont() {
    TGraphicControl::ApplyFont();
    Invalidate();
}

bool Tsf3dText::Inside(int x, int y) const {
    const TRect client = ClientRect();
    // The right and bottom edges are outside.
    return x >= client.Left && x < client.Right && y >= client.Top && y < client.Bottom;
}

void Tsf3dText::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Without AsButton every mouse event goes to the base control.
    if (!asButton_) {
        TGraphicControl::MouseDown(button, shift, x, y);
        return;
    }
    if (button == mbLeft && Enabled() && effectStyle_ != esSunken)
        SetEffectStyle(esSunken);
}

void Tsf3dText::MouseMove(TShiftState shift, int x, int y) {
    if (!asButton_) {
        TGraphicControl::MouseMove(shift, x, y);
        return;
    }
    // While only the left button is held, the caption is sunken inside and raised outside. Any
    // other key or button held changes nothing.
    if (shift == TShiftState{ssLeft})
        SetEffectStyle(Inside(x, y) ? esSunken : esRaised);
}

void Tsf3dText::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (!asButton_) {
        TGraphicControl::MouseUp(button, shift, x, y);
        return;
    }
    // A release inside raises. A release outside keeps the style the last move set.
    if (Inside(x, y))
        SetEffectStyle(esRaised);
}

void Tsf3dText::PaintLayers(TCanvas& canvas, const Layout& layout, TEffectOption option, TColor base, int depth,
                            TEffectDirection direction, bool highlight) const {
    // Nothing is drawn for depth 0 or an empty caption.
    if (depth <= 0 || layout.Caption().empty())
        return;
    const TPoint step = Offset(direction);
    auto offsetOf = [&](int k) { return layout.LayerOffset(k * step.X, k * step.Y); };
    // eoReal ignores the base colour. It lays black or white at half opacity through the deepest
    // layer's shape, so the pixels beneath darken or lighten.
    if (option == eoReal) {
        // Only the deepest layer, halving the pixels beneath it or taking them halfway to white.
        TBitmap mask(ClientWidth(), ClientHeight());
        mask.Canvas().Font = canvas.Font;
        mask.Canvas().Brush.Style = bsClear;
        layout.Draw(mask.Canvas(), clBlack, offsetOf(depth));
        const TColor towards = highlight ? clWhite : clBlack;
        PaintThroughMask(canvas, mask, 0.5, [towards](int, int) { return towards; });
        return;
    }
    // Extrude and graduated layers deeper than 1 draw every layer from the deepest up to 1;
    // otherwise only the deepest layer is drawn.
    const bool stacked = depth > 1 && (option == eoExtrude || option == eoGraduated);
    for (int k = depth; k >= (stacked ? 1 : depth); --k) {
        // Example at depth 3: layer 3 gets the base colour, layer 2 is halfway, and layer 1 gets
        // the font colour.
        const TColor colour = option == eoGraduated && stacked ? Blend(base, Font().Color, depth - k, depth - 1) : base;
        layout.Draw(canvas, colour, offsetOf(k));
    }
}

void Tsf3dText::PaintFace(TCanvas& canvas, const Layout& layout) const {
    if (layout.Caption().empty())
        return;
    const TPoint at = layout.LayerOffset(0, 0);
    if (graduateFace_ == goNone) {
        layout.Draw(canvas, Font().Color, at);
        return;
    }
    // The face's own pixels, graded across its span.
    TBitmap mask(ClientWidth(), ClientHeight());
    mask.Canvas().Font = canvas.Font;
    mask.Canvas().Brush.Style = bsClear;
    layout.Draw(mask.Canvas(), clBlack, at);
    const TRect& span = layout.FaceSpan();
    const bool across = graduateFace_ == goHorizontal;
    const int start = across ? span.Left : span.Top;
    // One less than the span, so its first pixel gets graduateFrom_ and its last the font colour.
    // Example: a span 101 wide gives 100 steps, and the pixel 50 in is halfway.
    const int steps = (across ? span.Width() : span.Height()) - 1;
    const TColor from = graduateFrom_;
    const TColor to = Font().Color;
    PaintThroughMask(canvas, mask, 1.0, [&](int x, int y) {
        const int j = (across ? x : y) - start;
        // Face pixels outside the span are left unpainted. A span of one pixel or less gives 0
        // steps, so the starting colour.
        if (j < 0 || j > std::max(steps, 0))
            return clNone;
        return Blend(from, to, j, std::max(steps, 0));
    });
}

void Tsf3dText::Paint() {
    TCanvas& canvas = Canvas();
    const Layout layout(*this, canvas);
    // Drawn in order, so the highlight lies over the shadow and the face over both.
    if (!transparent_)
        layout.PaintBackground(canvas, Color());
    PaintLayers(canvas, layout, styleShadow_, colourShadow_, depthShadow_, directionShadow_, false);
    PaintLayers(canvas, layout, styleHighlight_, colourHighlight_, depthHighlight_, directionHighlight_, true);
    PaintFace(canvas, layout);
}
