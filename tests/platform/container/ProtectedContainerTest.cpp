/*
 * Checks the password-protected container end to end, through Pack and Unpack and through a
 * ProtectedContainer object. It covers round trips across every compression mode and size, and
 * that the output is compressed and hides its content. It checks that wrong passwords, damage and
 * greedy headers each give their own ReadError message. It also checks that saving and loading a
 * file reports progress and leaves nothing else behind. Several checks read the packed bytes by
 * offset, so they depend on the header layout, where byte 7 holds the mode.
 */
#include "platform/container/ProtectedContainer.h"
#include "core/Exception.h"
#include "platform/container/Passwords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <vector>

using platform::container::CompressionMode;
using platform::container::Pack;
using platform::container::ProtectedContainer;
using platform::container::Unpack;

namespace {

const std::string kPassword = "Prova#Password!123";

// Builds test content of exactly size bytes. The fixed seed gives the same text on every run, and
// each step joins an XML-like element carrying two high bytes with one random byte, so the content
// is neither plain text nor pure noise. resize cuts the last step to the exact size, and size 0
// skips the loop and gives an empty string.
std::string Mixed(std::size_t size) {
    std::mt19937 random(7);
    std::string text;
    while (text.size() < size) {
        text += "<__mr N=\"" + std::to_string(random() % 100) + "\" V=\"\xe8\xe0\"/>";
        text.push_back(static_cast<char>(random() % 256));
    }
    text.resize(size);
    return text;
}

// Returns the message of the ReadError that Unpack throws, or the text no error when it opens; any
// other exception type escapes and fails the calling test.
std::string ErrorOf(std::string_view bytes, const std::string& password) {
    try {
        Unpack(bytes, password);
    } catch (const core::ReadError& e) {
        return e.Message();
    }
    return "no error";
}

} // namespace

TEST(ProtectedContainer, RoundTripsEveryModeAndSize) {
    // Modes 0 to 6 are cast straight to CompressionMode, and byte 7 of each packed result must
    // hold that same number; sizes 0 and 1 cover the empty and smallest content.
    const std::vector<std::size_t> sizes = {0, 1, 1000, 700000};
    for (int mode = 0; mode <= 6; ++mode)
        for (std::size_t size : sizes) {
            const std::string content = Mixed(size);
            const std::string packed = Pack(content, kPassword, static_cast<CompressionMode>(mode));
            EXPECT_EQ(static_cast<int>(packed[7]), mode);
            EXPECT_EQ(Unpack(packed, kPassword), content) << "mode " << mode << " size " << size;
        }
}

TEST(ProtectedContainer, CompressesAndDoesNotShowTheContent) {
    const std::string content(100000, 'A');
    const std::string packed = Pack(content, kPassword);
    // 100000 equal bytes packing into under 2000 shows the content is compressed before it is
    // sealed, since sealed bytes do not shrink.
    EXPECT_LT(packed.size(), 2000u);
    const std::string text = "<Template segreto=\"1\"/>";
    EXPECT_EQ(Pack(text, kPassword).find("segreto"), std::string::npos);
    // A fresh salt and nonce each time: the same content never packs alike.
    EXPECT_NE(Pack(text, kPassword), Pack(text, kPassword));
}

