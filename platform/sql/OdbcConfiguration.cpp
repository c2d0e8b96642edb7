/*
 * Lists the data sources and installed drivers through the ODBC driver manager, each call with an
 * ODBC 3 environment of its own that is freed on return, and names the configuration files
 * unixODBC reads. Texts from the driver manager are converted from UTF-8 to Win1252.
 */
#include "platform/sql/OdbcConfiguration.h"

#include "core/Text.h"
#include "core/Win1252.h"
#include "platform/sql/SqlError.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <memory>

// unixODBC's own answer to where its configuration lies (ODBCSYSINI and
// ODBCINSTINI included), as "odbcinst -j" prints it; exported by libodbcinst
// though its header is meant for unixODBC's own sources.
extern "C" char* odbcinst_system_file_path(char* buffer);
extern "C" char* odbcinst_system_file_name(char* buffer);

namespace platform::sql {

namespace {

// Owns an environment handle for one listing; construction throws SqlError when the driver manager
// gives none.
struct TEnvironment {
    SQLHENV Handle = SQL_NULL_HENV;
    TEnvironment() {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &Handle)))
            throw SqlError("Cannot start the ODBC driver manager");
        // The ODBC version is set before the handle is used, as ODBC 3 asks of an environment.
        SQLSetEnvAttr(Handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    ~TEnvironment() { SQLFreeHandle(SQL_HANDLE_ENV, Handle); }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;
};

std::string Text(const SQLCHAR* text) {
    return core::Utf8ToWin1252(reinterpret_cast<const char*>(text));
}

} // namespace

std::vector<TOdbcDataSource> OdbcDataSources() {
    TEnvironment environment;
    std::vector<TOdbcDataSource> sources;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // SQL_FETCH_FIRST starts the list over; SQL_NO_DATA at its end, or any failure, stops it.
    for (;;) {
        SQLCHAR name[SQL_MAX_DSN_LENGTH + 1] = {};
        SQLCHAR driver[512] = {};
        SQLSMALLINT nameLength = 0, driverLength = 0;
        if (!SQL_SUCCEEDED(SQLDataSources(environment.Handle, direction, name, sizeof name, &nameLength,
                                          driver, sizeof driver, &driverLength)))
            break;
        // The second text is the driver's description as the data source names it.
        sources.push_back({Text(name), Text(driver)});
        direction = SQL_FETCH_NEXT;
    }
    return sources;
}

std::vector<std::string> OdbcDriverNames() {
    TEnvironment environment;
    std::vector<std::string> names;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR name[512] = {};
        SQLCHAR attributes[2048] = {};
        SQLSMALLINT nameLength = 0, attributesLength = 0;
        if (!SQL_SUCCEEDED(SQLDrivers(environment.Handle, direction, name, sizeof name, &nameLength,
                                      attributes, sizeof attributes, &attributesLength)))
            break;
        names.push_back(Text(name));
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

// The first source that matches wins, letter case aside.
const TOdbcDataSource* FindDataSource(const std::vector<TOdbcDataSource>& sources, const std::string& name) {
    for (const TOdbcDataSource& source : sources)
        if (core::SameText(source.Name, name))
            return &source;
    return nullptr;
}

namespace {

std::string InSystemFolder(const std::string& name) {
    char buffer[4096] = {};
    std::string folder = odbcinst_system_file_path(buffer);
    // Trailing slashes are cut while more than one character is left: "/etc/unixODBC//" gives
    // "/etc/unixODBC/odbc.ini".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return core::Utf8ToWin1252(folder + "/" + name);
}

} // namespace

std::string OdbcDataSourceFile() {
    return InSystemFolder("odbc.ini");
}

std::string OdbcDriverFile() {
    char name[4096] = {};
    // The file name comes from unixODBC, so ODBCINSTINI changes it here too.
    return InSystemFolder(odbcinst_system_file_name(name));
}

} // namespace platform::sql
