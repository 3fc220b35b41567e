/*
 * Lays out a report's bands onto printer pages for preview. RunReport collects the owner form's
 * tAlBand components sorted by Top and files them into lists by band type. It links detail
 * headers, details and detail footers through their Tags. It then prints the titles, each detail
 * between its linked headers and footers, and the report footers. PrintBand handles page breaks
 * and a detail's group header and footer, and repeats a detail band while any of its controls has
 * a next value. DrawBand places each band with LayoutBand and moves y_ below it. All drawing goes
 * to the shared AlPrinterInstance between BeginDoc and EndDoc.
 */
#include "report_run.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include <QPainter>

#include "al_controls.h"
#include "al_report.h"
#include "canvas.h"

namespace {

// Where a band prints on the page: its rectangle (grown by cm_Expand) and each control's.
struct BandLayout {
    TRect band;
    std::vector<std::pair<tAlControl*, TRect>> controls;
};

class ReportRun {
public:
    ReportRun(TAlReport& report, TAlPrinter& printer) : report_(report), printer_(printer) {}

    void RunReport();

private:
    void PrintBand(tAlBand* band);
    void DrawBand(tAlBand* band);
    BandLayout LayoutBand(tAlBand* band, TCanvas& canvas) const;
    // The height the band takes on the page with its controls' texts as they are now.
    int DeviceHeight(tAlBand* band);
    void StartPage();
    void EndPage();
    // The detail headers or footers whose Tag is tag (none for 0).
    void PrintLinked(const std::vector<tAlBand*>& bands, int tag);
    void PrintDetailHeaders(int tag) { PrintLinked(detailHeaders_, tag); }
    void PrintDetailFooters(int tag) { PrintLinked(detailFooters_, tag); }
    bool LinkChanged(TAlDetailLink* link, bool after);
    static bool AnyNextValue(tAlBand* band);

    TAlReport& report_;
    TAlPrinter& printer_;
    // Bands by type, each list in Top order; alr_NewPage bands go into details_ so they break the
    // page in sequence.
    std::vector<tAlBand*> titles_, pageHeaders_, detailHeaders_, details_, detailFooters_, pageFooters_,
        reportFooters_;
    // The bands whose printing is under way, outermost first.
    std::vector<tAlBand*> printing_;
    // Device y where the next band starts on the current page.
    int y_ = 0;
    // Page height less the page footers, the lowest y the body may use.
    int pageBottom_ = 0;
    // Where the page's body starts, below its page headers.
    int bodyTop_ = 0;
    // True until StartPage has opened the first page.
    bool firstPage_ = true;
};

void ResetReportFields(TComponent& form) {
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* field = dynamic_cast<TAlField*>(form.Components(i)))
            field->ResetCursor();
}

void ReportRun::RunReport() {
    TComponent& form = *report_.Owner();
    std::vector<tAlBand*> bands;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (typeid(*form.Components(i)) == typeid(tAlBand))
            bands.push_back(static_cast<tAlBand*>(form.Components(i)));
    std::stable_sort(bands.begin(), bands.end(), [](tAlBand* a, tAlBand* b) { return a->Top() < b->Top(); });

    int remembered = 0;
    tAlBandType before = alr_NewPage;
    bool first = true;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        tAlBand* band = bands[i];
        const int position = int(i) + 1;
        const bool afterDetailHeader = !first && before == alr_DetailHeader;
        const bool afterDetail = !first && before == alr_Detail;
        switch (band->BandType()) {
        case alr_Title:
            titles_.push_back(band);
            break;
        case alr_PageHeader:
            pageHeaders_.push_back(band);
            break;
        case alr_PageFooter:
            pageFooters_.push_back(band);
            break;
        case alr_ReportFooter:
            reportFooters_.push_back(band);
            break;
        case alr_DetailHeader:
            // Tags link bands by position after sorting. For example: header 1 gets Tag 1, a
            // detail right after it gets 1, and a footer right after that detail gets 1. A later
            // detail at position 4 with no header before it gets 4, and a footer right after it
            // gets 4. A footer that does not follow a detail keeps whatever Tag it had.
            band->SetTag(position);
            remembered = position;
            detailHeaders_.push_back(band);
            break;
        case alr_Detail:
            // A detail band of its own (no header before it) still links its footers.
            if (!afterDetailHeader)
                remembered = position;
            band->SetTag(remembered);
            details_.push_back(band);
            break;
        case alr_NewPage:
            details_.push_back(band);
            break;
        case alr_DetailFooter:
            if (afterDetail)
                band->SetTag(remembered);
            detailFooters_.push_back(band);
            break;
        case alr_GroupHeader:
        case alr_GroupFooter:
            break;
        }
        before = band->BandType();
        first = false;
    }

    pageBottom_ = printer_.PageHeight();
    for (tAlBand* band : pageFooters_)
        pageBottom_ -= printer_.Vertical(band->Height());
    // y_ starts far down, so that on any page shorter than this the first band fails the fit test
    // and opens the first page.
    y_ = 99999;
    firstPage_ = true;

    for (tAlBand* band : titles_)
        PrintBand(band);
    for (tAlBand* band : details_) {
        PrintDetailHeaders(band->Tag());
        PrintBand(band);
        PrintDetailFooters(band->Tag());
    }
    for (tAlBand* band : reportFooters_)
        PrintBand(band);
    // Closes the last page with its page footers.
    EndPage();
}

