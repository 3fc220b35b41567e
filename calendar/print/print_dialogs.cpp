/*
 * Holds the run's print dialogs as globals and installs the callbacks through which the main
 * window creates, shows and feeds them. The factory creates each missing dialog in dependency
 * order: page layout first, then the progress box that needs it, then book excerpts, which needs
 * both. It then links page layout and job execution into PrintDialogLinks. The commands and the
 * idle hook act only on dialogs that exist; the one exception is PrintInterpretation, which runs
 * the factory itself.
 */
#include "print_dialogs.h"

#include "book_text_titles.h"
#include "forms.h"
#include "kiv_data.h"
#include "kiv_printer.h"
#include "main_window_link.h"
#include "page_dlg.h"
#include "print_book_excerpts_dlg.h"
#include "print_interpretation_dlg.h"
#include "print_links.h"
#include "print_progress.h"
#include "print_wheel_dlg.h"

TPBookDlg* PBookDlg = nullptr;
TPWhlDlg* PWhlDlg = nullptr;
TPIntDlg* PIntDlg = nullptr;
TPageDlg* PageDlg = nullptr;
TPrintProgress* PrintProgress = nullptr;
TPrintDialogLinks PrintDialogLinks;

TModalResult RunLinkedPrintJob() {
    return PrintDialogLinks.ExecutePrintJob ? PrintDialogLinks.ExecutePrintJob() : mrCancel;
}

void InstallPrintDialogs() {
    PrintDialogsFactory = [](TMainWindowLink& main) {
        // Without a printer no dialog is made. Because every step checks for null, a later call
        // can still create them.
        if (!KivPrinter)
            return;
        TForm* owner = &main.MainForm();
        if (!PageDlg)
            PageDlg = TForm::NewForm<TPageDlg>(owner, main.Language(), main.Settings(), *KivPrinter, *main.FontDialog());
        if (!PrintProgress)
            PrintProgress = TForm::NewForm<TPrintProgress>(owner, main.Language(), *KivPrinter, *PageDlg);
        // A missing data collection or translation skips only this dialog, and a later factory
        // call can create it.
        if (!PBookDlg && DataCollection && KivTranslation)
            PBookDlg = TForm::NewForm<TPBookDlg>(owner, main.Language(), *DataCollection, *KivTranslation,
                                                 *KivPrinter, *main.PrintDialog(), *PrintProgress, *PageDlg);
        // The interpretation dialog before the wheel layout dialog: it hands the printer the
        // components that the wheel page is drawn with.
        if (!PIntDlg && DataCollection)
            PIntDlg = TForm::NewForm<TPIntDlg>(owner, main.Language(), main.Settings(), *DataCollection);
        if (!PWhlDlg)
            PWhlDlg = TForm::NewForm<TPWhlDlg>(owner, main.Language(), main.Settings());
        if (!PrintDialogLinks.ShowPageLayout)
            PrintDialogLinks.ShowPageLayout = [] {
                if (PageDlg)
                    PageDlg->ShowModal();
            };
        if (!PrintDialogLinks.ExecutePrintJob)
            PrintDialogLinks.ExecutePrintJob = [] { return PrintProgress ? PrintProgress->ExecutePrintJob() : mrCancel; };
    };
    PrintCommands.PrintWheel = [](TMainWindowLink&) {
        if (PWhlDlg)
            PWhlDlg->ExecuteForPrint();
    };
    PrintCommands.PrintInterpretation = [](TMainWindowLink& main) {
        if (!PIntDlg && PrintDialogsFactory)
            PrintDialogsFactory(main);
        if (PIntDlg)
            PIntDlg->ShowModal();
    };
    PrintCommands.PrintBook = [](TMainWindowLink&) {
        if (PBookDlg)
            PBookDlg->ShowModal();
    };
    PrintCommands.BookListStale = [] {
        if (PBookDlg)
            PBookDlg->ListFilled = false;
    };
    // A pending print job runs before a pending list fill on each idle pass.
    PrintDialogsIdle = [] {
        if (PrintProgress)
            PrintProgress->RunPendingJob();
        if (PBookDlg)
            PBookDlg->FillPendingList();
    };
}
