#pragma once

#include <optional>
#include <string>
#include <vector>

#include "phy_view.h"

// Where a view of texts reads: the English table (the Danish one adds "_DK"), its key column and
// its text column, with a title column joined in front as "title @text" when there is one.
struct CTextTable {
    const char* table;
    const char* key;
    const char* textColumn;
    const char* titleColumn = nullptr;
};

// The texts of one table in key order; text number n is the row at position n.
class CTextTableView : public CPhyView {
public:
    // Execute(QueryCode).
    void Open() override;
    // Reads the whole table of the view's language; CRequire "Can't make connection" when not
    // connected. A failure (also a table that is a view) is printed and keeps the texts read before.
    void Execute(int code) override;
    // Null before a query, outside the table and for a row without text; prints nothing, unless
    // the last query failed: then it runs the query again first.
    const char* GetText(int n) override;

protected:
    explicit CTextTableView(const CTextTable& table) : table_(table) {}
    ~CTextTableView() override;

private:
    const CTextTable& table_;
    std::vector<std::optional<std::string>> rows_;
    std::string text_;
    bool readFailed_ = false;
};

// Day-trend texts.
class CSTTrendView final : public CTextTableView {
public:
    CSTTrendView();
};

// Hourly-trend texts.
class HourlyTrendPhysicalView final : public CTextTableView {
public:
    HourlyTrendPhysicalView();
};

// A natal planet in a sign: title and text.
class PlanetSignPhyView final : public CTextTableView {
public:
    PlanetSignPhyView();
};

// A natal planet in a house: title and text.
class PlanetHousePhyView final : public CTextTableView {
public:
    PlanetHousePhyView();
};