TEST(ProtectedContainer, RefusesWrongPasswordAndDamageWithClearText) {
    const std::string packed = Pack(Mixed(5000), kPassword);
    EXPECT_EQ(ErrorOf(packed, "another password!!"),
              "protected container cannot be opened: wrong password or damaged data");
    EXPECT_EQ(ErrorOf(packed, ""), "protected container cannot be opened: wrong password or damaged data");

    // Any changed byte, in the header or the sealed data, is caught.
    for (std::size_t at :
         {std::size_t{7}, std::size_t{20}, std::size_t{44}, std::size_t{60}, packed.size() - 1}) {
        std::string damaged = packed;
        // Flipping the lowest bit changes exactly one byte; the offsets run from the mode byte
        // through the header into the sealed data and up to the final byte, and only some error is
        // required, not a set message.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        EXPECT_NE(ErrorOf(damaged, kPassword), "no error") << "byte " << at;
    }
    // One byte short fails as a seal that cannot be opened, while keeping only the first 30 bytes
    // is reported as cut short.
    EXPECT_EQ(ErrorOf(packed.substr(0, packed.size() - 1), kPassword),
              "protected container cannot be opened: wrong password or damaged data");
    EXPECT_EQ(ErrorOf(packed.substr(0, 30), kPassword), "protected container damaged: the file is cut short");
    // Input without the container's signature, even empty input, is told apart from a damaged
    // container.
    EXPECT_EQ(ErrorOf("<?xml version=\"1.0\"?><r/>", kPassword), "not a protected container");
    EXPECT_EQ(ErrorOf("", kPassword), "not a protected container");
}

TEST(ProtectedContainer, RefusesHeadersThatAskTooMuch) {
    const std::string packed = Pack("x", kPassword);
    std::string huge = packed;
    huge[47] = '\x7f'; // content size far beyond the limit
    EXPECT_EQ(ErrorOf(huge, kPassword), "protected container damaged: its header is not valid");
    std::string slow = packed;
    slow[11] = '\x7f'; // billions of key derivation rounds
    EXPECT_EQ(ErrorOf(slow, kPassword), "protected container damaged: its header is not valid");
    std::string mode = packed;
    // Mode 9 lies past the modes 0 to 6 tested above.
    mode[7] = 9;
    EXPECT_EQ(ErrorOf(mode, kPassword), "protected container damaged: its header is not valid");
}

TEST(ProtectedContainer, SavesAndLoadsFilesAndReportsProgress) {
    // The folder name carries the process id, so test runs in parallel do not share it.
    const auto folder = std::filesystem::temp_directory_path() / ("container-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "modello.zvg").string();

    std::vector<double> reports;
    ProtectedContainer writer(kPassword, CompressionMode::Bzip2Normal);
    writer.SetContent(Mixed(3 * 1024 * 1024));
    writer.SetOnProgress([&](double percent) { reports.push_back(percent); });
    writer.SaveToFile(path);
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front(), 0);
    EXPECT_EQ(reports.back(), 100);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));

    reports.clear();
    ProtectedContainer reader(kPassword);
    reader.SetOnProgress([&](double percent) { reports.push_back(percent); });
    reader.LoadFromFile(path);
    EXPECT_EQ(reader.Content(), writer.Content());
    EXPECT_EQ(reader.Mode(), CompressionMode::ZlibNormal) << "the reader's own mode is kept for saving";
    EXPECT_EQ(reports.back(), 100);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));

    // Only the file itself is left: no temporary name stays behind.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    // A failed load throws and also empties the content that the previous load left.
    EXPECT_THROW(reader.LoadFromFile((folder / "missing.zvg").string()), core::ReadError);
    EXPECT_TRUE(reader.Content().empty());
    EXPECT_THROW(reader.LoadFromFile(folder.string()), core::ReadError);
    const std::string fifo = (folder / "fifo.zvg").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(reader.LoadFromFile(fifo), core::ReadError) << "a FIFO neither hangs nor passes";
    // remove_all is reached only if no ASSERT above has stopped the test early.
    std::filesystem::remove_all(folder);
}

TEST(ProtectedContainer, DefaultPasswordsAreTwoDistinctPrintableTexts) {
    using namespace platform::container;
    for (std::string_view password : {kDefaultTemplatePassword, kDefaultDocumentPassword}) {
        // Each default password is 18 bytes, all printable ASCII other than space.
        EXPECT_EQ(password.size(), 18u);
        for (char c : password)
            EXPECT_TRUE(c > 32 && c < 127);
    }
    EXPECT_NE(kDefaultTemplatePassword, kDefaultDocumentPassword);
}