void ReportRun::PrintLinked(const std::vector<tAlBand*>& bands, int tag) {
    if (tag == 0)
        return;
    for (tAlBand* band : bands)
        if (band->Tag() == tag)
            PrintBand(band);
}

void ReportRun::PrintBand(tAlBand* band) {
    // A group header or footer that leads back to a band being printed is not printed again.
    if (!band || std::ranges::find(printing_, band) != printing_.end())
        return;
    if (band->BandType() == alr_NewPage) {
        EndPage();
        return;
    }
    printing_.push_back(band);
    // Removes the band from printing_ on every way out of this function, including exceptions.
    const struct Done {
        std::vector<tAlBand*>& printing;
        ~Done() { printing.pop_back(); }
    } done{printing_};
    TAlDetailLink* link = band->Link;
    do {
        // A band that does not fit what is left of the page starts the next one, but only once:
        // on a page holding nothing but its headers it prints as far as the page allows.
        if (pageBottom_ < y_ + DeviceHeight(band) && !(y_ == bodyTop_ && !firstPage_)) {
            EndPage();
            StartPage();
            if (band->BandType() == alr_Detail) {
                PrintDetailHeaders(band->Tag());
                if (link) {
                    // This call stores the current value, so the check below finds no change
                    // unless that value is empty, and the group header is not printed twice.
                    LinkChanged(link, false);
                    PrintBand(link->GroupHeader);
                }
            }
        }
        if (link && LinkChanged(link, false))
            PrintBand(link->GroupHeader);
        DrawBand(band);
        if (link && LinkChanged(link, true))
            PrintBand(link->GroupFooter);
    } while (band->BandType() == alr_Detail && AnyNextValue(band));
}

void ReportRun::StartPage() {
    // A new page is only requested from the second page on, since the first page is already open.
    if (!firstPage_)
        printer_.NewPage();
    firstPage_ = false;
    y_ = 0;
    for (tAlBand* band : pageHeaders_)
        DrawBand(band);
    // The body of the page starts just below the page headers.
    bodyTop_ = y_;
}

void ReportRun::EndPage() {
    y_ = pageBottom_;
    // Before the first page nothing has started that would take a footer.
    if (firstPage_)
        return;
    for (tAlBand* band : pageFooters_)
        DrawBand(band);
}

BandLayout ReportRun::LayoutBand(tAlBand* band, TCanvas& canvas) const {
    BandLayout layout;
    // The band spans from its left edge plus the left margin to its width less the right margin.
    // Bottom is inclusive, hence the -1, so a band 50 device units high at y_ 100 ends at 149.
    layout.band = {printer_.Horizontal(band->Left()) + printer_.LeftMarginPixels(report_.LeftMarginMM()), y_,
                   printer_.Horizontal(band->Width()) - printer_.RightMarginPixels(report_.RightMarginMM()),
                   y_ + printer_.Vertical(band->Height()) - 1};
    for (int i = 0; i < band->ControlCount(); ++i) {
        auto* control = dynamic_cast<tAlControl*>(band->Controls(i));
        if (!control)
            continue;
        TRect r{printer_.Horizontal(control->Left()), printer_.Vertical(control->Top()),
                printer_.Horizontal(control->Left() + control->Width()),
                printer_.Vertical(control->Top() + control->Height())};
        // A label's rectangle may be replaced by the one FitLabelRect gives on this canvas.
        if (auto* label = dynamic_cast<TAlLabel*>(control))
            r = FitLabelRect(*label, canvas, r);
        r = {r.Left + layout.band.Left, r.Top + layout.band.Top, r.Right + layout.band.Left,
             r.Bottom + layout.band.Top};
        switch (band->ClipMode()) {
        case cm_Clip: {
            // cm_Clip cuts each control to the band and drops a control whose cut is empty.
            const TRect cut{std::max(r.Left, layout.band.Left), std::max(r.Top, layout.band.Top),
                            std::min(r.Right, layout.band.Right), std::min(r.Bottom, layout.band.Bottom)};
            if (cut.Left < cut.Right && cut.Top < cut.Bottom)
                layout.controls.emplace_back(control, cut);
            break;
        }
        case cm_Expand:
            // cm_Expand grows the band to take in each non-empty control rectangle. The control is
            // kept either way.
            if (r.Left < r.Right && r.Top < r.Bottom)
                layout.band = {std::min(r.Left, layout.band.Left), std::min(r.Top, layout.band.Top),
                               std::max(r.Right, layout.band.Right), std::max(r.Bottom, layout.band.Bottom)};
            layout.controls.emplace_back(control, r);
            break;
        case cm_Overwrite:
            layout.controls.emplace_back(control, r);
            break;
        }
    }
    return layout;
}

