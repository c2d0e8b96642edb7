#pragma once
// The shared pictures of templates, read from their picture text once per
// version of the template file: the reading of an unchanged file (one
// document of the template cache) serves every spool converted with it, so
// a picture is unpacked, checked and decoded once, and its pixels keep the
// digest the PDF picture cache knows them by. The pictures of a document
// nobody holds any more go at the next reading. Shared by the process and
// safe to use from several threads.
#include "platform/picture/Picture.h"
#include "platform/xml/XmlDocument.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace conversion {

class TTemplatePictures {
public:
    // The one of the process.
    static TTemplatePictures& Process();

    // The picture of `element`, the picture element of `document` at
    // `position` among them in document order (its "T" the picture text),
    // read now when it is new; text that does not read fails and nothing is
    // kept.
    std::shared_ptr<const platform::picture::TPicture>
    Picture(const std::shared_ptr<const platform::xml::XmlDocument>& document, int position,
            const platform::xml::XmlNode& element);

    std::size_t Count() const;

private:
    struct Entry {
        std::weak_ptr<const platform::xml::XmlDocument> Document;
        std::map<int, std::shared_ptr<const platform::picture::TPicture>> Pictures; // by position
    };
    void DropExpired();

    mutable std::mutex mutex_;
    std::map<const platform::xml::XmlDocument*, Entry> entries_;
};

} // namespace conversion
