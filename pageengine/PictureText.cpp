/*
 * Converts pictures to and from picture text. This goes through the form text of a streamed TImage
 * component whose Picture.Data property holds the picture's data.
 */
#include "pageengine/PictureText.h"

#include "core/Exception.h"
#include "platform/picture/ComponentStream.h"
#include "platform/picture/PictureData.h"

namespace pageengine {

namespace pp = platform::picture;

namespace {

const char* const pictureProperty = "Picture.Data";

} // namespace

std::string PictureToText(const pp::TPicture* picture) {
    pp::TStreamedComponent image{"TImage", "", {}};
    if (picture && picture->Graphic())
        image.Properties.emplace_back(pictureProperty, pp::WritePictureData(*picture));
    const std::string text = pp::ObjectBinaryToText(pp::WriteComponentBinary(image));
    // The data lies between the first '{' and the first '}'; without both in that order the result
    // is empty.
    const auto open = text.find('{');
    const auto close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return "";
    return text.substr(open + 1, close - open - 1);
}

std::unique_ptr<pp::TPicture> TextToPicture(const std::string& text) {
    // Wraps the text back into a whole form so the component reader can parse it; other properties
    // are ignored.
    const std::string form = "object Img: TImage Picture.Data = {" + text + "} end";
    const pp::TStreamedComponent image = pp::ReadComponentBinary(pp::ObjectTextToBinary(form));
    auto picture = std::make_unique<pp::TPicture>();
    for (const auto& [name, data] : image.Properties)
        if (name == pictureProperty)
            pp::ReadPictureData(*picture, data);
    return picture;
}

} // namespace pageengine