int ReportRun::DeviceHeight(tAlBand* band) {
    if (band->ClipMode() != cm_Expand)
        return printer_.Vertical(band->Height());
    const BandLayout layout = LayoutBand(band, printer_.Canvas());
    // Measures from the current y_ to the grown bottom, inclusive: with y_ 100 and bottom 149, the
    // height is 50.
    return layout.band.Bottom + 1 - y_;
}

void ReportRun::DrawBand(tAlBand* band) {
    TCanvas& canvas = printer_.Canvas();
    const BandLayout layout = LayoutBand(band, canvas);
    if (band->AltColor()) {
        // With AltColor on, the band is filled with its colour on every other draw, starting from
        // the current AltToggle.
        if (band->AltToggle) {
            canvas.Brush = {band->Color(), bsSolid};
            canvas.FillRect({layout.band.Left, layout.band.Top, layout.band.Right, layout.band.Bottom + 1});
        }
        band->AltToggle = !band->AltToggle;
    }
    // Nothing is drawn off the page, and a band taller than the page body is cut above the page
    // footers.
    QPainter* painter = canvas.Painter();
    const bool cut = band->BandType() != alr_PageFooter && layout.band.Bottom >= pageBottom_;
    if (painter) {
        painter->save();
        // When there is no painter, the controls print without a clip.
        painter->setClipRect(0, 0, printer_.PageWidth(), cut ? pageBottom_ : printer_.PageHeight());
    }
    for (const auto& [control, rect] : layout.controls)
        control->Print(rect);
    if (painter)
        painter->restore();
    // The next band starts just below this one, including any growth from cm_Expand.
    y_ = layout.band.Bottom + 1;
}

bool ReportRun::LinkChanged(TAlDetailLink* link, bool after) {
    if (!link->DataSource)
        return false;
    if (!after) {
        const std::string text = link->DataSource->GetPrintText();
        // Before a band, an empty stored value or a new value counts as a change, and the new
        // value is stored.
        const bool changed = link->LastValue.empty() || link->LastValue != text;
        link->LastValue = text;
        return changed;
    }
    // After a band, a change is reported when the next value differs from the stored one: stored
    // "A" with next "B" prints the group footer.
    return !link->LastValue.empty() && link->LastValue != link->DataSource->PeekNextValue();
}

bool ReportRun::AnyNextValue(tAlBand* band) {
    bool any = false;
    for (int i = 0; i < band->ControlCount(); ++i)
        if (auto* control = dynamic_cast<tAlControl*>(band->Controls(i)))
            any = control->NextValue() || any;
    return any;
}

}  // namespace

void RenderReportToPreview(TAlReport& report, TReportPages& pages) {
    TAlPrinter& printer = AlPrinterInstance();
    // The printer is set to preview into pages, with the report's paper size and orientation, and
    // its metrics are updated before BeginDoc.
    printer.Preview = true;
    printer.PaperSize = report.Papersize();
    printer.SetOrientation(report.Orientation());
    printer.UpdateMetrics();
    printer.Pages = &pages;
    printer.BeginDoc();
    try {
        // Resets every field's cursor before the run, so each run starts fresh on the same fields.
        ResetReportFields(*report.Owner());
        ReportRun(report, printer).RunReport();
    } catch (...) {
        // EndDoc runs on both the error path and the normal path, and the exception is rethrown.
        printer.EndDoc();
        throw;
    }
    printer.EndDoc();
}
