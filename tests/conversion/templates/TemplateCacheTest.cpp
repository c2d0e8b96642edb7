/*
 * Checks TTemplateCache, whose Get returns a pointer to the result of a read function, kept per
 * file path and password. The tests count calls to the read function to show when the cache reads
 * again: on another password, after a change to the file's content, name entry or rights, after a
 * failed read, while the file has not settled by the cache's clock, and while the file is missing.
 * The constructor takes a settle time and, optionally, a clock.
 */
#include "conversion/templates/TemplateCache.h"
#include "core/Exception.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

using conversion::TTemplateCache;
using testsupport::ScratchFolder;
using testsupport::WriteFile;

namespace {

// File times move on every few milliseconds: a change made after this shows.
void NextFileTime() {
    // 30 ms is longer than the 10 ms settle time the caches here are built with.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

} // namespace

TEST(TemplateCache, ReadsAFileOncePerChangeAndPassword) {
    ScratchFolder folder;
    const std::string path = folder / "t.zvg";
    WriteFile(path, "one");
    // Waiting before the first Get lets the file settle, so that first reading is kept.
    NextFileTime();
    TTemplateCache<std::string> cache(std::chrono::milliseconds(10));
    int reads = 0;
    const auto read = [&] {
        ++reads;
        return testsupport::ReadFile(path);
    };
    EXPECT_EQ(*cache.Get(path, "pw", read), "one");
    EXPECT_EQ(*cache.Get(path, "pw", read), "one");
    EXPECT_EQ(reads, 1);
    // Another password is another reading.
    EXPECT_EQ(*cache.Get(path, "other", read), "one");
    EXPECT_EQ(reads, 2);

    const struct {
        const char* what;
        std::function<void()> change;
        const char* content;
    } changes[] = {
        {"written again, same size", [&] { WriteFile(path, "two"); }, "two"},
        {"replaced under its name",
         [&] {
             WriteFile(folder / "new", "six");
             std::filesystem::rename(folder / "new", path);
         },
         "six"},
        {"rights changed", [&] { ::chmod(path.c_str(), 0600); }, "six"},
    };
    for (const auto& c : changes) {
        const int before = reads;
        // The wait before the change gives the file a distinct new time, and the wait after lets
        // it settle, so the two Gets that follow read only once between them.
        NextFileTime();
        c.change();
        NextFileTime();
        EXPECT_EQ(*cache.Get(path, "pw", read), c.content) << c.what;
        EXPECT_EQ(*cache.Get(path, "pw", read), c.content) << c.what;
        EXPECT_EQ(reads, before + 1) << c.what;
    }
}

TEST(TemplateCache, AFailedReadIsNotKeptAndAMissingFileIsReadEveryTime) {
    ScratchFolder folder;
    const std::string path = folder / "t.zvg";
    WriteFile(path, "damaged");
    NextFileTime();
    TTemplateCache<std::string> cache(std::chrono::milliseconds(10));
    int reads = 0;
    bool fail = true;
    const auto read = [&]() -> std::string {
        ++reads;
        if (fail)
            throw core::Exception("cannot be read");
        return "good";
    };
    // A throwing read is passed on and not kept, so the second Get calls the read function again.
    EXPECT_THROW(cache.Get(path, "pw", read), core::Exception);
    EXPECT_THROW(cache.Get(path, "pw", read), core::Exception);
    EXPECT_EQ(reads, 2);
    fail = false;
    EXPECT_EQ(*cache.Get(path, "pw", read), "good");
    EXPECT_EQ(reads, 3);

    // A file changed just before it is read is read again next time: this
    // cache's clock stands at the moment the file last changed.
    const auto changedAt = [&] {
        return std::chrono::nanoseconds(platform::system::FileIdentityOf(path)->ChangedNs);
    };
    // With the clock at the file's own change time, the file always lies within the 2 s settle
    // time, so each Get reads again and reads goes from 3 to 5.
    TTemplateCache<std::string> unsettled(std::chrono::seconds(2), changedAt);
    EXPECT_EQ(*unsettled.Get(path, "pw", read), "good");
    EXPECT_EQ(*unsettled.Get(path, "pw", read), "good");
    EXPECT_EQ(reads, 5);

    // With the file gone, each Get calls the read function again, taking reads from 5 to 7.
    std::filesystem::remove(path);
    EXPECT_EQ(*cache.Get(path, "pw", read), "good");
    EXPECT_EQ(*cache.Get(path, "pw", read), "good");
    EXPECT_EQ(reads, 7);
}
