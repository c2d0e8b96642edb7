#include "platform/picture/DeferredPicture.h"

#include "core/Exception.h"
#include "platform/picture/DecodedPictures.h"

#include <string>

namespace platform::picture {

TDeferredPicture::TDeferredPicture(std::string_view data, int width, int height, TDecoder decoder) {
    const std::size_t bytes = DecodedBytes(width, height);
    const std::size_t budget = TDecodedPictures::Process()->Budget();
    if (bytes > budget)
        throw core::ReadError("Picture of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels refused: its " + std::to_string(bytes >> 20) +
                              " MB of pixels exceed the " + std::to_string(budget >> 20) +
                              " MB held for pictures");
    source_ = std::make_shared<const TSource>(data, width, height, decoder);
}

TDeferredPicture::TSource::TSource(std::string_view data, int width, int height, TDecoder decoder)
    : Data(data), Width(width), Height(height), Decoder(decoder), Budget(TDecodedPictures::Process()) {}

TDeferredPicture::TSource::~TSource() {
    Budget->Forget(this);
}

std::shared_ptr<const canvas::TBitmap> TDeferredPicture::Pixels() const {
    const TSource& source = *source_;
    return source.Budget->Pixels(&source, DecodedBytes(source.Width, source.Height),
                                 [&source] { return source.Decoder(source.Data); });
}

} // namespace platform::picture
