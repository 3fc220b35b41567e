#pragma once

#include <string>

#include "chart_table_form.h"
#include "hub_links.h"

class TMenuItem;
class TPopupMenu;

// The aspect grid of the current chart: the chart points along the top row and the left column,
// each aspect's glyph and deviation in the cell of its two points. With a partner chart the
// chart's aspects turn blue above the diagonal and the partner's stand in red below it.
class TWinAspects : public TChartTableForm, public TChartWindowLink {
public:
    static constexpr int HelpNumber = 1;

    explicit TWinAspects(TForm_KIV_Main& main);

    TPopupMenu* PopupMenu1;
    TMenuItem* BackgroundColor;

    // Repaints.
    void Refresh() { Invalidate(); }
    void RefreshChart() override { Refresh(); }
    // Lets the main window's colour dialog choose the window's colour, for this session only.
    void BackgroundColorClick(TObject* Sender);

protected:
    void Paint() override;
    // The right button opens the popup menu at the click.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
};

// An aspect's deviation in arc-minutes as degrees and minutes: 90 reads "1.30".
std::string DeviationText(double arcMinutes);

// Lets the main window's opener create the aspect grid.
void InstallAspectsWindow();
