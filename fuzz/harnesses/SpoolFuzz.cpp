// A spool file in either layout (the first byte chooses), read and cut into
// pages as a conversion cuts it.
#include "conversion/UDmMotore.h"
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

int FuzzSpool(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static TNullLog log;
    static conversion::TDMMotore engine(log, ScratchFolder());
    const bool binary = data[0] & 1;
    const std::string file = WriteScratchFile(binary ? "job.spool" : "job.txt", Bytes(data + 1, size - 1));
    return Guarded([&] {
        if (binary)
            engine.ReadBinarySpool(file);
        else
            engine.ReadTextSpool(file);
        core::TStringList page;
        bool lastPage = false;
        while (engine.NextPage(page, engine.RighePerPagina, lastPage)) {
        }
        engine.Body = engine.PristineBody;
        engine.NextPage(page, 66, lastPage);
    });
}

} // namespace fuzz
