#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "component.h"
#include "kiv_table.h"

class THelpDataSet;
class TKivSetup;
class TMemoryStream;
class TStringList;

// The offset that a zone or summer-time definition holds in force at a moment, in H.MM.
struct TOffsetInForce {
    std::optional<double> Offset;
    // The period in force holds a value that cannot be read (a table edited outside the program:
    // no number, beyond int, more hours than a chart takes or minutes above 59); it counts as no
    // period, so Offset is empty.
    bool Unreadable = false;
    // The definition is known and its first period begins after the moment.
    bool BeforeHistory = false;
};

// The periods of a place's zone and summer-time definitions in force at a local moment.
struct TPlacePeriods {
    TOffsetInForce Zone, Summer;
};

// The offsets of a place in force at a moment, H.MM with the zone west positive.
struct TPlaceOffsets {
    double Zone = 0, Summer = 0;
};

// Told of a period in force that cannot be read: of the zone's definition or the summer time's.
using TUnreadablePeriod = std::function<void(bool zone, const std::string& definition)>;

// The zone (H.MM, west positive) of the local mean time at a longitude (degrees*100 + minutes,
// west positive): four minutes of time a degree, rounded to the nearest minute.
double LocalMeanTimeZone(int longitude);

// The fifteen tables of persons, groups, atlas, time-zone and summer-time history, orb sets and
// interpretation, help and keyword texts, and the lookups served from them. Six tables depend on
// the interface language: their files carry its code (PLACESUK.DAT); before a language is set
// they carry "__" (PLACES__.DAT).
class TDataCollection : public TComponent {
public:
    // databaseDirectory: the folder of the table files; settings: read for its Features.
    TDataCollection(TComponent* owner, std::string databaseDirectory, const TKivSetup& settings);
    ~TDataCollection() override;

    const std::string& DatabaseDirectory() const { return databaseDirectory_; }
    // Named "KIVDB" when the collection is first activated; no table uses it.
    const std::string& DatabaseName() const { return databaseName_; }
    // The code of the language-dependent tables; empty before SetLanguage.
    const std::string& Language() const { return language_; }

    bool Active() const { return active_; }
    // Opens or closes every table; the synastry tables (SY...) only with Features bit 2.
    // Errors of the table files (a missing file) reach the caller.
    void SetActive(bool active);
    // Switches the six language-dependent tables to the files of the code.
    void SetLanguage(const std::string& code);

    TKivTable& NAME() { return *name_; }
    TKivTable& GROUPS() { return *groups_; }
    TKivTable& NAMEGRPS() { return *nameGroups_; }
    TKivTable& BOOK() { return *book_; }
    TKivTable& ZONEID() { return *zoneId_; }
    TKivTable& ZONE() { return *zone_; }
    TKivTable& SUMMERID() { return *summerId_; }
    TKivTable& SUMMER() { return *summer_; }
    TKivTable& ORBIS() { return *orbis_; }
    TKivTable& ORBISDEF() { return *orbisDef_; }
    TKivTable& HELP() { return *help_; }
    TKivTable& KHLP() { return *keywordHelp_; }
    TKivTable& PLACES() { return *places_; }
    TKivTable& STATES() { return *states_; }
    TKivTable& SYBOOK() { return *synastryBook_; }
    // The HELP table as the language component reads it (its HelpTable).
    THelpDataSet& HelpTableSource() { return *helpSource_; }

    // The interpretation text of the key (two-digit codes): Attitude and the Text memo appended
    // to msText; not found: Attitude empty, msText untouched.
    void GetChapter(TObject* Sender, const std::string& Book, const std::string& Chapter, const std::string& Code3,
                    const std::string& Code4, std::string& Attitude, TMemoryStream& msText);
    // The same from the synastry book: Title empty when there is none (or the table is closed).
    void GetSynastryChapter(TObject* Sender, const std::string& Book, const std::string& Chapter,
                            const std::string& Code3, const std::string& Code4, std::string& Title,
                            TMemoryStream& msText);
    // The numbers of the books that hold a text for the key, in book order, followed by a 0.
    // At most Books.size() - 1 books are listed; Count is their number.
    void GetBooks(TObject* Sender, const std::string& Chapter, const std::string& Code3, const std::string& Code4,
                  int& Count, std::span<std::uint8_t> Books);
    // The token text of the current language (HELP record 11000) into ms, at position 0;
    // ms stays empty when there is none.
    void GetHelpTokens(TObject* Sender, const std::string& NewLanguage, TMemoryStream& ms);

