/*
 * Implements the printable controls of a report band and how each turns its value into print. A
 * band prints a control through Print, which takes the text from GetPrintText and hands it to
 * PrintText on the report printer's canvas; Paint on screen runs the same drawing code with the
 * control's own canvas and Caption. Fields step through their value lists with NextValue, one
 * value per band row, and a field whose name ends in '_' borrows the text of the field named
 * without it. FitLabelRect measures an auto-sized label before it prints, and images scale from
 * control units to the print rectangle.
 */
#include "al_controls.h"

#include <algorithm>
#include <cstdint>

#include <QDateTime>
#include <QPainter>

#include "al_printer.h"
#include "al_report.h"
#include "bitmap.h"
#include "canvas.h"
#include "exceptions.h"
#include "locale_formats.h"
#include "text_fitting.h"

// Printed for a row a field has no value for.
const std::string EndText = "~";

tAlControl::tAlControl(TComponent* owner) : TGraphicControl(owner) {}

void tAlControl::SetParent(TWinControl* parent) {
    // nullptr is allowed, so a control can be taken off its band.
    if (parent && !dynamic_cast<tAlBand*>(parent))
        throw Exception("This component must be placed on a tAlBand.");
    TGraphicControl::SetParent(parent);
}

void tAlControl::Print(const TRect& rect) {
    // An invisible control draws nothing, but Print still returns normally.
    if (printVisible_)
        PrintText(AlPrinterInstance().Canvas(), rect, GetPrintText());
}

namespace {

// Any alignment other than right or centre, taLeftJustify included, prints left-aligned.
unsigned AlignmentFlag(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return DT_RIGHT;
    case taCenter:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// A word wider than a word-wrapped label, such as a web address, is broken, not run off the page.
unsigned WrapFlags(bool wordWrap) { return wordWrap ? DT_WORDBREAK | DT_EDITCONTROL : 0; }

}  // namespace

TAlLabel::TAlLabel(TComponent* owner) : tAlControl(owner) {}

void TAlLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    // Invalidate makes the change show on screen.
    Invalidate();
}

void TAlLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TAlLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    Invalidate();
}

void TAlLabel::PrintText(TCanvas& canvas, const TRect& rect, const std::string& text) {
    // An opaque label fills the whole rect with its colour before the text.
    if (!transparent_) {
        canvas.Brush = {Color(), bsSolid};
        canvas.FillRect(rect);
    }
    // A clear brush keeps the text from painting its own background over the fill.
    canvas.Brush.Style = bsClear;
    canvas.Font = Font();
    TRect r = rect;
    // Only unwrapped text is cut; wrapped text breaks at the width instead.
    const std::string shown = endEllipsis_ && !wordWrap_ ? CutToWidth(text, rect.Width(), WidthsIn(canvas)) : text;
    // DT_NOCLIP lets text run past r, and DT_NOPREFIX prints '&' as itself rather than as an
    // underline marker.
    canvas.DrawText(shown, r, WrapFlags(wordWrap_) | DT_NOCLIP | AlignmentFlag(alignment_) | DT_NOPREFIX);
}

// The screen shows the Caption, so a field shows its caption there, not its values.
void TAlLabel::Paint() { PrintText(Canvas(), ClientRect(), Caption()); }

TRect FitLabelRect(TAlLabel& label, TCanvas& canvas, const TRect& rect) {
    // Without AutoSize the label prints into rect as given.
    if (!label.AutoSize())
        return rect;
    std::string text = label.GetPrintText();
    // Measured as a blank, an empty text still gives a rect one line high.
    if (text.empty())
        text = " ";
    canvas.Font = label.Font();
    TRect measured{0, 0, rect.Width(), 0};
    // DT_CALCRECT only measures: it wraps at rect's width when word wrap is on and sets measured's
    // right and bottom.
    canvas.DrawText(text, measured, DT_CALCRECT | WrapFlags(label.WordWrap()) | DT_NOCLIP | DT_NOPREFIX);
    const int width = label.EndEllipsis() && !label.WordWrap() ? std::min(measured.Width(), rect.Width())
                                                               : measured.Width();
    TRect fitted = rect;
    // Right-aligned labels keep their right edge: rect 0..200 with 80 measured gives 120..200.
    if (label.Alignment() == taRightJustify)
        fitted.Left = rect.Right - width;
    fitted.Right = fitted.Left + width;
    fitted.Bottom = fitted.Top + measured.Height();
    return fitted;
}

