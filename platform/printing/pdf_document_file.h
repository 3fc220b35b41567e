#pragma once

#include <functional>
#include <string>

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

    // Where the document is written meanwhile.
    const std::string& WorkPath() const { return workPath_; }
    // Moves the written file to "<title>.pdf", or "<title> (2).pdf" and so on when that exists;
    // answers the path. Where the file system cannot rename without replacing, the file is
    // linked, or else copied, under that name. Throws EPrinter when it cannot be published; the
    // written file is then removed and nothing stays under the name.
    std::string Publish();

private:
    // 0 when the file now stands under path as well, else the error.
    int LinkAs(const std::string& path) const;

    std::string folder_;
    std::string stem_;
    std::string workPath_;
    bool published_ = false;
};

// The calls whose answers differ between file systems when a document is published: a rename
// that never replaces, and a hard link. Each answers 0, or -1 with errno set, as the system's
// calls do. Tests put calls of their own in place to stand for other file systems.
struct PdfPublishCalls {
    std::function<int(const char* from, const char* to)> RenameNoReplace;
    std::function<int(const char* from, const char* to)> Link;
};
// The calls in use: the system's unless replaced.
PdfPublishCalls& PdfPublishing();
