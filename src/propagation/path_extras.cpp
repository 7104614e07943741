/*
 * Derives the smooth-surface quantities in dependency order: the end heights are capped at the
 * ground first, then give the slope, the antenna heights and the roughness.
 */
#include "propagation/path_extras.h"

#include <algorithm>
#include <utility>

TPathExtras pathExtras(const TPathExtrasInput& in) {
    // The profile needs at least one point and a positive length, as n - 1 would wrap and d is a
    // divisor.
    const std::size_t n = in.dist.size();
    const double d = in.dist[n - 1];
    TPathExtras x;
    x.thetatpos = std::max(in.thetat, 0.0);  // (3.7.11a)
    x.thetarpos = std::max(in.thetar, 0.0);  // (3.7.11b)
    x.thetae = d / in.ae;                    // (3.5.4)
    x.hstipa = std::min(in.hstip, in.hgt[0]);      // (3.8.4a)
    x.hsripa = std::min(in.hsrip, in.hgt[n - 1]);  // (3.8.4b)
    x.mses = (x.hsripa - x.hstipa) / d;            // (3.8.5)
    x.htea = in.hts - x.hstipa;                    // (3.8.6a)
    x.hrea = in.hrs - x.hsripa;                    // (3.8.6b)
    // (3.8.7): the transmitter horizon never lies beyond the receiver's.
    auto [first, last] = std::minmax(in.ilt, in.ilr);
    // Starting from the first horizon point rather than 0 lets hm be negative and covers equal
    // indices, when the loop does not run.
    double hm = in.hgt[static_cast<std::size_t>(first)] - (x.hstipa + x.mses * in.dist[static_cast<std::size_t>(first)]);
    for (int i = first + 1; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i);
        hm = std::max(hm, in.hgt[k] - (x.hstipa + x.mses * in.dist[k]));
    }
    x.hm = hm;
    return x;
}
