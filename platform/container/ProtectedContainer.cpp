/*
 * Reads and writes a container holding content packed by the compression stage and sealed with
 * AES-256-GCM, under a key derived from the password by PBKDF2-HMAC-SHA256. The file is a 48-byte
 * little-endian header, then the ciphertext, then a 16-byte tag. The header is authenticated along
 * with the ciphertext, so a change to any header byte fails the tag check. The derived key is
 * cached by salt and iteration count, and the rounds of every derivation are counted against the
 * budget LimitKeyDerivation sets. Progress runs from 0 to 100, with the cipher and the compression
 * stage each taking a fixed share.
 */
#include "platform/container/ProtectedContainer.h"

#include "core/AtomicFile.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "platform/container/Compression.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::container {
namespace {

constexpr char kMagic[6] = {'I', 'M', 'P', 'X', 'P', 'C'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// 6 magic + 1 version + 1 mode + 4 iterations + 16 salt + 12 nonce + 8 plain size = 48. The
// offsets 8, 12, 28 and 40 used below follow the same order.
constexpr std::size_t kHeaderSize = 48;
// 32 bytes is the AES-256 key length.
constexpr std::size_t kKeySize = 32;

// Share of the progress the compression stage takes; the cipher takes the rest.
constexpr double kCompressionShare = 90.0;

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// Writes the low `bytes` bytes, least significant first: 0x0102 with bytes 4 gives 02 01 00 00.
void PutLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint64_t GetLe(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    // Shifts bytes in from the highest down, the inverse of PutLe.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(in[at + i]);
    return value;
}

std::string DeriveKey(const std::string& password, std::string_view salt, std::uint32_t iterations) {
    std::string key(kKeySize, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          static_cast<int>(iterations), EVP_sha256(), static_cast<int>(key.size()),
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw core::Exception("cannot derive the container key");
    return key;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

Cipher StartCipher(bool encrypt, const std::string& key, std::string_view nonce, std::string_view header) {
    Cipher ctx(EVP_CIPHER_CTX_new());
    int unused = 0;
    const auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    const auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
    // The order matters. The GCM cipher is chosen first, and the nonce length is set before the
    // key and nonce are given. The header is then fed with no output buffer as additional
    // authenticated data, which the tag covers but the cipher does not encrypt.
    if (!ctx || init(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) !=
            1 ||
        init(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        update(ctx.get(), nullptr, &unused, Bytes(header), static_cast<int>(header.size())) != 1)
        throw core::Exception("cannot start the container cipher");
    return ctx;
}

// Runs the cipher over `in` in chunks that fit an int, reporting progress.
std::string RunCipher(EVP_CIPHER_CTX* ctx, bool encrypt, std::string_view in,
                      const std::function<void(double)>& progress) {
    // 1 MiB chunks keep each length within the int that OpenSSL takes. GCM turns each input byte
    // into one output byte, so each call must write exactly n bytes at the same offset of out.
    constexpr std::size_t kChunk = 1 << 20;
    std::string out(in.size(), '\0');
    std::size_t done = 0;
    while (done < in.size()) {
        const int n = static_cast<int>(std::min(kChunk, in.size() - done));
        int written = 0;
        const int rc = encrypt ? EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data() + done),
                                                   &written, Bytes(in.substr(done)), n)
                               : EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data() + done),
                                                   &written, Bytes(in.substr(done)), n);
        if (rc != 1 || written != n)
            throw core::Exception("the container cipher failed");
        done += static_cast<std::size_t>(n);
        progress(static_cast<double>(done) / static_cast<double>(in.size()));
    }
    return out;
}

std::string RandomBytes(std::size_t count) {
    std::string out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw core::Exception("no random bytes for the container");
    return out;
}

std::string ReadWholeFile(const std::string& path) {
    // The read is capped at the largest content plus header and tag.
    return core::ReadFileBytes(path, ProtectedContainer::kMaxContentSize + kHeaderSize + kTagSize);
}

} // namespace

ProtectedContainer::ProtectedContainer(std::string password, CompressionMode mode)
    : password_(std::move(password)), mode_(mode) {}

void ProtectedContainer::Progress(double percent) const {
    if (onProgress_)
        onProgress_(percent);
}

