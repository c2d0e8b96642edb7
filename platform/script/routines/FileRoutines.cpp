// The class library's routines on the text of file names, in the Windows form
// the templates use: "\" (and "/") separate folders, "C:" names a drive,
// "\\server\share" a share.
#include "platform/script/AdapterRegistry.h"
#include "core/Text.h"
#include "platform/script/routines/StandardRoutines.h"

#include <vector>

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

// "C:" or "\\server\share" at the start of a name; empty when none.
std::string DrivePart(const std::string& name) {
    if (name.size() >= 2 && name[1] == ':')
        return name.substr(0, 2);
    if (name.size() >= 2 && (name[0] == '\\' || name[0] == '/') && (name[1] == '\\' || name[1] == '/')) {
        std::size_t server = name.find_first_of("\\/", 2);
        if (server == std::string::npos)
            return name;
        std::size_t share = name.find_first_of("\\/", server + 1);
        return name.substr(0, share);
    }
    return {};
}

// The folders of a path (after its drive), without empty parts.
std::vector<std::string> Folders(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path.substr(DrivePart(path).size())) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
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
    // The folder without its last separator, unless that is the drive's root.
    r.AddFunction("SysUtils", "ExtractFileDir", 1, 1, [](TCall& c) {
        const std::string name = c.Text(0);
        std::size_t end = NameStart(name);
        if (end > 1 && name[end - 1] != ':' && !IsDelimiter(name[end - 2]))
            --end;
        return TVariant(name.substr(0, end));
    });
    r.AddFunction("SysUtils", "ExtractFileDrive", 1, 1, [](TCall& c) { return TVariant(DrivePart(c.Text(0))); });
    // ExtractRelativePath (BaseName, DestName): DestName from BaseName's
    // folder; DestName itself on another drive.
    r.AddFunction("SysUtils", "ExtractRelativePath", 2, 2, [](TCall& c) {
        const std::string base = c.Text(0), dest = c.Text(1);
        if (!core::SameText(DrivePart(base), DrivePart(dest)))
            return TVariant(dest);
        const std::vector<std::string> from = Folders(base.substr(0, NameStart(base)));
        const std::vector<std::string> to = Folders(dest.substr(0, NameStart(dest)));
        std::size_t same = 0;
        while (same < from.size() && same < to.size() && core::SameText(from[same], to[same]))
            ++same;
        std::string relative;
        for (std::size_t i = same; i < from.size(); ++i)
            relative += "..\\";
        for (std::size_t i = same; i < to.size(); ++i)
            relative += to[i] + "\\";
        return TVariant(relative + dest.substr(NameStart(dest)));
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
}

} // namespace platform::script
