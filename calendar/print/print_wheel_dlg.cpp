/*
 * Lets the user lay out the printed wheel page and, in print mode, print it. Each time the form is
 * activated (except on returning from quick help) it reads the paper size from the printer,
 * reshapes the preview when the orientation has changed, copies the six boxes from the settings
 * into `boxes_`, and places the preview shapes. Edits, checkboxes and mouse drags then change only
 * `boxes_` and the shapes, and `current_` names the part whose box the four edits show.
 * `StoreBoxes` copies the boxes back into the settings. `showingBox_` stops the edits from writing
 * a box back while the code itself is filling them.
 */
#include "print_wheel_dlg.h"

#include <cmath>

#include "astro_controls.h"
#include "astro_utils.h"
#include "beep.h"
#include "buttons.h"
#include "check_box.h"
#include "containers.h"
#include "form_building.h"
#include "horoscope.h"
#include "interpretation.h"
#include "kiv_printer.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_tokens.h"
#include "main_window_link.h"
#include "print_dialogs.h"
#include "print_interpretation_dlg.h"
#include "printer_setup_dialog.h"
#include "quick_help_link.h"
#include "radio_button.h"
#include "shape.h"
#include "text_controls.h"
#include "wheel.h"

namespace {

// Smallest width or height in millimetres that a box may take. `EditChanged` raises smaller sizes
// to it, and it is the lower bound passed to the range check for the two size edits.
constexpr int MinBoxSize = 10;
constexpr int FormWidth = 520;
constexpr int FormHeight = 316;

// One row per part: control names, tag, default caption, the preview's shape and hatch, and a
// pointer to the `TPrintBoxes` member the part reads and writes, so that `LoadBoxes` and
// `StoreBoxes` can loop over the parts instead of naming each field.
struct PartDesign {
    const char* checkBox;
    int tag;
    const char* caption;
    const char* previewShape;
    const char* legendShape;
    TShapeType shape;
    TBrushStyle hatch;
    TPrintBoxRec TPrintBoxes::*box;
};

// The row order is the part index used by `CheckBoxes`, `PreviewShapes`, `LegendShapes` and
// `boxes_`, and only the wheel's preview is drawn as a circle.
constexpr PartDesign Parts[TPWhlDlg::PartCount] = {
    {"CheckBox1", 639, "Wheel Drawing", "Shape6", "Shape7", stCircle, bsDiagCross, &TPrintBoxes::Wheel},
    {"CheckBox2", 638, "Planet Positions", "Shape4", "Shape8", stRectangle, bsFDiagonal, &TPrintBoxes::Planets},
    {"CheckBox3", 637, "House Positions", "Shape2", "Shape9", stRectangle, bsBDiagonal, &TPrintBoxes::Houses},
    {"CheckBox4", 636, "Aspect Grid", "Shape3", "Shape10", stRectangle, bsCross, &TPrintBoxes::Aspects},
    {"CheckBox5", 635, "Name Data", "Shape5", "Shape11", stRectangle, bsVertical, &TPrintBoxes::Information},
    {"CheckBox6", 634, "Symbol List", "Shape1", "Shape12", stRectangle, bsHorizontal, &TPrintBoxes::Symbol},
};

// The current part's preview and legend shapes are outlined with the blue pen, all others with the
// grey one.
const TPen CurrentPen{clBlue};
const TPen OtherPen{clGray};

// Compares first, so that `SelectPart`, which passes all twelve shapes on every selection, sets
// only the pens that actually change.
void SetShapePen(TShape& shape, const TPen& pen) {
    if (!(shape.Pen() == pen))
        shape.SetPen(pen);
}

} // namespace

