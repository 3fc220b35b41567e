#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "exceptions.h"

class QIODevice;
class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class PdfDocumentFile;
class SpoolFile;

enum TPrinterOrientation { poPortrait, poLandscape };

// The paper sizes the printed pages are laid out for.
enum TPrinterPaper { ppA4, ppA5, ppLegal, ppLetter };

// The device capabilities that page layouts read.
enum TDeviceCapability {
    HORZSIZE,  // width of the paper in millimetres, for the current orientation
    VERTSIZE,  // height of the paper in millimetres, for the current orientation
};

// A print job that cannot start, go on or be completed.
class EPrinter : public Exception {
public:
    using Exception::Exception;
};

// The name of the printer that writes every document to a PDF file of its own.
inline constexpr const char* PdfPrinterName = "PDF file";

// The printer every page of the program goes to: the system's printers and the PDF file printer.
// Pages are in full-page mode: the origin is the paper's corner and PageWidth x PageHeight dots
// cover the whole paper; callers place everything by their own margins. The device prints one
// copy of each document; callers that want more repeat the job. Each document is printed
// through a device of its own, so that nothing of a failed one reaches the next.
class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // The system's printers, then the PDF file printer, which always exists.
    const std::vector<std::string>& Printers() const { return printers_; }
    // The selected printer in Printers(), or -1 when none is selected. At first the system's
    // default printer, else the PDF file printer. Throws EPrinter for an index outside the list.
    // Printer, orientation and paper stay while a document is open: changing them throws EPrinter.
    int PrinterIndex() const { return printerIndex_; }
    void SetPrinterIndex(int index);
    int PdfPrinterIndex() const { return int(printers_.size()) - 1; }

    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation orientation);
    TPrinterPaper PaperSize() const { return paper_; }
    void SetPaperSize(TPrinterPaper paper);

    // The job's title: the system's job name, and the PDF file's name.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // Where the PDF file printer writes its documents; the user's documents folder at first.
    const std::string& PdfFolder() const { return pdfFolder_; }
    void SetPdfFolder(std::string folder) { pdfFolder_ = std::move(folder); }
    // The file of the last document the PDF file printer completed; empty before the first.
    const std::string& LastDocumentPath() const { return lastDocumentPath_; }

    // Opens a document on its first page. Throws EPrinter when no printer is selected, a
    // document is already open or the device cannot start one.
    void BeginDoc();
    // Ends the page and starts the next. Throws EPrinter outside a document.
    void NewPage();
    // Completes the document. A PDF document gets its own file, named from the title with a
    // number added rather than replacing a file, once every write of it succeeded. A system
    // printer's document is printed once the spooler has taken it as a job, also when the
    // queue is stopped and keeps it. Throws EPrinter when the document could not be written or
    // the spooler refuses it or cannot be reached, with the system's reason when it has one;
    // nothing is then left under its name and no job exists. Nothing happens outside a document.
    void EndDoc();
    // Drops the open document; nothing is printed or kept. Nothing happens outside a document.
    void Abort();
    bool Printing() const { return painter_ != nullptr; }

    // Bound to the current page while a document is open.
    TCanvas& Canvas() { return canvas_; }
    // The paper in device dots for the current printer, paper and orientation; 0 with no printer.
    int PageWidth() const;
    int PageHeight() const;
    int DeviceCaps(TDeviceCapability capability) const;

private:
    bool PdfSelected() const { return printerIndex_ == PdfPrinterIndex(); }
    QPageLayout PageLayout() const;
    // A device of the selected printer for the title, paper and orientation; a PDF one writes
    // into output, or nowhere when it only measures.
    std::unique_ptr<QPagedPaintDevice> NewDevice(QIODevice* output) const;
    // The open document's device, else one that measures the paper.
    const QPagedPaintDevice& Device() const;
    // The open document's device when a system printer prints it.
    QPrinter* SystemDevice() const;
    void CloseDocument();

    std::vector<std::string> printers_;
    int printerIndex_ = -1;
    TPrinterOrientation orientation_ = poPortrait;
    TPrinterPaper paper_ = ppA4;
    std::string title_;
    std::string pdfFolder_;
    std::string lastDocumentPath_;
    mutable std::unique_ptr<QPagedPaintDevice> measuringDevice_;
    std::unique_ptr<PdfDocumentFile> pdfFile_;
    std::unique_ptr<SpoolFile> spoolFile_;
    std::unique_ptr<QPagedPaintDevice> device_;
    std::unique_ptr<QPainter> painter_;
    TCanvas canvas_;
};

// The program's printer; lives until the application ends.
TPrinter& Printer();
