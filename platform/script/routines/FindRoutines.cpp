// FindFirst, FindNext and FindClose with the TSearchRec they fill. A script
// declares "var SR: TSearchRec;" and FindFirst puts a search record there;
// the record holds the search until FindClose or the end of the run.
// The entries "." and ".." are not reported.
#include "core/FileDescriptor.h"
#include "core/Text.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/routines/ScriptFiles.h"
#include "platform/script/routines/StandardRoutines.h"
#include "platform/system/FileNames.h"
#include "platform/system/ListFiles.h"
#include "platform/system/ReachedFiles.h"
#include "platform/system/WindowsPaths.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace platform::script {
namespace {

// Windows wildcards: "*.*" matches names without an extension as well.
bool MatchesMask(std::string_view name, std::string_view mask) {
    return mask == "*.*" || platform::system::MatchesMask(name, mask);
}

// A run keeps at most MaxOpenSearches searches open at once, each of at
// most MaxSearchNames names.
constexpr int MaxOpenSearches = 64;
constexpr std::size_t MaxSearchNames = 100000;
struct TOpenSearches : TRunState {
    int Count = 0;
};

struct TFolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The names of a search are read when it starts and given in the order
// Windows gives them, by their upper case.
class TSearchRecord : public TScriptObject {
public:
    std::int32_t Time = 0;
    TVariant Size = TVariant(0);
    std::int32_t Attr = 0;
    std::string Name;
    std::int32_t ExcludeAttr = 0;
    std::int32_t FindHandle = -1;

    // Starts a search; 0, or the Windows error code.
    std::int32_t Start(TRunContext& run, const std::string& folderPath, std::string_view mask,
                       std::int32_t attributes) {
        Close();
        int& open = run.State<TOpenSearches>().Count;
        if (open >= MaxOpenSearches)
            throw TScriptFailure("Too many open searches: FindClose the ones done with", "EInOutError");
        // The folder reached is listed, and its entries taken from it.
        core::FileDescriptor reached =
            platform::system::OpenReachedFolder(platform::system::ProcessOwnPlaces(), folderPath);
        if (!reached.Valid())
            return ErrorPathNotFound;
        core::FileDescriptor listing(::fcntl(reached.Get(), F_DUPFD_CLOEXEC, 0));
        std::unique_ptr<DIR, TFolderCloser> folder(listing.Valid() ? ::fdopendir(listing.Get()) : nullptr);
        if (!folder)
            return ErrorPathNotFound;
        listing.Release();
        std::vector<TEntry> entries;
        while (const dirent* entry = ::readdir(folder.get())) {
            const std::string_view diskName = entry->d_name;
            if (diskName == "." || diskName == "..")
                continue;
            std::optional<std::string> name = platform::system::NameFromDisk(diskName);
            if (name && MatchesMask(*name, mask)) {
                if (entries.size() >= MaxSearchNames)
                    throw TScriptFailure("Too many files in " + std::string(mask) + " for one search",
                                         "EInOutError");
                entries.push_back({core::UpperCase(*name), *name, std::string(diskName)});
            }
        }
        std::sort(entries.begin(), entries.end(),
                  [](const TEntry& a, const TEntry& b) { return a.Key < b.Key; });
        entries_ = std::move(entries);
        open_ = &open;
        ++open;
        folder_ = std::move(reached);
        // Plain files are always found; folders, hidden and system files only when asked for.
        ExcludeAttr = ~attributes & (faHidden | faSysFile | faDirectory);
        FindHandle = 1;
        const std::int32_t result = Next();
        return result == ErrorNoMoreFiles ? ErrorFileNotFound : result;
    }
    std::int32_t Next() {
        while (next_ < entries_.size()) {
            const TEntry& entry = entries_[next_++];
            struct stat info {};
            if (::fstatat(folder_.Get(), entry.DiskName.c_str(), &info, 0) != 0)
                continue;
            const std::int32_t attributes = AttributesOf(info, entry.Name);
            if (attributes & ExcludeAttr)
                continue;
            Name = entry.Name;
            Attr = attributes;
            Time = FileDateOf(info.st_mtime);
            Size = S_ISDIR(info.st_mode)        ? TVariant(0)
                   : info.st_size <= 0x7FFFFFFF ? TVariant(static_cast<std::int32_t>(info.st_size))
                                                : TVariant(static_cast<double>(info.st_size));
            return 0;
        }
        return ErrorNoMoreFiles;
    }
    void Close() {
        if (open_)
            --*open_;
        open_ = nullptr;
        entries_.clear();
        folder_.Reset();
        next_ = 0;
        FindHandle = -1;
    }
    ~TSearchRecord() override { Close(); }

private:
    struct TEntry {
        std::string Key, Name, DiskName;
    };
    int* open_ = nullptr; // the run's count while the search is open; the run's state outlives its objects
    std::vector<TEntry> entries_;
    std::size_t next_ = 0;
    core::FileDescriptor folder_;
};

// The search record in a FindNext or FindClose argument.
TSearchRecord* RecordOf(TCall& call) {
    return call.Object<TSearchRecord>(0);
}

} // namespace

