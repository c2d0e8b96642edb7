#pragma once
// The compressed, password-protected container that templates and the page
// engine's documents are stored in.
//
// Layout (integers little-endian):
//   0  6   magic "IMPXPC"
//   6  1   format version (1)
//   7  1   compression mode
//   8  4   PBKDF2 iteration count
//  12 16   salt
//  28 12   nonce
//  40  8   size of the content before compression
//  48  n   the compressed content, encrypted with AES-256-GCM
//  48+n 16 GCM tag
// The key is PBKDF2-HMAC-SHA256 of the password and the salt; the first 48
// bytes are authenticated with the content, so a wrong password, a changed
// byte or a cut file all fail the tag check before anything is unpacked.
#include "platform/container/CompressionMode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform::container {

class ProtectedContainer {
public:
    // Called while loading and saving with the share done, 0 to 100.
    using ProgressEvent = std::function<void(double percent)>;

    // The largest content a container may hold; a file claiming more is
    // refused before anything is allocated.
    static constexpr std::uint64_t kMaxContentSize = 512ull * 1024 * 1024;
    // The key-derivation rounds this program seals with, and the most one
    // container may ask for.
    static constexpr std::uint32_t kIterations = 20000;
    static constexpr std::uint32_t kMaxIterations = 2000000;

    explicit ProtectedContainer(std::string password, CompressionMode mode = CompressionMode::ZlibNormal);

    const std::string& Content() const { return content_; }
    void SetContent(std::string content) { content_ = std::move(content); }
    CompressionMode Mode() const { return mode_; }
    void SetOnProgress(ProgressEvent onProgress) { onProgress_ = std::move(onProgress); }

    // The rounds the next saves derive their key with (kIterations unless
    // changed), at least 1 and at most kMaxIterations.
    void SetIterations(std::uint32_t iterations);

    // Bounds the key-derivation work of all the loads from now on: a load
    // whose key would take the rounds derived beyond `rounds` in all throws
    // core::ReadError with `failure` before deriving anything. A key the
    // container already holds (contents sealed with one salt) costs nothing.
    void LimitKeyDerivation(std::uint64_t rounds, std::string failure);
    // The rounds this container has derived keys with so far.
    std::uint64_t KeyDerivationWork() const { return work_; }

    // Replace the content with what the bytes hold. Throw core::ReadError with
    // a clear text when the bytes are no container, the password is wrong or
    // the data is damaged; the content is then left empty.
    void LoadFromBytes(std::string_view bytes);
    void LoadFromFile(const std::string& path);

    std::string SaveToBytes() const;
    // Writes under a temporary name beside `path` and renames it into place.
    void SaveToFile(const std::string& path) const;

private:
    void Progress(double percent) const;
    // Whether the key of a salt and iteration count is the one kept.
    bool HoldsKey(std::string_view salt, std::uint32_t iterations) const;
    // The key of a salt and iteration count; the last one derived is kept.
    std::string Key(std::string_view salt, std::uint32_t iterations) const;

    std::string password_;
    CompressionMode mode_;
    std::uint32_t iterations_ = kIterations;
    std::uint64_t workLimit_ = UINT64_MAX;
    std::string workFailure_;
    mutable std::uint64_t work_ = 0;
    std::string content_;
    ProgressEvent onProgress_;
    mutable std::string cachedSalt_;
    mutable std::string cachedKey_;
    mutable std::uint32_t cachedIterations_ = 0;
};

// One-call forms for tools and tests.
std::string Pack(std::string_view content, const std::string& password,
                 CompressionMode mode = CompressionMode::ZlibNormal);
std::string Unpack(std::string_view bytes, const std::string& password);

} // namespace platform::container
