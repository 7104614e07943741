#include "propagation/fade_distribution.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "propagation/fade_exceedance.h"

double rainExceedance(const TP2001Context& c, double A) {
    if (A < 0) return 100;
    if (!c.rain) return 0;
    const double dr = std::max(c.drain, 0.001);
    double sum = 0;
    for (int k = 1; k <= c.count; ++k) {
        const double R = std::pow(A / (c.G[k] * dr * c.Kmod), 1 / c.alphamod);
        sum += c.P[k] * std::exp(-1.09 * R * (c.b1 * R + 1) / (c.c1 * R + 1));
    }
    return 100 * sum;
}

namespace {

double clearAirFadeExceedance(TP2001Context& c, double A) {
    if (c.Q0ca <= 0) c.Q0ca = 1e-9;
    const double qt = 3.576 - 1.955 * std::log10(c.Q0ca);
    const double e05 = std::pow(10.0, -0.05 * A);
    const double qa = 2 + (1 + 0.3 * e05) * std::pow(10.0, -0.016 * A) * (qt + 4.3 * (e05 + A / 800));
    return 100 * (1 - std::exp(-std::pow(10.0, -0.05 * qa * A) * std::numbers::ln2));
}

double clearAirEnhancementExceedance(const TP2001Context& c, double A) {
    const double qs = -4.05 - 2.35 * std::log10(c.Q0ca);
    const double e05 = std::pow(10.0, 0.05 * A);
    const double qe = 8 + (1 + 0.3 * e05) * std::pow(10.0, 0.035 * A) * (qs + 12 * (e05 - A / 800));
    return 100 * std::exp(-std::pow(10.0, 0.05 * qe * A) * std::numbers::ln2);
}

struct TBracket {
    double Alo, Ahi, Qlo, Qhi, s;
};

// Widens [-5, 5] dB by doubling steps until Qhi <= p <= Qlo, at most ten times;
// once the bracket holds p the remaining rounds would change nothing. With
// lowEndOnDemand, Qtot(-5) is evaluated only when it is compared: a fade
// beyond 5 dB replaces that end before it is looked at.
template <class Exceedance>
TBracket bracketPercent(Exceedance& Q, double p, bool lowEndOnDemand) {
    TBracket b{-5, 5, 0, 0, 10};
    b.Qhi = Q(b.Ahi);
    bool lowEndKnown = !lowEndOnDemand;
    if (lowEndKnown) b.Qlo = Q(b.Alo);
    for (int round = 0; round < 10; ++round) {
        if (b.Qhi <= p && !lowEndKnown) b.Qlo = Q(b.Alo);
        lowEndKnown = true;
        if (b.Qhi > p) {
            b.Alo = b.Ahi;
            b.Qlo = b.Qhi;
            b.s = 2 * b.s;
            b.Ahi = b.Ahi + b.s;
            b.Qhi = Q(b.Ahi);
        } else if (b.Qlo < p) {
            b.Ahi = b.Alo;
            b.Qhi = b.Qlo;
            b.s = 2 * b.s;
            b.Alo = b.Alo - b.s;
            b.Qlo = Q(b.Alo);
        } else {
            break;
        }
    }
    return b;
}

// N + 1 bisection steps of the bracket; below(A) says whether Qtot(A) < p.
template <class Below>
double bisect(const TBracket& b, bool untilStable, Below below) {
    const long long N = std::llround(std::nearbyint(b.s / 0.01));
    double Alo = b.Alo, Ahi = b.Ahi;
    double Atry = 0;
    for (long long step = 0; step <= N; ++step) {
        const double previous = Atry;
        Atry = (Alo + Ahi) / 2;
        // A repeated midpoint is an end of the bracket that has just been
        // tested: the same test moves nothing, so every later step repeats it.
        if (untilStable && step > 0 && Atry == previous) break;
        if (below(Atry))
            Ahi = Atry;
        else
            Alo = Atry;
    }
    return Atry;
}

// Fade depths whose comparison with p is known: Qtot(lo) >= p and
// Qtot(hi) < p, so (Qtot never increasing) the same holds at and beyond each
// of them. Computed Qtot wobbles by a few units in its last place, so a point
// found by the search counts only when its Qtot clears p by kClearMargin
// (relative): a bisection midpoint beyond it then gives the same comparison,
// wobble or not.
struct TKnownSides {
    double p, lo, hi;

    bool learn(double A, double Q) {
        if (Q >= p * (1 + kClearMargin))
            lo = std::max(lo, A);
        else if (Q < p * (1 - kClearMargin))
            hi = std::min(hi, A);
        else
            return false;
        return true;
    }
    bool inside(double A) const { return A > lo && A < hi; }

