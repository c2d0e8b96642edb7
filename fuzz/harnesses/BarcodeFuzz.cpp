// A barcode text of any symbology (the first byte chooses it, the second the
// options), measured and drawn.
#include "fbarcode/Barcode.h"
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "platform/canvas/Bitmap.h"

#include <algorithm>

namespace fuzz {

int FuzzBarcode(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    return Guarded([&] {
        fbarcode::TVekBarcode painter;
        painter.SetTyp(static_cast<fbarcode::TBarcodeType>(data[0] % fbarcode::kBarcodeTypeCount));
        painter.SetChecksum(data[1] & 1);
        painter.SetShowText(static_cast<fbarcode::TBarcodeOption>((data[1] >> 1) & 3));
        painter.SetAngle((data[1] & 8) ? 90 : 0);
        painter.SetHeight(40);
        painter.SetText(std::string(Bytes(data + 2, size - 2)));
        const int width = painter.Width();
        platform::canvas::TBitmap target(std::clamp(width, 1, 2000), 60);
        painter.DrawBarcode(target.Canvas());
    });
}

} // namespace fuzz
