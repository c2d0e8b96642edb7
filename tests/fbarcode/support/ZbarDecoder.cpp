/*
 * Decodes a grey bitmap with zbar, enabling only the requested symbology, and returns the data of
 * the first found symbol of that type. The scanner and the image sit in unique_ptrs with zbar's
 * destroy functions as deleters, so each return frees both. The image only borrows the bitmap's
 * pixels, so the bitmap must outlive the scan.
 */
#include "fbarcode/support/Decoders.h"

#include <zbar.h>

#include <memory>

namespace fbarcode::testing {

std::optional<TDecoded> DecodeWithZbar(const TGreyBitmap& bitmap, int symbology) {
    const std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)> scanner(
        zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    const auto type = static_cast<zbar::zbar_symbol_type_t>(symbology);
    // Disabling every type first leaves the requested one, and EAN-13 for UPC-A, as the only
    // readers.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), type, zbar::ZBAR_CFG_ENABLE, 1);
    // zbar reads UPC-A through its EAN-13 reader
    if (type == zbar::ZBAR_UPCA)
        zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_EAN13, zbar::ZBAR_CFG_ENABLE, 1);
    const std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> image(zbar::zbar_image_create(),
                                                                                   zbar::zbar_image_destroy);
    // Y800 is one grey byte per pixel, so Pixels must hold Width times Height bytes.
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), bitmap.Width, bitmap.Height);
    zbar::zbar_image_set_data(image.get(), bitmap.Pixels.data(), bitmap.Pixels.size(), nullptr);
    // Finding zero symbols and a negative error result both return nothing.
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0)
        return std::nullopt;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar::zbar_symbol_next(symbol)) {
        // A symbol of another type, such as one read as EAN-13 while UPC-A was asked for, is
        // skipped.
        if (zbar::zbar_symbol_get_type(symbol) == type) {
            const char* data = zbar::zbar_symbol_get_data(symbol);
            // The explicit length keeps data that holds zero bytes whole; the second field is left
            // empty.
            return TDecoded{std::string(data, zbar::zbar_symbol_get_data_length(symbol)), ""};
        }
    }
    return std::nullopt;
}

} // namespace fbarcode::testing
