/*
 * Keeps a least recently used list of streams and a map from key to list position, both guarded by
 * one mutex. Streams looks up the surface's key, encodes on a miss and passes the result to Keep,
 * which evicts from the list's back until the bytes fit the budget.
 */
#include "platform/pdf/PdfImageCache.h"

namespace platform::pdf {

TPdfImageCache& TPdfImageCache::Process() {
    // A function-local static is built once, on the first call, even when threads race to make it.
    static TPdfImageCache cache;
    return cache;
}

std::shared_ptr<const TEncodedImage> TPdfImageCache::Streams(cairo_surface_t* surface) {
    const TImageKey key = ImageKeyOf(surface);
    if (auto found = Find(key))
        return found;
    // Compressing runs outside the lock: another thread may make the same
    // streams meanwhile, and the later one is kept.
    auto image = EncodeSurface(surface);
    Keep(key, image);
    return image;
}

std::shared_ptr<const TEncodedImage> TPdfImageCache::Find(const TImageKey& key) {
    const std::lock_guard lock(mutex_);
    const auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    // Moving the hit to the front keeps the list in recency order, and splice leaves the map's
    // iterator valid.
    order_.splice(order_.begin(), order_, found->second);
    return found->second->Image;
}

void TPdfImageCache::Keep(const TImageKey& key, std::shared_ptr<const TEncodedImage> image) {
    const std::size_t size = image->Bytes();
    if (size > budget_)
        return;
    const std::lock_guard lock(mutex_);
    // A stream made for a key that is already kept replaces it, and its bytes are taken off the
    // total first.
    if (const auto found = index_.find(key); found != index_.end()) {
        bytes_ -= found->second->Image->Bytes();
        order_.erase(found->second);
        index_.erase(found);
    }
    // For example, with a 64 MiB budget holding 60 MiB, a 10 MiB stream evicts from the back until
    // at most 54 MiB remain.
    while (!order_.empty() && bytes_ + size > budget_) {
        bytes_ -= order_.back().Image->Bytes();
        index_.erase(order_.back().Key);
        order_.pop_back();
    }
    order_.push_front({key, std::move(image)});
    index_.emplace(key, order_.begin());
    bytes_ += size;
}

std::size_t TPdfImageCache::Bytes() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t TPdfImageCache::Count() const {
    const std::lock_guard lock(mutex_);
    return order_.size();
}

bool TPdfImageCache::Holds(const TImageKey& key) const {
    const std::lock_guard lock(mutex_);
    return index_.contains(key);
}

void TPdfImageCache::Clear() {
    const std::lock_guard lock(mutex_);
    order_.clear();
    index_.clear();
    bytes_ = 0;
}

} // namespace platform::pdf
