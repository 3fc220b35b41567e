#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "printer.h"
#include "temp_dir.h"

// The shared printer on the PDF file printer, A4 portrait, writing into a fresh folder; the
// printer's settings are put back afterwards.
class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        TPrinter& printer = Printer();
        savedIndex_ = printer.PrinterIndex();
        savedFolder_ = printer.PdfFolder();
        printer.SetPrinterIndex(printer.PdfPrinterIndex());
        printer.SetPaperSize(ppA4);
        printer.SetOrientation(poPortrait);
        printer.SetPdfFolder(folder.str());
    }
    void TearDown() override {
        TPrinter& printer = Printer();
        printer.Abort();
        printer.SetPrinterIndex(savedIndex_);
        printer.SetPaperSize(ppA4);
        printer.SetOrientation(poPortrait);
        printer.SetPdfFolder(savedFolder_);
    }

    // The names of the files in the folder, hidden ones included, sorted.
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir folder;

private:
    int savedIndex_ = -1;
    std::string savedFolder_;
};
