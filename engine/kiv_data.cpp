/*
 * Holds the program's fifteen tables and answers lookups from them. The constructor makes each
 * TKivTable, lists all of them in tables_ for SetActive, lists six in languageTables_ for
 * SetLanguage, and wraps HELP for the help component. Interpretation texts come from BOOK and
 * SYBOOK by a four-part key. Zone and summer offsets turn a definition's name into its id, then
 * take the last period of that id that starts by the moment. Free functions copy shipped files
 * into the user's folder on first start.
 */
#include "kiv_data.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "astro_utils.h"
#include "beep.h"
#include "file_copy.h"
#include "help_data_set.h"
#include "kiv_setup.h"
#include "memory_stream.h"
#include "stored_numbers.h"
#include "string_list.h"
#include "text_collation.h"

// The destructor clears this only while it points at that collection.
TDataCollection* DataCollection = nullptr;

namespace {

constexpr int TokenTextRecord = 11000;
// Tested as a mask in opensWith; tables whose names begin with "SY" open only while it is set.
constexpr std::uint8_t SynastryFeature = 2;

// Forwards each THelpDataSet call to the table it refers to. helpSource_ is declared after the
// tables, so it is destroyed before help_.
class THelpTableSource : public THelpDataSet {
public:
    explicit THelpTableSource(TTable& table) : table_(table) {}
    void Open() override { table_.Open(); }
    bool Locate(std::string_view field, std::string_view value) override { return table_.Locate(field, TValue(value)); }
    std::string FieldText(std::string_view field) override { return table_.FieldByName(field).AsString(); }

private:
    TTable& table_;
};

// Ids compare without regard to case, so the id check in lastPeriodUpTo accepts a record whose id
// differs only in case.
bool sameId(const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) == 0; }

// The id of the definition named name, through the table's name index; empty when none.
std::string definitionId(TTable& ids, const char* nameIndex, const char* idField, const std::string& name) {
    if (name.empty()) return {};
    TIndexScope scope(ids, nameIndex);
    if (!ids.FindKey({name})) return {};
    return ids.FieldByName(idField).AsString();
}

// The name of the definition with the id, through the table's primary index; empty when none.
std::string definitionName(TTable& ids, const char* nameField, const std::string& id) {
    if (id.empty()) return {};
    TIndexScope scope(ids, "");
    if (!ids.FindKey({id})) return {};
    return ids.FieldByName(nameField).AsString();
}

// The last period of the definition that starts no later than the key (a period's key is its
// start) becomes current; false when the definition has none.
bool lastPeriodUpTo(TTable& periods, const char* idField, const std::string& id, std::vector<TValue> next) {
    // The key lies just past the moment, so after Prior the cursor rests on the latest period
    // starting no later than the moment; the id check rejects a record of the preceding
    // definition.
    periods.FindNearest(next);
    periods.Prior();
    return !periods.Bof() && sameId(periods.FieldByName(idField).AsString(), id);
}

// The stored offset of the period in force, hours*100 + minutes; more hours than the atlas takes
// (maxHours) or minutes above 59 are as unreadable as a text.
TOffsetInForce offsetInForce(const TField& offset, int maxHours) {
    // A readable stored 530 gives 530 / 100.0 = 5.30 in H.MM; a value that cannot be read gives no
    // offset and marks it unreadable.
    if (const std::optional<int> value = ReadableSexagesimal(offset, maxHours * 100)) return {*value / 100.0, false};
    return {std::nullopt, true};
}

}  // namespace

