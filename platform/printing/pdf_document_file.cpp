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

#include <QIODevice>
#include <QString>

#include "file_copy.h"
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

// How the finished file gets its name, from the best way down to the one every file system has.
enum class PublishWay { Rename, Link, Copy };

// The answers of file systems without a rename that never replaces (network and user-space
// file systems, older kernels); union file systems answer EXDEV between their branches.
bool RenameUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP /* = ENOTSUP */ || error == EXDEV;
}

// The answers of file systems without hard links (FAT, many user-space file systems) or that
// cannot link between the places they join. A folder that may not be written answers EACCES.
bool LinkUnsupported(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV; }

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Copies from into a new file to, never replacing one: 0, or the error (EEXIST when to exists);
// after an error no file stays under to.
int CopyExclusively(const std::string& from, const std::string& to) {
    try {
        CopyFileBytes(from, to, TCopyTarget::NewOnly);
        return 0;
    } catch (const std::filesystem::filesystem_error& e) {
        return e.code().value();
    }
}

int Answer(int result) { return result == 0 ? 0 : errno; }

std::string SaveFailure(const std::string& path, int error) {
    return "Cannot save the PDF file " + path + ": " + SystemError(error);
}

} // namespace

PdfFileCalls& PdfFileSystem() {
    static PdfFileCalls calls{
        [](int fd, const void* data, size_t bytes) { return write(fd, data, bytes); },
        [](int fd) { return close(fd); },
        [](const char* from, const char* to) { return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE); },
        [](const char* from, const char* to) { return link(from, to); },
    };
    return calls;
}

// The written file's descriptor behind a device that keeps the first error of its writes: a
// PDF engine goes on writing after one, and a document with a hole looks whole to its writer.
class PdfDocumentFile::WorkFile final : public QIODevice {
public:
    explicit WorkFile(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~WorkFile() override {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // 0 when every byte reached the file and it closed, else the first error.
    int Finish() {
        if (fd_ >= 0) {
            Flush();
            const int closed = Answer(PdfFileSystem().Close(fd_));
            fd_ = -1;
            if (error_ == 0)
                error_ = closed;
            QIODevice::close();
        }
        return error_;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (error_ == 0 && fd_ >= 0) {
            pending_.append(data, std::size_t(size));
            if (pending_.size() >= ChunkBytes)
                Flush();
        }
        return error_ == 0 && fd_ >= 0 ? size : -1;
    }

private:
    // The engine writes in small pieces: they reach the file in chunks.
    static constexpr std::size_t ChunkBytes = 64 * 1024;

    void Flush() {
        for (std::size_t done = 0; done < pending_.size() && error_ == 0;) {
            const ssize_t written = PdfFileSystem().Write(fd_, pending_.data() + done, pending_.size() - done);
            if (written > 0)
                done += std::size_t(written);
            else if (written == 0)
                error_ = EIO;
            else if (errno != EINTR)
                error_ = errno;
        }
        pending_.clear();
    }

    int fd_;
    int error_ = 0;
    std::string pending_;
};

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
    workPath_ = pattern;
    output_ = std::make_unique<WorkFile>(fd);
}

PdfDocumentFile::~PdfDocumentFile() {
    output_.reset();
    if (!published_)
        std::remove(workPath_.c_str());
}

QIODevice& PdfDocumentFile::Output() { return *output_; }

std::string PdfDocumentFile::PathOf(int number) const {
    const std::string name = number == 1 ? stem_ + ".pdf" : stem_ + " (" + std::to_string(number) + ").pdf";
    return (std::filesystem::path(folder_) / name).string();
}

std::string PdfDocumentFile::PublishedPath() const {
    for (int number = 1;; ++number) {
        const std::string path = PathOf(number);
        struct stat existing {};
        if (lstat(path.c_str(), &existing) != 0)
            return path;
    }
}

void PdfDocumentFile::Close() {
    // Named as the document would have been published: the file under the first name may be
    // an earlier, whole document.
    if (const int error = output_->Finish())
        throw EPrinter(SaveFailure(PublishedPath(), error));
}

int PdfDocumentFile::LinkAs(const std::string& path) const {
    const int error = Answer(PdfFileSystem().Link(workPath_.c_str(), path.c_str()));
    // A network file system may answer a repeated request for a link it made with EEXIST.
    return error == EEXIST && SameFile(workPath_, path) ? 0 : error;
}

std::string PdfDocumentFile::Publish() {
    Close();
    PublishWay way = PublishWay::Rename;
    for (int number = 1;;) {
        const std::string path = PathOf(number);
        // Each way is atomic or exclusive: a file that appeared meanwhile keeps its contents.
        int error = 0;
        switch (way) {
        case PublishWay::Rename:
            error = Answer(PdfFileSystem().RenameNoReplace(workPath_.c_str(), path.c_str()));
            break;
        case PublishWay::Link:
            error = LinkAs(path);
            break;
        case PublishWay::Copy:
            error = CopyExclusively(workPath_, path);
            break;
        }
        if (error == 0) {
            // A linked work file is a second name of the document, a copied one a copy.
            if (way != PublishWay::Rename)
                std::remove(workPath_.c_str());
            published_ = true;
            return path;
        }
        if (error == EEXIST)
            ++number;
        else if (way == PublishWay::Rename && RenameUnsupported(error))
            way = PublishWay::Link;
        else if (way == PublishWay::Link && LinkUnsupported(error))
            way = PublishWay::Copy;
        else
            throw EPrinter(SaveFailure(path, error));
    }
}
