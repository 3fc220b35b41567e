#pragma once

#include <QDialog>
#include <QGroupBox>

#include "print_dialog.h"
#include "printer_setup_dialog.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

// The printer part of both dialogs: the printer's name and, for the print dialog, the folder
// the PDF file printer writes to, shown while that printer is chosen.
class PrinterChoiceBox : public QGroupBox {
public:
    PrinterChoiceBox(int printerIndex, const std::string* pdfFolder, QWidget* parent);
    int PrinterIndex() const;
    std::string PdfFolder() const;

private:
    void ShowFolderForPrinter();

    QFormLayout* form_ = nullptr;
    QComboBox* name_ = nullptr;
    QWidget* folderRow_ = nullptr;
    QLineEdit* folder_ = nullptr;
};

// The window of TPrintDialog.
class PrintDialogWindow : public QDialog {
public:
    PrintDialogWindow(const TPrintDialog& dialog, const TPrintChoice& choice, QWidget* parent);
    TPrintChoice Choice() const;

private:
    PrinterChoiceBox* printer_ = nullptr;
    QRadioButton* allPages_ = nullptr;
    QRadioButton* pageRange_ = nullptr;
    QSpinBox* fromPage_ = nullptr;
    QSpinBox* toPage_ = nullptr;
    QSpinBox* copies_ = nullptr;
};

// The window of TPrinterSetupDialog.
class PrinterSetupWindow : public QDialog {
public:
    PrinterSetupWindow(const TPrinterSetupChoice& choice, QWidget* parent);
    TPrinterSetupChoice Choice() const;

private:
    PrinterChoiceBox* printer_ = nullptr;
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
};
