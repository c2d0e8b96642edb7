// A printer session file, applied to an in-memory printer.
#include "conversion/delivery/PrinterSetup.h"
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"

namespace fuzz {

int FuzzSession(const std::uint8_t* data, std::size_t size) {
    namespace pr = platform::printer;
    // Installs a memory back end with a single printer named Laser, once per process and before
    // any session is loaded; later calls reuse it.
    static const bool printers = [] {
        auto backEnd = std::make_unique<pr::TMemoryPrinterBackEnd>();
        backEnd->AddPrinter("Laser", {300, 300, 2480, 3508, 50, 50, 2380, 3408});
        pr::Printer().SetBackEnd(std::move(backEnd));
        return true;
    }();
    (void)printers;
    // Each input overwrites the same session.prs in the scratch folder.
    const std::string file = WriteScratchFile("session.prs", Bytes(data, size));
    return Guarded([&] {
        conversion::TPrinterSetup setup;
        setup.LoadFromFile(file);
    });
}

} // namespace fuzz
