// The class library's file-name routines. Names are in the Windows form the
// templates use: "\" (and "/") separate folders, "C:" names a drive. Whether
// a file exists is asked of the path the run maps the name to; a name the run
// refuses raises.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/StandardRoutines.h"

#include <sys/stat.h>

namespace platform::script {
namespace {

bool IsDelimiter(char c) {
    return c == '\\' || c == '/' || c == ':';
}

// Index just after the last folder delimiter (or drive colon); 0 when none.
std::size_t NameStart(const std::string& name) {
    for (std::size_t i = name.size(); i > 0; --i)
        if (IsDelimiter(name[i - 1]))
            return i;
    return 0;
}

// Index of the extension's "." in the last part of the name, or npos.
std::size_t ExtensionStart(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < NameStart(name))
        return std::string::npos;
    return dot;
}

bool PathIs(const TCall& call, bool directory) {
    const std::string name = call.Text(0);
    if (name.empty())
        return false;
    const std::string path = call.Run.MapFileName(name);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    return directory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

} // namespace

void RegisterFileRoutines(TAdapterRegistry& r) {
    r.AddFunction("SysUtils", "ExtractFileName", 1, 1, [](TCall& c) {
        const std::string name = c.Text(0);
        return TVariant(name.substr(NameStart(name)));
    });
    r.AddFunction("SysUtils", "ExtractFilePath", 1, 1, [](TCall& c) {
        const std::string name = c.Text(0);
        return TVariant(name.substr(0, NameStart(name)));
    });
    r.AddFunction("SysUtils", "ExtractFileExt", 1, 1, [](TCall& c) {
        const std::string name = c.Text(0);
        const std::size_t dot = ExtensionStart(name);
        return TVariant(dot == std::string::npos ? std::string() : name.substr(dot));
    });
    r.AddFunction("SysUtils", "ChangeFileExt", 2, 2, [](TCall& c) {
        const std::string name = c.Text(0);
        const std::size_t dot = ExtensionStart(name);
        return TVariant((dot == std::string::npos ? name : name.substr(0, dot)) + c.Text(1));
    });
    r.AddFunction("SysUtils", "IncludeTrailingPathDelimiter", 1, 1, [](TCall& c) {
        std::string name = c.Text(0);
        if (name.empty() || (name.back() != '\\' && name.back() != '/'))
            name += '\\';
        return TVariant(name);
    });
    r.AddFunction("SysUtils", "FileExists", 1, 1, [](TCall& c) { return TVariant(PathIs(c, false)); });
    r.AddFunction("SysUtils", "DirectoryExists", 1, 1, [](TCall& c) { return TVariant(PathIs(c, true)); });
}

} // namespace platform::script
