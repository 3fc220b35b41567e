/*
 * Wraps Qt's push, check and radio buttons in TWinControl classes, and implements TSpeedButton, a
 * TGraphicControl that paints itself. Qt signals raise Click only while EventsAllowed.
 * TButtonGlyph holds a bitmap strip of up to four cells and gives the first with its bottom-left
 * colour made transparent; TBitBtn shows it as icon, TSpeedButton paints it. A speed button's look
 * follows state_, set by mouse tracking, enabling and down_. down_ is latched, one at a time,
 * among siblings of one parent sharing a nonzero groupIndex_.
 */
#include "buttons.h"

#include <algorithm>

#include <QCheckBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "edges.h"
#include "qt_text.h"

TButton::TButton(TComponent* owner) : TButton(owner, new QPushButton) {}

TButton::TButton(TComponent* owner, QAbstractButton* widget) : TWinControl(owner, widget) {
    QObject::connect(widget, &QAbstractButton::clicked, [this] {
        if (EventsAllowed())
            Click();
    });
}

std::string TButton::Text() const {
    return Widget() ? static_cast<QAbstractButton*>(Widget())->text().toStdString() : std::string();
}

void TButton::SetText(std::string_view text) {
    if (Widget())
        static_cast<QAbstractButton*>(Widget())->setText(QText(text));
}

void TButton::Click() {
    if (TForm* form = ParentForm())
        form->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButtonGlyph::Assign(const TBitmap& bitmap) {
    bitmap_.Assign(bitmap.Image());
    const int width = bitmap_.Width();
    const int height = bitmap_.Height();
    // Cells are taken as square: 64×16 gives 4, 48×16 gives 3, while 40×16 (no whole cells) or
    // 80×16 (five cells) give 1.
    numGlyphs_ =
        height > 0 && width % height == 0 && width / height >= 1 && width / height <= 4 ? width / height : 1;
}

void TButtonGlyph::SetNumGlyphs(int count) {
    // Counts below 1 are ignored and counts above 4 become 4.
    if (count > 0)
        numGlyphs_ = std::min(count, 4);
}

QImage TButtonGlyph::FirstCell() const {
    if (Empty())
        return {};
    const QImage& image = bitmap_.Image();
    QImage cell =
        image.copy(0, 0, image.width() / numGlyphs_, image.height()).convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel names the transparent colour; every pixel of exactly that value
    // becomes 0, fully transparent.
    const QRgb transparent = cell.pixel(0, cell.height() - 1);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) == transparent)
                cell.setPixel(x, y, 0);
    return cell;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetGlyph(const TBitmap& bitmap) {
    glyph_.Assign(bitmap);
    ShowGlyph();
}

void TBitBtn::SetNumGlyphs(int count) {
    glyph_.SetNumGlyphs(count);
    ShowGlyph();
}

void TBitBtn::ShowGlyph() {
    if (!Widget())
        return;
    const QImage cell = glyph_.FirstCell();
    auto* button = static_cast<QPushButton*>(Widget());
    button->setIcon(cell.isNull() ? QIcon() : QIcon(QPixmap::fromImage(cell)));
    // An empty glyph gives a null icon and a 0×0 icon size.
    button->setIconSize(cell.size());
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, new QCheckBox) {
    // stateChanged also fires for SetState, so Click follows programmatic changes while
    // EventsAllowed holds.
    QObject::connect(Box(), &QCheckBox::stateChanged, [this] {
        if (EventsAllowed())
            Click();
    });
}

QCheckBox* TCheckBox::Box() const {
    return static_cast<QCheckBox*>(Widget());
}

std::string TCheckBox::Text() const {
    return Box() ? Box()->text().toStdString() : std::string();
}

void TCheckBox::SetText(std::string_view text) {
    if (Box())
        Box()->setText(QText(text));
}

TCheckBoxState TCheckBox::State() const {
    if (!Box())
        return cbUnchecked;
    switch (Box()->checkState()) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    default:
        return cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState state) {
    if (!Box())
        return;
    Box()->setCheckState(state == cbChecked  ? Qt::Checked
                         : state == cbGrayed ? Qt::PartiallyChecked
                                             : Qt::Unchecked);
}

bool TCheckBox::AllowGrayed() const {
    return Box() && Box()->isTristate();
}

void TCheckBox::SetAllowGrayed(bool allow) {
    if (Box())
        Box()->setTristate(allow);
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner, new QRadioButton) {
    // toggled fires for checking and unchecking; only becoming checked clicks, so a sibling losing
    // its check stays silent.
    QObject::connect(Radio(), &QRadioButton::toggled, [this](bool checked) {
        if (checked && EventsAllowed())
            Click();
    });
}

