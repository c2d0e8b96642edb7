#include "platform/pdf/PdfPictureStreams.h"

#include "platform/canvas/Bitmap.h"
#include "platform/pdf/PdfImageCache.h"

namespace platform::pdf {

TPictureStreams& TPictureStreams::Process() {
    static TPictureStreams streams;
    return streams;
}

std::shared_ptr<const TEncodedImage> TPictureStreams::Streams(const canvas::TPictureSource& source) {
    if (!source.Jpeg.empty())
        if (auto jpeg = JpegImage(source.Jpeg))
            return jpeg;
    if (source.Identity)
        if (auto found = Find(source.Identity.get()))
            return found;
    // Decoding and compressing run outside the lock: another thread may make
    // the same streams meanwhile, and the later one is kept.
    std::shared_ptr<const TEncodedImage> streams;
    {
        const auto pixels = source.Pixels ? source.Pixels() : nullptr;
        if (pixels == nullptr || !EncodableSurface(pixels->Surface()))
            return nullptr;
        // A picture new to this cache may show pixels another picture of
        // the same file has shown (a file read again for every document).
        streams = TPdfImageCache::Process().Streams(pixels->Surface());
    }
    if (source.Identity)
        Keep(source.Identity, streams);
    return streams;
}

std::shared_ptr<const TEncodedImage> TPictureStreams::Find(const void* identity) {
    const std::lock_guard lock(mutex_);
    // A picture that is gone may have left its address to a new one.
    DropExpired();
    const auto found = entries_.find(identity);
    return found == entries_.end() ? nullptr : found->second.Streams;
}

void TPictureStreams::Keep(const std::shared_ptr<const void>& identity,
                           std::shared_ptr<const TEncodedImage> streams) {
    const std::lock_guard lock(mutex_);
    DropExpired();
    entries_[identity.get()] = {identity, std::move(streams)};
}

void TPictureStreams::DropExpired() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.Identity.expired(); });
}

std::size_t TPictureStreams::Count() const {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [identity, entry] : entries_)
        count += entry.Identity.expired() ? 0 : 1;
    return count;
}

bool TPictureStreams::Holds(const void* identity) const {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(identity);
    return found != entries_.end() && !found->second.Identity.expired();
}

} // namespace platform::pdf