TPWhlDlg::TPWhlDlg(TComponent* owner, TLanguage& language, TKivSetup& settings)
    : TForm(owner), language_(language), settings_(settings) {
    DesignDialog(*this, "PWhlDlg", Tok::WheelLayoutCaption, "Print Layout", HelpNumber, FormWidth, FormHeight);

    Notebook1 = PlaceControl<TNotebook>(this, this, "Notebook1", 0, {8, 8, 8 + PreviewWidth, 8 + PreviewHeight});
    Notebook1->Pages().Add("Default");
    TPage* paper = Notebook1->Page(0);
    paper->SetColor(clWhite);
    Notebook1->SetColor(clWhite);

    for (int i = 0; i < PartCount; ++i) {
        const PartDesign& d = Parts[i];
        // Each part's row sits 24 pixels below the previous one, so part 2 starts at 12 + 48 = 60.
        const int top = 12 + i * 24;
        // The preview shapes sit on the notebook page with placeholder bounds; `PlaceShape` gives
        // them their real bounds once the scale is known.
        auto* preview = PlaceControl<TShape>(this, paper, d.previewShape, 0, {0, 0, 20, 20});
        auto* legend = PlaceControl<TShape>(this, this, d.legendShape, 0, {232, top, 252, top + 18});
        // The legend shape gets the same hatch as its preview, so that each legend identifies its
        // box on the preview.
        for (TShape* shape : {preview, legend}) {
            shape->SetShape(shape == preview ? d.shape : stRectangle);
            shape->SetBrush({clBlack, d.hatch});
            shape->SetPen(OtherPen);
        }
        auto* box = PlaceControl<TsfChkBox>(this, this, d.checkBox, d.tag, {258, top, 420, top + 20}, d.caption);
        box->SetChecked(true);
        box->OnClick = [this, i](TObject*) { CheckBoxClicked(i); };
        box->OnEnter = [this, i](TObject*) { SelectPart(i); };
        legend->OnClick = [this, i](TObject*) { SelectPart(i); };
        preview->OnMouseDown = [this, i](TObject*, TMouseButton b, TShiftState, int x, int y) {
            ShapeMouseDown(i, b, x, y);
        };
        preview->OnMouseMove = [this, i](TObject*, TShiftState s, int x, int y) { ShapeMouseMove(i, s, x, y); };
        CheckBoxes[std::size_t(i)] = box;
        PreviewShapes[std::size_t(i)] = preview;
        LegendShapes[std::size_t(i)] = legend;
    }

    RadioButtonBW = PlaceControl<TsfRadio>(this, this, "RadioButtonBW", 630, {232, 164, 320, 184}, "B/W");
    RadioButtonColor = PlaceControl<TsfRadio>(this, this, "RadioButtonColor", 629, {324, 164, 420, 184}, "Colour");
    RadioButtonColor->SetChecked(true);

    PlaceControl<TLabel>(this, this, "Label1", 641, {232, 200, 306, 216}, "Offset:");
    PlaceControl<TLabel>(this, this, "Label2", 643, {232, 228, 306, 244}, "Size:");
    Edit1 = PlaceControl<TEdit>(this, this, "Edit1", 0, {310, 196, 350, 218});
    Edit2 = PlaceControl<TEdit>(this, this, "Edit2", 0, {370, 196, 410, 218});
    Edit3 = PlaceControl<TEdit>(this, this, "Edit3", 0, {310, 224, 350, 246});
    Edit4 = PlaceControl<TEdit>(this, this, "Edit4", 0, {370, 224, 410, 246});
    PlaceControl<TLabel>(this, this, "Label3", 642, {356, 200, 366, 216}, "x");
    PlaceControl<TLabel>(this, this, "Label4", 642, {356, 228, 366, 244}, "x");
    PlaceControl<TLabel>(this, this, "Label5", 644, {416, 200, 450, 216}, "mm.");
    PlaceControl<TLabel>(this, this, "Label6", 644, {416, 228, 450, 244}, "mm.");
    const std::array<TEdit*, 4> edits{Edit1, Edit2, Edit3, Edit4};
    // Edits 0 and 1 hold the offset and edits 2 and 3 the size; the even ones are horizontal.
    for (int e = 0; e < 4; ++e) {
        TEdit* edit = edits[std::size_t(e)];
        edit->SetMaxLength(3);
        edit->SetEnabled(false);
        edit->OnKeyPress = NumericKeyFilter;
        edit->OnChange = [this, e](TObject*) { EditChanged(e); };
        // On leaving an edit its value is checked against a range: offsets from 0 and sizes from
        // `MinBoxSize`, up to the paper's width for `Edit1` and `Edit3` and its height for `Edit2`
        // and `Edit4`.
        edit->OnExit = [this, edit, e](TObject*) {
            const int across = e % 2 == 0 ? pageWidthMm_ : pageHeightMm_;
            CheckEditRange(*edit, e < 2 ? 0 : MinBoxSize, across);
        };
    }

    ButtonOK = PlaceButton(*this, "ButtonOK", 506, {232, 252, 302, 278}, "OK", mrOk);
    ButtonOK->SetDefault(true);
    ButtonOK->OnClick = [this](TObject*) { OkClick(); };
    ButtonCancel = PlaceButton(*this, "ButtonCancel", 507, {306, 252, 386, 278}, "Cancel", mrCancel);
    ButtonCancel->SetCancel(true);
    ButtonHelp = PlaceButton(*this, "ButtonHelp", 502, {390, 252, 512, 278}, "Help", mrNone);
    ButtonHelp->OnClick = [this](TObject*) {
        HelpShown = true;
        ShowQuickHelp(HelpNumber);
    };
    ButtonSave = PlaceButton(*this, "ButtonSave", 476, {232, 282, 302, 308}, "Save", mrNone);
    // Save is disabled while the boxes are stored and the settings file is written, then enabled
    // and given the focus again.
    ButtonSave->OnClick = [this](TObject*) {
        ButtonSave->SetEnabled(false);
        StoreBoxes(true);
        ButtonSave->SetEnabled(true);
        ButtonSave->SetFocus();
    };
    Button4 = PlaceButton(*this, "Button4", 632, {390, 282, 512, 308}, "Printer Options", mrNone);
    // After the printer options the paper size and orientation are read again, so that a change of
    // paper or orientation shows in the preview.
    Button4->OnClick = [this](TObject*) {
        if (TMainWindowLink* main = RunningMainWindow(); main && main->PrinterSetupDialog())
            main->PrinterSetupDialog()->Execute();
        ComputeScale();
        PlaceShapes();
    };
    Button5 = PlaceButton(*this, "Button5", 633, {306, 282, 386, 308}, "Page Layout", mrNone);
    // `LoadBoxes` picks up new margins, but it also copies the boxes from the settings again, so
    // unsaved changes in `boxes_` are lost here.
    Button5->OnClick = [this](TObject*) {
        if (PrintDialogLinks.ShowPageLayout)
            PrintDialogLinks.ShowPageLayout();
        LoadBoxes();
        PlaceShapes();
    };
    language_.TranslateForm(*this);
}

