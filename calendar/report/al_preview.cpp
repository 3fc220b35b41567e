/*
 * Shows a rendered report page by page in a scroll box and prints ranges of its pages.
 * RenderReport draws the report into page pictures and takes page size and orientation from the
 * report printer; page and zoom then change only which picture is stretched into the paint box and
 * at what size. Clicks on the page step the zoom through fixed steps, left up and right down.
 * PrintPages sends the same pictures to the system printer.
 */
#include "al_preview.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QBitmap>
#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include "graphic_controls.h"
#include "printer.h"
#include "report_run.h"
#include "screen.h"

namespace {

constexpr std::array<int, 5> ZoomSteps{50, 75, 100, 150, 200};
// Space around the page on each side, in screen pixels.
constexpr int PageMargin = 15;

// The zoom after a click: one step up for the left button, one down for the right, from the
// steps only; 0 for no step.
int SteppedZoom(int zoom, TMouseButton button) {
    const auto at = std::find(ZoomSteps.begin(), ZoomSteps.end(), zoom);
    // A zoom that is not one of the steps, such as 120 set through SetZoom, is not changed by a
    // click.
    if (at == ZoomSteps.end())
        return 0;
    if (button == mbLeft)
        return at + 1 != ZoomSteps.end() ? *(at + 1) : 0;
    if (button == mbRight)
        return at != ZoomSteps.begin() ? *(at - 1) : 0;
    return 0;
}

} // namespace

void RegisterMagnifierCursor() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Wide white strokes under narrower black ones give the glass an outline that shows on dark
    // backgrounds too.
    painter.setPen(QPen(Qt::white, 5));
    painter.drawEllipse(QRectF(3, 3, 17, 17));
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 2.5));
    painter.drawEllipse(QRectF(3, 3, 17, 17));
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(19, 19), QPointF(28, 28));
    painter.end();
    // The glass's centre is the point that clicks.
    Screen->SetCustomCursor(crMagnifier, QCursor(picture, 11, 11));
}

tAlPreview::tAlPreview(TComponent* owner) : TScrollBox(owner) {
    PaintBox = new TPaintBox(this);
    PaintBox->SetName("PaintBox");
    PaintBox->SetParent(this);
    // The size used until RenderReport sets the page size.
    PaintBox->SetBounds(PageMargin, PageMargin, 823, 1164);
    PaintBox->SetColor(clWhite);
    PaintBox->SetCursor(crMagnifier);
    PaintBox->OnPaint = [this](TObject*) { PaintPage(); };
    PaintBox->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        // The zoom changes first, then the owner's handler sees the click.
        PageMouseDown(button);
        if (OnMouseDown)
            OnMouseDown(this, button, shift, x, y);
    };
}

tAlPreview::~tAlPreview() = default;

void tAlPreview::RenderReport(TAlReport& report) {
    RenderReportToPreview(report, pages_);
    const TAlPrinter& sink = AlPrinterInstance();
    pageWidth_ = sink.PageWidth();
    pageHeight_ = sink.PageHeight();
    orientation_ = sink.Orientation();
    // Each rendering starts again at page 1.
    page_ = 1;
    UpdatePage();
}

void tAlPreview::SetPage(int page) {
    // Out-of-range pages are ignored, any page when there are none.
    if (page < 1 || page > PageCount())
        return;
    page_ = page;
    UpdatePage();
}

void tAlPreview::SetZoom(int zoom) {
    if (zoom == zoom_ || zoom < MinPreviewZoom || zoom > MaxPreviewZoom)
        return;
    zoom_ = zoom;
    UpdatePage();
}

void tAlPreview::PageMouseDown(TMouseButton button) {
    if (const int zoom = SteppedZoom(zoom_, button))
        SetZoom(zoom);
}

void tAlPreview::UpdatePage() {
    // Rounded, not truncated: 823 at 150% is 1234.5, which nearbyint makes 1234 under the default
    // rounding mode.
    const int width = int(std::nearbyint(double(pageWidth_) * zoom_ / 100));
    const int height = int(std::nearbyint(double(pageHeight_) * zoom_ / 100));
    PaintBox->SetBounds(PageMargin, PageMargin, width, height);
    // The ranges include the margin on both sides of the page.
    HorzScrollBar().SetRange(width + 2 * PageMargin);
    VertScrollBar().SetRange(height + 2 * PageMargin);
    PaintBox->Invalidate();
}

void tAlPreview::PaintPage() {
    TCanvas& canvas = PaintBox->Canvas();
    const TRect box = PaintBox->ClientRect();
    canvas.Brush = {clWhite, bsSolid};
    canvas.FillRect(box);
    // With no pages only the white area is painted.
    if (page_ >= 1 && page_ <= PageCount())
        canvas.StretchDraw(box, *pages_[std::size_t(page_ - 1)]);
}

void tAlPreview::PrintPages(int from, int to) {
    Printing = true;
    TPrinter& printer = Printer();
    from = std::max(from, 1);
    // Clamped to the pages there are; a range that is then empty prints nothing but still ends the
    // document.
    to = std::min(to, PageCount());
    // The document ends also when a page fails; the failure is then the one reported.
    auto endDocument = [&] {
        Printing = false;
        printer.EndDoc();
    };
    try {
        if (from <= to) {
            // BeginDoc only when the printer is not already printing.
            if (!printer.Printing()) {
                printer.SetOrientation(orientation_);
                printer.SetTitle(Title);
                printer.BeginDoc();
            }
            for (int page = from; page <= to; ++page) {
                // NewPage only between pages, never before the first.
                if (page > from)
                    printer.NewPage();
                printer.Canvas().StretchDraw({0, 0, printer.PageWidth(), printer.PageHeight()},
                                             *pages_[std::size_t(page - 1)]);
            }
        }
    } catch (...) {
        // An EPrinter error from EndDoc is swallowed, so the failure rethrown is the page's.
        try {
            endDocument();
        } catch (const EPrinter&) {
        }
        throw;
    }
    endDocument();
}
