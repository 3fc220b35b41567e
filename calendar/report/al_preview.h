#pragma once

#include <string>

#include "al_printer.h"
#include "containers.h"
#include "cursor.h"

class TAlReport;
class TPaintBox;

// The screen cursor number of the magnifier that the preview's page shows. The program's help
// cursor has a number of its own.
constexpr TCursor crMagnifier = 6;
// Draws the magnifier and registers it with the screen under crMagnifier.
void RegisterMagnifierCursor();

// The zoom percentages a click on the page steps through, and the limits of any zoom.
constexpr int MinPreviewZoom = 25;
constexpr int MaxPreviewZoom = 200;

// Shows one page of a report run at a zoom and prints ranges of its pages on the program's
// printer. The pages keep the size and orientation of the run that made them.
class tAlPreview : public TScrollBox {
public:
    explicit tAlPreview(TComponent* owner);
    ~tAlPreview() override;

    // The page shown, 1 for the first.
    int Page() const { return page_; }
    // Percent of the page's design size.
    int Zoom() const { return zoom_; }
    TPaintBox* PaintBox;
    // True while pages go to the printer.
    bool Printing = false;
    // The print job's title.
    std::string Title;

    // Runs the report into this preview's pages, replacing any it had, and keeps the page size
    // and orientation of that run.
    void RenderReport(TAlReport& report);
    const TReportPages& Pages() const { return pages_; }
    int PageCount() const { return int(pages_.size()); }
    int PageWidth() const { return pageWidth_; }
    int PageHeight() const { return pageHeight_; }
    TPrinterOrientation Orientation() const { return orientation_; }

    // Each ignores a request outside the pages there are.
    void SetPage(int page);
    void FirstPage() { SetPage(1); }
    void LastPage() { SetPage(PageCount()); }
    void NextPage() { SetPage(page_ + 1); }
    void PriorPage() { SetPage(page_ - 1); }
    // Ignores the same zoom and one outside MinPreviewZoom..MaxPreviewZoom.
    void SetZoom(int zoom);

    // Prints pages from..to (clamped to the pages there are) as one document, each stretched
    // over the printer's whole page. The document is ended also when printing fails.
    void PrintPages(int from, int to);

private:
    void PageMouseDown(TMouseButton button);
    void PaintPage();
    // Sizes the page to the zoom and shows it anew.
    void UpdatePage();

    int page_ = 1;
    int zoom_ = 100;
    TReportPages pages_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    TPrinterOrientation orientation_ = poPortrait;
};
