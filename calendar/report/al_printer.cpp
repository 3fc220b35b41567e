/*
 * Collects the pages of a report run as page pictures at the screen's resolution. UpdateMetrics
 * turns the paper table and the orientation into a page size in pixels. BeginDoc empties the page
 * list that the run was given. NewPage or the first Canvas call then appends pictures of that
 * size. EndDoc completes the last page and drops the list, so later drawing has nowhere to go
 * until a new list is set. The conversion helpers round with the same half-to-even rule as the
 * page size.
 */
#include "al_printer.h"

#include <cmath>
#include <utility>

#include "exceptions.h"

// Rows follow tPapersize's order and give portrait width and height in millimetres.
const TPaperMM PaperTable[4] = {{210, 297}, {148, 210}, {215, 355}, {215, 279}};

namespace {
int RoundHalfEven(double v) { return int(std::nearbyint(v)); }
}  // namespace

TAlPrinter::TAlPrinter() { UpdateMetrics(); }

TAlPrinter::~TAlPrinter() { ClosePage(); }

void TAlPrinter::SetOrientation(TPrinterOrientation orientation) {
    orientation_ = orientation;
    UpdateMetrics();
}

// A4 portrait gives 96 * 210 / 25.4 = 793.7, so 794, by 96 * 297 / 25.4 = 1122.5, so 1123.
// Landscape swaps these to 1123 x 794.
void TAlPrinter::UpdateMetrics() {
    ppiX_ = ppiY_ = ScreenPixelsPerInch;
    int w = PaperTable[PaperSize].width;
    int h = PaperTable[PaperSize].height;
    if (orientation_ == poLandscape)
        std::swap(w, h);
    pageWidth_ = RoundHalfEven(ppiX_ * w / 25.4);
    pageHeight_ = RoundHalfEven(ppiY_ * h / 25.4);
    offsetX_ = offsetY_ = 0;
}

void TAlPrinter::BeginDoc() {
    currentPage_ = nullptr;
    pageCount_ = 0;
    if (Pages)
        Pages->clear();
}

void TAlPrinter::ClosePage() {
    if (currentPage_)
        currentPage_->SetDrawing(false);
}

// Without a page list it does nothing, so Canvas then throws. ClosePage completes the previous
// picture before the new one, which opens its own canvas, is appended.
void TAlPrinter::NewPage() {
    if (!Pages)
        return;
    ClosePage();
    Pages->push_back(std::make_unique<TDrawMetaFile>(pageWidth_, pageHeight_));
    currentPage_ = Pages->back().get();
    pageCount_ = int(Pages->size());
}

TCanvas& TAlPrinter::Canvas() {
    if (!currentPage_)
        NewPage();
    if (!currentPage_ || !currentPage_->Canvas())
        throw Exception("AlPrinter could not assign the Canvas");
    return *currentPage_->Canvas();
}

void TAlPrinter::EndDoc() {
    ClosePage();
    currentPage_ = nullptr;
    // The preview may close and free its pages once the run is over.
    Pages = nullptr;
}

// Since ppi is 96, v = 11 gives 11.5, rounded to 12, while v = 10 gives 10.5, rounded to 10.
int TAlPrinter::Vertical(int v) const { return RoundHalfEven(double(v) * ppiY_ / ScreenPixelsPerInch + 0.5); }

int TAlPrinter::Horizontal(int v) const { return RoundHalfEven(double(v) * ppiX_ / ScreenPixelsPerInch + 0.5); }

// Ten millimetres give 37.8 + 0.5 = 38.3, rounded to 38, less the offset.
int TAlPrinter::LeftMarginPixels(int mm) const { return RoundHalfEven(ppiX_ * mm / 25.4 + 0.5) - offsetX_; }

int TAlPrinter::RightMarginPixels(int mm) const { return RoundHalfEven(ppiX_ * mm / 25.4 + 0.5); }

// Made on first call as a function-local static and kept until program exit.
TAlPrinter& AlPrinterInstance() {
    static TAlPrinter instance;
    return instance;
}