void TAlField::ClearValues() {
    Values.clear();
    Cursor = 0;
}

bool TAlField::NextValue() {
    const int count = int(Values.size());
    if (count < 2)
        return false;
    // The cursor stops at count; with three values it goes 0→1 (true), 1→2 (true), 2→3 (false),
    // and stays at 3.
    if (Cursor < count)
        ++Cursor;
    return Cursor < count;
}

TControl* TAlField::MirroredControl() const {
    const std::string& name = Name();
    // "Total_" finds "Total"; "Total" ends without '_' and "___" has no other character, so both
    // give nullptr.
    const std::size_t end = name.find_last_not_of('_');
    if (end == std::string::npos || end + 1 == name.size() || !Owner())
        return nullptr;
    return dynamic_cast<TControl*>(Owner()->FindComponent(name.substr(0, end + 1)));
}

std::string TAlField::GetPrintText() {
    const int count = int(Values.size());
    // A single value prints on every row, whatever the cursor.
    if (count == 1)
        return Values.front();
    if (count > 0)
        return Cursor < count ? Values[std::size_t(Cursor)] : EndText;
    // The borrowing stops after one step, because the name found has no trailing '_' and so no
    // mirror of its own.
    if (auto* mirrored = dynamic_cast<TAlField*>(MirroredControl()))
        return mirrored->GetPrintText();
    return EndText;
}

std::string TAlField::PeekNextValue() {
    const int count = int(Values.size());
    if (count == 1)
        return Values.front();
    if (count > 0)
        return Cursor + 1 < count ? Values[std::size_t(Cursor + 1)] : EndText;
    if (Name().ends_with('_')) {
        auto* mirrored = dynamic_cast<TAlField*>(MirroredControl());
        // Without a mirror field such a name peeks at its Caption.
        return mirrored ? mirrored->PeekNextValue() : Caption();
    }
    return Caption();
}

TAlSysField::TAlSysField(TComponent* owner) : TAlLabel(owner) {
    SetColor(clWhite);
    SetDataType(alr_Time);
}

void TAlSysField::SetDataType(tAlSysDataType type) {
    dataType_ = type;
    // The captions follow the enum order alr_Time..alr_Count; alr_FormName is built apart because
    // its caption holds the owner's name.
    static const char* const captions[] = {"#hh:mm:ss#", "#tt.mm.jjjj#", "#tt.mm.jjjj hh:mm:ss#", "#Page#",
                                           "#Counter#",  "#Count#"};
    if (type == alr_FormName)
        SetCaption("#" + (Owner() ? Owner()->Name() : std::string()) + "#");
    else
        SetCaption(captions[type]);
}

// Applied again once loading ends, so an alr_FormName caption gets the form's name.
void TAlSysField::Loaded() { SetDataType(dataType_); }

bool TAlSysField::NextValue() {
    // Counts rows; answers false because a system field has no values of its own to step through.
    ++Counter;
    return false;
}

std::string TAlSysField::GetPrintText() {
    // Formats and time are read on each call, so each print shows the time it is printed.
    const TLocaleFormats formats = SystemLocaleFormats();
    const QDateTime now = QDateTime::currentDateTime();
    switch (dataType_) {
    case alr_Time:
        return now.time().toString(QString::fromStdString(formats.LongTime)).toStdString();
    case alr_Date:
        return now.date().toString(QString::fromStdString(formats.ShortDate)).toStdString();
    case alr_DateTime:
        return now.toString(QString::fromStdString(formats.ShortDate + " " + formats.LongTime)).toStdString();
    case alr_PageNum:
        return std::to_string(AlPrinterInstance().PageNumber());
    case alr_Counter:
        // Numbering from 1: a Counter of 0 prints "1".
        return std::to_string(Counter + 1);
    case alr_Count:
        return "E";
    case alr_FormName:
        return Owner() ? Owner()->Name() : std::string();
    }
    return {};
}

TAlShape::TAlShape(TComponent* owner) : tAlControl(owner) {
    SetCaption("");
    SetBounds(0, 0, 65, 65);
}

void TAlShape::SetShape(TShapeType shape) {
    shape_ = shape;
    Invalidate();
}

