#include "propagation/complete2001.h"

#include "propagation/all2001.h"

TComplete2001Result complete2001(const TClimateData& climate, const TP2001Maps& maps, std::span<const double> dist,
                                 std::span<const double> hgt, std::span<const std::uint8_t> zone, double f,
                                 double hg1, double hg2, std::string_view pol, const TCompleteEnds& ends,
                                 TP2001Workspace& work) {
    (void)maps;
    (void)ends;
    TComplete2001Result r;
    r.subModel1 = all2001(climate, dist, hgt, zone, f, hg1, hg2, pol, work);
    r.Lbm1 = r.subModel1.basicLossDb;
    r.Tpcp = climate.availAdj;
    r.Tpcq = climate.p;
    r.Lb = r.Lbm1;
    return r;
}
