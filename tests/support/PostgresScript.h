#pragma once
// Scripts against the private PostgreSQL server of the tests: the values a
// script reads to reach it, and the lines that connect C through its ODBC
// driver.
#include "support/PostgresTestServer.h"

#include <map>
#include <string>

namespace testsupport {

inline std::map<std::string, std::string> PostgresScriptValues(const PostgresTestDatabase& database) {
    return {
        {"DriverPath", PostgresOdbcDriver()}, {"Server", PostgresSocketFolder()}, {"Db", database.Name()}};
}

// Script lines making C, a TSQLConnection to the test database.
inline const char* PostgresConnectLines() {
    return R"(
  C := TSQLConnection.Create(nil);
  C.ConnectionName := '';
  C.DriverName := DriverPath;
  C.Params.Values['HostName'] := Server;
  C.Params.Values['Port'] := '5432';
  C.Params.Values['Database'] := Db;
  C.Params.Values['User_Name'] := 'impaginex';
)";
}

} // namespace testsupport
