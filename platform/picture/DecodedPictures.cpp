/*
 * Keeps decoded pictures under one byte budget. order_ lists the entries from most to least
 * recently used, and index_ finds them by owner and scale. Pixels looks an entry up, and on a miss
 * it decodes under decoding_ after MakeRoom has evicted enough. mutex_ guards the containers and
 * the counts, and evicted pixels are let go only after it is unlocked.
 */
#include "platform/picture/DecodedPictures.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace platform::picture {

std::shared_ptr<TDecodedPictures> TDecodedPictures::Process() {
    // One instance for the whole process, made on the first call; callers keep copies of the
    // pointer.
    static const auto pictures = std::make_shared<TDecodedPictures>();
    return pictures;
}

std::shared_ptr<const canvas::TBitmap> TDecodedPictures::Pixels(const void* owner, int eighths,
                                                                std::size_t bytes, const TDecode& decode) {
    const Key key{owner, eighths};
    if (auto found = Find(key))
        return found;
    // Holding decoding_ lets only one decode run at a time, so the room made below is not taken by
    // another thread.
    const std::lock_guard decoding(decoding_);
    // Another thread may have decoded the same picture meanwhile.
    if (auto found = Find(key))
        return found;
    MakeRoom(key, bytes);
    // Runs without mutex_, so other threads can still find held pixels; if it throws, nothing is
    // added, though room has already been made.
    std::shared_ptr<const canvas::TBitmap> pixels = decode();
    const std::lock_guard lock(mutex_);
    order_.push_front({key, bytes, pixels});
    index_.emplace(key, order_.begin());
    bytes_ += bytes;
    ++decodes_;
    return pixels;
}

std::shared_ptr<const canvas::TBitmap> TDecodedPictures::Find(const Key& key) {
    const std::lock_guard lock(mutex_);
    const auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return found->second->Pixels;
}

void TDecodedPictures::MakeRoom(const Key& key, std::size_t bytes) {
    Order released;
    {
        const std::lock_guard lock(mutex_);
        const auto again = released_.find(key);
        // A key released twice or more evicts the newest entries, so the older ones it alternates
        // with stay held.
        const bool inTurn = again != released_.end() && again->second >= 2;
        while (!order_.empty() && bytes_ + bytes > budget_) {
            const auto going = inTurn ? order_.begin() : std::prev(order_.end());
            bytes_ -= going->Bytes;
            index_.erase(going->Owner);
            ++released_[going->Owner];
            // Moved into the local list, whose destructor frees the pixels only after the lock is
            // left.
            released.splice(released.begin(), order_, going);
        }
    }
    // The pixels go here, outside the lock.
}

void TDecodedPictures::Forget(const void* owner) {
    Order released;
    const std::lock_guard lock(mutex_);
    // The lowest possible scale, so lower_bound lands on this owner's first key.
    const Key first{owner, std::numeric_limits<int>::min()};
    for (auto found = index_.lower_bound(first); found != index_.end() && found->first.first == owner;) {
        bytes_ -= found->second->Bytes;
        released.splice(released.begin(), order_, found->second);
        found = index_.erase(found);
    }
    for (auto found = released_.lower_bound(first); found != released_.end() && found->first.first == owner;)
        found = released_.erase(found);
}

std::size_t TDecodedPictures::Bytes() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t TDecodedPictures::Count() const {
    const std::lock_guard lock(mutex_);
    return order_.size();
}

bool TDecodedPictures::Holds(const void* owner, int eighths) const {
    const std::lock_guard lock(mutex_);
    return index_.contains({owner, eighths});
}

std::size_t TDecodedPictures::Decodes() const {
    const std::lock_guard lock(mutex_);
    return decodes_;
}

std::size_t DecodedBytes(int width, int height) {
    // Four bytes a pixel, as cairo keeps 24-bit colour.
    return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
}

} // namespace platform::picture
