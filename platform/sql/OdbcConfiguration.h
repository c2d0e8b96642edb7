#pragma once
// The ODBC configuration of this machine as the driver manager reads it: the
// data sources (DSNs) a site declares in odbc.ini and the drivers installed
// in odbcinst.ini. ODBCSYSINI, ODBCINI and ODBCINSTINI move them as unixODBC
// says.
#include <string>
#include <vector>

namespace platform::sql {

struct TOdbcDataSource {
    std::string Name;
    std::string Driver; // the driver's name as odbcinst.ini gives it
};

std::vector<TOdbcDataSource> OdbcDataSources();
std::vector<std::string> OdbcDriverNames();
// The data source whose name equals name, letter case aside; nullptr when
// there is none.
const TOdbcDataSource* FindDataSource(const std::vector<TOdbcDataSource>& sources, const std::string& name);
// The paths of the system's odbc.ini and odbcinst.ini.
std::string OdbcDataSourceFile();
std::string OdbcDriverFile();

} // namespace platform::sql
