/*
 * Keeps one process-wide pointer to the live service object. Making one registers it and empties
 * the process drive table and printer queue map. Destroying the registered one clears the pointer,
 * the drive table and the queue map.
 */
#include "conversion/ServiceHost.h"

#include "platform/printer/Printer.h"

namespace conversion {
namespace {

TServiceHost* instance = nullptr;

} // namespace

TServiceHost* TServiceHost::Instance() {
    return instance;
}

TServiceHost::TServiceHost() : PathMap(platform::system::ProcessPathMap()) {
    instance = this;
    PathMap = platform::system::TWindowsPathMap();
    platform::printer::Printer().SetQueueMap({});
}

TServiceHost::~TServiceHost() {
    if (instance == this) {
        instance = nullptr;
        PathMap = platform::system::TWindowsPathMap();
        platform::printer::Printer().SetQueueMap({});
    }
}

} // namespace conversion
