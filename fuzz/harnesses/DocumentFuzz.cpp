// A document file in one of its forms (the first byte chooses: XML text,
// protected XML container, binary stream, paged binary stream), then every
// page painted as the view paints it and written to PDF.
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Bitmap.h"

namespace fuzz {

int FuzzDocument(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes = Bytes(data + 1, size - 1);
    pageengine::TZorvPaintBox box;
    box.OnErrorEvent = [](core::TObject&, const std::string&) {};
    Guarded([&] {
        switch (data[0] % 4) {
        case 0:
            box.ReadXMLDocument(bytes);
            break;
        case 1:
            box.LoadFromFile(WriteScratchFile("document.zvd", bytes));
            break;
        case 2:
            box.LoadFromFileAsStream(WriteScratchFile("document.stm", bytes));
            break;
        default:
            box.LoadFromFileAsStream2(WriteScratchFile("document.orx", bytes));
            break;
        }
    });
    return Guarded([&] {
        platform::canvas::TBitmap target(64, 64);
        for (int page = 0; page < box.PagesCount(); ++page)
            for (const auto& layer : box.Page(page))
                layer->DrawLayer(target.Canvas(), 0, 0, 0);
        box.PDF(0, box.PagesCount() - 1, ScratchFolder() + "document.pdf");
    });
}

} // namespace fuzz
