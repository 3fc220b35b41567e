/*
 * Keeps a layout's page settings and pushes paper and orientation into the shared page sink, so
 * the next run uses them. Bands refuse any parent but a form. A detail link keeps its group band's
 * back pointer in step with its own.
 */
#include "al_report.h"

#include "exceptions.h"
#include "forms.h"

TAlReport::TAlReport(TComponent* owner) : TComponent(owner) {
    // A new report resets the shared printer's paper to its own default, alr_A4.
    AlPrinterInstance().PaperSize = papersize_;
}

void TAlReport::SetOrientation(TPrinterOrientation orientation) {
    orientation_ = orientation;
    AlPrinterInstance().SetOrientation(orientation);
}

void TAlReport::SetPapersize(tPapersize papersize) {
    papersize_ = papersize;
    AlPrinterInstance().PaperSize = papersize;
}

// Checked against the portrait width whatever the orientation: on A4, 0 to 209 is taken and 210 is
// refused.
bool TAlReport::MarginFits(int mm) const { return mm >= 0 && mm < PaperTable[papersize_].width; }

void TAlReport::SetLeftMarginMM(int mm) {
    if (MarginFits(mm))
        leftMarginMM_ = mm;
}

void TAlReport::SetRightMarginMM(int mm) {
    if (MarginFits(mm))
        rightMarginMM_ = mm;
}

tAlBand::tAlBand(TComponent* owner) : TPanel(owner) {
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    SetCaption("");
    SetColor(clWhite);
}

void tAlBand::SetParent(TWinControl* parent) {
    // A null parent passes, so a band can still be detached.
    if (parent && !parent->AsForm())
        throw Exception("This component must be placed on a tForm.");
    TPanel::SetParent(parent);
}

void TAlDetailLink::SetGroupBand(tAlBand* band) {
    // Clears the old band's Link only while it still names this link, so a band that another link
    // has taken over is left alone.
    if (groupBand_ && groupBand_->Link == this)
        groupBand_->Link = nullptr;
    groupBand_ = band;
    if (band)
        band->Link = this;
}
