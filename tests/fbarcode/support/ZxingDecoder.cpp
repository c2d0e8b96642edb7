/*
 * Decodes a grey bitmap with ZXing for one named format, also trying harder and rotated readings,
 * and returns the raw bytes with the symbology identifier, or nothing when no valid barcode is
 * read.
 */
#include "fbarcode/support/Decoders.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace fbarcode::testing {

std::optional<TDecoded> DecodeWithZxing(const TGreyBitmap& bitmap, const std::string& format,
                                        bool code39FullAscii, bool requireAddOn) {
    const ZXing::ImageView image(bitmap.Pixels.data(), bitmap.Width, bitmap.Height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormatFromString(format));
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setTryCode39ExtendedMode(code39FullAscii);
    // With Require, a symbol read without an add-on is not reported.
    if (requireAddOn)
        hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    const ZXing::Result result = ZXing::ReadBarcode(image, hints);
    if (!result.isValid())
        return std::nullopt;
    const auto& bytes = result.bytes();
    return TDecoded{std::string(bytes.begin(), bytes.end()), result.symbologyIdentifier()};
}

} // namespace fbarcode::testing
