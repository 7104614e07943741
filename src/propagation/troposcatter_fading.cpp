#include "propagation/troposcatter_fading.h"

#include <cmath>

#include "propagation/fade_distribution.h"
#include "propagation/fade_exceedance.h"
#include "propagation/p2001_context.h"
#include "propagation/rain_prep.h"

namespace {

struct TSegmentFade {
    double A = 0, Fwvr = 0;
};

// Q(A) of (4.3.5) for one segment, with (B.5.1a,b) for the clear air (a step
// from 100 to 0 % at 0 dB), compared with q. The rain part is taken in the
// factored form (one pow per evaluation instead of one per rain-height bucket);
// where that puts Q within 1e-12 of q, in the direct form, whose comparison the
// bisection then makes. The two forms differ by about 1e-15 relative, so every
// comparison is the direct form's, and so is the fade.
class TSegmentOrder {
public:
    TSegmentOrder(TP2001Context& c, double q, TExceedanceForm form)
        : c_(c), factored_(c), q_(q), Q0ra_(c.rain ? c.Prain : 0), form_(form) {}

    int operator()(double A) const {
        if (form_ == TExceedanceForm::factored) {
            const double Q = withClearAir(factored_.rain(A), A);
            if (std::abs(Q - q_) > kNearQ * q_) return Q < q_ ? -1 : 1;
        }
        const double direct = withClearAir(rainExceedance(c_, A), A);
        return direct < q_ ? -1 : (direct > q_ ? 1 : 0);
    }

private:
    static constexpr double kNearQ = 1e-12;

    double withClearAir(double Qrain, double A) const {
        const double Qcaf = A < 0 ? 100 : 0;
        return Qrain * Q0ra_ / 100 + Qcaf * (1 - Q0ra_ / 100);
    }

    const TP2001Context& c_;
    TFadeExceedance factored_;
    double q_, Q0ra_;
    TExceedanceForm form_;
};

// (4.3.2) or (4.3.4) with the segment's rain preparation (C.2) and Fwvr (C.2.14).
TSegmentFade segmentFade(double f, std::string_view pol, double q, const TRainSegment& s, TExceedanceForm form) {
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
    return {invertExceedance(TSegmentOrder(c, q, form)), weight.rainVapourWeight};
}

}  // namespace

TTroposcatterFading troposcatterFading(double f, std::string_view pol, double q, double d, const TRainSegment& t,
                                       const TRainSegment& r, TExceedanceForm form) {
    const TSegmentFade ft = segmentFade(f, pol, q, t, form);
    const TSegmentFade fr = segmentFade(f, pol, q, r, form);
    TTroposcatterFading x;
    x.A2t = ft.A;
    x.A2r = fr.A;
    x.Fwvrt = ft.Fwvr;
    x.Fwvrr = fr.Fwvr;
    x.A2 = (x.A2t * (1 + 0.018 * t.drain) + x.A2r * (1 + 0.018 * r.drain)) / (1 + 0.018 * d);  // (4.3.6)
    return x;
}
