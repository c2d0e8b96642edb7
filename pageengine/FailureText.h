#pragma once
// The text a guard reports for a failure: the system's own message, or what
// the standard library says.
#include "core/Exception.h"

#include <exception>
#include <string>

namespace pageengine {

inline std::string FailureText(const std::exception& failure) {
    if (const auto* own = dynamic_cast<const core::Exception*>(&failure))
        return own->Message();
    return failure.what();
}

} // namespace pageengine
