#pragma once
// What is read from template files, read once per change of a file: an
// entry per path and password holds the file's identity when it was read and
// serves while the file keeps it, so an unchanged template costs neither key
// derivation nor unpacking again. A read that fails is not kept: the next
// load reads (and reports) again. File times are coarse (a few milliseconds
// here, seconds on some shares), so a file changed shortly before it was
// read could change again without its identity showing it: such a reading
// is not kept either. One cache per kind of content, shared by the process.
#include "platform/system/FileIdentity.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace conversion {

template <typename Content> class TTemplateCache {
public:
    // The time since the epoch, as file times count it.
    using TClock = std::function<std::chrono::nanoseconds()>;

    // Readings of files changed less than `settled` before them (by `now`)
    // are not kept.
    explicit TTemplateCache(std::chrono::nanoseconds settled = std::chrono::seconds(2),
                            TClock now = SystemTime)
        : settled_(settled), now_(std::move(now)) {}

    // The content of the file at path opened with password, from `read`
    // when the file is new, changed or unreachable. `read` raises for a file
    // that cannot be read; nothing is kept then.
    std::shared_ptr<const Content> Get(const std::string& path, const std::string& password,
                                       const std::function<Content()>& read) {
        const auto before = platform::system::FileIdentityOf(path);
        if (before) {
            const std::lock_guard lock(mutex_);
            const auto found = entries_.find({path, password});
            if (found != entries_.end() && found->second.Identity == *before)
                return found->second.Value;
        }
        const std::chrono::nanoseconds started = now_();
        auto value = std::make_shared<const Content>(read());
        // Kept only when the file had settled and stayed the same meanwhile.
        const auto after = platform::system::FileIdentityOf(path);
        const auto settledBefore =
            std::chrono::duration_cast<std::chrono::nanoseconds>(started - settled_).count();
        const std::lock_guard lock(mutex_);
        if (before && after && *before == *after && after->ChangedNs < settledBefore &&
            after->ModifiedNs < settledBefore)
            entries_[{path, password}] = {*after, value};
        else
            entries_.erase({path, password});
        return value;
    }

private:
    static std::chrono::nanoseconds SystemTime() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
    }

    struct Entry {
        platform::system::TFileIdentity Identity;
        std::shared_ptr<const Content> Value;
    };
    std::chrono::nanoseconds settled_;
    TClock now_;
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Entry> entries_;
};

} // namespace conversion
