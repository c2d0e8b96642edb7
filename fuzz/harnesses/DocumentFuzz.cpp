// A document file in one of its forms (the first byte chooses: XML text,
// protected XML container, binary stream, paged binary stream), then every
// page painted as the view paints it, printed as the scheduler gets a job and
// written to PDF.
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "pageengine/ZorvPaintBox.h"
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/VectorRecording.h"
#include "platform/printer/PdfPageSpool.h"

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
        platform::printer::TPdfPageSpool job({100, 100, 850, 1100, 20, 20, 810, 1060}, "fuzz");
        for (int page = 0; page < box.PagesCount(); ++page) {
            platform::canvas::TVectorRecording recording;
            {
                platform::canvas::TCanvas canvas(recording, 816, 1056);
                for (const auto& layer : box.Page(page))
                    layer->DrawLayer(canvas, 0, 0, 0);
            }
            recording.PlayBack(*job.NewPage().VectorTarget(), 816, 1056, {0, 0, 810, 1060});
        }
        job.Finish();
        box.PDF(0, box.PagesCount() - 1, ScratchFolder() + "document.pdf");
    });
}

} // namespace fuzz
