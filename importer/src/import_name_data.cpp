#include "import_name_data.h"

#include <filesystem>
#include <memory>

#include "field_binding.h"
#include "file_copy.h"
#include "kiv_data.h"
#include "library_folder.h"
#include "memory_stream.h"
#include "private_temp_folder.h"
#include "table.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* TableFile = "NAME.DAT";
// The index and blob files of older table formats travel with the table when they are there.
constexpr const char* CompanionFiles[] = {"NAME.IDX", "NAME.BLB"};

std::string WithDelimiter(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// The system's error text and the files it is about.
std::string FileErrorText(const fs::filesystem_error& e) {
    std::string text = e.code().message();
    if (!e.path1().empty())
        text += ": " + e.path1().string();
    if (!e.path2().empty())
        text += " to " + e.path2().string();
    return text;
}

// Copies the source's table files into a folder of their own; a failure raises with the system's text.
std::string CopySourceFiles(const std::string& source, const fs::path& folder) {
    fs::create_directory(folder);
    CopyFileBytes(source + TableFile, folder / TableFile);
    for (const char* name : CompanionFiles)
        if (fs::exists(source + name))
            CopyFileBytes(source + name, folder / name);
    return folder.string();
}

void CopyField(const TField& from, TField& to) {
    if (from.IsNull()) {
        to.Clear();
        return;
    }
    switch (to.DataType()) {
    case TFieldType::Memo:
    case TFieldType::Blob: {
        TMemoryStream stream;
        TDataCollection::BlobToStream(from, stream);
        stream.SetPosition(0);
        to.SetAsString(stream.ReadRest());
        break;
    }
    case TFieldType::Integer:
    case TFieldType::Boolean: to.SetAsInteger(from.AsInteger()); break;
    case TFieldType::String: to.SetAsString(from.AsString()); break;
    }
}

// Appends in transactions of this many persons: one write to the disk each, not one per person.
constexpr int PersonsPerTransaction = 500;

bool CutToSize(const std::string& name, const TField& field) {
    return field.Size() > 0 && CutToFieldSize(name, field.Size()) != name;
}

// Appends one person of the copy: every field of the destination from the copy's field of its name.
void AppendPerson(TTable& copy, TTable& destination, std::vector<TField*>& sources) {
    if (sources.empty())
        for (int f = 0; f < destination.FieldCount(); ++f)
            sources.push_back(&copy.FieldByName(destination.Fields(f).FieldName()));
    destination.Append();
    for (int f = 0; f < destination.FieldCount(); ++f)
        CopyField(*sources[std::size_t(f)], destination.Fields(f));
    destination.Post();
}

// Appends the copy's persons that the destination lacks; answers how many. The lines of the
// persons read while a transaction is open reach the log when it is stored, so that the log names
// as added exactly the stored persons, in the copy's order. A failure keeps the persons appended
// before it; unstored is then the number of appended persons whose transaction was lost.
int AppendNewPersons(TTable& copy, TTable& destination, std::atomic<int>& progress, const TImportLog& log,
                     int& unstored) {
    const int records = copy.RecordCount();
    const TField& firstField = destination.FieldByName("FirstName");
    const TField& lastField = destination.FieldByName("LastName");
    std::vector<TField*> sources;
    struct PendingLine {
        std::string text;
        bool added;
    };
    std::vector<PendingLine> pending;
    int appended = 0;  // in the open transaction
    int added = 0;
    const auto note = [&](std::string text, bool isAdded) {
        if (destination.InTransaction())
            pending.push_back({std::move(text), isAdded});
        else
            log(text);
    };
    bool committing = false;
    const auto commit = [&] {
        committing = true;
        destination.Commit();
        committing = false;
        for (const PendingLine& line : pending)
            log(line.text);
        pending.clear();
        added += appended;
        appended = 0;
    };
    int i = 1;
    try {
        for (copy.First(); !copy.Eof(); copy.Next(), ++i) {
            const std::string first = copy.FieldByName("FirstName").AsString();
            const std::string last = copy.FieldByName("LastName").AsString();
            if (first.empty() && last.empty()) {
                note("Skipped a person without first and last name.", false);
            } else if (!destination.FindKey({first, last})) {
                if (!destination.InTransaction())
                    destination.StartTransaction();
                AppendPerson(copy, destination, sources);
                ++appended;
                note("Added name: " + first + " " + last, true);
                if (appended == PersonsPerTransaction)
                    commit();
            } else if (CutToSize(first, firstField) || CutToSize(last, lastField)) {
                note("Skipped name: " + first + " " + last + ", which cut to the field size is " +
                         firstField.AsString() + " " + lastField.AsString(),
                     false);
            }
            progress = i * 100 / records;
        }
        if (destination.InTransaction())
            commit();
    } catch (...) {
        destination.Cancel();
        // The persons before a failing one are stored. A commit that failed has had its wait, and
        // closing the table drops its transaction.
        if (!committing && destination.InTransaction()) {
            try {
                commit();
            } catch (const std::exception&) {
                // The failing person is the error to report; unstored tells what it cost.
            }
        }
        for (const PendingLine& line : pending)
            if (!line.added)
                log(line.text);
        unstored = appended;
        throw;
    }
    return added;
}

} // namespace

void ImportNameData(const std::vector<std::string>& folders, const std::string& destDir, std::atomic<int>& progress,
                    const TImportLog& log) {
    progress = 0;
    bool errors = false;
    log("Starting data import..");
    if (folders.empty())
        return;

    const auto closeFolder = [&](int added) {
        log(errors ? "Data import routine terminated with errors."
                   : "Data import completed successfully. " + std::to_string(added) + " names imported.");
    };
    const auto fail = [&](const std::string& message, int unstored = 0) {
        errors = true;
        log("Error: " + message);
        if (unstored > 0)
            log(std::to_string(unstored) + " names after the last one added were not stored.");
        closeFolder(0);
    };

    if (destDir.empty()) {
        fail("No destination folder was given!");
        return;
    }
    const std::string destination = WithDelimiter(destDir);
    std::unique_ptr<PrivateTempFolder> temp;
    try {
        if (!fs::exists(destination + TableFile))
            CopyMissingFiles(LibraryFolder() + "Data", destination);
        temp = std::make_unique<PrivateTempFolder>();
    } catch (const fs::filesystem_error& e) {
        fail(FileErrorText(e));
        return;
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    }

    int folderNumber = 0;
    for (const std::string& folder : folders) {
        const std::string source = WithDelimiter(folder);
        if (!fs::exists(source + TableFile)) {
            fail("Source file " + source + TableFile + " does not exist!");
            return;
        }
        std::string copyFolder;
        try {
            copyFolder = CopySourceFiles(source, temp->Path() / std::to_string(++folderNumber));
        } catch (const fs::filesystem_error& e) {
            fail(FileErrorText(e));
            return;
        }
        int added = 0, unstored = 0;
        try {
            TTable destinationTable;
            destinationTable.SetDatabaseDirectory(destination);
            destinationTable.SetTableName(TableFile);
            destinationTable.Open();
            TTable copy;
            copy.SetDatabaseDirectory(copyFolder);
            copy.SetTableName(TableFile);
            copy.Open();
            copy.CheckIntegrity();
            if (copy.IsEmpty())
                progress = 100;
            else
                added = AppendNewPersons(copy, destinationTable, progress, log, unstored);
        } catch (const std::exception& e) {
            fail(e.what(), unstored);
            return;
        }
        closeFolder(added);
    }
}
