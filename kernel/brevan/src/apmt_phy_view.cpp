/*
 * Reads and writes one user's appointments in the appointment table of the SQLite database.
 * Execute prepares the day's query and keeps the statement in result_. ReadRows then consumes that
 * statement and appends one record per row, so the two must run in that order, as Open does.
 * Insert, Update and Delete write the record set by SetWorkingAppointment, each in a transaction
 * of its own. Dates and times are stored as texts without leading zeros, and both the day query
 * and the month pattern of GetMonthCounts depend on that form.
 */
#include "apmt_phy_view.h"

#include <cstdio>
#include <functional>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <utility>

#include "database.h"
#include "stored_text.h"

namespace {

// The stored forms: day/month/year and hour:minute:second without leading zeros.
std::string DateText(const CDate& date) {
    // Day 5 of month 3 gives "5/3/" followed by the year, the same shape that the LIKE pattern of
    // GetMonthCounts matches.
    return std::to_string(date.GetDay()) + "/" + std::to_string(date.GetMonth()) + "/" +
           std::to_string(date.GetYear());
}

std::string TimeText(const CTimeOfDay& time) {
    // Hour 9, minute 5, second 0 gives "9:5:0", which the TIMEOFDAY collation orders before
    // "10:0:0".
    return std::to_string(time.GetHour()) + ":" + std::to_string(time.GetMinute()) + ":" +
           std::to_string(time.GetSecond());
}

// A null text or subject is stored as an empty text, never as NULL.
std::string_view TextOrEmpty(const char* text) { return text ? text : ""; }

// The interface carries ids as int: a larger one would come back as another number.
int InterfaceId(std::int64_t id) {
    // For example, -1 or 2147483648 throws SQLITE_RANGE instead of wrapping to a different id.
    if (id < 0 || id > std::numeric_limits<int>::max())
        throw CDatabaseError(SQLITE_RANGE, "AppID " + std::to_string(id) + " does not fit the interface");
    return static_cast<int>(id);
}

// Runs change in a transaction of its own, rolled back when it fails.
void RunChange(const CDbConnection& connection, const std::function<void(const CDbConnection&)>& change) {
    // If change throws, Commit is skipped and the CTransaction destructor rolls the change back.
    CTransaction transaction(connection);
    change(connection);
    transaction.Commit();
}

} // namespace

CApmtPhyView::CApmtPhyView(std::string firstName, std::string lastName, const CDate& date)
    : firstName_(std::move(firstName)), lastName_(std::move(lastName)), date_(date) {}

CApmtPhyView::~CApmtPhyView() = default;

void CApmtPhyView::Open() {
    // If Execute failed, result_ stays null and ReadRows only prints a misuse error, appending
    // nothing.
    Execute(QueryCode);
    ReadRows();
}

void CApmtPhyView::Execute(int code) {
    // Any other code leaves result_ untouched.
    if (code != QueryCode) return;
    RequireConnection();
    try {
        // The collation orders by time of day; the stored texts alone would put 10:0:0 before 9:0:0.
        auto query = std::make_unique<CStatement>(Connection().Prepare(
            "SELECT * FROM appointment  WHERE FirstName=? and LastName = ? AND appDate=? "
            "order by appTime collate TIMEOFDAY"));
        // The bind order must follow the order of the three ? placeholders.
        query->Bind(firstName_).Bind(lastName_).Bind(DateText(date_));
        // This replaces any statement that an earlier Execute left unread.
        result_ = std::move(query);
    } catch (const CDatabaseError& error) {
        PrintDatabaseError(error);
    }
}

void CApmtPhyView::ReadRows() {
    // Once read (or failed), the result is closed so that reading again cannot repeat its rows.
    const std::unique_ptr<CStatement> result = std::move(result_);
    try {
        if (!result) throw CDatabaseError(SQLITE_MISUSE, "no result set to read");
        while (result->Step()) {
            auto record = std::make_unique<CAppointment>();
            // A NULL date or time is parsed as an empty text.
            const CDate date = CDate::Parse(result->Text("appDate").value_or(""));
            const CTimeOfDay time = CTimeOfDay::Parse(result->Text("appTime").value_or(""));
            try {
                record->SetAppID(InterfaceId(result->Integer("AppID")));
            } catch (const CDatabaseError& error) {
                // Only this row is left out: the others of the day stay readable.
                PrintDatabaseError(error);
                continue;
            }
            const std::optional<std::string> subject = result->Text("appSbj");
            const std::optional<std::string> text = result->Text("appText");
            // A NULL text or subject reaches the record as a null pointer.
            record->Set(date, time, text ? text->c_str() : nullptr, subject ? subject->c_str() : nullptr);
            records_.push_back(std::move(record));
        }
    } catch (const CDatabaseError& error) {
        PrintDatabaseError(error);
    }
}