    // The zone offset of the named zone definition at the date (YYYYMMDD) in H.MM, west positive;
    // 0 for an empty or unknown name, for a date before the definition's first period and for a
    // period in force that cannot be read.
    double GetZoneTime(const std::string& ZoneName, int Date);
    // The summer time of the named definition at the local moment (YYYYMMDD, HHMMSS) in H.MM;
    // 0 likewise.
    double GetSummerTime(const std::string& SummerName, int Date, int Time);
    // The same offsets; no Offset when the definition is unknown or no period of it was in force
    // at the date (and local time).
    TOffsetInForce ZoneTimeInForce(const std::string& ZoneName, int Date);
    TOffsetInForce SummerTimeInForce(const std::string& SummerName, int Date, int Time);
    // The periods of a place's definitions in force at the local moment (YYYYMMDD, HHMMSS), each
    // looked up only while its switch is on, else none.
    TPlacePeriods PeriodsInForce(const std::string& ZoneName, const std::string& SummerName, bool zoneOn,
                                 bool summerOn, int Date, int Time);
    // The offsets of a place's definitions at the local moment, each only while its switch is
    // on, else 0, and 0 without a period in force. A period in force that cannot be read counts
    // as none; unreadable hears of it the first time in the collection's life that that
    // definition's zone or summer time is met so.
    TPlaceOffsets OffsetsInForce(const std::string& ZoneName, const std::string& SummerName, bool zoneOn,
                                 bool summerOn, int Date, int Time, const TUnreadablePeriod& unreadable);
    // The id of the named country or state; empty for an empty or unknown name.
    std::string StateId(const std::string& StateName);
    // The id of the named zone or summer-time definition; empty for an empty or unknown name.
    std::string ZoneId(const std::string& ZoneName);
    std::string SummerId(const std::string& SummerName);
    // The name of the zone or summer-time definition with the id; empty for an unknown id.
    std::string ZoneName(const std::string& ZoneId);
    std::string SummerName(const std::string& SummerId);
    // Always 1522.0101; beeps for a place and date (YYYY.MMDD) up to 1930.0101.
    double GetGregorianStart(const std::string& StateName, const std::string& PlaceName, double Date);

    // A memo or blob field into the stream at its position; its text as lines.
    static void BlobToStream(const TField& Field, TMemoryStream& Stream);
    static void BlobToStrings(const TField& Field, TStringList& Lines);

private:
    struct LanguageTable {
        TKivTable* table;
        std::string stem;
    };
    bool opensWith(const TKivTable& table) const;

    std::string language_;
    bool active_ = false;
    std::string databaseName_;
    std::string databaseDirectory_;
    const TKivSetup& settings_;
    // The definitions (zone or summer time) whose unreadable period has been told.
    std::set<std::pair<bool, std::string>> toldUnreadable_;
    std::unique_ptr<TKivTable> name_, groups_, nameGroups_, zoneId_, zone_, summerId_, summer_, orbis_, orbisDef_,
        places_, states_, book_, help_, keywordHelp_, synastryBook_;
    std::vector<TKivTable*> tables_;  // in creation order
    std::vector<LanguageTable> languageTables_;
    std::unique_ptr<THelpDataSet> helpSource_;
};

// First start: copies every file of the shipped folder that the user's folder lacks (the
// shipped tables into the database folder), each as CopyMissingFile does. Answers the files copied.
std::vector<std::string> CopyMissingFiles(const std::string& shippedFolder, const std::string& userFolder);

// First start: copies the shipped file to userFile when the user has none, through a temporary
// file, so that a broken copy never passes for the real one; creates userFile's folder. An
// existing userFile is left alone. Answers whether it copied (false too when nothing is shipped).
// A failure throws std::filesystem::filesystem_error with shippedFile and userFile as its paths.
bool CopyMissingFile(const std::string& shippedFile, const std::string& userFile);

// The one collection of the running program; nullptr until the main window creates it.
extern TDataCollection* DataCollection;
