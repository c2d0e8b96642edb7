#pragma once
// The decoded pixels of the pictures that are kept as their file's bytes,
// held together within one budget of the process, each picture at the scales
// it is drawn at (in eighths of its size; 8 is the whole picture). Asking for
// pixels that are not held decodes them, after the least recently used are
// released to make room; released pixels are decoded again when next asked
// for. Pixels asked for again after being released twice show pictures drawn
// in turn that do not all fit: then the most recently used make room instead,
// so that the others stay held rather than each being released just before
// it is asked for again. Pixels handed out stay valid for as long as the
// caller keeps them, released or not. Decoding is done one picture at a time,
// so the pixels being made count against the budget as well. Safe to use
// from several threads.
#include "platform/canvas/Bitmap.h"

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace platform::picture {

class TDecodedPictures {
public:
    static constexpr std::size_t kDefaultBudget = 256u * 1024 * 1024;

    explicit TDecodedPictures(std::size_t budget = kDefaultBudget) : budget_(budget) {}

    // The one budget of the process; whoever keeps pictures under it keeps
    // it too, so it lasts as long as they do.
    static std::shared_ptr<TDecodedPictures> Process();

    std::size_t Budget() const { return budget_; }

    static constexpr int kWhole = 8;

    using TDecode = std::function<std::unique_ptr<canvas::TBitmap>()>;
    // The pixels held for `owner` at the scale, or those `decode` makes
    // (`bytes` of them) once room is made; a failing `decode` keeps nothing
    // and passes on.
    std::shared_ptr<const canvas::TBitmap> Pixels(const void* owner, int eighths, std::size_t bytes,
                                                  const TDecode& decode);
    // The whole picture's pixels.
    std::shared_ptr<const canvas::TBitmap> Pixels(const void* owner, std::size_t bytes,
                                                  const TDecode& decode) {
        return Pixels(owner, kWhole, bytes, decode);
    }
    // Releases what is held for `owner`, at every scale.
    void Forget(const void* owner);

    std::size_t Bytes() const;
    std::size_t Count() const;
    bool Holds(const void* owner, int eighths = kWhole) const;
    // How many pixels were decoded since the start.
    std::size_t Decodes() const;

private:
    using Key = std::pair<const void*, int>;
    struct Entry {
        Key Owner;
        std::size_t Bytes;
        std::shared_ptr<const canvas::TBitmap> Pixels;
    };
    using Order = std::list<Entry>; // most recently used first

    std::shared_ptr<const canvas::TBitmap> Find(const Key& key);
    void MakeRoom(const Key& key, std::size_t bytes);

    const std::size_t budget_;
    std::mutex decoding_; // taken before mutex_
    mutable std::mutex mutex_;
    Order order_;
    std::map<Key, Order::iterator> index_;
    // How often the pixels not held now were released to make room.
    std::map<Key, int> released_;
    std::size_t bytes_ = 0;
    std::size_t decodes_ = 0;
};

// The bytes the decoded pixels of a picture of that size take.
std::size_t DecodedBytes(int width, int height);

} // namespace platform::picture
