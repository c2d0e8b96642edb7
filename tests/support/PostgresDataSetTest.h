#pragma once
// A test of scripts on a database of its own on the private PostgreSQL
// server, skipped with a line when the server is not there.
#include "support/PostgresScript.h"
#include "support/SqlScriptRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

class PostgresDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!database.SkipReason().empty())
            GTEST_SKIP() << database.SkipReason();
    }
    // body runs with C connected, P a stored procedure, Q a query and T a
    // table on it, and L a string list; D, S and I are free for the script.
    std::vector<std::string> Run(const std::string& body) {
        return RunSqlScript("var C, P, Q, T, D, L: Variant; S: String; I: Integer;\nbegin" +
                                std::string(PostgresConnectLines()) + R"(
  P := TSQLStoredProc.Create(nil);
  P.SQLConnection := C;
  Q := TSQLQuery.Create(nil);
  Q.SQLConnection := C;
  T := TSQLTable.Create(nil);
  T.SQLConnection := C;
  L := TStringList.Create;
)" + body + "\nend.",
                            PostgresScriptValues(database));
    }
    PostgresTestDatabase database;
};

} // namespace testsupport
