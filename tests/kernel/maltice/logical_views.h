#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "maltice.h"
#include "view.h"
#include "view_factory.h"
#include "view_keys.h"

// A logical view that is closed (and so deleted) when the handle goes.
struct CloseView {
    void operator()(CView* view) const { view->Close(); }
};
template <class View = CView> using ViewHandle = std::unique_ptr<View, CloseView>;

// The view that Maltice's factory makes for key, as View.
template <class View = CView> ViewHandle<View> MakeView(const CViewKey& key) {
    return ViewHandle<View>(static_cast<View*>(GetFactory()->CreateView(&key)));
}

// The first column of the first row that sql answers on the database file, "(none)" without a row.
inline std::string StoredText(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
    std::string text = "(none)";
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(statement, 0);
        text = value ? reinterpret_cast<const char*>(value) : "(null)";
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return text;
}
