#pragma once

#include <memory>
#include <string>

class QPrinter;
class QTemporaryFile;

// The file a system printer's document is written to, and its hand-over to the print spooler.
// The platform's print back end writes the document as it would for itself; the job then goes
// to the spooler as that back end sends it, but with the spooler's answer kept. The file is
// removed with the object.
class SpoolFile {
public:
    // Throws EPrinter when no file can be made in the temporary folder.
    SpoolFile();
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // Where the document is to be written; not a name of a PDF file, so that the printer that
    // writes it keeps its own back end.
    const std::string& Path() const { return path_; }

    // Hands the written file to the spooler for printer's queue, with its job name, paper,
    // sides and orientation. Answers the spooler's job id. Throws EPrinter with the spooler's
    // reason when it refuses the job or cannot be reached; no job then exists.
    int Submit(const QPrinter& printer) const;

private:
    std::unique_ptr<QTemporaryFile> file_;
    std::string path_;
};
