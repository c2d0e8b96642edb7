#include "pageengine/layers/shape/ShapeEdges.h"

#include <array>

namespace pageengine {

namespace {

using enum TBoxCorner;

struct TFigureEntry {
    std::array<TCornerChain, 2> Chains;
    int Count;
};

constexpr TFigureEntry One(TCornerChain chain) {
    return {{chain, TCornerChain{}}, 1};
}

constexpr TFigureEntry Two(TCornerChain first, TCornerChain second) {
    return {{first, second}, 2};
}

// Figures 0 to 13, then 22 and 23.
constexpr std::array<TFigureEntry, 14> kEdges = {
    One({{LeftTop, LeftBottom}, 2}),                               // left edge
    One({{LeftBottom, RightBottom}, 2}),                           // bottom edge
    One({{RightTop, RightBottom}, 2}),                             // right edge
    One({{LeftTop, RightTop}, 2}),                                 // top edge
    One({{LeftBottom, LeftTop, RightTop}, 3}),                     // left and top
    One({{LeftTop, LeftBottom, RightBottom}, 3}),                  // left and bottom
    One({{LeftTop, RightTop, RightBottom}, 3}),                    // top and right
    One({{RightTop, RightBottom, LeftBottom}, 3}),                 // right and bottom
    Two({{LeftTop, RightTop}, 2}, {{LeftBottom, RightBottom}, 2}), // top and bottom
    Two({{LeftTop, LeftBottom}, 2}, {{RightTop, RightBottom}, 2}), // left and right
    One({{LeftBottom, LeftTop, RightTop, RightBottom}, 4}),        // open at the bottom
    One({{LeftTop, RightTop, RightBottom, LeftBottom}, 4}),        // open at the left
    One({{RightTop, RightBottom, LeftBottom, LeftTop}, 4}),        // open at the top
    One({{RightBottom, LeftBottom, LeftTop, RightTop}, 4}),        // open at the right
};

constexpr TFigureEntry kRising = One({{LeftBottom, RightTop}, 2});
constexpr TFigureEntry kFalling = One({{LeftTop, RightBottom}, 2});

} // namespace

std::span<const TCornerChain> FigureChains(std::uint8_t figure) {
    const TFigureEntry* entry = nullptr;
    if (figure < kEdges.size())
        entry = &kEdges[figure];
    else if (figure == sfRisingDiagonal)
        entry = &kRising;
    else if (figure == sfFallingDiagonal)
        entry = &kFalling;
    if (entry == nullptr)
        return {};
    return {entry->Chains.data(), static_cast<std::size_t>(entry->Count)};
}

std::pair<double, double> CornerOf(const TShapeBox& box, TBoxCorner corner) {
    switch (corner) {
    case LeftTop:
        return {box.L, box.T};
    case LeftBottom:
        return {box.L, box.B};
    case RightTop:
        return {box.R, box.T};
    default:
        return {box.R, box.B};
    }
}

} // namespace pageengine
