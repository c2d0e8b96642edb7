// The journal of temporary files in progress: "+path\0" when one is about
// to be created, "-path\0" once it is placed or removed; emptied whenever
// nothing is in progress, so it stays short.
#include "core/TemporaryFiles.h"

#include "core/Exception.h"
#include "core/LogText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

namespace fs = std::filesystem;

// A journal longer than this is not read further: its first entries are
// enough to find what a killed process was writing.
constexpr std::size_t kMaxJournal = 16u << 20;

[[noreturn]] void Fail(const fs::path& file, int error) {
    throw OsError(ShownDiskName(file.string()) + ": " + std::strerror(error));
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReadJournal(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), kMaxJournal));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    return bytes;
}

// The entries listed and not struck off: "+path\0" lists, "-path\0" strikes.
std::set<std::string> InProgress(const std::string& journal) {
    std::set<std::string> live;
    std::size_t pos = 0;
    while (pos < journal.size()) {
        const std::size_t end = journal.find('\0', pos);
        if (end == std::string::npos)
            break; // a record cut short by the kill
        const std::string record = journal.substr(pos, end - pos);
        pos = end + 1;
        if (record.size() < 2)
            continue;
        if (record[0] == '+')
            live.insert(record.substr(1));
        else if (record[0] == '-')
            live.erase(record.substr(1));
    }
    return live;
}

struct Journal {
    std::mutex mutex;
    int fd = -1;
    std::multiset<std::string> live;

    // Entries are absolute, so the next start finds them from any folder.
    void Append(char kind, const fs::path& temporary) {
        if (fd < 0)
            return;
        std::error_code error;
        const fs::path absolute = fs::absolute(temporary, error);
        WriteAll(fd, kind + (error ? temporary : absolute).string() + '\0');
    }
};

Journal& TheJournal() {
    static Journal journal;
    return journal;
}

} // namespace

std::vector<fs::path> TemporaryJournal::Open(const fs::path& journalFile) {
    std::vector<fs::path> removed;
    for (const std::string& entry : InProgress(ReadJournal(journalFile))) {
        const fs::path path(entry);
        struct stat st {};
        // Only what has the form of our own temporaries is ever removed.
        if (!IsTemporaryName(path.filename().string()) || ::lstat(path.c_str(), &st) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        if (::unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    const int fd = ::open(journalFile.c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        Fail(journalFile, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        const int error = errno != 0 ? errno : EINVAL;
        ::close(fd);
        Fail(journalFile, error);
    }
    if (journal.fd >= 0)
        ::close(journal.fd);
    journal.fd = fd;
    for (const std::string& path : journal.live)
        journal.Append('+', path);
    return removed;
}

void TemporaryJournal::Close() {
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    if (journal.fd < 0)
        return;
    if (journal.live.empty())
        (void)::ftruncate(journal.fd, 0);
    ::close(journal.fd);
    journal.fd = -1;
}

void TemporaryJournal::Added(const fs::path& temporary) {
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    journal.live.insert(temporary.string());
    journal.Append('+', temporary);
}

void TemporaryJournal::Removed(const fs::path& temporary) {
    Journal& journal = TheJournal();
    std::lock_guard lock(journal.mutex);
    const auto found = journal.live.find(temporary.string());
    if (found == journal.live.end())
        return;
    journal.live.erase(found);
    journal.Append('-', temporary);
    // Nothing in progress: start the journal afresh so it never grows.
    if (journal.live.empty() && journal.fd >= 0)
        (void)::ftruncate(journal.fd, 0);
}

} // namespace core
