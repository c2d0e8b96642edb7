#pragma once
// The common base of pens, brushes and fonts: a change of any attribute, or
// the assignment of a whole object, fires OnChange once. Copies take the
// attributes but not the handler.
#include <functional>

namespace platform::canvas {

class TGraphicsObject {
public:
    TGraphicsObject() = default;
    TGraphicsObject(const TGraphicsObject&) {}
    TGraphicsObject& operator=(const TGraphicsObject&) { return *this; }
    virtual ~TGraphicsObject() = default;

    std::function<void(TGraphicsObject& sender)> OnChange;

protected:
    void Changed() {
        if (OnChange)
            OnChange(*this);
    }
    template <typename T> void Set(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        Changed();
    }
};

} // namespace platform::canvas
