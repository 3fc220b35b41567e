#include "import_name_data.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "field_binding.h"
#include "kiv_data.h"
#include "library_folder.h"
#include "memory_stream.h"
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

// A folder only this user can enter, for the copies of personal data; removed with the object.
class PrivateTempFolder {
public:
    PrivateTempFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "ondrix-XXXXXX").string();
        if (error)
            pattern = "/tmp/ondrix-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw fs::filesystem_error("cannot create a folder", pattern, std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~PrivateTempFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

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
    fs::copy_file(source + TableFile, folder / TableFile, fs::copy_options::overwrite_existing);
    for (const char* name : CompanionFiles)
        if (fs::exists(source + name))
            fs::copy_file(source + name, folder / name, fs::copy_options::overwrite_existing);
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

// Appends the copy's persons that the destination lacks; answers how many. A failure keeps the
// persons appended before it.
int AppendNewPersons(TTable& copy, TTable& destination, std::atomic<int>& progress, const TImportLog& log) {
    const int records = copy.RecordCount();
    const TField& firstField = destination.FieldByName("FirstName");
    const TField& lastField = destination.FieldByName("LastName");
    std::vector<TField*> sources;
    int added = 0;
    int i = 1;
    try {
        for (copy.First(); !copy.Eof(); copy.Next(), ++i) {
            const std::string first = copy.FieldByName("FirstName").AsString();
            const std::string last = copy.FieldByName("LastName").AsString();
            if (first.empty() && last.empty()) {
                log("Skipped a person without first and last name.");
            } else if (!destination.FindKey({first, last})) {
                if (!destination.InTransaction())
                    destination.StartTransaction();
                AppendPerson(copy, destination, sources);
                ++added;
                log("Added name: " + first + " " + last);
                if (added % PersonsPerTransaction == 0)
                    destination.Commit();
            } else if (CutToSize(first, firstField) || CutToSize(last, lastField)) {
                log("Skipped name: " + first + " " + last + ", which cut to the field size is " + firstField.AsString() +
                    " " + lastField.AsString());
            }
            progress = i * 100 / records;
        }
        if (destination.InTransaction())
            destination.Commit();
    } catch (...) {
        destination.Cancel();
        if (destination.InTransaction())
            destination.Commit();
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
    const auto fail = [&](const std::string& message) {
        errors = true;
        log("Error: " + message);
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
        int added = 0;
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
                added = AppendNewPersons(copy, destinationTable, progress, log);
        } catch (const std::exception& e) {
            fail(e.what());
            return;
        }
        closeFolder(added);
    }
}