QRadioButton* TRadioButton::Radio() const {
    return static_cast<QRadioButton*>(Widget());
}

std::string TRadioButton::Text() const {
    return Radio() ? Radio()->text().toStdString() : std::string();
}

void TRadioButton::SetText(std::string_view text) {
    if (Radio())
        Radio()->setText(QText(text));
}

bool TRadioButton::Checked() const {
    return Radio() && Radio()->isChecked();
}

void TRadioButton::SetChecked(bool checked) {
    if (Radio())
        Radio()->setChecked(checked);
}

TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner), accelerator_(Widget(), [this] {
          // The accelerator clicks only a button that is enabled, visible and on a showing parent.
          if (EventsAllowed() && Enabled() && Visible() && Parent() && Parent()->Showing())
              Click();
      }) {
    SetBounds(0, 0, 23, 22);
}

void TSpeedButton::SetText(std::string_view text) {
    TGraphicControl::SetText(text);
    // Reads Text() back so the accelerator follows the caption as stored.
    accelerator_.SetCaption(Text());
}

bool TSpeedButton::Inside(int x, int y) const {
    return x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight();
}

std::vector<TSpeedButton*> TSpeedButton::GroupSiblings() const {
    std::vector<TSpeedButton*> siblings;
    // Group 0 means no group, so there are no siblings.
    if (!Parent() || groupIndex_ == 0)
        return siblings;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
            b && b != this && b->groupIndex_ == groupIndex_)
            siblings.push_back(b);
    return siblings;
}

void TSpeedButton::SetDown(bool down) {
    // A button outside a group never stays down.
    if (groupIndex_ == 0)
        down = false;
    if (down == down_)
        return;
    // A down button with allowAllUp_ false refuses to come up; only a sibling going down raises
    // it, through UpdateExclusive.
    if (down_ && !allowAllUp_)
        return;
    down_ = down;
    state_ = down ? bsExclusive : bsUp;
    Invalidate();
    if (down)
        UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
    for (TSpeedButton* b : GroupSiblings()) {
        if (b->down_) {
            b->down_ = false;
            b->state_ = bsUp;
            b->Invalidate();
        }
        // Siblings also take this button's allowAllUp_, so the group shares one setting.
        b->allowAllUp_ = allowAllUp_;
    }
}

void TSpeedButton::SetGroupIndex(int index) {
    groupIndex_ = index;
    // A down button joining a group raises that group's other down button.
    if (down_)
        UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool allow) {
    allowAllUp_ = allow;
    for (TSpeedButton* b : GroupSiblings())
        b->allowAllUp_ = allow;
}

void TSpeedButton::SetFlat(bool flat) {
    flat_ = flat;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    layout_ = layout;
    Invalidate();
}

void TSpeedButton::SetMargin(int margin) {
    // -1 means centred (see Paint); smaller values are ignored.
    if (margin < -1)
        return;
    margin_ = margin;
    Invalidate();
}

void TSpeedButton::SetSpacing(int spacing) {
    spacing_ = spacing;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool transparent) {
    transparent_ = transparent;
    // The widget claims opaque painting only when not transparent, since a transparent button
    // leaves pixels unpainted.
    Widget()->setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap& bitmap) {
    glyph_.Assign(bitmap);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int count) {
    glyph_.SetNumGlyphs(count);
    Invalidate();
}

void TSpeedButton::SetEnabled(bool enabled) {
    TGraphicControl::SetEnabled(enabled);
    // Re-enabling restores the latched or up look; disabling also ends a drag in progress.
    state_ = !enabled ? bsDisabled : down_ ? bsExclusive : bsUp;
    if (!enabled)
        dragging_ = false;
    Invalidate();
}

void TSpeedButton::DblClick() {
    if (down_)
        TGraphicControl::DblClick();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled())
        return;
    // A latched button keeps bsExclusive, which already paints as pressed.
    if (!down_) {
        state_ = bsDown;
        Invalidate();
    }
    dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!dragging_)
        return;
    // While dragging, the button looks pressed only with the pointer over it, and returns to
    // latched or up outside.
    const TButtonState state = Inside(x, y) ? bsDown : down_ ? bsExclusive : bsUp;
    if (state != state_) {
        state_ = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!dragging_ || button != mbLeft)
        return;
    dragging_ = false;
    const bool click = Inside(x, y);
    // A group button released inside toggles. SetDown may refuse, e.g. raising a down button when
    // allowAllUp_ is false, so state_ is set from down_ afterwards.
    if (click && groupIndex_ != 0)
        SetDown(!down_);
    // A down button that its group keeps down shows latched again.
    state_ = down_ ? bsExclusive : bsUp;
    Invalidate();
    // Click comes after down_ and state_ are final, so a handler sees them settled.
    if (click)
        Click();
}

