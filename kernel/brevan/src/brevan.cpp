/*
 * Exports the connection string, rebuilt into a single static buffer on every call, and the one
 * static view factory.
 */
#include "brevan.h"

#include <string>

#include "database_path.h"
#include "phy_view_factory.h"

const char* GetPathMdb() {
    static std::string connection;
    connection = "Provider=SQLite;Data Source=" + AppointmentsDatabasePath() + ";";
    return connection.c_str();
}

CPhyViewFactory* GetPhyFactory() {
    static CPhyViewFactory factory;
    return &factory;
}