TDataCollection::TDataCollection(TComponent* owner, std::string databaseDirectory, const TKivSetup& settings)
    : TComponent(owner), databaseDirectory_(std::move(databaseDirectory)), settings_(settings) {
    // Each table goes into tables_ in the order made here, which is the order SetActive opens and
    // closes them.
    const auto make = [this](std::unique_ptr<TKivTable>& slot, const char* baseName) {
        slot = std::make_unique<TKivTable>(*this, baseName);
        tables_.push_back(slot.get());
    };
    make(name_, "NAME");
    make(groups_, "GROUPS");
    make(nameGroups_, "NAMEGRPS");
    make(zoneId_, "ZONEID");
    make(zone_, "ZONE");
    make(summerId_, "SUMMERID");
    make(summer_, "SUMMER");
    make(orbis_, "ORBIS");
    make(orbisDef_, "ORBISDEF");
    make(places_, "PLACES__");
    make(states_, "STATES__");
    make(book_, "BOOK__");
    make(help_, "HELP__");
    make(keywordHelp_, "KHLP__");
    make(synastryBook_, "SYBOOK__");
    // Only these stems get the language code appended; the other nine tables keep their base
    // names.
    languageTables_ = {{book_.get(), "BOOK"},   {keywordHelp_.get(), "KHLP"},     {help_.get(), "HELP"},
                       {synastryBook_.get(), "SYBOOK"}, {states_.get(), "STATES"}, {places_.get(), "PLACES"}};
    helpSource_ = std::make_unique<THelpTableSource>(*help_);
}

TDataCollection::~TDataCollection() {
    // Another collection published in the global is left in place.
    if (DataCollection == this) DataCollection = nullptr;
}

bool TDataCollection::opensWith(const TKivTable& table) const {
    // Every table not named SY... opens regardless of Features.
    return !table.TableName().starts_with("SY") || (settings_.Features & SynastryFeature) != 0;
}

void TDataCollection::SetActive(bool active) {
    // A repeated call changes nothing; databaseName_ is set on activation and never cleared.
    if (active == active_) return;
    active_ = active;
    if (active) databaseName_ = "KIVDB";
    for (TKivTable* table : tables_)
        if (opensWith(*table)) table->SetActive(active);
}

void TDataCollection::SetLanguage(const std::string& code) {
    if (code == language_) return;
    language_ = code;
    // All six are closed before any is renamed, then reopened only while the collection is active,
    // so an inactive collection keeps them closed.
    for (const LanguageTable& t : languageTables_) t.table->Close();
    for (const LanguageTable& t : languageTables_) t.table->SetBaseName(t.stem + code);
    for (const LanguageTable& t : languageTables_)
        if (opensWith(*t.table)) t.table->SetActive(active_);
}

void TDataCollection::GetChapter(TObject*, const std::string& Book, const std::string& Chapter,
                                 const std::string& Code3, const std::string& Code4, std::string& Attitude,
                                 TMemoryStream& msText) {
    TIndexScope scope(*book_, "");
    // The primary index key is Book, Chapter, Code3, Code4.
    if (!book_->FindKey({Book, Chapter, Code3, Code4})) {
        Attitude.clear();
        return;
    }
    Attitude = book_->FieldByName("Attitude").AsString();
    BlobToStream(book_->FieldByName("Text"), msText);
}

void TDataCollection::GetSynastryChapter(TObject*, const std::string& Book, const std::string& Chapter,
                                         const std::string& Code3, const std::string& Code4, std::string& Title,
                                         TMemoryStream& msText) {
    Title.clear();
    // Without the synastry bit the table stays closed, so it is not searched.
    if (!synastryBook_->Active() || !synastryBook_->FindKey({Book, Chapter, Code3, Code4})) return;
    Title = synastryBook_->FieldByName("Title").AsString();
    BlobToStream(synastryBook_->FieldByName("Text"), msText);
}

