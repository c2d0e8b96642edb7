/*
 * Fills in the detail row pairs of the pre-transformation settings that a template leaves unset.
 * WithRowDefaults works on a copy and passes each of the three top/bottom pairs through
 * DefaultPair.
 */
#include "conversion/templates/TemplateSettings.h"

#include <algorithm>
#include <climits>

namespace conversion {
namespace {

// Only a pair with both ends 0 changes. The long long subtraction keeps rp = INT_MIN from
// overflowing; for example, rp 66 gives 65 and 65.
void DefaultPair(int& top, int& bottom, int rp) {
    if (top == 0 && bottom == 0)
        top = bottom = static_cast<int>(std::max<long long>(static_cast<long long>(rp) - 1, INT_MIN));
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
