/*
 * Copies the caller's arrays into the workspace and clears the context, while fadeStart_ survives
 * for the next search.
 */
#include "propagation/p2001_context.h"

TP2001Context& TP2001Workspace::startEvaluation(std::span<const double> dist,
                                                std::span<const double> hgt,
                                                std::span<const std::uint8_t> zone,
                                                std::string_view pol) {
    // assign() keeps the capacity: after the longest profile nothing is allocated.
    dist_.assign(dist.begin(), dist.end());
    hgt_.assign(hgt.begin(), hgt.end());
    zone_.assign(zone.begin(), zone.end());
    pol_.assign(pol);
    context_ = TP2001Context{};
    // Views are set after the copies, because an assign() that grows a buffer moves its storage.
    context_.dist = dist_;
    context_.hgt = hgt_;
    context_.zone = zone_;
    context_.pol = pol_;
    return context_;
}
