#pragma once
// The service as the conversion engine sees it: the settings read from the
// configuration and the day log. There is at most one service object per
// process; the engine reaches it through Instance(), which is null when no
// service object exists (the engine then falls back to its defaults).
#include "conversion/EngineTables.h"
#include "conversion/LogSink.h"
#include "conversion/spool/UnfiledSpools.h"
#include "core/NameValueList.h"
#include "platform/container/Passwords.h"
#include "platform/system/WindowsPaths.h"

namespace conversion {

class TServiceHost : public TLogSink {
public:
    TServiceHost(const TServiceHost&) = delete;
    TServiceHost& operator=(const TServiceHost&) = delete;

    bool RulesCached = false;   // the recognition cache holds every template's rules
    bool LoadOptimized = false; // recognition rules are read once per process
    bool PrintServer = false;   // unrecognised spool files are printed directly
    core::TStringList Sessions; // name=session: printer session of a user or group
    core::TStringList Groups;   // user=group
    int DebugLevel = 0;         // engines write debug lines when above 0
    // The recognition rules of every template, read once per process with
    // optimised loading.
    TRecognitionTable CDSRiconoscimento;
    // The passwords of templates and documents; "Stampora.cfg" may set others.
    platform::container::ContainerPasswords Passwords;
    // Where the drives and shares of Windows file names lie on this machine:
    // the process's table, which the page engine's script methods use too.
    // Emptied when the service object is made and when it goes.
    platform::system::TWindowsPathMap& PathMap;
    // Spool files this process converted but could not file away.
    TUnfiledSpools UnfiledSpools;

    static TServiceHost* Instance();

protected:
    TServiceHost();
    ~TServiceHost() override;
};

} // namespace conversion