    static constexpr double kClearMargin = 2e-14;
};

constexpr int kMaxSecantSteps = 12;
constexpr int kMaxProbes = 4;
// ln Qtot - ln p at the previous depth beyond which its search is not followed.
constexpr double kFarFromStart = 4;

double ulpAt(double A) {
    const double a = std::max(std::abs(A), 1.0);
    return std::nextafter(a, 2 * a) - a;
}

// A previous search whose depth and slope a new one may start from.
bool usableStart(const TFadeStart& start) { return start.known && start.slope < 0 && std::isfinite(start.slope); }

// The slope of g = ln Qtot - ln p between the ends of a bracket.
double bracketSlope(const TBracket& b, double lnp) {
    return ((std::log(b.Qhi) - lnp) - (std::log(b.Qlo) - lnp)) / (b.Ahi - b.Alo);
}

// One secant step on g = ln Qtot - ln p from (x1, g1) along `slope`, kept
// inside the known sides (a midpoint where the secant leaves them and both
// are finite); the slope moves to the one through both points when they
// differ in A and in a finite g (newSlope). nullopt where the secant leaves a
// side that is not known.
struct TSecantStep {
    double A, Q, g;
    bool newSlope;
};

template <class Exceedance>
std::optional<TSecantStep> secantStep(Exceedance& Q, const TKnownSides& known, double lnp, double x1, double g1,
                                      double& slope) {
    double x = x1 - g1 / slope;
    if (!known.inside(x)) {
        if (std::isinf(known.lo) || std::isinf(known.hi)) return std::nullopt;
        x = known.lo + (known.hi - known.lo) / 2;
    }
    const double Qx = Q(x);
    const double g = std::log(Qx) - lnp;
    const bool newSlope = x != x1 && std::isfinite(g) && std::isfinite(g1) && g != g1;
    if (newSlope) slope = (g - g1) / (x - x1);
    return TSecantStep{x, Qx, g, newSlope};
}

// Secant steps (secantStep) from x1 with the given slope until Qtot is within
// the margin of p or the steps stop moving; then the sides are closed around
// the estimate by probes on either side, twice the margin away by the last
// secant slope, widened until they clear it. Returns the last slope.
template <class Exceedance>
double secantSteps(Exceedance& Q, TKnownSides& known, double x1, double g1, double slope) {
    const double lnp = std::log(known.p);
    for (int step = 0; step < kMaxSecantSteps; ++step) {
        const std::optional<TSecantStep> next = secantStep(Q, known, lnp, x1, g1, slope);
        if (!next) break;
        const double moved = std::abs(next->A - x1);
        x1 = next->A;
        g1 = next->g;
        if (!known.learn(next->A, next->Q) || moved <= 16 * ulpAt(next->A)) break;
    }
    for (double side : {-1.0, 1.0}) {
        double distance = 2 * TKnownSides::kClearMargin / std::abs(slope);
        for (int probe = 0; probe < kMaxProbes && std::isfinite(distance); ++probe, distance *= 4) {
            const double A = x1 + side * distance;
            if (!known.inside(A) || known.learn(A, Q(A))) break;
        }
    }
    return slope;
}

// The secant steps from the ends of the bracket, within the sides known before.
template <class Exceedance>
TKnownSides secantSides(Exceedance& Q, const TKnownSides& before, const TBracket& b, TFadeStart& start) {
    const double p = before.p;
    TKnownSides known{p, std::max(b.Alo, before.lo),
                      std::min(b.Qhi < p ? b.Ahi : std::numeric_limits<double>::infinity(), before.hi)};
    if (std::isinf(known.hi)) return known;
    const double lnp = std::log(p);
    start.slope = secantSteps(Q, known, b.Ahi, std::log(b.Qhi) - lnp, bracketSlope(b, lnp));
    return known;
}

// The secant steps from where the previous search ended, with its slope: the
// fade depths of neighbouring paths (cells of a zone) differ little, so a few
// steps close the sides. Sides that stay open leave the search to the bracket.
template <class Exceedance>
TKnownSides sidesFromStart(Exceedance& Q, double p, TFadeStart& start) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    TKnownSides known{p, -kInfinity, kInfinity};
    if (!usableStart(start)) return known;
    const double Q0 = Q(start.depthDb);
    const double g0 = std::log(Q0) - std::log(p);
    known.learn(start.depthDb, Q0);
    if (!(std::abs(g0) <= kFarFromStart)) return known;
    start.slope = secantSteps(Q, known, start.depthDb, g0, start.slope);
    return known;
}

// The bracket and the bisection replayed within the known sides: a comparison
// they decide is not evaluated (its Qtot stands in as +inf above p or -inf
// below), so the bracket and every midpoint come out as they would with every
// point evaluated.
template <class Exceedance>
double replayWithin(Exceedance& Q, const TKnownSides& known) {
    const double p = known.p;
    auto decided = [&Q, &known](double A) {
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        if (A <= known.lo) return kInfinity;
        if (A >= known.hi) return -kInfinity;
        return Q(A);
    };
    const TBracket b = bracketPercent(decided, p, true);
    if (b.Qhi > p) return b.Ahi;
    if (b.Qlo < p) return b.Alo;
    return bisect(b, true, [&decided, p](double A) { return decided(A) < p; });
}

