#pragma once

#include <array>

#include "forms.h"
#include "layout_records.h"
#include "printer.h"

class TButton;
class TEdit;
class TKivSetup;
class TLanguage;
class TNotebook;
class TPage;
class TShape;
class TsfChkBox;
class TsfRadio;

// Lays out the printed wheel page: six parts, each switched on or off and placed as a box
// (offset and size in millimetres from the text area's corner) on a scaled preview of the
// printer's paper, where the boxes can be dragged; and black-and-white or colour. The boxes are
// the settings' print boxes. In layout mode OK only stores them in the settings; in print mode
// it also prints the wheel page of the current chart.
class TPWhlDlg : public TForm {
public:
    static constexpr int HelpNumber = 560;
    static constexpr int PartCount = 6;
    // The preview's size in pixels for portrait paper.
    static constexpr int PreviewWidth = 213;
    static constexpr int PreviewHeight = 297;

    TPWhlDlg(TComponent* owner, TLanguage& language, TKivSetup& settings);
    ~TPWhlDlg() override;

    void ExecuteLayout();
    void ExecuteForPrint();

    // The parts in the order wheel, planets, houses, aspects, name data, symbol list.
    std::array<TsfChkBox*, PartCount> CheckBoxes{};
    std::array<TShape*, PartCount> PreviewShapes{};
    std::array<TShape*, PartCount> LegendShapes{};
    TNotebook* Notebook1;
    TsfRadio* RadioButtonBW;
    TsfRadio* RadioButtonColor;
    TEdit* Edit1;  // offset x
    TEdit* Edit2;  // offset y
    TEdit* Edit3;  // width
    TEdit* Edit4;  // height
    TButton* ButtonOK;
    TButton* ButtonCancel;
    TButton* ButtonHelp;
    TButton* ButtonSave;
    TButton* Button4;  // printer options
    TButton* Button5;  // page layout

    bool PrintMode = false;
    bool HelpShown = false;

    // The six boxes with their switches into the settings, and the B/W choice; with WriteFile
    // also [PrintOptions] into the settings file at once.
    void StoreBoxes(bool WriteFile);
    // Makes the part (0..5) current: its box in the edits, enabled while the part is on, and
    // its shapes outlined in blue.
    void SelectPart(int part);
    // The current part, -1 for none.
    int CurrentPart() const { return current_; }
    const TPrintBoxRec& Box(int part) const { return boxes_.at(std::size_t(part)); }
    // The paper in millimetres, as last read from the printer.
    int PageWidthMm() const { return pageWidthMm_; }
    int PageHeightMm() const { return pageHeightMm_; }

    void Activate() override;

private:
    void PrepareDialog();
    void ComputeScale();
    // Widens the preview by d pixels and lowers it by as many, moving the other controls right.
    void Reshape(int d);
    void LoadBoxes();
    void PlaceShapes();
    void PlaceShape(int part);
    void ShowCurrentBox();
    void EditChanged(int edit);
    void CheckBoxClicked(int part);
    void ShapeMouseDown(int part, TMouseButton button, int x, int y);
    void ShapeMouseMove(int part, TShiftState shift, int x, int y);
    void OkClick();
    void PrintWheelPage();
    int PreviewX(double mm) const;
    int PreviewY(double mm) const;

    TLanguage& language_;
    TKivSetup& settings_;
    std::array<TPrintBoxRec, PartCount> boxes_{};
    int current_ = -1;
    int pageWidthMm_ = 210;
    int pageHeightMm_ = 297;
    double pixelsPerMmX_ = 1;
    double pixelsPerMmY_ = 1;
    int MarginOriginX = 0;
    int MarginOriginY = 0;
    TPoint dragPoint_;
    TPrinterOrientation orientation_ = poPortrait;
    int designWidth_ = PreviewWidth;
    int designHeight_ = PreviewHeight;
    // Set while the edits are filled from a box, so that they do not write it back.
    bool showingBox_ = false;
};
