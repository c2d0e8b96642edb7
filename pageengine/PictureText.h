#pragma once
// Picture text: a picture carried inside XML as the hexadecimal data of a
// streamed image component, the text between the braces of its form text.
#include "platform/picture/Picture.h"

#include <memory>
#include <string>

namespace pageengine {

// The picture text of a picture; empty for none or an empty picture.
std::string PictureToText(const platform::picture::TPicture* picture);

// Rebuilds a picture from its text. Malformed text fails with
// core::ReadError ("Invalid binary value" for bad hex digits).
std::unique_ptr<platform::picture::TPicture> TextToPicture(const std::string& text);

} // namespace pageengine
