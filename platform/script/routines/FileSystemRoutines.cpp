// The class library's routines on files and folders by name: each name goes
// through the run's mapping (ScriptFiles.h), which refuses the names the
// program allows no script; a routine that fails on the file answers as the
// class library does (False, -1), without raising.
#include "platform/script/AdapterRegistry.h"
#include "platform/script/Variant.h"
#include "platform/script/routines/ScriptFiles.h"
#include "platform/script/routines/StandardRoutines.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

#include "core/Exception.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform::script {
namespace {

namespace sys = platform::system;

bool PathIs(TCall& call, bool directory) {
    const std::string name = call.Text(0);
    if (name.empty())
        return false;
    const auto info = ReachedStatus(NativePath(call.Run, name));
    if (!info)
        return false;
    return directory ? S_ISDIR(info->st_mode) : S_ISREG(info->st_mode);
}

// The last part of a Windows name.
std::string_view LastPart(std::string_view name) {
    const std::size_t at = name.find_last_of("\\/:");
    return at == std::string_view::npos ? name : name.substr(at + 1);
}

// A byte count: the script's integer where it fits, else a whole double.
TVariant ByteCount(unsigned long long value) {
    if (value <= 0x7FFFFFFFull)
        return TVariant(static_cast<std::int32_t>(value));
    return TVariant(static_cast<double>(value));
}

// DiskFree and DiskSize: drive 0 is the current folder's drive, 1 is A:.
TVariant DiskSpace(TCall& call, bool free) {
    const std::int32_t drive = call.Int(0);
    if (drive < 0 || drive > 26)
        return TVariant(-1);
    const std::string& current = call.Run.State<TFolderState>().CurrentFolder;
    std::string name;
    if (drive > 0)
        name = std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
    else
        name = current.size() >= 2 && current[1] == ':' ? current.substr(0, 2) + "\\" : ".";
    const std::string path = call.Run.MapFileName(name);
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0)
        return TVariant(-1);
    const unsigned long long blocks = free ? info.f_bavail : info.f_blocks;
    return ByteCount(blocks * info.f_frsize);
}

} // namespace

