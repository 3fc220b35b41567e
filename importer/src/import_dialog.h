#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "forms.h"
#include "import_dialog_texts.h"
#include "import_name_data.h"

class TButton;
class TCheckListBox;
class TDataImportThread;
class TGroupBox;
class TImage;
class TLabel;
class TMemo;
class TProgressBar;
class TTimer;

// The import dialog: lists the earlier installations' folders, imports the checked ones on a
// worker with the log and progress, and closes itself five seconds after the import has ended.
// It refuses to close while the worker runs. Every handler keeps its failures to itself (logged),
// since the event loop may be the installer's.
class TfmMain : public TForm {
public:
    // routine: the import that the worker runs.
    TfmMain(TComponent* owner, std::vector<std::string> folders, std::string destDir, const std::string& appName,
            TImportRoutine routine = ImportNameData);
    ~TfmMain() override;

    // One of the nine language names, compared without regard to case; another name keeps English.
    void SetLanguage(const std::string& name);
    bool Importing() const { return importThread_ != nullptr; }
    int Countdown() const { return countdown_; }

    TImage* Image1;
    TLabel* Label5;
    TLabel* Label2;
    TCheckListBox* CheckListBox1;
    TLabel* Label4;
    TButton* btImport;
    TButton* btCancel;
    TGroupBox* GroupBox1;
    TLabel* Label1;
    TMemo* mmoLog;
    TLabel* Label3;
    TLabel* lblProgPct;
    TProgressBar* ProgressBar1;
    TTimer* Timer1;
    TTimer* tmrCls;

    void FormShow();
    void btImportClick();
    void btCancelClick();
    void Timer1Timer();
    void tmrClsTimer();
    void ImportThreadTerminated();

private:
    void ShowTexts();
    // Appends the worker's lines that came since the last time, scrolled to the last.
    void ShowNewLines();
    // The bar and the label show the same percentage.
    void ShowProgress(int percent);
    // Runs a handler; what it raises goes to the log.
    void Guarded(const std::function<void()>& handler);

    std::vector<std::string> folders_;
    std::vector<std::string> chosenFolders_;
    std::string destDir_;
    std::string appName_;
    TImportRoutine routine_;
    const TImportDialogTexts* texts_;
    std::atomic<int> importProgress_{0};
    std::unique_ptr<TDataImportThread> importThread_;
    int countdown_ = 0;
};
