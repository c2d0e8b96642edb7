#include "platform/picture/DecodedPictures.h"

#include <algorithm>
#include <iterator>

namespace platform::picture {

std::shared_ptr<TDecodedPictures> TDecodedPictures::Process() {
    static const auto pictures = std::make_shared<TDecodedPictures>();
    return pictures;
}

std::shared_ptr<const canvas::TBitmap>
TDecodedPictures::Pixels(const void* owner, std::size_t bytes,
                         const std::function<std::unique_ptr<canvas::TBitmap>()>& decode) {
    if (auto found = Find(owner))
        return found;
    const std::lock_guard decoding(decoding_);
    // Another thread may have decoded the same picture meanwhile.
    if (auto found = Find(owner))
        return found;
    MakeRoom(bytes);
    std::shared_ptr<const canvas::TBitmap> pixels = decode();
    const std::lock_guard lock(mutex_);
    order_.push_front({owner, bytes, pixels});
    index_.emplace(owner, order_.begin());
    bytes_ += bytes;
    return pixels;
}

std::shared_ptr<const canvas::TBitmap> TDecodedPictures::Find(const void* owner) {
    const std::lock_guard lock(mutex_);
    const auto found = index_.find(owner);
    if (found == index_.end())
        return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return found->second->Pixels;
}

void TDecodedPictures::MakeRoom(std::size_t bytes) {
    Order released;
    {
        const std::lock_guard lock(mutex_);
        while (!order_.empty() && bytes_ + bytes > budget_) {
            bytes_ -= order_.back().Bytes;
            index_.erase(order_.back().Owner);
            released.splice(released.begin(), order_, std::prev(order_.end()));
        }
    }
    // The pixels go here, outside the lock.
}

void TDecodedPictures::Forget(const void* owner) {
    Order released;
    const std::lock_guard lock(mutex_);
    const auto found = index_.find(owner);
    if (found == index_.end())
        return;
    bytes_ -= found->second->Bytes;
    released.splice(released.begin(), order_, found->second);
    index_.erase(found);
}

std::size_t TDecodedPictures::Bytes() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t TDecodedPictures::Count() const {
    const std::lock_guard lock(mutex_);
    return order_.size();
}

bool TDecodedPictures::Holds(const void* owner) const {
    const std::lock_guard lock(mutex_);
    return index_.contains(owner);
}

std::size_t DecodedBytes(int width, int height) {
    // Four bytes a pixel, as cairo keeps 24-bit colour.
    return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
}

} // namespace platform::picture