void RegisterFileSystemRoutines(TAdapterRegistry& r) {
    r.AddFunction("SysUtils", "FileExists", 1, 1, [](TCall& c) { return TVariant(PathIs(c, false)); });
    r.AddFunction("SysUtils", "DirectoryExists", 1, 1, [](TCall& c) { return TVariant(PathIs(c, true)); });
    r.AddFunction("SysUtils", "DeleteFile", 1, 1, [](TCall& c) {
        return TVariant(sys::RemoveReachedFile(sys::ProcessOwnPlaces(), NativePath(c.Run, c.Text(0))));
    });
    // As Windows does, a rename never replaces a file that exists.
    r.AddFunction("SysUtils", "RenameFile", 2, 2, [](TCall& c) {
        const std::string from = NativePath(c.Run, c.Text(0));
        const std::string to = NativePath(c.Run, c.Text(1));
        return TVariant(sys::RenameReached(sys::ProcessOwnPlaces(), from, to));
    });
    r.AddFunction("SysUtils", "CreateDir", 1, 1, [](TCall& c) {
        return TVariant(sys::MakeReachedFolder(sys::ProcessOwnPlaces(), NativePath(c.Run, c.Text(0))));
    });
    r.AddFunction("SysUtils", "RemoveDir", 1, 1, [](TCall& c) {
        return TVariant(sys::RemoveReachedFolder(sys::ProcessOwnPlaces(), NativePath(c.Run, c.Text(0))));
    });
    r.AddFunction("SysUtils", "FileAge", 1, 1, [](TCall& c) {
        const auto info = ReachedStatus(NativePath(c.Run, c.Text(0)));
        if (!info || S_ISDIR(info->st_mode))
            return TVariant(-1);
        return TVariant(FileDateOf(info->st_mtime));
    });
    r.AddFunction("SysUtils", "FileGetAttr", 1, 1, [](TCall& c) {
        const std::string name = c.Text(0);
        return TVariant(AttributesOf(NativePath(c.Run, name), LastPart(name)));
    });
    // Only faReadOnly means something here: it takes away the write permissions.
    r.AddFunction("SysUtils", "FileSetAttr", 2, 2, [](TCall& c) {
        const std::string path = NativePath(c.Run, c.Text(0));
        const auto info = ReachedStatus(path);
        if (!info)
            return TVariant(WindowsError(errno));
        mode_t mode = info->st_mode & 07777;
        if (c.Int(1) & faReadOnly)
            mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
        else
            mode |= S_IWUSR;
        return TVariant(sys::ChangeModeReached(sys::ProcessOwnPlaces(), path, mode) ? 0
                                                                                    : WindowsError(errno));
    });
    r.AddFunction("SysUtils", "DiskFree", 1, 1, [](TCall& c) { return DiskSpace(c, true); });
    r.AddFunction("SysUtils", "DiskSize", 1, 1, [](TCall& c) { return DiskSpace(c, false); });
    // The name itself, then the name in each folder of the list (separated by
    // ";"); a folder the program refuses is passed over.
    r.AddFunction("SysUtils", "FileSearch", 2, 2, [](TCall& c) {
        const std::string name = c.Text(0);
        const std::string list = c.Text(1);
        auto exists = [&c](const std::string& candidate) {
            try {
                const auto info = ReachedStatus(NativePath(c.Run, candidate));
                return info && !S_ISDIR(info->st_mode);
            } catch (const core::Exception&) {
                return false;
            }
        };
        if (exists(name))
            return TVariant(name);
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find(';', start);
            if (end == std::string::npos)
                end = list.size();
            std::string folder = list.substr(start, end - start);
            if (!folder.empty()) {
                if (folder.back() != '\\' && folder.back() != '/' && folder.back() != ':')
                    folder += '\\';
                if (exists(folder + name))
                    return TVariant(folder + name);
            }
            start = end + 1;
        }
        return TVariant(std::string());
    });
    r.AddFunction("SysUtils", "ExpandFileName", 1, 1,
                  [](TCall& c) { return TVariant(ExpandName(c.Run, c.Text(0))); });
    r.AddFunction("SysUtils", "ExpandUNCFileName", 1, 1,
                  [](TCall& c) { return TVariant(ExpandName(c.Run, c.Text(0))); });
    // The run's own current folder; empty while names are taken from the
    // program folder. Setting it never changes the service's.
    r.AddFunction("SysUtils", "GetCurrentDir", 0, 0,
                  [](TCall& c) { return TVariant(c.Run.State<TFolderState>().CurrentFolder); });
    r.AddFunction("SysUtils", "SetCurrentDir", 1, 1, [](TCall& c) {
        std::string folder = ExpandName(c.Run, c.Text(0));
        if (folder.empty())
            return TVariant(false);
        const auto info = ReachedStatus(c.Run.MapFileName(folder));
        if (!info || !S_ISDIR(info->st_mode))
            return TVariant(false);
        while (folder.size() > 1 && (folder.back() == '\\') && folder[folder.size() - 2] != ':')
            folder.pop_back();
        c.Run.State<TFolderState>().CurrentFolder = folder;
        return TVariant(true);
    });
    r.AddFunction("SysUtils", "FileDateToDateTime", 1, 1, [](TCall& c) {
        auto value = FileDateToDateTime(c.Int(0));
        if (!value)
            throw core::ConvertError("Invalid argument to date encode");
        return TVariant::FromDate(*value);
    });
    r.AddFunction("SysUtils", "DateTimeToFileDate", 1, 1,
                  [](TCall& c) { return TVariant(DateTimeToFileDate(c.DateTime(0))); });
}

} // namespace platform::script
