// Rich text as the rich-text layer reads it, and written back.
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

namespace fuzz {

int FuzzRtf(const std::uint8_t* data, std::size_t size) {
    namespace re = platform::richedit;
    return Guarded([&] {
        const re::TRichDocument document = re::ReadRichText(Bytes(data, size), re::TCharAttributes{});
        re::ReadRtf(re::WriteRtf(document), re::TCharAttributes{});
    });
}

} // namespace fuzz
