// Picture text, as templates and document files carry shared pictures.
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "pageengine/PictureText.h"
#include "platform/picture/Picture.h"

namespace fuzz {

int FuzzPictureText(const std::uint8_t* data, std::size_t size) {
    return Guarded([&] {
        const auto picture = pageengine::TextToPicture(std::string(Bytes(data, size)));
        pageengine::PictureToText(picture.get());
    });
}

} // namespace fuzz
