/*
 * Builds the dialog's controls in code and runs one import at a time. The import button starts a
 * worker. A 180 ms timer copies the worker's new log lines and the shared percentage into the
 * form. The worker's terminate event takes the remaining lines, frees the worker and starts a
 * one-second countdown that closes the form. Importing only tests whether importThread_ is set, so
 * the close query and the import button both follow the worker's lifetime. Every handler runs
 * through Guarded, which turns exceptions into log lines.
 */
#include "import_dialog.h"

#include "application.h"
#include "bitmap.h"
#include "buttons.h"
#include "containers.h"
#include "data_import_thread.h"
#include "graphic_controls.h"
#include "list_controls.h"
#include "progress_bar.h"
#include "text_controls.h"
#include "timer.h"

namespace {

// Ticks of the one-second close timer after an import ends; see tmrClsTimer.
constexpr int CountdownSeconds = 5;
constexpr int TextHeight = 15;
// The two sentences: the substitutes of the dialog's fonts run wider, and they must fit the dialog.
constexpr int SentenceHeight = 13;

// Gives the control the form as owner and parent as its container, which is either the form or the
// group box.
template <class Control> Control* Place(TForm* form, TWinControl* parent, const char* name, TRect bounds) {
    auto* control = new Control(form);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    return control;
}

// Turns a width and height into right and bottom edges: At(16, 53, 467, 16) gives {16, 53, 483,
// 69}.
TRect At(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

void SetFontHeight(TControl* control, int pixels, TFontStyles style = 0) {
    // The font is changed in a local copy and only takes effect when it is written back with
    // SetFont.
    TFont font = control->Font();
    font.SetHeight(pixels);
    font.Style = style;
    control->SetFont(font);
}

void SetFontName(TControl* control, const char* name) {
    TFont font = control->Font();
    font.Name = name;
    control->SetFont(font);
}

// The dialog's picture: a sheet of rows going into a drum.
void DrawPicture(TBitmap& bitmap) {
    bitmap.SetSize(80, 53);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, 80, 53});
    canvas.Pen.Color = TColor(0x00806040);
    canvas.Brush.Color = TColor(0x00F8F0E8);
    canvas.Rectangle(10, 8, 34, 42);
    // Four ruled lines across the sheet, at y 14, 20, 26 and 32.
    for (int y = 14; y < 38; y += 6) {
        canvas.MoveTo(14, y);
        canvas.LineTo(30, y);
    }
    // The arrow from the sheet to the drum, then the drum as a box with an ellipse at its top and
    // bottom.
    canvas.Brush.Color = TColor(0x00C08040);
    canvas.Polygon({{38, 22}, {48, 22}, {48, 17}, {56, 25}, {48, 33}, {48, 28}, {38, 28}});
    canvas.Brush.Color = TColor(0x00E0C8A0);
    canvas.Rectangle(58, 14, 74, 40);
    canvas.Ellipse(58, 10, 74, 18);
    canvas.Ellipse(58, 36, 74, 44);
}

} // namespace

// The dialog starts in English until SetLanguage picks another language. ShowTexts runs last
// because it writes to the controls created below.
TfmMain::TfmMain(TComponent* owner, std::vector<std::string> folders, std::string destDir,
                 const std::string& appName, TImportRoutine routine)
    : TForm(owner), folders_(std::move(folders)), destDir_(std::move(destDir)), appName_(appName),
      routine_(std::move(routine)), texts_(&EnglishImportDialogTexts()) {
    SetName("fmMain");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetColor(clWhite);
    TFont font = Font();
    font.Name = "MS Sans Serif";
    font.SetSize(8);
    SetFont(font);
    SetBounds(0, 0, 503, 470);

    Image1 = Place<TImage>(this, this, "Image1", At(0, 0, 80, 53));
    DrawPicture(Image1->Picture().Bitmap());
    Label5 = Place<TLabel>(this, this, "Label5", At(80, 13, 417, 25));
    Label5->SetAutoSize(false);
    Label5->SetAlignment(taCenter);
    Label5->SetWordWrap(true);
    SetFontHeight(Label5, 20, fsBold);
    Label2 = Place<TLabel>(this, this, "Label2", At(16, 53, 467, 16));
    SetFontHeight(Label2, SentenceHeight);
    CheckListBox1 = Place<TCheckListBox>(this, this, "CheckListBox1", At(15, 72, 473, 129));
    CheckListBox1->SetColor(clInfoBk);
    SetFontHeight(CheckListBox1, 12);
    Label4 = Place<TLabel>(this, this, "Label4", At(16, 209, 380, 16));
    SetFontHeight(Label4, SentenceHeight);
    btImport = Place<TButton>(this, this, "btImport", At(16, 239, 337, 25));
    SetFontHeight(btImport, TextHeight);
    btImport->OnClick = [this](TObject*) { btImportClick(); };
    btCancel = Place<TButton>(this, this, "btCancel", At(360, 239, 129, 25));
    SetFontHeight(btCancel, TextHeight);
    btCancel->OnClick = [this](TObject*) { btCancelClick(); };

    GroupBox1 = Place<TGroupBox>(this, this, "GroupBox1", At(16, 277, 473, 185));
    Label1 = Place<TLabel>(this, GroupBox1, "Label1", At(8, 12, 30, 13));
    mmoLog = Place<TMemo>(this, GroupBox1, "mmoLog", At(8, 28, 457, 117));
    mmoLog->SetReadOnly(true);
    mmoLog->SetScrollBars(ssVertical);
    Label3 = Place<TLabel>(this, GroupBox1, "Label3", At(8, 148, 60, 13));
    lblProgPct = Place<TLabel>(this, GroupBox1, "lblProgPct", At(216, 148, 30, 13));
    lblProgPct->SetCaption("0%");
    ProgressBar1 = Place<TProgressBar>(this, GroupBox1, "ProgressBar1", At(8, 163, 457, 14));
    ProgressBar1->SetSmooth(true);
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(100);

    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    // Polls the worker about five times a second for log lines and progress.
    Timer1->SetInterval(180);
    Timer1->OnTimer = [this](TObject*) { Timer1Timer(); };
    tmrCls = new TTimer(this);
    tmrCls->SetEnabled(false);
    tmrCls->SetInterval(1000);
    tmrCls->OnTimer = [this](TObject*) { tmrClsTimer(); };

    OnShow = [this](TObject*) { FormShow(); };
    // The form refuses to close from the start of an import until ImportThreadTerminated resets
    // importThread_.
    OnCloseQuery = [this](TObject*, bool& canClose) { canClose = !Importing(); };
    ShowTexts();
}

