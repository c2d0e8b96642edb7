#pragma once
// The line figures of the shape layer (edges, corners, open frames and
// diagonals) as chains of the box's corners: painting strokes each chain,
// PDF output writes a line for every two neighbouring corners of a chain.
#include "pageengine/layers/shape/ZorvShape.h"

#include <cstdint>
#include <span>
#include <utility>

namespace pageengine {

enum class TBoxCorner : std::uint8_t { LeftTop, LeftBottom, RightTop, RightBottom };

struct TCornerChain {
    TBoxCorner Points[4];
    int Count;
};

// The chains of a line figure; empty for every other figure.
std::span<const TCornerChain> FigureChains(std::uint8_t figure);

// The corner's coordinates in a box.
std::pair<double, double> CornerOf(const TShapeBox& box, TBoxCorner corner);

} // namespace pageengine