void TDataCollection::GetBooks(TObject*, const std::string& Chapter, const std::string& Code3,
                               const std::string& Code4, int& Count, std::span<std::uint8_t> Books) {
    Count = 0;
    if (Books.empty()) return;
    // The list is terminated even when no book matches.
    Books[0] = 0;
    TIndexScope scope(*book_, "ChapterOrder");
    // Walks the ChapterOrder index from the first record at or after the key and stops at the
    // first record with another key.
    for (book_->FindNearest({Chapter, Code3, Code4}); !book_->Eof(); book_->Next()) {
        if (book_->FieldByName("Chapter").AsString() != Chapter || book_->FieldByName("Code3").AsString() != Code3 ||
            book_->FieldByName("Code4").AsString() != Code4)
            break;
        // The closing 0 needs a slot of its own.
        if (std::size_t(Count) + 1 >= Books.size()) break;
        Books[std::size_t(Count)] = std::uint8_t(book_->FieldByName("Book").AsInteger());
        ++Count;
        // With Books.size() == 3, at most two books fit and Books ends {b1, b2, 0}.
        Books[std::size_t(Count)] = 0;
    }
}

void TDataCollection::GetHelpTokens(TObject*, const std::string&, TMemoryStream& ms) {
    ms.Clear();
    // Opened here whether or not the collection is active.
    help_->Open();
    if (help_->FindKey({TokenTextRecord})) BlobToStream(help_->FieldByName("HelpText"), ms);
    ms.SetPosition(0);
}

double TDataCollection::GetZoneTime(const std::string& ZoneName, int Date) {
    // value_or(0) turns an unknown name, a date before history and an unreadable period alike into
    // 0.
    return ZoneTimeInForce(ZoneName, Date).Offset.value_or(0);
}

double TDataCollection::GetSummerTime(const std::string& SummerName, int Date, int Time) {
    return SummerTimeInForce(SummerName, Date, Time).Offset.value_or(0);
}

std::string TDataCollection::StateId(const std::string& StateName) {
    if (StateName.empty()) return {};
    TIndexScope primary(*states_, "");
    return states_->FindKey({StateName}) ? states_->FieldByName("StateID").AsString() : std::string();
}

std::string TDataCollection::ZoneId(const std::string& ZoneName) {
    return definitionId(*zoneId_, "Zone", "ZoneID", ZoneName);
}

std::string TDataCollection::SummerId(const std::string& SummerName) {
    return definitionId(*summerId_, "Summer", "SummerID", SummerName);
}

std::string TDataCollection::ZoneName(const std::string& ZoneId) {
    return definitionName(*zoneId_, "ZoneName", ZoneId);
}

std::string TDataCollection::SummerName(const std::string& SummerId) {
    return definitionName(*summerId_, "SummerName", SummerId);
}

double LocalMeanTimeZone(int longitude) {
    const int arcMinutes = std::abs(longitude) / 100 * 60 + std::abs(longitude) % 100;
    // A fifteenth of an arc minute is never half a minute of time: no tie to break.
    const int minutes = int(std::lround(arcMinutes / 15.0));
    // 1330 (13°30′) gives 810 arc minutes, 810 / 15 = 54 minutes of time, so 0 hours and 0.54.
    const double hoursMinutes = minutes / 60 + minutes % 60 / 100.0;
    return longitude < 0 ? -hoursMinutes : hoursMinutes;
}

TOffsetInForce TDataCollection::ZoneTimeInForce(const std::string& ZoneName, int Date) {
    const std::string id = ZoneId(ZoneName);
    // An unknown or empty name is neither unreadable nor before history.
    if (id.empty()) return {};
    // The definition is known but no period of it starts by the date.
    if (!lastPeriodUpTo(*zone_, "ZoneID", id, {id, Date + 1})) return {std::nullopt, false, true};
    return offsetInForce(zone_->FieldByName("TimeDelta"), MaxZoneHours);
}

TOffsetInForce TDataCollection::SummerTimeInForce(const std::string& SummerName, int Date, int Time) {
    const std::string id = SummerId(SummerName);
    if (id.empty()) return {};
    // Seconds are dropped and one added: 143059 gives 1431, so a period keyed at 1430 that day is
    // in force.
    if (!lastPeriodUpTo(*summer_, "SummerID", id, {id, Date, Time / 100 + 1})) return {std::nullopt, false, true};
    return offsetInForce(summer_->FieldByName("TimeDiff"), MaxSummerHours);
}

