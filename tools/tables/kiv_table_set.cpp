/*
 * Builds, once, the structure of each of the fifteen table files and looks one up by table name.
 * The five helpers make field definitions, and only text fields carry a size. Each entry in
 * makeDefs gives, in order, a table name, its fields, a list of field names, and named lists of
 * field names. KivTableDefs keeps the built list for the rest of the run, and KivTableDef searches
 * it.
 */
#include "kiv_table_set.h"

#include <string>

#include "table.h"

namespace {

// Only string fields get a size; integer, boolean, memo and blob fields pass 0.
TFieldDef text(const char* name, int size) { return {name, TFieldType::String, size}; }
TFieldDef integer(const char* name) { return {name, TFieldType::Integer, 0}; }
TFieldDef boolean(const char* name) { return {name, TFieldType::Boolean, 0}; }
TFieldDef memo(const char* name) { return {name, TFieldType::Memo, 0}; }
TFieldDef blob(const char* name) { return {name, TFieldType::Blob, 0}; }

// Ids of zone and summer definitions, states and places' references: up to 10 characters.
constexpr int IdSize = 10;
// Person, place and state names, as long as a horoscope keeps them.
constexpr int NameSize = 48;
// Place names may carry their region to tell equal names of one country apart.
constexpr int PlaceNameSize = 64;

// GROUPS and KHLP have an empty third list, so they rely only on their named field list. BOOK's
// named list starts with Chapter rather than Book, which gives a different field order from its
// third list.
std::vector<TTableDef> makeDefs() {
    return {
        {"NAME",
         {text("FirstName", NameSize), text("LastName", NameSize), text("BirthCountry", NameSize),
          text("BirthTown", PlaceNameSize), text("BirthDate", 8), text("BirthTime", 6), boolean("TimeUnknown"),
          integer("Latitude"), integer("Longitude"), text("TimeZone", 5), text("SummerTime", 5),
          text("Address1", 30), text("Address2", 30), text("PostalCode", 12), text("Town", 30), text("Country", 30),
          text("HomePhone", 30), text("WorkPhone", 30), text("Fax", 30), blob("Picture"), memo("Notes"),
          text("Sex", 1), text("Modem", 30)},
         {"FirstName", "LastName"},
         {}},
        {"GROUPS", {text("GroupName", 40)}, {}, {{"GroupName", {"GroupName"}}}},
        {"NAMEGRPS",
         {text("FirstName", NameSize), text("LastName", NameSize), text("GroupName", 40)},
         {"FirstName", "LastName", "GroupName"},
         {{"Group", {"GroupName"}}}},
        {"ZONEID",
         {text("ZoneID", IdSize), text("ZoneName", 40), integer("GregDate")},
         {"ZoneID"},
         {{"Zone", {"ZoneName"}}}},
        {"ZONE", {text("ZoneID", IdSize), integer("StartDate"), integer("TimeDelta")}, {"ZoneID", "StartDate"}, {}},
        {"SUMMERID", {text("SummerID", IdSize), text("SummerName", 40)}, {"SummerID"}, {{"Summer", {"SummerName"}}}},
        {"SUMMER",
         {text("SummerID", IdSize), integer("FromDate"), integer("FromTime"), integer("TimeDiff")},
         {"SummerID", "FromDate", "FromTime"},
         {}},
        {"ORBIS", {text("OrbisName", 10), boolean("SystemOrbis")}, {"OrbisName"}, {}},
        {"ORBISDEF",
         {text("OrbisName", 10), integer("OrbisPlanetOrCusp"), integer("D_0"), integer("D_30"), integer("D_45"),
          integer("D_60"), integer("D_90"), integer("D_120"), integer("D_135"), integer("D_150"), integer("D_180")},
         {"OrbisName", "OrbisPlanetOrCusp"},
         {}},
        {"PLACES",
         {text("StateID", IdSize), text("PlaceName", PlaceNameSize), integer("Latitude"), integer("Longitude"),
          text("ZoneRef", IdSize), text("SummerRef", IdSize)},
         {"StateID", "PlaceName"},
         {}},
        {"STATES",
         {text("StateName", NameSize), text("StateID", IdSize), integer("MaxLatitude"), integer("MinLatitude"),
          integer("MaxLongitude"), integer("MinLongitude")},
         {"StateName"},
         {{"SID", {"StateID"}}}},
        {"BOOK",
         {text("Book", 2), text("Chapter", 2), text("Code3", 2), text("Code4", 2), text("Attitude", 80), memo("Text")},
         {"Book", "Chapter", "Code3", "Code4"},
         {{"ChapterOrder", {"Chapter", "Code3", "Code4", "Book"}}}},
        {"SYBOOK",
         {text("Book", 2), text("Chapter", 2), text("Code3", 2), text("Code4", 2), text("Title", 80), memo("Text")},
         {"Book", "Chapter", "Code3", "Code4"},
         {}},
        {"HELP", {integer("Helpno"), memo("HelpText")}, {"Helpno"}, {}},
        {"KHLP", {text("KeyWord", 40), integer("HelpNo")}, {}, {{"KeyWord", {"KeyWord"}}}},
    };
}

}  // namespace

// The function-local static is built on the first call, once even if threads race, and lives to
// the end of the program. References that either function returns therefore stay valid.
const std::vector<TTableDef>& KivTableDefs() {
    static const std::vector<TTableDef> defs = makeDefs();
    return defs;
}

// A linear, case-sensitive search over the fifteen entries returns the first whose name matches
// exactly.
const TTableDef& KivTableDef(std::string_view name) {
    for (const TTableDef& def : KivTableDefs())
        if (def.Name == name) return def;
    throw EDatabaseError("No table is called " + std::string(name));
}
