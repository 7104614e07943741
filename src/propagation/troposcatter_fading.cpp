#include "propagation/troposcatter_fading.h"

#include "propagation/fade_distribution.h"
#include "propagation/p2001_context.h"
#include "propagation/rain_prep.h"

namespace {

struct TSegmentFade {
    double A = 0, Fwvr = 0;
};

// (4.3.2) or (4.3.4) with the segment's rain preparation (C.2) and Fwvr (C.2.14).
TSegmentFade segmentFade(double f, std::string_view pol, double q, const TRainSegment& s) {
    TP2001Context c;
    c.d = s.drain;
    c.f = f;
    c.pol = pol;
    TClimateData climate;
    climate.pr6 = s.climate.pr6;
    climate.mt = s.climate.mt;
    climate.betaRain = s.climate.betaRain;
    climate.h0 = s.climate.h0;
    climate.p = q;
    TP2001Result weight;
    rainPrep(c, climate, s.hrainlo, s.hrainhi, weight);
    const double Q0ra = c.rain ? c.Prain : 0;
    const auto Q = [&](double A) {  // (4.3.5), with (B.5.1a,b) for the clear air
        const double Qcaf = A < 0 ? 100 : 0;
        return rainExceedance(c, A) * Q0ra / 100 + Qcaf * (1 - Q0ra / 100);
    };
    return {invertExceedance(Q, q), weight.rainVapourWeight};
}

}  // namespace

TTroposcatterFading troposcatterFading(double f, std::string_view pol, double q, double d, const TRainSegment& t,
                                       const TRainSegment& r) {
    const TSegmentFade ft = segmentFade(f, pol, q, t);
    const TSegmentFade fr = segmentFade(f, pol, q, r);
    TTroposcatterFading x;
    x.A2t = ft.A;
    x.A2r = fr.A;
    x.Fwvrt = ft.Fwvr;
    x.Fwvrr = fr.Fwvr;
    x.A2 = (x.A2t * (1 + 0.018 * t.drain) + x.A2r * (1 + 0.018 * r.drain)) / (1 + 0.018 * d);  // (4.3.6)
    return x;
}