TPWhlDlg::~TPWhlDlg() {
    if (PWhlDlg == this)
        PWhlDlg = nullptr;
}

void TPWhlDlg::ExecuteLayout() {
    PrintMode = false;
    ShowModal();
}

void TPWhlDlg::ExecuteForPrint() {
    PrintMode = true;
    ShowModal();
}

// Activation repeats whenever the form regains the focus. After quick help, `PrepareDialog` is
// skipped because it would reload the boxes from the settings and discard the user's edits.
void TPWhlDlg::Activate() {
    if (HelpShown)
        HelpShown = false;
    else
        PrepareDialog();
    TForm::Activate();
}

void TPWhlDlg::PrepareDialog() {
    SetCaption(language_.GetToken(PrintMode ? Tok::PrintWheelCaption : Tok::WheelLayoutCaption));
    ComputeScale();
    LoadBoxes();
    PlaceShapes();
}

// Converts the printer's paper size into the preview's scale, first reshaping the preview once for
// each change of orientation.
void TPWhlDlg::ComputeScale() {
    TPrinter& printer = Printer();
    // The platform's printer always knows its paper (A4 until another is chosen), with or without
    // a selected device; a zero would still leave the preview unscaled rather than divide by it.
    pageWidthMm_ = std::max(1, printer.DeviceCaps(HORZSIZE));
    pageHeightMm_ = std::max(1, printer.DeviceCaps(VERTSIZE));
    if (printer.Orientation() != orientation_) {
        // Going from portrait to landscape, d = 297 − 213 = 84, so `Reshape` turns the 213 × 297
        // preview into 297 × 213. Going back, d = −84 restores it.
        const int d = printer.Orientation() == poLandscape ? designHeight_ - designWidth_ : designWidth_ - designHeight_;
        Reshape(d);
        orientation_ = printer.Orientation();
    }
    // Pixels per millimetre: portrait A4 is 210 mm across a 213-pixel preview, about 1.014, and
    // 297 mm down 297 pixels, exactly 1.
    pixelsPerMmX_ = double(Notebook1->Width()) / pageWidthMm_;
    pixelsPerMmY_ = double(Notebook1->Height()) / pageHeightMm_;
}

