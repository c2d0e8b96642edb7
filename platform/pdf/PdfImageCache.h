#pragma once
// The PDF streams of the pictures this process has written, kept by their
// content so that every document and print job drawing the same picture
// copies its stream instead of compressing its pixels again. Shared by every
// conversion of the process and safe to use from several threads; the
// streams kept together stay within a bound, the least recently used going
// first. A stream larger than the bound is made for its document and not
// kept.
#include "platform/pdf/PdfImageStream.h"

#include <list>
#include <map>
#include <mutex>

namespace platform::pdf {

class TPdfImageCache {
public:
    static constexpr std::size_t kDefaultBudget = 64u * 1024 * 1024;

    explicit TPdfImageCache(std::size_t budget = kDefaultBudget) : budget_(budget) {}

    // The one cache of the process.
    static TPdfImageCache& Process();

    // The streams of an image surface (see EncodableSurface), kept or made
    // now and kept.
    std::shared_ptr<const TEncodedImage> Streams(cairo_surface_t* surface);

    std::size_t Bytes() const;
    std::size_t Count() const;
    bool Holds(const TImageKey& key) const;
    void Clear();

private:
    struct Entry {
        TImageKey Key;
        std::shared_ptr<const TEncodedImage> Image;
    };
    using Order = std::list<Entry>; // most recently used first

    std::shared_ptr<const TEncodedImage> Find(const TImageKey& key);
    void Keep(const TImageKey& key, std::shared_ptr<const TEncodedImage> image);

    const std::size_t budget_;
    mutable std::mutex mutex_;
    Order order_;
    std::map<TImageKey, Order::iterator> index_;
    std::size_t bytes_ = 0;
};

} // namespace platform::pdf