void TSpeedButton::MouseEnter() {
    TGraphicControl::MouseEnter();
    mouseInside_ = true;
    // A flat button draws its edge only under the mouse, so entering and leaving repaint it.
    if (flat_ && Enabled())
        Invalidate();
}

void TSpeedButton::MouseLeave() {
    TGraphicControl::MouseLeave();
    mouseInside_ = false;
    if (flat_ && Enabled())
        Invalidate();
}

void TSpeedButton::Paint() {
    TCanvas& canvas = Canvas();
    TRect face = ClientRect();
    const bool pressed = state_ == bsDown || state_ == bsExclusive;
    if (flat_) {
        if (pressed || (mouseInside_ && state_ != bsDisabled))
            DrawEdge(canvas, face, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                     BF_RECT | (transparent_ ? 0 : BF_MIDDLE));
        else if (!transparent_) {
            canvas.Brush = {Color(), bsSolid};
            canvas.FillRect(face);
        }
        // The face shrinks by the edge width: one dot for the flat edge, two for the raised or
        // sunken one.
        face = {face.Left + 1, face.Top + 1, face.Right - 1, face.Bottom - 1};
    } else {
        DrawEdge(canvas, face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
        face = {face.Left + 2, face.Top + 2, face.Right - 2, face.Bottom - 2};
    }
    // A latched button gets the dither fill, except a flat one under the mouse.
    if (state_ == bsExclusive && (!flat_ || !mouseInside_)) {
        canvas.Brush = {clBtnFace, bsDither};
        canvas.FillRect(face);
    }

    // Glyph and caption side by side (or one above the other), centred unless a margin is set.
    canvas.Font = Font();
    canvas.Brush.Style = bsClear;
    const QImage cell = glyph_.FirstCell();
    const std::string caption = Caption();
    const TSize text = caption.empty() ? TSize{} : canvas.TextExtent(caption);
    const int glyphW = cell.width(), glyphH = cell.height();
    // The gap counts only when both glyph and caption are present.
    const int gap = cell.isNull() || caption.empty() ? 0 : spacing_;
    const bool across = layout_ == blGlyphLeft || layout_ == blGlyphRight;
    const int total = across ? glyphW + gap + text.cx : glyphH + gap + text.cy;
    const int room = across ? face.Width() : face.Height();
    // Room 60, glyph 16, gap 4 and text 20 give total 40 and start 10: blGlyphLeft puts the glyph
    // at 10 and text at 30, blGlyphRight the text at 10 and glyph at 34.
    const int start = margin_ < 0 ? (room - total) / 2 : margin_;
    // Pressed content moves one dot right and down.
    const int shift = pressed ? 1 : 0;
    TPoint glyphAt, textAt;
    const bool glyphFirst = layout_ == blGlyphLeft || layout_ == blGlyphTop;
    const int glyphPos = glyphFirst ? start : start + (across ? text.cx : text.cy) + gap;
    const int textPos = glyphFirst ? start + (across ? glyphW : glyphH) + gap : start;
    if (across) {
        glyphAt = {face.Left + glyphPos, face.Top + (face.Height() - glyphH) / 2};
        textAt = {face.Left + textPos, face.Top + (face.Height() - text.cy) / 2};
    } else {
        glyphAt = {face.Left + (face.Width() - glyphW) / 2, face.Top + glyphPos};
        textAt = {face.Left + (face.Width() - text.cx) / 2, face.Top + textPos};
    }
    if (!cell.isNull())
        if (QPainter* painter = canvas.Painter())
            painter->drawImage(glyphAt.X + shift, glyphAt.Y + shift, cell);
    if (!caption.empty()) {
        // A disabled caption is drawn twice, a highlight copy one dot down-right and then the
        // shadow colour in place; a disabled button is never pressed, so shift is 0.
        if (state_ == bsDisabled) {
            canvas.Font.Color = clBtnHighlight;
            canvas.TextOut(textAt.X + 1, textAt.Y + 1, caption);
            canvas.Font.Color = clBtnShadow;
        }
        canvas.TextOut(textAt.X + shift, textAt.Y + shift, caption);
    }
}