void CApmtPhyView::SetWorkingAppointment(const CAppointment* record) { working_ = record; }

const CAppointment& CApmtPhyView::Working() const {
    // With no working record, this fails before the connection is ever touched.
    Require(working_ != nullptr, "Invalid appointment");
    return *working_;
}

void CApmtPhyView::Insert() {
    const CAppointment& record = Working();
    try {
        // Connection() throws the opening failure when the view is not connected, and that failure
        // is printed and rethrown like any other.
        RunChange(Connection(), [&](const CDbConnection& db) {
            db.Prepare("INSERT into appointment(FirstName, lastName,appDate,appTime,appText,appSbj) "
                       "Values(?, ?, ?, ?, ?, ?)")
                .Bind(firstName_)
                .Bind(lastName_)
                .Bind(DateText(record.GetDate()))
                .Bind(TimeText(record.GetTime()))
                .Bind(TextOrEmpty(record.GetText()))
                .Bind(TextOrEmpty(record.GetSubject()))
                .Step();
            // The value is discarded. The call matters only because a throw here happens inside
            // the transaction and so rolls back the insert.
            InterfaceId(db.LastInsertId());
        });
    } catch (const CDatabaseError& error) {
        PrintDatabaseError(error);
        throw;
    }
}

void CApmtPhyView::Update() {
    const CAppointment& record = Working();
    try {
        RunChange(Connection(), [&](const CDbConnection& db) {
            // The names keep one person from rewriting another's appointment by its id.
            db.Prepare("Update appointment set appText= ?, appSbj=?, appDate=?, appTime = ? "
                       "where AppID=? and FirstName=? and LastName=?")
                .Bind(TextOrEmpty(record.GetText()))
                .Bind(TextOrEmpty(record.GetSubject()))
                .Bind(DateText(record.GetDate()))
                .Bind(TimeText(record.GetTime()))
                .Bind(record.GetAppID())
                .Bind(firstName_)
                .Bind(lastName_)
                .Step();
            // Without this the user's change would be lost while the call reports success.
            if (db.Changes() == 0)
                throw CDatabaseError(SQLITE_NOTFOUND,
                                     "no appointment with AppID=" + std::to_string(record.GetAppID()));
        });
    } catch (const CDatabaseError& error) {
        PrintDatabaseError(error);
        throw;
    }
}

void CApmtPhyView::Delete() {
    const CAppointment& record = Working();
    // The statement is printed before the attempt, with no newline.
    std::printf("Delete from appointment where AppID=%d", record.GetAppID());
    std::fflush(stdout);
    try {
        RunChange(Connection(), [&](const CDbConnection& db) {
            db.Prepare("Delete from appointment where AppID=?").Bind(record.GetAppID()).Step();
        });
    } catch (const CDatabaseError& error) {
        // Unlike Insert and Update, the failure is not rethrown, and deleting zero rows is not
        // reported.
        PrintDatabaseError(error);
    }
}

const char* CApmtPhyView::GetMonthCounts() {
    RequireConnection();
    // The text is reset on each call. After a failure it keeps the entries read up to that point.
    monthCounts_ = "#";
    try {
        CStatement query = Connection().Prepare(
            "SELECT count(*) as rowCount, appDate FROM appointment  WHERE FirstName=? and LastName = ? "
            "group by appDate having appDate like ? order by appDate");
        query.Bind(firstName_).Bind(lastName_).Bind(
            "%/" + std::to_string(date_.GetMonth()) + "/" + std::to_string(date_.GetYear()));
        while (query.Step()) {
            // Rows arrive in text order of appDate, so day 10 comes before day 2. Two appointments
            // on day 10 and one on day 2 give "#2#10#1#2#".
            const std::string day = query.Text("appDate").value_or("");
            monthCounts_ += query.Text("rowCount").value_or("") + "#";
            monthCounts_ += std::to_string(ReadInteger(day)) + "#";
        }
    } catch (const CDatabaseError& error) {
        PrintDatabaseError(error);
    }
    // The pointer stays valid until the next call or the view's destruction.
    return monthCounts_.c_str();
}
