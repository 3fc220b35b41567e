#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// Receives the import's log, one line per call.
using TImportLog = std::function<void(const std::string& line)>;
// The import as the dialog runs it on its worker.
using TImportRoutine = std::function<void(const std::vector<std::string>& folders, const std::string& destDir,
                                          std::atomic<int>& progress, const TImportLog& log)>;

// Appends to the person table destDir/NAME.DAT every person of each folder's NAME.DAT whose
// first and last name it lacks (letter case aside), all fields copied by name, in transactions of
// some hundred persons. A person without first and last name, and one whose name cut to the
// destination's field size is a stored person's, are skipped and logged; an added person is
// logged once its transaction is stored. The sources are read from copies in a private temporary
// folder, checked whole before any record is read, and removed afterwards (as are the copies of
// imports that were killed). progress shows the percentage done of the current folder. A missing
// destination table is first made from the shipped tables beside the library. Every failure is
// logged (a file's failure with its path) and ends the run after the folder's closing line, the
// persons appended before it kept; a transaction lost with it is logged with its number of persons.
// An empty source goes on with the next folder.
void ImportNameData(const std::vector<std::string>& folders, const std::string& destDir, std::atomic<int>& progress,
                    const TImportLog& log);
