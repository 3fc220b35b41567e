#include "printer.h"

#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "pdf_document_file.h"

namespace {

// Printed positions are truncated products of millimetres and dots per millimetre: a fine grid
// keeps them close to the millimetres asked for.
constexpr int PdfDotsPerInch = 600;

QPageSize::PageSizeId PageSizeIdOf(TPrinterPaper paper) {
    switch (paper) {
    case ppA5:
        return QPageSize::A5;
    case ppLegal:
        return QPageSize::Legal;
    case ppLetter:
        return QPageSize::Letter;
    case ppA4:
        break;
    }
    return QPageSize::A4;
}

std::string DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (documents.isEmpty() ? QDir::homePath() : documents).toStdString();
}

} // namespace

TPrinter::TPrinter() : pdfFolder_(DocumentsFolder()) {
    const QStringList system = QPrinterInfo::availablePrinterNames();
    for (const QString& name : system)
        printers_.push_back(name.toStdString());
    printers_.push_back(PdfPrinterName);
    const qsizetype defaultIndex = system.indexOf(QPrinterInfo::defaultPrinterName());
    printerIndex_ = defaultIndex >= 0 ? int(defaultIndex) : PdfPrinterIndex();
}

TPrinter::~TPrinter() { Abort(); }

void TPrinter::SetPrinterIndex(int index) {
    if (index < -1 || index >= int(printers_.size()))
        throw EPrinter("There is no printer number " + std::to_string(index));
    if (index == printerIndex_)
        return;
    if (Printing())
        throw EPrinter("The printer cannot be changed while it prints");
    device_.reset();
    printerIndex_ = index;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    if (orientation == orientation_)
        return;
    if (Printing())
        throw EPrinter("The orientation cannot be changed while the printer prints");
    orientation_ = orientation;
}

void TPrinter::SetPaperSize(TPrinterPaper paper) {
    if (paper == paper_)
        return;
    if (Printing())
        throw EPrinter("The paper cannot be changed while the printer prints");
    paper_ = paper;
}

QPrinter& TPrinter::Device() const {
    if (!device_) {
        if (PdfSelected()) {
            device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            device_->setOutputFormat(QPrinter::PdfFormat);
            device_->setResolution(PdfDotsPerInch);
        } else {
            const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printers_.at(printerIndex_)));
            device_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
    }
    if (!Printing())
        ApplyPageLayout(*device_);
    return *device_;
}

void TPrinter::ApplyPageLayout(QPrinter& device) const {
    device.setFullPage(true);
    device.setPageLayout(QPageLayout(QPageSize(PageSizeIdOf(paper_)),
                                     orientation_ == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    // The callers repeat a job for each copy they want.
    device.setCopyCount(1);
}

int TPrinter::PageWidth() const { return printerIndex_ < 0 ? 0 : Device().width(); }

int TPrinter::PageHeight() const { return printerIndex_ < 0 ? 0 : Device().height(); }

int TPrinter::DeviceCaps(TDeviceCapability capability) const {
    QSizeF paper = QPageSize(PageSizeIdOf(paper_)).size(QPageSize::Millimeter);
    if (orientation_ == poLandscape)
        paper.transpose();
    return int(capability == HORZSIZE ? paper.width() : paper.height());
}

void TPrinter::BeginDoc() {
    if (printerIndex_ < 0)
        throw EPrinter("No printer is selected. Choose a printer in the printer setup.");
    if (Printing())
        throw EPrinter("The printer is already printing a document");
    QPrinter& device = Device();
    device.setDocName(QString::fromStdString(title_));
    std::unique_ptr<PdfDocumentFile> file;
    if (PdfSelected()) {
        file = std::make_unique<PdfDocumentFile>(pdfFolder_, title_);
        device.setOutputFileName(QString::fromStdString(file->WorkPath()));
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device))
        throw EPrinter("The printer " + printers_.at(printerIndex_) + " cannot start the document");
    pdfFile_ = std::move(file);
    painter_ = std::move(painter);
    canvas_.BeginPaint(*painter_);
}

void TPrinter::NewPage() {
    if (!Printing())
        throw EPrinter("The printer is not printing");
    if (!device_->newPage()) {
        Abort();
        throw EPrinter("The printer " + printers_.at(printerIndex_) + " cannot start a new page");
    }
}

void TPrinter::CloseDocument() {
    canvas_.EndPaint();
    painter_.reset();
    pdfFile_.reset();
    if (device_)
        device_->setOutputFileName(QString());
}

void TPrinter::EndDoc() {
    if (!Printing())
        return;
    const bool written = painter_->end() && device_->printerState() != QPrinter::Error;
    std::unique_ptr<PdfDocumentFile> file = std::move(pdfFile_);
    CloseDocument();
    if (!written)
        throw EPrinter("The document could not be printed on " + printers_.at(printerIndex_));
    if (file)
        lastDocumentPath_ = file->Publish();
}

void TPrinter::Abort() {
    if (!Printing())
        return;
    device_->abort();
    painter_->end();
    CloseDocument();
}

TPrinter& Printer() {
    // Its device belongs to the application's print support, so it goes with the application.
    static TPrinter* shared = nullptr;
    if (!shared) {
        shared = new TPrinter;
        qAddPostRoutine([] {
            delete shared;
            shared = nullptr;
        });
    }
    return *shared;
}
