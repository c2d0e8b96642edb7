#pragma once
// The state of one of the view's scroll bars.
#include <algorithm>

namespace pageengine {

// What a scroll bar reports with a new position.
enum class TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

struct TScrollBar {
    int Left = 0;
    int Top = 0;
    int Width = 15;
    int Height = 15;
    bool Enabled = true;
    int Min = 0;
    int Max = 100;
    int Position = 0;
    int LargeChange = 50;

    void SetPosition(int value) { Position = std::clamp(value, Min, std::max(Min, Max)); }
    void SetMax(int value) {
        Max = value;
        SetPosition(Position);
    }
};

} // namespace pageengine
