#pragma once
// A failure of the database layer: the driver's own diagnostic text.
#include "core/Exception.h"

namespace platform::sql {

class SqlError : public core::Exception {
public:
    using core::Exception::Exception;
};

} // namespace platform::sql
