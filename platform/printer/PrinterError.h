#pragma once
// The failure of the printer object and its back ends.
#include "core/Exception.h"

namespace platform::printer {

class EPrinter : public core::Exception {
public:
    using Exception::Exception;
};

} // namespace platform::printer
