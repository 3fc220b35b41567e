// Writes the appointments-and-texts database: an empty appointment table and the day, hourly,
// planet-in-sign and planet-in-house texts in English and Danish, each expanded from the keyword
// tables of its language so that it names the points, aspect, sign or house its row stands for.
//
// Usage: make_appointments_db <English keywords> <Danish keywords> <database file>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Fields = std::map<std::string, std::string>;

// One language's keyword rows ("point:1000" → its fields) and text patterns by name.
struct Keywords {
    // Keyed as "kind:code", e.g. "aspect:90"; a later row with the same key overwrites the earlier
    // fields.
    std::map<std::string, Fields> rows;
    // A pattern defined twice keeps its last text.
    std::map<std::string, std::string> patterns;

    // A missing row throws, naming the kind and code, so a gap in the keyword file stops the build
    // instead of leaving a text out.
    const Fields& Row(const std::string& kind, int code) const {
        const auto it = rows.find(kind + ":" + std::to_string(code));
        if (it == rows.end()) throw std::runtime_error("no " + kind + " " + std::to_string(code));
        return it->second;
    }
    const std::string& Pattern(const std::string& name) const {
        const auto it = patterns.find(name);
        if (it == patterns.end()) throw std::runtime_error("no pattern " + name);
        return it->second;
    }
};

const std::map<std::string, std::vector<std::string>> FieldNames = {
    {"point", {"name", "key", "theme"}},
    {"aspect", {"name", "key", "verb", "effect", "advice"}},
    {"sign", {"name", "style"}},
    {"house", {"name", "area"}},
};

// Empty fields between two tabs are kept, but a trailing tab adds no empty field.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream stream(line);
    for (std::string part; std::getline(stream, part, '\t');) parts.push_back(part);
    return parts;
}

Keywords ReadKeywords(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    Keywords keywords;
    int lineNumber = 0;
    for (std::string line; std::getline(file, line);) {
        ++lineNumber;
        // Empty lines and lines starting with '#' are skipped as comments.
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> parts = SplitTabs(line);
        const std::string where = path + ":" + std::to_string(lineNumber);
        // A pattern line has exactly three fields (the word pattern, its name and its text), so a
        // pattern cannot hold a tab.
        if (parts[0] == "pattern" && parts.size() == 3) {
            keywords.patterns[parts[1]] = parts[2];
            continue;
        }
        const auto names = FieldNames.find(parts[0]);
        // A keyword row is its kind, its code and then exactly the kind's fields, so an aspect row
        // has 7 parts; any other line throws with its file and line.
        if (names == FieldNames.end() || parts.size() != names->second.size() + 2)
            throw std::runtime_error(where + ": not a keyword row");
        // The code is kept as written, while Row looks it up from an int, so only plain decimal
        // codes such as "90" are ever found.
        Fields& fields = keywords.rows[parts[0] + ":" + parts[1]];
        for (std::size_t i = 0; i < names->second.size(); ++i) fields[names->second[i]] = parts[i + 2];
    }
    return keywords;
}

// The pattern with each {x.field} replaced by that field of the row bound to x; {^x.field}
// starts the field with a capital letter (the fields start with ASCII letters).
std::string Expand(const std::string& pattern, const std::map<char, const Fields*>& rows) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            text += pattern[i];
            continue;
        }
        // If no '}' follows, end is npos and substr takes the rest of the pattern; the check below
        // then throws.
        const std::size_t end = pattern.find('}', i);
        std::string name = pattern.substr(i + 1, end - i - 1);
        const bool capital = !name.empty() && name[0] == '^';
        if (capital) name.erase(0, 1);
        const auto row = rows.find(name[0]);
        // A valid placeholder is one letter, a dot and a field that the row bound to that letter
        // holds, e.g. {t.name}; anything else throws with the whole pattern.
        if (end == std::string::npos || name.size() < 3 || name[1] != '.' || row == rows.end() ||
            !row->second->count(name.substr(2)))
            throw std::runtime_error("bad placeholder in: " + pattern);
        std::string value = row->second->at(name.substr(2));
        // Subtracting 32 turns an ASCII lowercase letter into its capital; any other first
        // character stays as it is.
        if (capital && !value.empty() && value[0] >= 'a' && value[0] <= 'z') value[0] = char(value[0] - 32);
        text += value;
        // Moves to the closing brace, so the loop's ++i resumes just after it.
        i = end;
    }
    return text;
}

