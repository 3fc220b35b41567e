#pragma once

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
    // answers the path. Throws EPrinter when it cannot be moved; the written file is then removed.
    std::string Publish();

private:
    std::string folder_;
    std::string stem_;
    std::string workPath_;
    bool published_ = false;
};
