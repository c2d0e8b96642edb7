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

// A message meant for whoever watches the program (the class library's
// message box); a service writes it to its log.
using TMessageEvent = std::function<void(const std::string& message)>;

} // namespace core
