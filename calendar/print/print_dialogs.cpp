#include "print_dialogs.h"

#include "forms.h"
#include "kiv_data.h"
#include "kiv_main.h"
#include "kiv_printer.h"
#include "kiv_translation.h"
#include "page_dlg.h"
#include "pbook_dlg.h"
#include "pint_dlg.h"
#include "print_progress.h"
#include "pwhl_dlg.h"

TPrintDialogLinks PrintDialogLinks;

TModalResult RunLinkedPrintJob() {
    return PrintDialogLinks.ExecutePrintJob ? PrintDialogLinks.ExecutePrintJob() : mrCancel;
}

void InstallPrintDialogs() {
    PrintDialogsFactory = [](TForm_KIV_Main& main) {
        if (!KivPrinter)
            return;
        if (!PageDlg)
            PageDlg = TForm::NewForm<TPageDlg>(&main, *main.KIV_Language, main.Settings(), *KivPrinter,
                                               *main.FontDialog1);
        if (!PrintProgress)
            PrintProgress = TForm::NewForm<TPrintProgress>(&main, *main.KIV_Language, *KivPrinter, *PageDlg);
        if (!PBookDlg && DataCollection && KivTranslation)
            PBookDlg = TForm::NewForm<TPBookDlg>(&main, *main.KIV_Language, *DataCollection, *KivTranslation,
                                                 *KivPrinter, *main.PrintDialog1, *PrintProgress, *PageDlg);
        // The interpretation dialog before the wheel layout dialog: it hands the printer the
        // components that the wheel page is drawn with.
        if (!PIntDlg && DataCollection)
            PIntDlg = TForm::NewForm<TPIntDlg>(&main, *main.KIV_Language, main.Settings(), *DataCollection);
        if (!PWhlDlg)
            PWhlDlg = TForm::NewForm<TPWhlDlg>(&main, *main.KIV_Language, main.Settings());
        if (!PrintDialogLinks.ShowPageLayout)
            PrintDialogLinks.ShowPageLayout = [] {
                if (PageDlg)
                    PageDlg->ShowModal();
            };
        if (!PrintDialogLinks.ExecutePrintJob)
            PrintDialogLinks.ExecutePrintJob = [] { return PrintProgress ? PrintProgress->ExecutePrintJob() : mrCancel; };
    };
    PrintCommands.PrintWheel = [](TForm_KIV_Main&) {
        if (PWhlDlg)
            PWhlDlg->ExecuteForPrint();
    };
    PrintCommands.PrintInterpretation = [](TForm_KIV_Main& main) {
        if (!PIntDlg && PrintDialogsFactory)
            PrintDialogsFactory(main);
        if (PIntDlg)
            PIntDlg->ShowModal();
    };
    PrintCommands.PrintBook = [](TForm_KIV_Main&) {
        if (PBookDlg)
            PBookDlg->ShowModal();
    };
    PrintCommands.BookListStale = [] {
        if (PBookDlg)
            PBookDlg->ListFilled = false;
    };
    PrintDialogsIdle = [] {
        if (PrintProgress)
            PrintProgress->RunPendingJob();
        if (PBookDlg)
            PBookDlg->FillPendingList();
    };
}
