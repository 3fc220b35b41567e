/*
 * Opens the database connection when a storage view is made; an open failure is printed and kept,
 * then rethrown by Connection.
 */
#include "phy_view.h"

#include "database.h"
#include "database_path.h"

CPhyView::CPhyView() {
    try {
        connection_ = std::make_unique<CDbConnection>(AppointmentsDatabasePath());
    } catch (const CDatabaseError& error) {
        PrintDatabaseError(error);
        openError_ = error;
    }
}

CPhyView::~CPhyView() = default;

const char* CPhyView::GetText(int) { return nullptr; }

void CPhyView::SetLang(int language) { language_ = language; }

// The view must come from new and is gone after Close returns.
void CPhyView::Close() { delete this; }

void CPhyView::RequireConnection() const { Require(Connected(), "Can't make connection"); }

const CDbConnection& CPhyView::Connection() const {
    if (!connection_) throw *openError_;
    return *connection_;
}
