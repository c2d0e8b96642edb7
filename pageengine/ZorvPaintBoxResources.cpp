// The document's shared pictures and their picture text.
#include "pageengine/PictureText.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/system/FileNames.h"

#include <filesystem>
#include <system_error>

namespace pageengine {

// Returns what Resources.Add gives for the new resource, or -1 when the disk name is not a regular
// file or loading throws core::Exception, which is also reported through DoError with code 0008.
int TZorvPaintBox::AddResourceFromFile(const std::string& fileName) {
    std::error_code error;
    const std::string path = platform::system::NameToDisk(fileName);
    // The error_code overload does not throw, so a filesystem failure simply reads as not a
    // regular file and yields -1.
    if (!std::filesystem::is_regular_file(path, error))
        return -1;
    try {
        auto resource = std::make_unique<TZorvResource>();
        resource->LoadFromFile(path);
        return Resources.Add(std::move(resource));
    } catch (const core::Exception& e) {
        DoError("0008 " + e.Message());
        return -1;
    }
}

// The picture goes into a new resource through Assign; a core::Exception is reported with code
// 0024 and yields -1.
int TZorvPaintBox::AddResourceFromPicture(const platform::picture::TPicture& picture) {
    try {
        auto resource = std::make_unique<TZorvResource>();
        resource->Assign(picture);
        return Resources.Add(std::move(resource));
    } catch (const core::Exception& e) {
        DoError("0024 " + e.Message());
        return -1;
    }
}

TZorvResource* TZorvPaintBox::Resource(int index) const {
    // A negative index or one at or past ResourceCount gives nullptr, which ResourceToText hands
    // straight to PictureToText.
    if (index < 0 || index >= ResourceCount())
        return nullptr;
    return &Resources.Items(index);
}

std::string TZorvPaintBox::ResourceToText(int index) const {
    return PictureToText(Resource(index));
}

// Nothing here catches, and the new index is not returned; when called from ReadXMLDocument under
// LoadFromFile, a throw ends the load and is reported there with code 0007.
void TZorvPaintBox::AddResourceFromText(const std::string& text) {
    std::unique_ptr<platform::picture::TPicture> picture = TextToPicture(text);
    auto resource = std::make_unique<TZorvResource>();
    // Taken over, not copied: a large picture is held once.
    resource->SetGraphic(picture->ReleaseGraphic());
    Resources.Add(std::move(resource));
}

} // namespace pageengine
