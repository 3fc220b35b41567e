/*
 * Builds the preview window in code. A top tool panel holds print, zoom, page navigation, a page
 * counter and close, and below it a preview control fills the rest, with a print dialog beside it.
 * Page buttons and page keys all go through Move, which steps the preview and then rewrites the
 * counter in Panel1. The zoom box feeds SetZoom. Printing asks for confirmation, then shows the
 * dialog, then prints the chosen range once per copy. The window refuses to close while the
 * preview is printing and is freed when closed.
 */
#include "preview_form.h"

#include <charconv>
#include <string>

#include "al_preview.h"
#include "beep.h"
#include "buttons.h"
#include "containers.h"
#include "form_building.h"
#include "list_controls.h"
#include "message_box.h"
#include "print_dialog.h"
#include "text_controls.h"

namespace {

constexpr int ScrollStep = 10;

// Places a flat button on the tool panel with the rectangle left, 2, left+width, 27. Its click
// calls the given member of form through the member pointer, so every tool button shares this one
// setup.
TSpeedButton* PlaceToolButton(TfrmPreview& form, const char* name, int left, int width, const char* caption,
                              const char* hint, void (TfrmPreview::*click)(TObject*)) {
    auto* button = PlaceControl<TSpeedButton>(&form, form.ToolPanel, name, 0, {left, 2, left + width, 27}, caption);
    button->SetHint(hint);
    button->SetFlat(true);
    button->OnClick = [&form, click](TObject* sender) { (form.*click)(sender); };
    return button;
}

// The number a text holds; 100 for any other text.
int ZoomOfText(const std::string& text) {
    int zoom = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), zoom);
    return error == std::errc() && end == text.data() + text.size() ? zoom : 100;
}

// Back by a step (to 0 near the start), or forward by a step (to the range near the end).
void ScrollBack(TControlScrollBar& bar) {
    // With ScrollStep 10, position 25 goes to 15 and position 7 goes to 0, so the position never
    // drops below zero.
    bar.SetPosition(bar.Position() > ScrollStep ? bar.Position() - ScrollStep : 0);
}
void ScrollForward(TControlScrollBar& bar) {
    // With range 100, position 80 goes to 90, while 90 or 95 go straight to 100, so the position
    // never passes the range.
    bar.SetPosition(bar.Position() < bar.Range() - ScrollStep ? bar.Position() + ScrollStep : bar.Range());
}

} // namespace

