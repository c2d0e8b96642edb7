#pragma once
// The trace monitor: the statements a connection runs, kept as lines while
// the monitor is active, up to MaxTraceCount (-1: no limit), and written to
// FileName after each one when AutoSave is on. Only statements are traced:
// connection settings, and so passwords, never are.
#include "conversion/scripts/SqlScriptObjects.h"

namespace conversion {

class TScriptSqlMonitor : public platform::script::TScriptObject {
public:
    ~TScriptSqlMonitor() override;

    std::int32_t MaxTraceCount = -1;
    bool AutoSave = false;
    std::string FileName;
    TScriptStringList TraceList;

    bool Active() const { return active_; }
    void SetActive(bool active);
    TScriptSqlConnection* SQLConnection() const { return connection_.Get(); }
    void SetSQLConnection(TScriptSqlConnection* connection);
    std::int32_t TraceCount() const { return static_cast<std::int32_t>(TraceList.Lines.size()); }

    // Files named as scripts name them (Windows names through the drive
    // table); an empty name is FileName.
    void SaveToFile(const std::string& windowsName) const;
    void LoadFromFile(const std::string& windowsName);

    // A statement the connection is about to run.
    void Trace(const std::string& sql);

private:
    std::string NativePath(const std::string& windowsName) const;
    bool active_ = false;
    TScriptLink<TScriptSqlConnection> connection_;
};

} // namespace conversion
