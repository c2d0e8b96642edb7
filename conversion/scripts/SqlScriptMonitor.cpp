/*
 * Records the SQL statements a connection reports in TraceList, and writes that list to a file or
 * reads it back. The monitor registers with its connection through Attach and Detach.
 * SetSQLConnection and the destructor keep that registration in step with connection_. Trace adds
 * a statement only while the monitor is active and below MaxTraceCount.
 */
#include "conversion/scripts/SqlScriptMonitor.h"

#include "conversion/scripts/ScriptFileNames.h"
#include "core/TextLines.h"
#include "platform/sql/SqlError.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

namespace conversion {

namespace {

// A trace file is a script's list of statements; a larger file is not one.
constexpr std::size_t MaxTraceFileSize = 64u << 20;

} // namespace

// Takes this monitor off the connection's list before it goes away.
TScriptSqlMonitor::~TScriptSqlMonitor() {
    if (TScriptSqlConnection* connection = SQLConnection())
        connection->Detach(*this);
}

void TScriptSqlMonitor::SetSQLConnection(TScriptSqlConnection* connection) {
    // Detaching first means a monitor set to the same connection again still appears only once in
    // its list.
    if (TScriptSqlConnection* old = SQLConnection())
        old->Detach(*this);
    connection_.Set(connection);
    if (connection)
        connection->Attach(*this);
}

void TScriptSqlMonitor::SetActive(bool active) {
    active_ = active;
}

void TScriptSqlMonitor::Trace(const std::string& sql) {
    if (!active_)
        return;
    // For example, MaxTraceCount 2 keeps the first two statements and ignores every later one.
    if (MaxTraceCount != -1 && TraceCount() >= MaxTraceCount)
        return;
    TraceList.Lines.push_back(sql);
    // With AutoSave, the whole list is rewritten to FileName after each statement.
    if (AutoSave && !FileName.empty())
        SaveToFile(FileName);
}

std::string TScriptSqlMonitor::NativePath(const std::string& windowsName) const {
    // An empty argument falls back to FileName. If both are empty, the call throws SqlError.
    const std::string name = windowsName.empty() ? FileName : windowsName;
    if (name.empty())
        throw platform::sql::SqlError("No file name given for the trace");
    return MapScriptFileName(name);
}

void TScriptSqlMonitor::SaveToFile(const std::string& windowsName) const {
    platform::system::WriteReachedFile(platform::system::ProcessOwnPlaces(), NativePath(windowsName),
                                       TraceList.Text());
}

void TScriptSqlMonitor::LoadFromFile(const std::string& windowsName) {
    const std::string shown = windowsName.empty() ? FileName : windowsName;
    // The file is read with a size cap of MaxTraceFileSize.
    TraceList.SetText(ReadScriptFile(NativePath(windowsName), shown, MaxTraceFileSize));
}

} // namespace conversion
