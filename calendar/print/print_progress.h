#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms.h"
#include "kiv_printer.h"

class TButton;
class TLabel;
class TLanguage;
class TPageDlg;

// The modal box that runs a job of the page printer while it shows the progress and offers
// Cancel. A print dialog sets the printer's fields and calls an Execute function; the job starts
// on the next idle pass inside the box's modal loop, so that the box shows and Cancel works while
// pages are produced. The box closes with mrOk, or with mrCancel when cancelled or failed.
class TPrintProgress : public TForm {
public:
    enum TJobKind : std::uint8_t { BookTexts, PrintJob };

    // pageDlg gives the saved layout to the printer before each job.
    TPrintProgress(TComponent* owner, TLanguage& language, TKivPrinter& printer, TPageDlg& pageDlg);
    ~TPrintProgress() override;

    // The chosen book texts, each under its title.
    TModalResult ExecuteBookTexts(std::vector<TBookChoice> chosen);
    // The printer's interpretation or wheel page job as its fields describe it.
    TModalResult ExecutePrintJob();
    // Starts the queued job; does nothing unless a job is queued and none runs. Called on every
    // idle pass.
    void RunPendingJob();

    TJobKind JobKind() const { return jobKind_; }
    const std::string& JobCaption() const { return jobCaption_; }
    // The job is queued or running: the box cannot close.
    bool Busy() const { return busy_; }
    // The box shows and the job has not started.
    bool Pending() const { return pending_; }
    // Cancel was pressed; the printer polls it.
    bool Cancelled() const { return cancelled_; }

    TLabel* LabelMessage;
    TLabel* LabelPrinter;
    TButton* buttonCancel;

    bool CloseQuery() override;
    void CancelClick();

private:
    TModalResult Execute(TJobKind kind);

    TLanguage& language_;
    TKivPrinter& printer_;
    TPageDlg& pageDlg_;
    TJobKind jobKind_ = BookTexts;
    std::string jobCaption_;
    std::vector<TBookChoice> jobTexts_;
    bool busy_ = false;
    bool pending_ = false;
    bool running_ = false;
    bool cancelled_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
