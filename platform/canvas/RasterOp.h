/*
 * Computes the colour a pen mode leaves on a pixel from the pen colour and the pixel beneath, and
 * tells which modes need to read that pixel at all. Every result is cut to 24 bits.
 */
#pragma once
// Pen modes as bit operations on 0x00RRGGBB pixels (destination d, pen p).
#include "platform/canvas/Pen.h"

#include <cstdint>

namespace platform::canvas {

inline std::uint32_t ApplyPenMode(TPenMode mode, std::uint32_t p, std::uint32_t d) {
    std::uint32_t r = p;
    switch (mode) {
    case TPenMode::pmBlack:
        r = 0;
        break;
    case TPenMode::pmWhite:
        r = 0xFFFFFF;
        break;
    case TPenMode::pmNop:
        r = d;
        break;
    case TPenMode::pmNot:
        // For d = 0x123456 the result, once masked, is 0xEDCBA9.
        r = ~d;
        break;
    case TPenMode::pmCopy:
        r = p;
        break;
    case TPenMode::pmNotCopy:
        r = ~p;
        break;
    case TPenMode::pmMergePenNot:
        r = p | ~d;
        break;
    case TPenMode::pmMaskPenNot:
        r = p & ~d;
        break;
    case TPenMode::pmMergeNotPen:
        r = ~p | d;
        break;
    case TPenMode::pmMaskNotPen:
        r = ~p & d;
        break;
    case TPenMode::pmMerge:
        r = p | d;
        break;
    case TPenMode::pmNotMerge:
        r = ~(p | d);
        break;
    case TPenMode::pmMask:
        r = p & d;
        break;
    case TPenMode::pmNotMask:
        r = ~(p & d);
        break;
    case TPenMode::pmXor:
        // p = 0xFF0000 over d = 0x00FF00 gives 0xFFFF00; applying the same pen again restores d.
        r = p ^ d;
        break;
    case TPenMode::pmNotXor:
        r = ~(p ^ d);
        break;
    }
    // Complement sets the top byte too; masking keeps pmNot of black at 0xFFFFFF rather than
    // 0xFFFFFFFF.
    return r & 0xFFFFFF;
}

// Whether the mode reads what lies beneath.
inline bool PenModeCombines(TPenMode mode) {
    switch (mode) {
    case TPenMode::pmBlack:
    case TPenMode::pmWhite:
    case TPenMode::pmNop:
    case TPenMode::pmCopy:
    case TPenMode::pmNotCopy:
        return false;
    default:
        // Every mode not listed above is treated as reading the destination.
        return true;
    }
}

} // namespace platform::canvas