TfmMain::~TfmMain() {
    // The worker's log lines reach this form until it has ended.
    importThread_.reset();
}

void TfmMain::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        mmoLog->AppendLine(std::string("Error: ") + e.what());
    } catch (...) {
        mmoLog->AppendLine("Error: unknown failure");
    }
}

void TfmMain::SetLanguage(const std::string& name) {
    texts_ = &ImportDialogTexts(name);
    ShowTexts();
}

void TfmMain::ShowTexts() {
    // A null Caption, as in English, builds the caption from the application name: an appName_ of
    // "X" gives "X Software Installation - Data Import".
    SetCaption(texts_->Caption ? texts_->Caption : appName_ + " Software Installation - Data Import");
    Label5->SetCaption(texts_->Title);
    Label2->SetCaption(texts_->FoundFolders);
    Label4->SetCaption(texts_->Question);
    btImport->SetCaption(texts_->Import);
    btCancel->SetCaption(texts_->Cancel);
    Label1->SetCaption(texts_->Log);
    Label3->SetCaption(texts_->Progress);
    // Entries with Tahoma set (German, French, Spanish) switch fonts. Besides the form, only these
    // five controls are renamed directly.
    const char* fontName = texts_->Tahoma ? "Tahoma" : "MS Sans Serif";
    SetFontName(this, fontName);
    for (TControl* control : std::initializer_list<TControl*>{Label2, Label4, Label5, btImport, btCancel})
        SetFontName(control, fontName);
}

void TfmMain::FormShow() {
    Guarded([this] {
        // The list is cleared first so that a second show does not list the folders twice; every
        // folder starts checked.
        CheckListBox1->Items().Clear();
        for (const std::string& folder : folders_) {
            CheckListBox1->Items().Add(folder);
            CheckListBox1->SetChecked(CheckListBox1->Items().Count() - 1, true);
        }
    });
}

void TfmMain::btImportClick() {
    // Clicks are ignored while a worker exists, even though the button is disabled then too.
    if (Importing())
        return;
    Guarded([this] {
        // The worker copies the chosen folders but holds importProgress_ by reference, so the
        // counter is zeroed before the worker is made.
        importProgress_ = 0;
        chosenFolders_.clear();
        for (int i = 0; i < CheckListBox1->Items().Count(); ++i)
            if (CheckListBox1->Checked(i))
                chosenFolders_.push_back(CheckListBox1->Items()[i]);
        importThread_ = std::make_unique<TDataImportThread>(chosenFolders_, destDir_, importProgress_, routine_);
        Timer1->SetEnabled(true);
        // The terminate handler is set before Resume, so a worker that ends at once still reaches
        // ImportThreadTerminated.
        importThread_->OnTerminate = [this](TObject*) { ImportThreadTerminated(); };
        btImport->SetEnabled(false);
        importThread_->Resume();
    });
}

void TfmMain::btCancelClick() {
    // Close passes through the close query, so it has no effect while a worker runs.
    Guarded([this] { Close(); });
}

void TfmMain::ShowNewLines() {
    if (importThread_)
        for (const std::string& line : importThread_->TakeLines())
            mmoLog->AppendLine(line);
}

void TfmMain::Timer1Timer() {
    Guarded([this] {
        ShowNewLines();
        // Reads the atomic percentage that the routine updates on the worker.
        ShowProgress(importProgress_);
    });
}

void TfmMain::ShowProgress(int percent) {
    ProgressBar1->SetPosition(percent);
    lblProgPct->SetCaption(std::to_string(percent) + "%");
}

void TfmMain::ImportThreadTerminated() {
    Guarded([this] {
        // Once the worker has ended, TakeLines returns every line left, so this call takes them
        // before the worker is freed.
        ShowNewLines();
        Timer1->SetEnabled(false);
        ShowProgress(100);
        countdown_ = CountdownSeconds;
        btCancel->SetCaption(ClosingText(*texts_, countdown_));
        tmrCls->SetEnabled(true);
        btImport->SetEnabled(true);
        // Resetting the worker clears Importing, so the close query lets the countdown's Close
        // through.
        importThread_.reset();
    });
}

void TfmMain::tmrClsTimer() {
    Guarded([this] {
        // Shows the count and then decrements it. From 5 the ticks show 5, 4, 3, 2 and 1, and the
        // tick showing 1 closes the form, about five seconds after the import ended.
        btCancel->SetCaption(ClosingText(*texts_, countdown_));
        // Lets pending messages, such as the repaint of the new caption, run before Close.
        Application->ProcessMessages();
        if (countdown_-- == 1) {
            tmrCls->SetEnabled(false);
            Close();
        }
    });
}
