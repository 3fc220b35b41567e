#include "pdf_document_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include "printer.h"
#include "utf8_text.h"

namespace {

// The longest file name the file systems in use take, in bytes.
constexpr std::size_t MaxNameBytes = 255;
// Room left after the stem for the number and the extension: " (NNN).pdf".
constexpr std::size_t NumberRoom = 10;
constexpr std::size_t MaxStemBytes = MaxNameBytes - NumberRoom;

// Without blanks and dots at either end: a leading dot would hide the file.
QString TrimmedOfDots(QString stem) {
    stem = stem.trimmed();
    while (stem.startsWith('.') || stem.endsWith('.')) {
        stem.remove(stem.startsWith('.') ? 0 : stem.size() - 1, 1);
        stem = stem.trimmed();
    }
    return stem;
}

// The title as a file name: no folder separators, control characters or characters that other
// systems reject, one blank where the title has several.
std::string FileStemOf(const std::string& title) {
    QString stem;
    for (const QChar c : QString::fromStdString(title)) {
        const bool unsafe = c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
        if (c == ' ' && stem.endsWith(' '))
            continue;
        stem += unsafe ? QChar('_') : c;
    }
    stem = TrimmedOfDots(QString::fromStdString(CutToBytes(TrimmedOfDots(stem).toStdString(), MaxStemBytes)));
    return stem.isEmpty() ? std::string("Document") : stem.toStdString();
}

std::string SystemError(int error) { return std::generic_category().message(error); }

} // namespace

PdfDocumentFile::PdfDocumentFile(const std::string& folder, const std::string& title)
    : folder_(folder), stem_(FileStemOf(title)) {
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    std::string pattern = (std::filesystem::path(folder_) / ".printing-XXXXXX.pdf").string();
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0)
        throw EPrinter("Cannot write a PDF file in the folder " + folder_ + ": " + SystemError(errno));
    // The work file becomes the document: it gets the permissions of any new file, not the
    // private ones of a temporary file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    workPath_ = pattern;
}

PdfDocumentFile::~PdfDocumentFile() {
    if (!published_)
        std::remove(workPath_.c_str());
}

std::string PdfDocumentFile::Publish() {
    for (int number = 1;; ++number) {
        const std::string name = number == 1 ? stem_ + ".pdf" : stem_ + " (" + std::to_string(number) + ").pdf";
        const std::string path = (std::filesystem::path(folder_) / name).string();
        // Atomic and never replacing: a file that appeared meanwhile keeps its contents.
        if (renameat2(AT_FDCWD, workPath_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
            published_ = true;
            return path;
        }
        if (errno != EEXIST)
            throw EPrinter("Cannot save the PDF file " + path + ": " + SystemError(errno));
    }
}
