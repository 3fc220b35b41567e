#include "print_dialogs.h"

#include "kiv_data.h"
#include "kiv_main.h"
#include "pint_dlg.h"
#include "pwhl_dlg.h"

TPrintDialogLinks PrintDialogLinks;

TModalResult RunLinkedPrintJob() {
    return PrintDialogLinks.ExecutePrintJob ? PrintDialogLinks.ExecutePrintJob() : mrCancel;
}

void InstallPrintDialogs() {
    PrintDialogsFactory = [](TForm_KIV_Main& hub) {
        // The interpretation dialog first: it hands the printer the components that the wheel
        // page is drawn with.
        if (!PIntDlg && DataCollection)
            PIntDlg = new TPIntDlg(&hub, *hub.KIV_Language, hub.Settings(), *DataCollection);
        if (!PWhlDlg)
            PWhlDlg = new TPWhlDlg(&hub, *hub.KIV_Language, hub.Settings());
    };
}