// Moves only controls whose parent is the form itself. The preview shapes are on the notebook page
// and keep their place, and the notebook is resized instead of moved.
void TPWhlDlg::Reshape(int d) {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(Components(i));
            control && control != Notebook1 && control->Parent() == this)
            control->SetLeft(control->Left() + d);
    SetWidth(Width() + d);
    Notebook1->SetBounds(Notebook1->Left(), Notebook1->Top(), Notebook1->Width() + d, Notebook1->Height() - d);
}

// Copies the B/W choice and the six boxes from the settings, and turns the settings' margins into
// the preview's pixel origin. For example, a 20 mm left margin on 210 mm paper across 213 pixels
// gives 20.29, rounded to 20.
void TPWhlDlg::LoadBoxes() {
    const bool bw = settings_.PrintBW;
    RadioButtonBW->SetChecked(bw);
    RadioButtonColor->SetChecked(!bw);
    MarginOriginX = int(std::nearbyint(double(settings_.LeftMargin) / pageWidthMm_ * Notebook1->Width()));
    MarginOriginY = int(std::nearbyint(double(settings_.TopMargin) / pageHeightMm_ * Notebook1->Height()));
    for (int i = 0; i < PartCount; ++i) {
        boxes_[std::size_t(i)] = settings_.PrintBoxes.*Parts[i].box;
        CheckBoxes[std::size_t(i)]->SetChecked(boxes_[std::size_t(i)].Visible);
    }
    // The edits are refreshed only when a part is current, since `ShowCurrentBox` indexes by
    // `current_`.
    if (current_ >= 0)
        ShowCurrentBox();
}

// Millimetres to preview pixels, rounded to the nearest pixel. The margin origin is not included
// here.
int TPWhlDlg::PreviewX(double mm) const { return int(std::nearbyint(mm * pixelsPerMmX_)); }
int TPWhlDlg::PreviewY(double mm) const { return int(std::nearbyint(mm * pixelsPerMmY_)); }

// Offsets are measured from the margin origin, while sizes are scaled alone.
void TPWhlDlg::PlaceShape(int part) {
    const TPrintBoxRec& b = boxes_[std::size_t(part)];
    PreviewShapes[std::size_t(part)]->SetBounds(PreviewX(b.X) + MarginOriginX, PreviewY(b.Y) + MarginOriginY,
                                                PreviewX(b.Width), PreviewY(b.Height));
}

void TPWhlDlg::PlaceShapes() {
    for (int i = 0; i < PartCount; ++i) {
        PlaceShape(i);
        PreviewShapes[std::size_t(i)]->SetVisible(CheckBoxes[std::size_t(i)]->Checked());
    }
}

void TPWhlDlg::SelectPart(int part) {
    current_ = part;
    ShowCurrentBox();
    for (int i = 0; i < PartCount; ++i) {
        const TPen& pen = i == part ? CurrentPen : OtherPen;
        SetShapePen(*PreviewShapes[std::size_t(i)], pen);
        SetShapePen(*LegendShapes[std::size_t(i)], pen);
    }
}

// Requires `current_` to be 0..5. Setting each edit's text fires its change handler, which
// `showingBox_` turns away, so that the box is not written back or its size raised to
// `MinBoxSize`.
void TPWhlDlg::ShowCurrentBox() {
    const TPrintBoxRec& b = boxes_[std::size_t(current_)];
    const bool on = CheckBoxes[std::size_t(current_)]->Checked();
    showingBox_ = true;
    const std::array<std::pair<TEdit*, int>, 4> values{
        {{Edit1, b.X}, {Edit2, b.Y}, {Edit3, b.Width}, {Edit4, b.Height}}};
    for (const auto& [edit, value] : values) {
        edit->SetText(std::to_string(value));
        edit->SetEnabled(on);
    }
    showingBox_ = false;
}

