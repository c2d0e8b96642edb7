#pragma once
// The value a date routine answers: a date-time as scripts hold it.
#include "platform/script/Variant.h"

namespace platform::script {

inline TVariant DateValue(double dateTime) {
    return TVariant(dateTime);
}

} // namespace platform::script
