#pragma once
// The common root of objects that fire events: an event's first argument is
// its sender, as a reference to this base.
#include <functional>
#include <string>

namespace core {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};

// An event that only names its sender (the class library's TNotifyEvent).
using TNotifyEvent = std::function<void(TObject& sender)>;

} // namespace core
