#pragma once
// The PDF streams of the pictures kept as their file's bytes. A sound JPEG
// whose frame PDF readers take goes as it came; any other (an arithmetic-
// coded or damaged JPEG, a BMP) is decoded once, its streams taken from the
// process's cache of streams by content (TPdfImageCache) or compressed now,
// and kept with the picture for as long as the picture lives, so that every
// document and print job drawing it copies them, however many other streams
// that cache has taken in meanwhile. What is kept is compressed: no pixels
// outlive the compressing. Shared by the process and safe to use from
// several threads.
#include "platform/canvas/VectorTarget.h"
#include "platform/pdf/PdfImageStream.h"

#include <map>
#include <memory>
#include <mutex>

namespace platform::pdf {

class TPictureStreams {
public:
    // The one of the process.
    static TPictureStreams& Process();

    // The streams of the picture; null for one without pixels. A picture
    // that fails to decode passes the failure on and nothing is kept.
    std::shared_ptr<const TEncodedImage> Streams(const canvas::TPictureSource& source);

    // The pictures whose compressed streams are kept.
    std::size_t Count() const;
    bool Holds(const void* identity) const;

private:
    struct Entry {
        std::weak_ptr<const void> Identity;
        std::shared_ptr<const TEncodedImage> Streams;
    };
    std::shared_ptr<const TEncodedImage> Find(const void* identity);
    void Keep(const std::shared_ptr<const void>& identity, std::shared_ptr<const TEncodedImage> streams);
    // The streams of pictures that are gone go at the next look-up.
    void DropExpired();

    mutable std::mutex mutex_;
    std::map<const void*, Entry> entries_;
};

} // namespace platform::pdf
