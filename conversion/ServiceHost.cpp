#include "conversion/ServiceHost.h"

namespace conversion {
namespace {

TServiceHost* instance = nullptr;

} // namespace

TServiceHost* TServiceHost::Instance() {
    return instance;
}

TServiceHost::TServiceHost() {
    instance = this;
}

TServiceHost::~TServiceHost() {
    if (instance == this)
        instance = nullptr;
}

} // namespace conversion
