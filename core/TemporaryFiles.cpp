#include "core/TemporaryFiles.h"

#include "core/Exception.h"
#include "core/Win1252.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMark = ".impaginex-";
constexpr std::string_view kEnd = ".tmp";
constexpr std::size_t kRandomDigits = 12;
// The part of the target's name kept in the temporary's, short enough for
// any file system whatever the target's length.
constexpr std::size_t kKeptName = 100;
// A journal longer than this is not read further: its first entries are
// enough to find what a killed process was writing.
constexpr std::size_t kMaxJournal = 16u << 20;

std::string Shown(const fs::path& path) {
    return Utf8ToWin1252(path.string());
}

[[noreturn]] void Fail(const fs::path& target, int error) {
    throw OsError(Shown(target) + ": " + std::strerror(error));
}

std::string RandomDigits() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto value = generator(); out.size() < kRandomDigits; value >>= 4)
        out += digits[value & 0xF];
    return out;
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

fs::path TemporaryNameFor(const fs::path& target) {
    const std::string name = target.filename().string().substr(0, kKeptName);
    return target.parent_path() / ("." + name + std::string(kMark) + RandomDigits() + std::string(kEnd));
}

bool IsTemporaryName(const std::string& fileName) {
    const std::size_t tail = kMark.size() + kRandomDigits + kEnd.size();
    if (fileName.size() < 1 + tail || fileName[0] != '.')
        return false;
    const std::string_view end(fileName.data() + fileName.size() - tail, tail);
    if (end.substr(0, kMark.size()) != kMark || end.substr(end.size() - kEnd.size()) != kEnd)
        return false;
    for (const char c : end.substr(kMark.size(), kRandomDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

TemporaryFile::TemporaryFile(fs::path target) : target_(std::move(target)) {
    if (target_.filename().empty())
        throw OsError(Shown(target_) + ": not a file name");
    int lastError = 0;
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        path_ = TemporaryNameFor(target_);
        // Listed before it exists, so a kill at any moment leaves it listed.
        TemporaryJournal::Added(path_);
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            break;
        lastError = errno;
        TemporaryJournal::Removed(path_);
        if (lastError != EEXIST)
            break;
    }
    if (fd_ < 0) {
        path_.clear();
        Fail(target_, lastError);
    }
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        TemporaryJournal::Removed(path_);
    }
}

int TemporaryFile::ReleaseDescriptor() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void TemporaryFile::Close() {
    if (fd_ < 0)
        return;
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0)
        Fail(target_, errno);
}

void TemporaryFile::PutInPlace() {
    Close();
    if (::rename(path_.c_str(), target_.c_str()) != 0)
        Fail(target_, errno);
    Forget();
}

void TemporaryFile::Forget() {
    if (path_.empty())
        return;
    TemporaryJournal::Removed(path_);
    path_.clear();
}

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
