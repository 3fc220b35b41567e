/*
 * Builds and reads NAME.DAT person tables for the importer tests. MakeNameTable starts from the
 * shipped NAME definition and can resize the two name fields. It then fills one row per person by
 * matching field names and writes the file with CreateTableFile. ReadPersons opens that file with
 * TTable and reads each row back into a Person. PictureBytes makes binary test data for the
 * Picture field.
 */
#include "name_tables.h"

#include "kiv_table_set.h"
#include "table.h"
#include "table_def.h"

void MakeNameTable(const std::filesystem::path& folder, const std::vector<Person>& persons, int nameSize) {
    TTableDef def = KivTableDef("NAME");
    // A nameSize of 0 or less keeps the shipped sizes of FirstName and LastName.
    for (TFieldDef& field : def.Fields)
        if (nameSize > 0 && (field.Name == "FirstName" || field.Name == "LastName"))
            field.Size = nameSize;
    std::vector<std::vector<TValue>> rows;
    for (const Person& p : persons) {
        // Fields the Person has no member for keep a default TValue, and an empty Picture or Notes
        // also leaves its field at the default.
        std::vector<TValue> row(def.Fields.size());
        for (std::size_t i = 0; i < def.Fields.size(); ++i) {
            const std::string& name = def.Fields[i].Name;
            if (name == "FirstName") row[i] = p.FirstName;
            else if (name == "LastName") row[i] = p.LastName;
            else if (name == "BirthTown") row[i] = p.BirthTown;
            else if (name == "Latitude") row[i] = p.Latitude;
            else if (name == "TimeUnknown") row[i] = p.TimeUnknown;
            else if (name == "Picture" && !p.Picture.empty()) row[i] = p.Picture;
            else if (name == "Notes" && !p.Notes.empty()) row[i] = p.Notes;
        }
        rows.push_back(std::move(row));
    }
    // The folder is created first because the table file is written straight into it; a folder
    // that already exists is kept.
    std::filesystem::create_directories(folder);
    CreateTableFile((folder / "NAME.DAT").string(), def, rows);
}

std::vector<Person> ReadPersons(const std::filesystem::path& folder) {
    TTable table;
    table.SetDatabaseDirectory(folder.string());
    table.SetTableName("NAME.DAT");
    table.Open();
    std::vector<Person> persons;
    // Rows are read from First until Eof, so an empty table gives an empty vector.
    for (table.First(); !table.Eof(); table.Next())
        persons.push_back({table.FieldByName("FirstName").AsString(), table.FieldByName("LastName").AsString(),
                           table.FieldByName("BirthTown").AsString(), table.FieldByName("Latitude").AsInteger(),
                           table.FieldByName("TimeUnknown").AsBoolean(), table.FieldByName("Picture").AsString(),
                           table.FieldByName("Notes").AsString()});
    return persons;
}

// A fixed header, one zero byte, then 300 bytes that step by 7 from seed with char wraparound.
// Seed 'b' starts the tail with 'b', 'i', 'p', so different seeds give different pictures.
std::string PictureBytes(char seed) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string(1, '\0');
    for (int i = 0; i < 300; ++i)
        bytes += char(seed + i * 7);
    return bytes;
}
