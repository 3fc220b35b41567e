/*
 * Keeps the program's single printer: the system's printers plus the PDF file printer, the
 * selection, paper, orientation, title, PDF folder and the open document. BeginDoc builds a fresh
 * device for each document, either a QPdfWriter writing through a PdfDocumentFile or a QPrinter
 * writing into a SpoolFile, and a painter the canvas draws through. EndDoc ends the painter, then
 * publishes the PDF file or submits the spool file. Outside a document, page sizes come from a
 * separate cached measuring device. Printing() is true exactly while painter_ is set.
 */
#include "printer.h"

#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "pdf_document_file.h"
#include "spool_file.h"

namespace {

// Printed positions are truncated products of millimetres and dots per millimetre: a fine grid
// keeps them close to the millimetres asked for.
constexpr int PdfDotsPerInch = 600;

// ppA4, and any value outside the enum, give A4.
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
    // The home folder stands in when Qt knows no documents location.
    return (documents.isEmpty() ? QDir::homePath() : documents).toStdString();
}

} // namespace

// With system printers A and B and B the default, the list is A, B, "PDF file" and the index is 1.
// With no default found, indexOf gives -1 and the PDF file printer, index 2, is chosen.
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
    // Choosing the same printer again returns before the printing check, so it never throws during
    // a document.
    if (index == printerIndex_)
        return;
    if (Printing())
        throw EPrinter("The printer cannot be changed while it prints");
    // The measuring device belongs to the old printer; Device builds one for the new printer on
    // its next use.
    measuringDevice_.reset();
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

QPageLayout TPrinter::PageLayout() const {
    return QPageLayout(QPageSize(PageSizeIdOf(paper_)),
                       orientation_ == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

std::unique_ptr<QPagedPaintDevice> TPrinter::NewDevice(QIODevice* output) const {
    std::unique_ptr<QPagedPaintDevice> device;
    const QString title = QString::fromStdString(title_);
    if (PdfSelected()) {
        // Without output the writer gets no file name; it serves only to measure pages.
        auto pdf = output ? std::make_unique<QPdfWriter>(output) : std::make_unique<QPdfWriter>(QString());
        // At 600 dots per inch an A4 portrait page is about 4960 dots wide (210 / 25.4 × 600).
        pdf->setResolution(PdfDotsPerInch);
        pdf->setTitle(title);
        device = std::move(pdf);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printers_.at(printerIndex_)));
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer->setFullPage(true);
        // The callers repeat a job for each copy they want.
        printer->setCopyCount(1);
        printer->setDocName(title);
        device = std::move(printer);
    }
    // Zero margins, together with full-page mode, put the origin at the paper's corner.
    device->setPageLayout(PageLayout());
    return device;
}

const QPagedPaintDevice& TPrinter::Device() const {
    if (Printing())
        return *device_;
    if (!measuringDevice_)
        measuringDevice_ = NewDevice(nullptr);
    // The layout is set again on each call, because paper and orientation change without the
    // cached device being dropped.
    measuringDevice_->setPageLayout(PageLayout());
    return *measuringDevice_;
}

QPrinter* TPrinter::SystemDevice() const { return PdfSelected() ? nullptr : static_cast<QPrinter*>(device_.get()); }

// With no printer selected the answer is 0 and no device is built.
int TPrinter::PageWidth() const { return printerIndex_ < 0 ? 0 : Device().width(); }

int TPrinter::PageHeight() const { return printerIndex_ < 0 ? 0 : Device().height(); }

int TPrinter::DeviceCaps(TDeviceCapability capability) const {
    // Read from the paper size, not the device. The result is truncated: A4 landscape gives
    // HORZSIZE 297 and VERTSIZE 210, and Letter's 215.9 mm width gives 215.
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
    // Until the painter has begun, the file, spool, device and painter are only locals. A throw
    // destroys them and leaves the printer not printing, and an unpublished PDF file leaves
    // nothing behind.
    std::unique_ptr<PdfDocumentFile> file;
    std::unique_ptr<SpoolFile> spool;
    if (PdfSelected())
        file = std::make_unique<PdfDocumentFile>(pdfFolder_, title_);
    else
        spool = std::make_unique<SpoolFile>();
    std::unique_ptr<QPagedPaintDevice> device = NewDevice(file ? &file->Output() : nullptr);
    // The system printer's back end writes the job into the file and leaves its sending to us,
    // as it ignores the spooler's answer.
    if (spool)
        static_cast<QPrinter&>(*device).setOutputFileName(QString::fromStdString(spool->Path()));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device.get()))
        throw EPrinter("The printer " + printers_.at(printerIndex_) + " cannot start the document");
    // Moved into the members only after every step that can throw has succeeded.
    pdfFile_ = std::move(file);
    spoolFile_ = std::move(spool);
    device_ = std::move(device);
    painter_ = std::move(painter);
    canvas_.BeginPaint(*painter_);
}

void TPrinter::NewPage() {
    if (!Printing())
        throw EPrinter("The printer is not printing");
    // A failed page drops the whole document before throwing.
    if (!device_->newPage()) {
        Abort();
        throw EPrinter("The printer " + printers_.at(printerIndex_) + " cannot start a new page");
    }
}

void TPrinter::CloseDocument() {
    // Torn down from the top: canvas, then painter, then device, then the file the device writes
    // through.
    canvas_.EndPaint();
    painter_.reset();
    device_.reset();
    pdfFile_.reset();
    spoolFile_.reset();
}

void TPrinter::EndDoc() {
    if (!Printing())
        return;
    // Read before the device is moved out, since SystemDevice reads device_.
    const QPrinter* system = SystemDevice();
    const bool written = painter_->end() && (!system || system->printerState() != QPrinter::Error);
    // Moved out so that CloseDocument ends the document without destroying them. Any throw below
    // therefore leaves the printer not printing, with the file destroyed unpublished and the spool
    // never submitted.
    std::unique_ptr<PdfDocumentFile> file = std::move(pdfFile_);
    const std::unique_ptr<SpoolFile> spool = std::move(spoolFile_);
    // The job goes to the spooler with the paper and sides that the device printed.
    const std::unique_ptr<QPagedPaintDevice> device = std::move(device_);
    CloseDocument();
    // A failed write is the cause of a failed end: its reason is the one to tell.
    if (file)
        file->Close();
    if (!written)
        throw EPrinter("The document could not be printed on " + printers_.at(printerIndex_));
    // A throwing Publish leaves LastDocumentPath at the earlier document.
    if (file)
        lastDocumentPath_ = file->Publish();
    if (spool)
        spool->Submit(static_cast<const QPrinter&>(*device));
}

void TPrinter::Abort() {
    if (!Printing())
        return;
    // The system printer's job is aborted before the painter ends, so the ended painter does not
    // complete it.
    if (QPrinter* system = SystemDevice())
        system->abort();
    painter_->end();
    CloseDocument();
}

TPrinter& Printer() {
    // Its device belongs to the application's print support, so it goes with the application.
    static TPrinter* shared = nullptr;
    if (!shared) {
        shared = new TPrinter;
        // After the application's post routines run, the pointer is null again, so a later call
        // makes a new printer.
        qAddPostRoutine([] {
            delete shared;
            shared = nullptr;
        });
    }
    return *shared;
}