std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    // Counts UTF-8 characters, not bytes, by skipping the continuation bytes of the form 10xxxxxx.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// The limits and shapes the kernel and the calendar rely on.
void CheckText(const std::string& text, std::size_t maxChars, const std::string& what) {
    // The limit is in characters, so Danish letters of two bytes count once.
    if (Characters(text) > maxChars)
        throw std::runtime_error(what + " longer than " + std::to_string(maxChars) + ": " + text);
    if (text.find('#') != std::string::npos) throw std::runtime_error(what + " holds a '#': " + text);
}

// The numbering of the texts: a day trend is transit block (39 per transit) + aspect group (13 per
// group) + natal offset; an hourly trend the aspect group + natal offset; a point in a sign or house
// 12 per point + sign or house.
int TransitOfBlock(int block) { return block == 0 ? 1000 : 1001 + block; }
// Group 2 maps to 90, so every hard aspect takes its words from the row aspect:90.
int AspectOfGroup(int group) { return group == 0 ? 0 : (group == 1 ? 60 : 90); }
// Offsets 0 to 10 map to 1000 to 1010, and offsets 11 and 12 skip the South Node to 1012 and 1013.
int NatalOfOffset(int offset) { return offset <= 10 ? 1000 + offset : 1001 + offset; }

// Transit block 0 is the Sun and block b is 1001+b, so 9 transits (skipping the Moon) × 39 give
// 351; 3 groups × 13 give 39; 12 points × 12 give 144.
constexpr int DayTrendCount = 351;
constexpr int HourlyTrendCount = 39;
constexpr int PointTextCount = 144;

class Database {
public:
    // Opens or creates the file; any failure throws with SQLite's message.
    explicit Database(const std::string& path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) Fail();
    }
    // This runs on every exit, including a throw; closing with an open transaction makes SQLite
    // roll it back.
    ~Database() { sqlite3_close(db_); }

    void Execute(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
    }
    // Inserts one row: the key and then the texts.
    void Insert(const std::string& table, int key, const std::vector<std::string>& texts) {
        // Two texts give "INSERT INTO t VALUES (?, ?, ?)".
        std::string sql = "INSERT INTO " + table + " VALUES (?";
        for (std::size_t i = 0; i < texts.size(); ++i) sql += ", ?";
        sql += ")";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) Fail();
        sqlite3_bind_int(statement, 1, key);
        for (std::size_t i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(statement, int(i) + 2, texts[i].c_str(), -1, SQLITE_TRANSIENT);
        const int result = sqlite3_step(statement);
        // The statement is finalized before the result is checked, so it is released on failure
        // too.
        sqlite3_finalize(statement);
        if (result != SQLITE_DONE) Fail();
    }

private:
    [[noreturn]] void Fail() { throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_)); }

    sqlite3* db_ = nullptr;
};

void CreateTables(Database& db) {
    // The appointment table is created empty; AUTOINCREMENT keeps SQLite from reusing the ids of
    // deleted rows.
    db.Execute("CREATE TABLE appointment (AppID INTEGER PRIMARY KEY AUTOINCREMENT, FirstName TEXT, "
               "LastName TEXT, appDate TEXT, appTime TEXT, appText TEXT, appSbj TEXT)");
    // One appointment per user, day and time: a second one is refused.
    db.Execute("CREATE UNIQUE INDEX appointment_user_time "
               "ON appointment (FirstName, LastName, appDate, appTime)");
    // Each text table is created twice: plain for English and with _DK for Danish.
    for (const char* suffix : {"", "_DK"}) {
        const std::string s = suffix;
        db.Execute("CREATE TABLE DayShortTremTrend" + s +
                   " (numTrendID INTEGER PRIMARY KEY, txtTrendText TEXT, "
                   "txtQues1 TEXT, txtQues2 TEXT, txtQues3 TEXT, txtAns1 TEXT, txtAns2 TEXT, txtAns3 TEXT)");
        db.Execute("CREATE TABLE HourlyTrend" + s + " (HourlyTrendID INTEGER PRIMARY KEY, TrendText TEXT)");
        db.Execute("CREATE TABLE PlanetSign" + s +
                   " (numTrendID INTEGER PRIMARY KEY, txtTrendTitle TEXT, txtTrendText TEXT)");
        db.Execute("CREATE TABLE PlanetHouse" + s +
                   " (numTrendID INTEGER PRIMARY KEY, txtTrendTitle TEXT, txtTrendText TEXT)");
    }
}

