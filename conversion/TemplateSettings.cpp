/*
 * Fills in row defaults for the pre-transform bounds: a top/bottom pair that is zero on both sides
 * becomes rp - 1 on both sides.
 */
#include "conversion/TemplateSettings.h"

namespace conversion {
namespace {

void DefaultPair(int& top, int& bottom, int rp) {
    if (top == 0 && bottom == 0)
        top = bottom = rp - 1;
}

} // namespace

TPreTransformSettings TPreTransformSettings::WithRowDefaults(int rp) const {
    TPreTransformSettings out = *this;
    DefaultPair(out.TDFT, out.TDFB, rp);
    DefaultPair(out.TDT, out.TDB, rp);
    DefaultPair(out.TDLT, out.TDLB, rp);
    return out;
}

} // namespace conversion