// Secant steps (secantStep) until the depth's distance from the root,
// |g / slope|, is at most kSettledDb by a slope through this search's last two
// points at most kCloseDb apart (a slope over a longer step may miss where
// ln Qtot bends, as where rain takes over from clear air), or until the known
// sides are that close. nullopt when the steps do not settle so, or when Qtot
// comes within the margin of p before: the replay decides those.
constexpr double kSettledDb = 1e-11;
constexpr double kCloseDb = 1e-3;

template <class Exceedance>
std::optional<double> secantUntilSettled(Exceedance& Q, TKnownSides& known, double x1, double g1, double& slope) {
    const double lnp = std::log(known.p);
    for (int step = 0; step < kMaxSecantSteps; ++step) {
        const std::optional<TSecantStep> next = secantStep(Q, known, lnp, x1, g1, slope);
        if (!next) return std::nullopt;
        const bool closeSlope = next->newSlope && std::abs(next->A - x1) <= kCloseDb;
        x1 = next->A;
        g1 = next->g;
        if (closeSlope && std::abs(next->g / slope) <= kSettledDb) return next->A;
        if (!known.learn(next->A, next->Q)) return std::nullopt;
        if (known.hi - known.lo <= kSettledDb) return known.lo + (known.hi - known.lo) / 2;
    }
    return std::nullopt;
}

// The settled secant from the previous depth when it is near, else from the
// ends of the bracket (which alone decides a depth beyond its widest ends).
template <class Exceedance>
std::optional<double> secantFromStartOrBracket(Exceedance& Q, double p, TFadeStart& start) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double lnp = std::log(p);
    TKnownSides known{p, -kInfinity, kInfinity};
    if (usableStart(start)) {
        const double Q0 = Q(start.depthDb);
        const double g0 = std::log(Q0) - lnp;
        // Within the margin of p already: settled by the previous search's slope, else left to the replay.
        if (!known.learn(start.depthDb, Q0))
            return std::abs(g0 / start.slope) <= kSettledDb ? std::optional(start.depthDb) : std::nullopt;
        if (std::abs(g0) <= kFarFromStart)
            if (const std::optional<double> depth = secantUntilSettled(Q, known, start.depthDb, g0, start.slope))
                return depth;
    }
    const TBracket b = bracketPercent(Q, p, true);
    if (b.Qhi > p) return b.Ahi;
    if (b.Qlo < p) return b.Alo;
    known.lo = std::max(known.lo, b.Alo);
    if (b.Qhi < p) known.hi = std::min(known.hi, b.Ahi);
    start.slope = bracketSlope(b, lnp);
    return secantUntilSettled(Q, known, b.Ahi, std::log(b.Qhi) - lnp, start.slope);
}

// Depths beyond this are left to the replay: the bisection cannot reach past
// the widest ends of its bracket (about 20465 dB).
constexpr double kSettledRangeDb = 10000;

template <class Exceedance>
double invert(Exceedance& Q, double p, TFadeSearch search, TFadeStart& start) {
    if (search == TFadeSearch::settledSecant) {
        const std::optional<double> depth = secantFromStartOrBracket(Q, p, start);
        if (depth && std::abs(*depth) < kSettledRangeDb) {
            start.depthDb = *depth;
            start.known = true;
            return *depth;
        }
    }
    if (search == TFadeSearch::bisectionWhenStable || search == TFadeSearch::bisectionAllSteps) {
        const TBracket b = bracketPercent(Q, p, false);
        if (b.Qhi > p) return b.Ahi;
        if (b.Qlo < p) return b.Alo;
        return bisect(b, search == TFadeSearch::bisectionWhenStable, [&Q, p](double A) { return Q(A) < p; });
    }
    TKnownSides known = sidesFromStart(Q, p, start);
    if (!std::isfinite(known.lo) || !std::isfinite(known.hi)) {
        const TBracket b = bracketPercent(Q, p, true);
        if (b.Qhi > p) return b.Ahi;
        if (b.Qlo < p) return b.Alo;
        known = secantSides(Q, known, b, start);
    }
    start.depthDb = replayWithin(Q, known);
    start.known = true;
    return start.depthDb;
}

}  // namespace

double fadeExceedance(TP2001Context& c, double A) {
    ++c.exceedanceCount;
    c.Qrain = rainExceedance(c, A);
    c.Qcaf = A >= 0 ? clearAirFadeExceedance(c, A) : clearAirEnhancementExceedance(c, A);
    const double Prain = c.rain ? c.Prain : 0.0;
    c.Qtot = c.Qcaf * (1 - Prain / 100) + c.Qrain * Prain / 100;
    return c.Qtot;
}

double fadeForPercent(TP2001Context& c, const TClimateData& climate, TFadeMethod method, TFadeStart* start) {
    TFadeStart none;
    TFadeStart& from = start ? *start : none;
    if (method.form == TExceedanceForm::direct) {
        auto direct = [&c](double A) { return fadeExceedance(c, A); };
        return invert(direct, climate.p, method.search, from);
    }
    TFadeExceedance factored(c);
    return invert(factored, climate.p, method.search, from);
}
