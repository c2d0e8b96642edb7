/*
 * Keeps one process-wide map from a template document's address to its decoded pictures, by
 * position. A weak reference in each entry tells whether the document is still held, and expired
 * entries are swept at every lookup.
 */
#include "conversion/templates/TemplatePictures.h"

#include "pageengine/PictureText.h"

namespace conversion {

TTemplatePictures& TTemplatePictures::Process() {
    static TTemplatePictures pictures;
    return pictures;
}

std::shared_ptr<const platform::picture::TPicture>
TTemplatePictures::Picture(const std::shared_ptr<const platform::xml::XmlDocument>& document, int position,
                           const platform::xml::XmlNode& element) {
    {
        const std::lock_guard lock(mutex_);
        // Sweeping here, under the lock, is what frees the pictures of templates that no
        // conversion holds any more.
        DropExpired();
        const auto found = entries_.find(document.get());
        if (found != entries_.end())
            if (const auto kept = found->second.Pictures.find(position); kept != found->second.Pictures.end())
                return kept->second;
    }
    // Read outside the lock: another thread may read the same picture
    // meanwhile, and both readings serve.
    std::shared_ptr<const platform::picture::TPicture> picture =
        pageengine::TextToPicture(element.Attribute("T"));
    const std::lock_guard lock(mutex_);
    Entry& entry = entries_[document.get()];
    // An entry whose document has expired but which still has pictures belongs to an earlier
    // document freed at the same address, so its pictures must not serve the new one.
    if (entry.Document.expired() && !entry.Pictures.empty())
        entry.Pictures.clear();
    entry.Document = document;
    entry.Pictures[position] = picture;
    return picture;
}

void TTemplatePictures::DropExpired() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.Document.expired(); });
}

std::size_t TTemplatePictures::Count() const {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [document, entry] : entries_)
        count += entry.Pictures.size();
    return count;
}

} // namespace conversion