void RegisterFindRoutines(TAdapterRegistry& r) {
    r.AddFunction("SysUtils", "faReadOnly", 0, 0, [](TCall&) { return TVariant(faReadOnly); });
    r.AddFunction("SysUtils", "faHidden", 0, 0, [](TCall&) { return TVariant(faHidden); });
    r.AddFunction("SysUtils", "faSysFile", 0, 0, [](TCall&) { return TVariant(faSysFile); });
    r.AddFunction("SysUtils", "faVolumeID", 0, 0, [](TCall&) { return TVariant(faVolumeID); });
    r.AddFunction("SysUtils", "faDirectory", 0, 0, [](TCall&) { return TVariant(faDirectory); });
    r.AddFunction("SysUtils", "faArchive", 0, 0, [](TCall&) { return TVariant(faArchive); });
    r.AddFunction("SysUtils", "faAnyFile", 0, 0, [](TCall&) { return TVariant(faAnyFile); });

    TClassInfo& record = r.AddClass<TSearchRecord>("SysUtils", "TSearchRec");
    auto field = [&record](const char* name, auto get, auto set) {
        record.Method(name, 0, [get](TCall& c) { return get(c.SelfAs<TSearchRecord>()); });
        record.Writable(name, [set](TCall& c) {
            set(c.SelfAs<TSearchRecord>(), c.Args.back());
            return TVariant();
        });
    };
    field(
        "Time", [](TSearchRecord& s) { return TVariant(s.Time); },
        [](TSearchRecord& s, const TVariant& v) { s.Time = v.AsInteger(); });
    field(
        "Size", [](TSearchRecord& s) { return s.Size; },
        [](TSearchRecord& s, const TVariant& v) { s.Size = TVariant(v.AsInteger()); });
    field(
        "Attr", [](TSearchRecord& s) { return TVariant(s.Attr); },
        [](TSearchRecord& s, const TVariant& v) { s.Attr = v.AsInteger(); });
    field(
        "Name", [](TSearchRecord& s) { return TVariant(s.Name); },
        [](TSearchRecord& s, const TVariant& v) { s.Name = v.AsText(); });
    field(
        "ExcludeAttr", [](TSearchRecord& s) { return TVariant(s.ExcludeAttr); },
        [](TSearchRecord& s, const TVariant& v) { s.ExcludeAttr = v.AsInteger(); });
    field(
        "FindHandle", [](TSearchRecord& s) { return TVariant(s.FindHandle); },
        [](TSearchRecord& s, const TVariant& v) { s.FindHandle = v.AsInteger(); });

    // FindFirst (Path, Attr, var F): F gets the search record (the one it
    // holds already, or a new one of the run); 0 when a file was found, else
    // the Windows error code.
    r.AddFunction(
        "SysUtils", "FindFirst", 3, 3,
        [](TCall& c) {
            const std::string pattern = ExpandName(c.Run, c.Text(0));
            const std::size_t cut = pattern.find_last_of("\\/:");
            const std::string folder = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
            const std::string mask = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
            std::string folderPath = c.Run.MapFileName(folder.empty() ? std::string(".\\") : folder);
            if (folderPath.empty() || folderPath.back() != '/')
                folderPath += '/';
            TSearchRecord* record = nullptr;
            if (c.Args[2].Type() == TVarType::Object && !c.Args[2].IsDeadObject())
                record = dynamic_cast<TSearchRecord*>(c.Args[2].AsObject());
            if (!record) {
                auto made = std::make_unique<TSearchRecord>();
                record = made.get();
                c.Args[2] = c.Run.Adopt(std::move(made));
            }
            return TVariant(record->Start(c.Run, folderPath, mask, c.Int(1)));
        },
        1u << 2);
    r.AddFunction(
        "SysUtils", "FindNext", 1, 1,
        [](TCall& c) {
            TSearchRecord* record = RecordOf(c);
            return TVariant(record ? record->Next() : ErrorInvalidHandle);
        },
        1u << 0);
    r.AddFunction(
        "SysUtils", "FindClose", 1, 1,
        [](TCall& c) {
            if (TSearchRecord* record = RecordOf(c))
                record->Close();
            return TVariant();
        },
        1u << 0);
}

} // namespace platform::script
