#pragma once
// A DataMatrix symbol that cannot be made.
#include "core/Exception.h"

namespace fbarcode {

class DataMatrixException : public core::Exception {
public:
    using core::Exception::Exception;
};

} // namespace fbarcode