void ProtectedContainer::LoadFromBytes(std::string_view bytes) {
    // Content is cleared first and assigned only after the tag has been checked and the content
    // unpacked, so any throw leaves the container empty.
    content_.clear();
    Progress(0);
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw core::ReadError("not a protected container");
    // This check comes after the magic check, so a short file that is not a container at all is
    // still reported as not a container.
    if (bytes.size() < kHeaderSize + kTagSize)
        throw core::ReadError("protected container damaged: the file is cut short");
    if (static_cast<std::uint8_t>(bytes[6]) != kVersion)
        throw core::ReadError("protected container of an unknown version");
    const auto mode = static_cast<std::uint8_t>(bytes[7]);
    const auto iterations = static_cast<std::uint32_t>(GetLe(bytes, 8, 4));
    const std::uint64_t plainSize = GetLe(bytes, 40, 8);
    // plainSize is checked before anything is sized from it.
    if (!IsKnownMode(mode) || iterations == 0 || iterations > kMaxIterations || plainSize > kMaxContentSize)
        throw core::ReadError("protected container damaged: its header is not valid");
    const std::string_view salt = bytes.substr(12, kSaltSize);
    // A cached key for this salt and count costs no rounds, so the budget applies only when a
    // derivation would run. workLimit_ - work_ is the number of rounds still allowed.
    if (!HoldsKey(salt, iterations) && iterations > workLimit_ - work_)
        throw core::ReadError(workFailure_);

    const std::string_view header = bytes.substr(0, kHeaderSize);
    // The ciphertext is everything between the header and the trailing tag, and it may be empty.
    const std::string_view sealed = bytes.substr(kHeaderSize, bytes.size() - kHeaderSize - kTagSize);
    std::string tag(bytes.substr(bytes.size() - kTagSize));
    const std::string key = Key(salt, iterations);
    Cipher ctx = StartCipher(false, key, bytes.substr(28, kNonceSize), header);
    const double cipherShare = 100.0 - kCompressionShare;
    std::string packed =
        RunCipher(ctx.get(), false, sealed, [this, cipherShare](double f) { Progress(f * cipherShare); });
    int unused = 0;
    unsigned char last[16];
    // The expected tag must be set before EVP_DecryptFinal_ex, which verifies it. A wrong password
    // and altered data fail here alike, and the decrypted bytes are used only after this check
    // passes.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), last, &unused) != 1)
        throw core::ReadError("protected container cannot be opened: wrong password or damaged data");
    // IsKnownMode has already checked the mode byte, so the cast gives a listed mode. Decompress
    // then insists on exactly plainSize bytes.
    content_ = Decompress(packed, static_cast<CompressionMode>(mode), static_cast<std::size_t>(plainSize),
                          [this, cipherShare](double f) { Progress(cipherShare + f * kCompressionShare); });
    Progress(100);
}

void ProtectedContainer::SetIterations(std::uint32_t iterations) {
    if (iterations == 0 || iterations > kMaxIterations)
        throw core::Exception("key-derivation rounds out of range");
    iterations_ = iterations;
}

void ProtectedContainer::LimitKeyDerivation(std::uint64_t rounds, std::string failure) {
    // The budget counts from now. With 200000 rounds already spent, LimitKeyDerivation(100000,
    // ...) sets the limit to 300000, so a new salt needing 150000 rounds is refused with the given
    // message.
    workLimit_ = work_ + rounds;
    workFailure_ = std::move(failure);
}

bool ProtectedContainer::HoldsKey(std::string_view salt, std::uint32_t iterations) const {
    // Only one key is cached at a time, and an empty cached key means none has been derived yet.
    return !cachedKey_.empty() && salt == cachedSalt_ && iterations == cachedIterations_;
}

std::string ProtectedContainer::Key(std::string_view salt, std::uint32_t iterations) const {
    if (!HoldsKey(salt, iterations)) {
        // Key is const, so the cache members and work_ must be mutable. work_ grows only by
        // derivations that actually run.
        cachedKey_ = DeriveKey(password_, salt, iterations);
        work_ += iterations;
        cachedSalt_ = salt;
        cachedIterations_ = iterations;
    }
    return cachedKey_;
}

void ProtectedContainer::LoadFromFile(const std::string& path) {
    content_.clear();
    LoadFromBytes(ReadWholeFile(path));
}

std::string ProtectedContainer::SaveToBytes() const {
    // This limit matches the plainSize limit that LoadFromBytes enforces.
    if (content_.size() > kMaxContentSize)
        throw core::Exception("content too large for a protected container");
    Progress(0);
    const std::string packed =
        Compress(content_, mode_, [this](double f) { Progress(f * kCompressionShare); });
    std::string out(kMagic, sizeof kMagic);
    out.push_back(static_cast<char>(kVersion));
    out.push_back(static_cast<char>(mode_));
    PutLe(out, iterations_, 4);
    // One container saving many contents (the pages of a document) derives
    // its key once; every content still gets a nonce of its own.
    const std::string salt =
        !cachedKey_.empty() && cachedIterations_ == iterations_ ? cachedSalt_ : RandomBytes(kSaltSize);
    // A fresh nonce for each save keeps a nonce from repeating under a reused key, which GCM
    // requires.
    const std::string nonce = RandomBytes(kNonceSize);
    out += salt;
    out += nonce;
    // The stored size is that of the uncompressed content, which Decompress checks on load.
    PutLe(out, content_.size(), 8);
    const std::string key = Key(salt, iterations_);
    // At this point out holds exactly the 48 header bytes, which become the authenticated data.
    Cipher ctx = StartCipher(true, key, nonce, out);
    out += RunCipher(ctx.get(), true, packed,
                     [this](double f) { Progress(kCompressionShare + f * (100.0 - kCompressionShare)); });
    unsigned char last[16];
    int unused = 0;
    std::string tag(kTagSize, '\0');
    // GCM's final step yields no further bytes, and the tag can be read only after it.
    if (EVP_EncryptFinal_ex(ctx.get(), last, &unused) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag.data()) != 1)
        throw core::Exception("cannot seal the protected container");
    out += tag;
    Progress(100);
    return out;
}

void ProtectedContainer::SaveToFile(const std::string& path) const {
    // The whole container is built in memory before anything is written.
    core::WriteFileAtomically(path, SaveToBytes());
}

std::string Pack(std::string_view content, const std::string& password, CompressionMode mode) {
    // Each helper uses a fresh container, so no cached key carries over between calls. On
    // unpacking, the mode comes from the file's header.
    ProtectedContainer container(password, mode);
    container.SetContent(std::string(content));
    return container.SaveToBytes();
}

std::string Unpack(std::string_view bytes, const std::string& password) {
    ProtectedContainer container(password);
    container.LoadFromBytes(bytes);
    return container.Content();
}

} // namespace platform::container
