/*
 * Writes a printable document to a temporary file and submits it to the CUPS spooler with options
 * taken from the QPrinter. The constructor opens the file at once, so Path() is valid for the
 * writer right away. Submit turns the page layout, copies and duplex setting into CUPS options,
 * sends the file with cupsPrintFile, and raises EPrinter with the spooler's reason when no job
 * comes back.
 */
#include "spool_file.h"

#include <utility>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryFile>

#include <cups/cups.h>

#include "printer.h"

namespace {

// The job's options as the platform's own print back end sends them with its document.
std::vector<std::pair<QByteArray, QByteArray>> JobOptions(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    std::vector<std::pair<QByteArray, QByteArray>> options{{"media", layout.pageSize().key().toLocal8Bit()}};
    // Copies and collation are sent only for more than one copy.
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        // Auto duplex picks the edge by orientation: landscape pages flip on the short edge,
        // portrait pages on the long edge.
        options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        options.emplace_back("landscape", "");
    return options;
}

std::string LastSpoolerError() {
    const char* reason = cupsLastErrorString();
    // Prefers CUPS's own message; a missing or empty one falls back to the generic text for the
    // last IPP status.
    return reason && *reason ? reason : ippErrorString(cupsLastError());
}

} // namespace

// Opening here creates the file, so an unusable temporary folder fails in the constructor rather
// than when printing starts.
SpoolFile::SpoolFile() : file_(std::make_unique<QTemporaryFile>(QDir::tempPath() + "/selvarin-print-XXXXXX")) {
    if (!file_->open())
        throw EPrinter("Cannot write the document for the printer in the folder " + QDir::tempPath().toStdString() +
                       ": " + file_->errorString().toStdString());
    path_ = file_->fileName().toStdString();
}

SpoolFile::~SpoolFile() = default;

int SpoolFile::Submit(const QPrinter& printer) const {
    std::vector<std::pair<QByteArray, QByteArray>> options = JobOptions(printer);
    // The cups_option_t entries point into the QByteArrays held by options, which stays unchanged
    // and alive until cupsPrintFile returns.
    std::vector<cups_option_t> cupsOptions;
    for (auto& [name, value] : options)
        cupsOptions.push_back({name.data(), value.data()});
    // The spooler knows a queue by its name without the instance.
    const QString printerName = printer.printerName();
    // Keeps the text before the first slash, so "office/duplex" gives the queue "office".
    const QByteArray queue = printerName.section('/', 0, 0).toLocal8Bit();
    const int job = cupsPrintFile(queue.constData(), path_.c_str(), printer.docName().toLocal8Bit().constData(),
                                  int(cupsOptions.size()), cupsOptions.data());
    if (job <= 0)
        throw EPrinter("The document could not be sent to the printer " + printerName.toStdString() + ": " +
                       LastSpoolerError());
    return job;
}
