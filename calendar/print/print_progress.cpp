#include "print_progress.h"

#include "application.h"
#include "beep.h"
#include "buttons.h"
#include "form_building.h"
#include "language.h"
#include "language_tokens.h"
#include "main_window_link.h"
#include "page_dlg.h"
#include "print_dialogs.h"
#include "text_controls.h"

namespace {

TLabel* PlaceCentredLabel(TForm& form, const char* name, int top) {
    auto* label = PlaceControl<TLabel>(&form, &form, name, 0, {10, top, 350, top + 18});
    label->SetAutoSize(false);
    label->SetAlignment(taCenter);
    return label;
}

} // namespace

TPrintProgress::TPrintProgress(TComponent* owner, TLanguage& language, TKivPrinter& printer, TPageDlg& pageDlg)
    : TForm(owner), language_(language), printer_(printer), pageDlg_(pageDlg) {
    DesignDialog(*this, "PrintProgress", 0, "Printing", 0, 360, 120);
    LabelMessage = PlaceCentredLabel(*this, "LabelMessage", 14);
    LabelPrinter = PlaceCentredLabel(*this, "LabelPrinter", 40);
    buttonCancel = PlaceButton(*this, "buttonCancel", Tok::CancelButton, {140, 78, 220, 103}, "Cancel", mrNone);
    buttonCancel->SetDefault(true);
    buttonCancel->OnClick = [this](TObject*) { CancelClick(); };
    language_.TranslateForm(*this);
}

TPrintProgress::~TPrintProgress() {
    *alive_ = false;
    if (printer_.StatusLabel == LabelMessage)
        printer_.StatusLabel = nullptr;
    if (PrintProgress == this)
        PrintProgress = nullptr;
}

TModalResult TPrintProgress::ExecuteBookTexts(std::vector<TBookChoice> chosen) {
    jobTexts_ = std::move(chosen);
    return Execute(BookTexts);
}

TModalResult TPrintProgress::ExecutePrintJob() {
    jobTexts_.clear();
    return Execute(PrintJob);
}

TModalResult TPrintProgress::Execute(TJobKind kind) {
    // Armed here, once per job: the box is activated again whenever it regains the focus, and
    // arming it then would queue the job twice and forget a Cancel already pressed.
    jobKind_ = kind;
    jobCaption_ = language_.GetToken(Tok::PrintingCaption);
    pending_ = true;
    cancelled_ = false;
    busy_ = true;
    SetCaption(jobCaption_);
    buttonCancel->SetEnabled(true);
    LabelMessage->SetCaption("");
    LabelPrinter->SetCaption(language_.GetToken(Tok::SpanTo) + printer_.GetPrinterName());
    // A modal loop ended from outside (the program ending) leaves no job behind.
    struct TDisarm {
        TPrintProgress& box;
        ~TDisarm() {
            box.pending_ = false;
            box.busy_ = false;
        }
    } disarm{*this};
    // The job starts on the next idle pass, the main window's when this is its box.
    QueueDialogIdleWork(PrintProgress == this, alive_, [this] { RunPendingJob(); });
    return ShowModal();
}

void TPrintProgress::RunPendingJob() {
    // The printer handles the waiting events while it prints, idle passes among them: the flags
    // are set before the job starts, so that it starts once.
    if (!pending_ || running_)
        return;
    pending_ = false;
    running_ = true;
    // A job that could not start (no printer) is not reported as printed.
    bool printed = false;
    try {
        pageDlg_.ApplySettingsToPrinter();
        printer_.StatusLabel = LabelMessage;
        printed = jobKind_ == BookTexts ? printer_.PrintBookTexts(jobTexts_, {}, cancelled_)
                                        : printer_.PrintJob(cancelled_);
    } catch (...) {
        printed = false;
        Application->HandleException(this);
    }
    printer_.StatusLabel = nullptr;
    running_ = false;
    busy_ = false;
    SetModalResult(printed && !cancelled_ ? mrOk : mrCancel);
}

bool TPrintProgress::CloseQuery() {
    return !busy_ && TForm::CloseQuery();
}

void TPrintProgress::CancelClick() {
    LabelMessage->SetCaption(language_.GetToken(Tok::CancellingPrint));
    Beep();
    buttonCancel->SetEnabled(false);
    cancelled_ = true;
}