// Text with no number is stored as 0, and sizes are raised to `MinBoxSize`.
void TPWhlDlg::EditChanged(int edit) {
    if (current_ < 0 || showingBox_)
        return;
    TPrintBoxRec& b = boxes_[std::size_t(current_)];
    const std::array<TEdit*, 4> edits{Edit1, Edit2, Edit3, Edit4};
    const int value = StrToIntOrZero(edits[std::size_t(edit)]->Text());
    // The edit keeps what is typed, so that a "5" can still grow into "50".
    switch (edit) {
    case 0: b.X = value; break;
    case 1: b.Y = value; break;
    // Typing "5" as the width stores 10 and draws a 10 mm box while the edit still shows "5";
    // typing another "0" then stores 50.
    case 2: b.Width = std::max(value, MinBoxSize); break;
    default: b.Height = std::max(value, MinBoxSize); break;
    }
    PlaceShape(current_);
}

void TPWhlDlg::CheckBoxClicked(int part) {
    PreviewShapes[std::size_t(part)]->SetVisible(CheckBoxes[std::size_t(part)]->Checked());
    SelectPart(part);
}

// Only the left button selects and starts a drag. The grab point is in the shape's own
// coordinates.
void TPWhlDlg::ShapeMouseDown(int part, TMouseButton button, int x, int y) {
    if (button != mbLeft)
        return;
    SelectPart(part);
    dragPoint_ = {x, y};
}

void TPWhlDlg::ShapeMouseMove(int part, TShiftState shift, int x, int y) {
    // Only the current part is dragged, and only while the left button is held.
    if (!shift.Contains(ssLeft) || part != current_)
        return;
    TShape& shape = *PreviewShapes[std::size_t(part)];
    // The mouse position is relative to the shape, which moves with it, so the same grab point
    // stays valid for the whole drag.
    shape.SetBounds(shape.Left() + x - dragPoint_.X, shape.Top() + y - dragPoint_.Y, shape.Width(), shape.Height());
    TPrintBoxRec& b = boxes_[std::size_t(part)];
    // Back to millimetres from the margin origin: a left edge at 120 pixels with the origin at 20
    // and 1.014 pixels per millimetre gives 98.6, stored as 99.
    b.X = int(std::nearbyint((shape.Left() - MarginOriginX) / pixelsPerMmX_));
    b.Y = int(std::nearbyint((shape.Top() - MarginOriginY) / pixelsPerMmY_));
    // The shape stays under the mouse rather than snapping to whole millimetres while it moves.
    showingBox_ = true;
    Edit1->SetText(std::to_string(b.X));
    Edit2->SetText(std::to_string(b.Y));
    showingBox_ = false;
}

// `Visible` is taken from the checkboxes here because clicking a checkbox changes only the
// checkbox and the preview, not `boxes_`.
void TPWhlDlg::StoreBoxes(bool WriteFile) {
    for (int i = 0; i < PartCount; ++i) {
        TPrintBoxRec b = boxes_[std::size_t(i)];
        b.Visible = CheckBoxes[std::size_t(i)]->Checked();
        settings_.PrintBoxes.*Parts[i].box = b;
    }
    settings_.PrintBW = RadioButtonBW->Checked();
    if (WriteFile)
        settings_.SavePrintOptions();
}

// `ButtonOK`'s modal result closes the dialog. The boxes go into the settings without writing the
// file.
void TPWhlDlg::OkClick() {
    StoreBoxes(false);
    if (PrintMode)
        PrintWheelPage();
}

// Beeps and prints nothing when there is no main window, no active chart, or no interpretation
// dialog or printer.
void TPWhlDlg::PrintWheelPage() {
    TMainWindowLink* main = RunningMainWindow();
    THoroscope* chart = main ? main->Horoscope() : nullptr;
    if (!chart || !chart->Active() || !PIntDlg || !KivPrinter) {
        Beep();
        return;
    }
    // The page range covers every page the job can produce.
    KivPrinter->FromPage = 0;
    KivPrinter->ToPage = 9999;
    // The wheel page alone, drawn with the interpretation dialog's components.
    PIntDlg->PrepareJob(8, RadioButtonBW->Checked(), itNone);
    PIntDlg->Horoscope1->AssignBirthData(*chart);
    // Success is reported only when the linked print job ends with `mrOk`.
    if (RunLinkedPrintJob() == mrOk)
        ShowInfo(language_.GetToken(Tok::PrintDone));
}
