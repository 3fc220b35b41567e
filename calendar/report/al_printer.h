#pragma once

#include <memory>
#include <vector>

#include "draw_meta_file.h"
#include "printer.h"

enum tPapersize { alr_A4, alr_A5, alr_Legal, alr_Letter };

struct TPaperMM {
    int width;   // portrait, millimetres
    int height;
};
extern const TPaperMM PaperTable[4];

// The resolution that layouts are designed in and that page pictures are recorded at.
constexpr int ScreenPixelsPerInch = 96;

// The pages of a preview, which owns them.
using TReportPages = std::vector<std::unique_ptr<TDrawMetaFile>>;

// The page sink of report runs: in preview mode (the only one used) every page is drawn into a
// page picture appended to the page list it was given.
class TAlPrinter {
public:
    TAlPrinter();
    ~TAlPrinter();
    TAlPrinter(const TAlPrinter&) = delete;
    TAlPrinter& operator=(const TAlPrinter&) = delete;

    bool Preview = true;
    // The list the next document's pages go to; nullptr outside a run.
    TReportPages* Pages = nullptr;
    TDrawMetaFile* CurrentPage() const { return currentPage_; }

    TPrinterOrientation Orientation() const { return orientation_; }
    // Stores the orientation and updates the metrics.
    void SetOrientation(TPrinterOrientation orientation);
    tPapersize PaperSize = alr_A4;

    int OffsetX() const { return offsetX_; }
    int OffsetY() const { return offsetY_; }
    int PageWidth() const { return pageWidth_; }
    int PageHeight() const { return pageHeight_; }
    int PixelsPerInchX() const { return ppiX_; }
    int PixelsPerInchY() const { return ppiY_; }

    // Page size in pixels from PaperTable, the orientation and the screen's resolution.
    void UpdateMetrics();
    // Frees and removes every page of Pages.
    void BeginDoc();
    // Completes the current page and starts a new one of PageWidth x PageHeight.
    void NewPage();
    // The current page's canvas, starting a first page when there is none. Throws Exception
    // "AlPrinter could not assign the Canvas" without a page list.
    TCanvas& Canvas();
    // Completes the current page and lets go of it and of the page list.
    void EndDoc();
    // Pages made so far in this document (the number of the current page).
    int PageNumber() const { return pageCount_; }
    int PageCount() const { return pageCount_; }

    // A design length (screen pixels) in device pixels: Round(v * ppi / 96 + 0.5), halves to even.
    int Vertical(int v) const;
    int Horizontal(int v) const;
    // Margins in device pixels from millimetres.
    int LeftMarginPixels(int mm) const;
    int RightMarginPixels(int mm) const;

private:
    void ClosePage();

    TDrawMetaFile* currentPage_ = nullptr;
    TPrinterOrientation orientation_ = poPortrait;
    int offsetX_ = 0;
    int offsetY_ = 0;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int ppiX_ = ScreenPixelsPerInch;
    int ppiY_ = ScreenPixelsPerInch;
    int pageCount_ = 0;
};

// The one shared page sink, made on first use.
TAlPrinter& AlPrinterInstance();
