#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "table_value.h"

// A person as the tests store and read it: the fields that the import must carry over whole.
struct Person {
    std::string FirstName;
    std::string LastName;
    std::string BirthTown;
    int Latitude = 0;
    bool TimeUnknown = false;
    std::string Picture;  // bytes
    std::string Notes;

    bool operator==(const Person&) const = default;
};

// A person table file (NAME.DAT) in the folder, holding the persons. nameSize: the size of the
// name fields when not the shipped one, as in a table of another format.
void MakeNameTable(const std::filesystem::path& folder, const std::vector<Person>& persons, int nameSize = 0);
// The persons of the folder's NAME.DAT in key order.
std::vector<Person> ReadPersons(const std::filesystem::path& folder);
// A picture's bytes: zero bytes and bytes that are no UTF-8 included.
std::string PictureBytes(char seed);