void TAlShape::PrintText(TCanvas& canvas, const TRect& rect, const std::string&) {
    canvas.Pen = Pen;
    // A pen width of 0 is raised to 1, so the outline still prints.
    canvas.Pen.Width = std::max(1, Pen.Width);
    canvas.Brush = Brush;
    int x = rect.Left;
    int y = rect.Top;
    int w = rect.Width();
    int h = rect.Height();
    const int s = std::min(w, h);
    // Square kinds use the shorter side, centred: w = 100, h = 60 gives a 60 square moved 20 to
    // the right.
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }
    switch (shape_) {
    case stRectangle:
    case stSquare:
        // A rect one unit or less high becomes a horizontal line, otherwise one one unit or less
        // wide becomes a vertical line.
        if (w > 1 && h > 1) {
            canvas.Rectangle(x, y, x + w, y + h);
        } else if (w > 1) {
            canvas.MoveTo(x, y);
            canvas.LineTo(x + w, y);
        } else {
            canvas.MoveTo(x, y);
            canvas.LineTo(x, y + h);
        }
        break;
    case stRoundRect:
    case stRoundSquare:
        // Corner radius a quarter of the shorter side: s = 60 gives 15.
        canvas.RoundRect(x, y, x + w, y + h, s / 4, s / 4);
        break;
    case stEllipse:
    case stCircle:
        canvas.Ellipse(x, y, x + w, y + h);
        break;
    }
}

void TAlShape::Paint() { PrintText(Canvas(), ClientRect(), {}); }

tAlImage::tAlImage(TComponent* owner) : tAlControl(owner) {
    SetBounds(0, 0, 100, 100);
    // Any change of the picture runs PicChanged.
    picture_.OnChange = [this] { PicChanged(); };
}

void tAlImage::SetAutoSize(bool autosize) {
    autosize_ = autosize;
    // Without a graphic the bounds stay as they are.
    if (autosize_ && picture_.Graphic())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void tAlImage::SetCenter(bool center) {
    center_ = center;
    Invalidate();
}

void tAlImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void tAlImage::PicChanged() {
    // While Loading the bounds read from the layout are kept.
    if (autosize_ && !Loading && picture_.Graphic())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Invalidate();
}

void tAlImage::DrawPicture(TCanvas& canvas, const TRect& rect) {
    auto* bitmap = dynamic_cast<TBitmap*>(picture_.Graphic());
    // A picture that is not a bitmap, or an empty one, prints as the dash-dot frame.
    if (!bitmap || bitmap->Empty()) {
        canvas.Pen = framePen_;
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(rect);
        return;
    }
    if (stretch_) {
        canvas.StretchDraw(rect, *bitmap);
        return;
    }
    // As a white area of the control's size holding the picture, stretched onto rect: drawn
    // straight into rect, as far as it reaches, since the control may be far larger than the
    // picture.
    const int width = Width();
    const int height = Height();
    // Guards the divisions in across and down below.
    if (width <= 0 || height <= 0)
        return;
    canvas.Brush = {clWhite, bsSolid};
    canvas.FillRect(rect);
    // The offset is negative when the picture is larger than the control, and the clip below cuts
    // off what lies outside.
    const int x = center_ ? (width - bitmap->Width()) / 2 : 0;
    const int y = center_ ? (height - bitmap->Height()) / 2 : 0;
    // Control units to rect units: a control 200 wide printed 400 wide with a centred bitmap 100
    // wide gives x = 50, drawn from Left + 100 to Left + 300.
    const auto across = [&](int v) { return rect.Left + int(std::int64_t(v) * rect.Width() / width); };
    const auto down = [&](int v) { return rect.Top + int(std::int64_t(v) * rect.Height() / height); };
    QPainter* painter = canvas.Painter();
    if (painter) {
        painter->save();
        // IntersectClip narrows any clip already set instead of replacing it; the save before it
        // lets restore bring the old clip back.
        painter->setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::IntersectClip);
    }
    canvas.StretchDraw({across(x), down(y), across(x + bitmap->Width()), down(y + bitmap->Height())}, *bitmap);
    if (painter)
        painter->restore();
}

void tAlImage::PrintText(TCanvas& canvas, const TRect& rect, const std::string&) { DrawPicture(canvas, rect); }

void tAlImage::Paint() { DrawPicture(Canvas(), ClientRect()); }