void WriteTexts(Database& db, const Keywords& k, const std::string& suffix) {
    // For n, n/39 picks the transit, n%39/13 the aspect group and n%13 the natal point; e.g. 154
    // gives Mars, 90 and the Ascendant.
    for (int n = 0; n < DayTrendCount; ++n) {
        const std::map<char, const Fields*> rows = {{'t', &k.Row("point", TransitOfBlock(n / 39))},
                                                    {'a', &k.Row("aspect", AspectOfGroup(n % 39 / 13))},
                                                    {'p', &k.Row("point", NatalOfOffset(n % 13))}};
        std::vector<std::string> texts = {Expand(k.Pattern("day"), rows)};
        // A day text is limited to 199 characters and must hold a ':' that separates its key words
        // from the rest.
        CheckText(texts[0], 199, "day trend");
        if (texts[0].find(':') == std::string::npos)
            throw std::runtime_error("day trend without key words: " + texts[0]);
        // The six further texts use the same bindings and come in the table's column order; each
        // is limited to 299 characters.
        for (const char* name : {"question1", "question2", "question3", "answer1", "answer2", "answer3"}) {
            texts.push_back(Expand(k.Pattern(name), rows));
            CheckText(texts.back(), 299, name);
        }
        db.Insert("DayShortTremTrend" + suffix, n, texts);
    }
    for (int n = 0; n < HourlyTrendCount; ++n) {
        // Hourly texts always bind the Moon (1001) as the transit, with n/13 as the aspect group
        // and n%13 as the natal offset.
        const std::map<char, const Fields*> rows = {{'t', &k.Row("point", 1001)},
                                                    {'a', &k.Row("aspect", AspectOfGroup(n / 13))},
                                                    {'p', &k.Row("point", NatalOfOffset(n % 13))}};
        const std::string text = Expand(k.Pattern("hourly"), rows);
        CheckText(text, 199, "hourly trend");
        // The check fails both when there is no '+' and when the first and last '+' differ.
        if (text.find('+') == std::string::npos || text.find('+') != text.rfind('+'))
            throw std::runtime_error("hourly trend needs one '+': " + text);
        db.Insert("HourlyTrend" + suffix, n, {text});
    }
    for (const std::string kind : {"sign", "house"}) {
        // Sign codes start at 100 and house codes at 1, so n = 52 binds point 1004 with sign row
        // 104 or house row 5.
        const int first = kind == "sign" ? 100 : 1;
        const std::string table = (kind == "sign" ? "PlanetSign" : "PlanetHouse") + suffix;
        for (int n = 0; n < PointTextCount; ++n) {
            const std::map<char, const Fields*> rows = {{'p', &k.Row("point", 1000 + n / 12)},
                                                        {kind[0], &k.Row(kind, first + n % 12)}};
            const std::string title = Expand(k.Pattern(kind + "_title"), rows);
            const std::string text = Expand(k.Pattern(kind + "_text"), rows);
            CheckText(title + text, 497, kind + " text");
            if (title.find('@') != std::string::npos)
                throw std::runtime_error("title holds an '@': " + title);
            db.Insert(table, n, {title, text});
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <English keywords> <Danish keywords> <database file>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[3];
    // Everything is written to this file beside the output first.
    const std::filesystem::path partial = output.string() + ".partial";
    try {
        const Keywords english = ReadKeywords(argv[1]);
        const Keywords danish = ReadKeywords(argv[2]);
        // A leftover partial file from an earlier run is removed so the CREATE TABLE statements do
        // not fail.
        std::filesystem::remove(partial);
        {
            Database db(partial.string());
            // One transaction covers all inserts of both languages, so a failure leaves nothing
            // committed.
            db.Execute("BEGIN");
            CreateTables(db);
            WriteTexts(db, english, "");
            WriteTexts(db, danish, "_DK");
            // The inner block closes the database before the rename.
            db.Execute("COMMIT");
        }
        // Replaced in one step, so that no half-written database is ever in place.
        std::filesystem::rename(partial, output);
    } catch (const std::exception& e) {
        // By this point the Database has been destroyed; the output file is left as it was and
        // only the partial file goes.
        std::filesystem::remove(partial);
        std::fprintf(stderr, "make_appointments_db: %s\n", e.what());
        return 1;
    }
    return 0;
}
