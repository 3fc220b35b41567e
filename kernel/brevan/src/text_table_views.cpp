/*
 * Reads whole text tables for the storage views. Each view names a CTextTable, and Execute loads
 * every row of the language's table in key order into a list. GetText hands out entry n through a
 * member string that stays valid until the next call. Rows of a table with a title column become
 * "title @text".
 */
#include "text_table_views.h"

#include <string>

#include "database.h"

namespace {

const CTextTable DayTrends{"DayShortTremTrend", "numTrendID", "txtTrendText"};
const CTextTable HourlyTrends{"HourlyTrend", "HourlyTrendID", "TrendText"};
const CTextTable PlanetSigns{"PlanetSign", "numTrendID", "txtTrendText", "txtTrendTitle"};
const CTextTable PlanetHouses{"PlanetHouse", "numTrendID", "txtTrendText", "txtTrendTitle"};

std::optional<std::string> RowText(const CStatement& row, const CTextTable& table) {
    std::optional<std::string> text = row.Text(table.textColumn);
    // Without a title column the entry is the text alone, or null when the row has none; a missing
    // title makes the whole entry null.
    if (!table.titleColumn || !text) return text;
    const std::optional<std::string> title = row.Text(table.titleColumn);
    if (!title) return std::nullopt;
    return *title + " @" + *text;
}

} // namespace

CTextTableView::~CTextTableView() = default;

void CTextTableView::Open() { Execute(QueryCode); }

void CTextTableView::Execute(int code) {
    RequireConnection();
    if (code != QueryCode) return;
    // Language 2 reads the table with "_DK" appended, for example "HourlyTrend_DK".
    const std::string table = std::string(table_.table) + (Language() == 2 ? "_DK" : "");
    try {
        Connection().RequireTable(table);
        CStatement query = Connection().Prepare("SELECT * FROM " + table + "  order by " + table_.key);
        std::vector<std::optional<std::string>> rows;
        while (query.Step()) rows.push_back(RowText(query, table_));
        // The list is replaced only after every row was read, so a failure part way through keeps
        // the earlier texts.
        rows_ = std::move(rows);
        readFailed_ = false;
    } catch (const CDatabaseError& error) {
        PrintDatabaseError(error);
        readFailed_ = true;
    }
}

const char* CTextTableView::GetText(int n) {
    // A read that failed (a lock held too long, say) is tried again rather than leaving the texts
    // empty for the view's whole life.
    if (readFailed_ && Connected()) Execute(QueryCode);
    if (n < 0 || static_cast<std::size_t>(n) >= rows_.size() || !rows_[n]) return nullptr;
    text_ = *rows_[n];
    return text_.c_str();
}

CSTTrendView::CSTTrendView() : CTextTableView(DayTrends) {}
HourlyTrendPhysicalView::HourlyTrendPhysicalView() : CTextTableView(HourlyTrends) {}
PlanetSignPhyView::PlanetSignPhyView() : CTextTableView(PlanetSigns) {}
PlanetHousePhyView::PlanetHousePhyView() : CTextTableView(PlanetHouses) {}
