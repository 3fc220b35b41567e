#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "custom_translators.h"
#include "group_dlg.h"
#include "interpretation.h"
#include "kiv_printer.h"
#include "main_window.h"
#include "main_window_fixture.h"
#include "print_dialogs.h"
#include "print_interpretation_dlg.h"
#include "print_wheel_dlg.h"
#include "printer.h"
#include "scripted_boxes.h"

// The main window in English with the shipped settings, the page printer on the PDF file
// printer writing into a fresh folder, and the two print dialogs as start-up makes them. A job
// queued by a dialog runs at once through RunJob; the progress box is not involved.
class PrintDialogsHubTest : public MainWindowFixture {
protected:
    static void SetUpTestSuite() {
        MainWindowFixture::SetUpTestSuite();
        RegisterCustomControlTranslators();
    }
    void SetUp() override {
        settings.LoadFromIni(Dist + "KIV.STD");
        CreateMainWindow(900, 700);
        TPrinter& device = Printer();
        device.SetPrinterIndex(device.PdfPrinterIndex());
        device.SetPaperSize(ppA4);
        device.SetOrientation(poPortrait);
        device.SetPdfFolder(pdfs.str());
        printer.Language = hub->KIV_Language;
        printer.Tables = &collection;
        KivPrinter = &printer;
        GroupDlg = new TGroupDlg(hub, *hub->KIV_Language, collection);
        InstallPrintDialogs();
        PrintDialogsFactory(*hub);
        PrintDialogLinks.ExecutePrintJob = [this] { return RunJob(); };
    }
    void TearDown() override {
        PrintDialogLinks = {};
        PrintDialogsFactory = nullptr;
        DestroyMainWindow();
        GroupDlg = nullptr;
        KivPrinter = nullptr;
        Printer().Abort();
        Printer().SetOrientation(poPortrait);
    }

    // What a queued job finds in the page printer.
    struct QueuedJob {
        int content = -1;
        int fromPage = -1;
        int toPage = -1;
        std::vector<std::string> names;
        TInterpType type = itNone;
    };
    TModalResult RunJob() {
        jobs.push_back({printer.PrintContent, printer.FromPage, printer.ToPage, printer.NameList.Lines(),
                        PIntDlg->Interpretation1->Interptype()});
        if (!printJobs)
            return mrOk;
        const bool cancel = false;
        // As the print progress box answers.
        return printer.PrintJob(cancel) ? mrOk : mrCancel;
    }

    std::vector<std::string> Pdfs() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(pdfs.path()))
            if (entry.path().extension() == ".pdf")
                files.push_back(entry.path().string());
        return files;
    }

    // Every message box of a test, answered.
    ScriptedBoxes boxes;
    TempDir pdfs;
    TKivPrinter printer{Printer(), settings};
    std::vector<QueuedJob> jobs;
    // Whether a queued job really prints.
    bool printJobs = false;
};