TPlacePeriods TDataCollection::PeriodsInForce(const std::string& ZoneName, const std::string& SummerName, bool zoneOn,
                                              bool summerOn, int Date, int Time) {
    return {zoneOn ? ZoneTimeInForce(ZoneName, Date) : TOffsetInForce{},
            summerOn ? SummerTimeInForce(SummerName, Date, Time) : TOffsetInForce{}};
}

TPlaceOffsets TDataCollection::OffsetsInForce(const std::string& ZoneName, const std::string& SummerName, bool zoneOn,
                                              bool summerOn, int Date, int Time, const TUnreadablePeriod& unreadable) {
    const TPlacePeriods periods = PeriodsInForce(ZoneName, SummerName, zoneOn, summerOn, Date, Time);
    const auto offset = [&](bool zone) {
        const TOffsetInForce& found = zone ? periods.Zone : periods.Summer;
        const std::string& name = zone ? ZoneName : SummerName;
        // emplace answers true only on the first insert, so each (zone flag, name) pair is told
        // once; the pair is recorded even when no callback is given.
        if (found.Unreadable && toldUnreadable_.emplace(zone, name).second && unreadable) unreadable(zone, name);
        return found.Offset.value_or(0);
    };
    // The zone is looked up before the summer time.
    return {offset(true), offset(false)};
}

double TDataCollection::GetGregorianStart(const std::string& StateName, const std::string& PlaceName, double Date) {
    // The date and place affect only the beep, never the result.
    if (Date <= 1930.0101 && !StateName.empty() && !PlaceName.empty()) Beep();
    return 1522.0101;
}

void TDataCollection::BlobToStream(const TField& Field, TMemoryStream& Stream) { Stream.WriteText(Field.AsString()); }

void TDataCollection::BlobToStrings(const TField& Field, TStringList& Lines) {
    TMemoryStream ms;
    BlobToStream(Field, ms);
    // Rewinds so the lines are read from the start of the written text.
    ms.SetPosition(0);
    Lines.LoadFromStream(ms);
}

std::vector<std::string> CopyMissingFiles(const std::string& shippedFolder, const std::string& userFolder) {
    namespace fs = std::filesystem;
    std::vector<std::string> copied;
    std::error_code error;
    // A missing shipped folder answers an empty list and creates nothing.
    if (!fs::is_directory(shippedFolder, error)) return copied;
    // Each copy makes the folder, so that a folder that cannot be made is told with a file's name.
    for (const fs::directory_entry& entry : fs::directory_iterator(shippedFolder)) {
        // Only plain files are taken; subfolders are not entered.
        if (!entry.is_regular_file()) continue;
        const fs::path target = fs::path(userFolder) / entry.path().filename();
        if (CopyMissingFile(entry.path().string(), target.string())) copied.push_back(target.string());
    }
    // Makes sure the user's folder exists even when nothing was copied.
    fs::create_directories(userFolder);
    return copied;
}

bool CopyMissingFile(const std::string& shippedFile, const std::string& userFile) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Returns false with nothing written when the user's file exists or the shipped path is not a
    // regular file.
    if (fs::exists(userFile) || !fs::is_regular_file(shippedFile, error)) return false;
    try {
        if (const fs::path folder = fs::path(userFile).parent_path(); !folder.empty()) fs::create_directories(folder);
        const fs::path temporary = userFile + ".copying";
        CopyFileBytes(shippedFile, temporary);
        // The real name appears only after the copy is complete.
        fs::rename(temporary, userFile);
    } catch (const fs::filesystem_error& e) {
        // Whichever step failed, the error names the two files, with the system's reason.
        throw fs::filesystem_error("cannot copy the shipped file", shippedFile, userFile, e.code());
    }
    return true;
}