TfrmPreview::TfrmPreview(TComponent* owner) : TForm(owner) {
    SetName("frmPreview");
    SetCaption("Preview");
    SetBounds(0, 0, 931, 694);
    SetKeyPreview(true);
    SetShowHint(true);

    ToolPanel = PlaceControl<TPanel>(this, this, "ToolPanel", 0, {0, 0, 931, 29});
    ToolPanel->SetAlign(alTop);
    btnPrintNow = PlaceToolButton(*this, "btnPrintNow", 4, 56, "Print", "Print", &TfrmPreview::btnPrintNowClick);
    Label1 = PlaceControl<TLabel>(this, ToolPanel, "Label1", 0, {72, 7, 108, 22}, "Zoom:");
    cbxScale = PlaceControl<TComboBox>(this, ToolPanel, "cbxScale", 0, {110, 3, 170, 26});
    cbxScale->SetHint("Percentage");
    // The zoom choices are listed largest first, and the box starts at "100".
    for (const char* zoom : {"200", "150", "100", "75", "50"})
        cbxScale->Items().Add(zoom);
    cbxScale->SetText("100");
    cbxScale->OnChange = [this](TObject* sender) { cbxScaleChange(sender); };
    spbfirst = PlaceToolButton(*this, "spbfirst", 184, 28, "|<", "First page", &TfrmPreview::spbfirstClick);
    spbPrev = PlaceToolButton(*this, "spbPrev", 212, 28, "<", "Previous page", &TfrmPreview::spbPrevClick);
    Panel1 = PlaceControl<TPanel>(this, ToolPanel, "Panel1", 0, {242, 3, 322, 26});
    Panel1->SetColor(clWhite);
    Panel1->SetBevelOuter(bvLowered);
    spbNext = PlaceToolButton(*this, "spbNext", 324, 28, ">", "Next page", &TfrmPreview::spbNextClick);
    spbLast = PlaceToolButton(*this, "spbLast", 352, 28, ">|", "Last page", &TfrmPreview::spbLastClick);
    btnClose = PlaceControl<TButton>(this, ToolPanel, "btnClose", 0, {396, 2, 476, 27}, "&Close");
    btnClose->SetHint("Close Preview");
    btnClose->OnClick = [this](TObject* sender) { btnCloseClick(sender); };

    Previewer = new tAlPreview(this);
    Previewer->SetName("Previewer");
    Previewer->SetParent(this);
    Previewer->SetAlign(alClient);

    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    PrintDialog1->PageNumbersEnabled = true;

    OnKeyDown = [this](TObject* sender, TKeyCode& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

TfrmPreview::~TfrmPreview() = default;

void TfrmPreview::Move(void (tAlPreview::*step)()) {
    (Previewer->*step)();
    // Shows the page and the page count as "page/count", for example "3/12".
    Panel1->SetCaption(std::to_string(Previewer->Page()) + "/" + std::to_string(Previewer->PageCount()));
}

void TfrmPreview::spbfirstClick(TObject*) {
    Move(&tAlPreview::FirstPage);
}

void TfrmPreview::spbPrevClick(TObject*) {
    Move(&tAlPreview::PriorPage);
}

void TfrmPreview::spbNextClick(TObject*) {
    Move(&tAlPreview::NextPage);
}

void TfrmPreview::spbLastClick(TObject*) {
    Move(&tAlPreview::LastPage);
}

void TfrmPreview::cbxScaleChange(TObject*) {
    Previewer->SetZoom(ZoomOfText(cbxScale->Text()));
}

void TfrmPreview::btnPrintNowClick(TObject*) {
    const int count = Previewer->PageCount();
    // The dialog's page limits are set to the whole document before it opens, so it offers pages 1
    // to count.
    PrintDialog1->MinPage = 1;
    PrintDialog1->MaxPage = count;
    PrintDialog1->FromPage = 1;
    PrintDialog1->ToPage = count;
    const std::string question = "This printout will generate approximately " + std::to_string(count) +
                                 " page(s) of content. Do you wish to proceed?";
    // The user confirms the estimated page count first; the print dialog opens only after "Yes".
    if (MessageBox({mtConfirmation, mbYesNo, "Print Calendar", question}) != mrYes)
        return;
    if (!PrintDialog1->Execute())
        return;
    Previewer->Title = JobTitle.empty() ? Caption() : JobTitle;
    // Without a page-number range the whole document prints. With Copies 2 and pages 2 to 4,
    // PrintPages(2, 4) runs twice; a copy count of 0 still prints once.
    const bool range = PrintDialog1->PrintRange == prPageNums;
    const int from = range ? PrintDialog1->FromPage : 1;
    const int to = range ? PrintDialog1->ToPage : count;
    for (int copy = 0; copy < std::max(PrintDialog1->Copies, 1); ++copy)
        Previewer->PrintPages(from, to);
}

void TfrmPreview::btnCloseClick(TObject*) {
    Close();
}

// Escape closes the window, Page Up/Down and Home/End turn pages, and the arrow keys scroll by
// ScrollStep.
void TfrmPreview::FormKeyDown(TObject*, TKeyCode& Key, TShiftState) {
    switch (Key) {
    case vk::Escape:
        Close();
        break;
    case vk::Prior:
        spbPrevClick(this);
        break;
    case vk::Next:
        spbNextClick(this);
        break;
    case vk::End:
        spbLastClick(this);
        break;
    case vk::Home:
        spbfirstClick(this);
        break;
    case vk::Left:
        ScrollBack(Previewer->HorzScrollBar());
        break;
    case vk::Up:
        ScrollBack(Previewer->VertScrollBar());
        break;
    case vk::Right:
        ScrollForward(Previewer->HorzScrollBar());
        break;
    case vk::Down:
        ScrollForward(Previewer->VertScrollBar());
        break;
    default:
        // Other keys leave Key unchanged, so they pass on to the control.
        return;
    }
    // Clearing Key marks a handled key as used.
    Key = 0;
}

void TfrmPreview::FormCloseQuery(TObject*, bool& CanClose) {
    // Refuses to close, with a beep, while the preview is printing.
    CanClose = !Previewer->Printing;
    if (!CanClose)
        Beep();
}

void TfrmPreview::FormClose(TObject*, TCloseAction& Action) {
    Action = caFree;
}
