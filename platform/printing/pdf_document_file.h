#pragma once

#include <functional>
#include <memory>
#include <string>

#include <sys/types.h>

class QIODevice;

// The file of one PDF document: written under a hidden name of its own in the folder, then
// published under a name made from the job title, never replacing an existing file. A document
// that is not published leaves nothing behind.
class PdfDocumentFile {
public:
    // Creates the folder when needed. Throws EPrinter when no file can be made there.
    PdfDocumentFile(const std::string& folder, const std::string& title);
    ~PdfDocumentFile();
    PdfDocumentFile(const PdfDocumentFile&) = delete;
    PdfDocumentFile& operator=(const PdfDocumentFile&) = delete;

    // The device the document is written through until Close. A write that fails refuses every
    // later one, so that the file is never taken for whole.
    QIODevice& Output();
    // Completes the written file. Throws EPrinter with the reason of the first write that
    // failed, or else of the close, naming the file it would have been published as; the file
    // is then never published. Nothing happens when the file is closed already.
    void Close();
    // Closes the file when open, then moves it to "<title>.pdf", or "<title> (2).pdf" and so
    // on when that exists; answers the path. Where the file system cannot rename without
    // replacing, the file is linked, or else copied, under that name. Throws EPrinter when it
    // cannot be written or published; the written file is then removed and nothing stays
    // under the name.
    std::string Publish();

private:
    class WorkFile;

    // 0 when the file now stands under path as well, else the error.
    int LinkAs(const std::string& path) const;
    std::string PathOf(int number) const;
    // The first name under which no file stands now.
    std::string PublishedPath() const;

    std::string folder_;
    std::string stem_;
    std::string workPath_;
    std::unique_ptr<WorkFile> output_;
    bool published_ = false;
};

// The calls whose answers differ between file systems when a document is written and
// published: a write and the close of the written file, a rename that never replaces, and a
// hard link. Each answers as the system's call does: the bytes written, or 0; -1 with errno
// set. Tests put calls of their own in place to stand for other file systems or a full one.
struct PdfFileCalls {
    std::function<ssize_t(int fd, const void* data, size_t bytes)> Write;
    std::function<int(int fd)> Close;
    std::function<int(const char* from, const char* to)> RenameNoReplace;
    std::function<int(const char* from, const char* to)> Link;
};
// The calls in use: the system's unless replaced.
PdfFileCalls& PdfFileSystem();
