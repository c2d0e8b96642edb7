// "Stampora.cfg" as the service reads it when it starts.
#include "fuzz/FuzzHarnesses.h"
#include "fuzz/FuzzSupport.h"
#include "platform/system/ControlRequests.h"
#include "service/UServizioImpaginex.h"

namespace fuzz {

int FuzzConfiguration(const std::uint8_t* data, std::size_t size) {
    // The file is written before the service exists, into the folder the service is given as its
    // program folder.
    WriteScratchFile("Stampora.cfg", Bytes(data, size));
    service::TServiceEnvironment environment;
    environment.ProgramFolder = ScratchFolder();
    // Sleeping returns at once and the clock always reads the epoch, so a run neither waits nor
    // depends on the time.
    environment.Sleep = [](std::chrono::milliseconds) {};
    environment.Now = [] { return std::chrono::system_clock::time_point{}; };
    platform::system::TManualRequests requests;
    return Guarded([&] {
        service::TOrvexImpaginex service(environment, requests);
        service.ReadConfiguration();
    });
}

} // namespace fuzz
