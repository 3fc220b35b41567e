#pragma once

#include <string>

#include "al_printer.h"
#include "component.h"
#include "containers.h"

class TAlDetailLink;
class TAlField;
class TForm;

enum tAlBandType {
    alr_Title, alr_PageHeader, alr_DetailHeader, alr_Detail, alr_DetailFooter, alr_PageFooter,
    alr_ReportFooter, alr_NewPage, alr_GroupHeader, alr_GroupFooter
};
enum tAlRulerType { alr_none, alr_cmH, alr_cmHV, alr_cmV };
// How a band prints controls that reach beyond it: cut to the band, the band grows to hold them,
// or they print over what follows.
enum tClipMode { cm_Clip, cm_Expand, cm_Overwrite };

// The report of a layout form: paper, orientation and margins of its pages.
class TAlReport : public TComponent {
public:
    explicit TAlReport(TComponent* owner);

    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation orientation);
    tPapersize Papersize() const { return papersize_; }
    void SetPapersize(tPapersize papersize);
    // A margin is taken only when 0 <= mm < the paper's portrait width; otherwise it is kept.
    int LeftMarginMM() const { return leftMarginMM_; }
    void SetLeftMarginMM(int mm);
    int RightMarginMM() const { return rightMarginMM_; }
    void SetRightMarginMM(int mm);
    // Kept with the layout; not printed.
    const std::string& ReportTitle() const { return reportTitle_; }
    void SetReportTitle(std::string title) { reportTitle_ = std::move(title); }

private:
    bool MarginFits(int mm) const;

    TPrinterOrientation orientation_ = poPortrait;
    tPapersize papersize_ = alr_A4;
    int leftMarginMM_ = 0;
    int rightMarginMM_ = 0;
    std::string reportTitle_;
};

// A horizontal strip of a report page; the report controls sit on it. Only a form holds bands.
class tAlBand : public TPanel {
public:
    explicit tAlBand(TComponent* owner);

    // Throws Exception unless parent is a form or nullptr.
    void SetParent(TWinControl* parent) override;

    // The alignment the layout was designed with. The layout form is never shown, so its bands
    // keep the positions the layout stores rather than being stacked again.
    TAlign LayoutAlign() const { return layoutAlign_; }
    void SetLayoutAlign(TAlign align) { layoutAlign_ = align; }
    tAlBandType BandType() const { return bandType_; }
    void SetBandType(tAlBandType type) { bandType_ = type; }
    // Every second drawing of the band is filled with its Color.
    bool AltColor() const { return altColor_; }
    void SetAltColor(bool altColor) { altColor_ = altColor; }
    tAlRulerType Ruler() const { return ruler_; }
    void SetRuler(tAlRulerType ruler) { ruler_ = ruler; }
    tClipMode ClipMode() const { return clipMode_; }
    void SetClipMode(tClipMode mode) { clipMode_ = mode; }

    // The group link whose group band this is, or nullptr.
    TAlDetailLink* Link = nullptr;
    bool AltToggle = false;

private:
    TAlign layoutAlign_ = alTop;
    tAlBandType bandType_ = alr_Title;
    bool altColor_ = false;
    tAlRulerType ruler_ = alr_cmHV;
    tClipMode clipMode_ = cm_Clip;
};

// Prints a group header and footer around the rows of a group band whenever the text of its data
// field changes.
class TAlDetailLink : public TComponent {
public:
    explicit TAlDetailLink(TComponent* owner) : TComponent(owner) {}

    tAlBand* GroupHeader = nullptr;
    tAlBand* GroupFooter = nullptr;
    TAlField* DataSource = nullptr;
    tAlBand* GroupBand() const { return groupBand_; }
    // Makes band's Link this link.
    void SetGroupBand(tAlBand* band);

    std::string LastValue;

private:
    tAlBand* groupBand_ = nullptr;
};
