#pragma once
// The failure of an owned list asked for an index it does not hold.
#include "core/Exception.h"

#include <string>

namespace core {

class ListError : public Exception {
public:
    explicit ListError(long long index)
        : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};

} // namespace core
