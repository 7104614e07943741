#pragma once
// The distribution of fade depth on the path, clear-air multipath and rain
// combined in proportion to the probability of rain, and its inversion at the
// time percentage p.
//
// Symbols:
//   A        fade depth, dB (negative values are enhancements)
//   Q0ca     notional time percentage of multipath activity, %
//   qt, qa   shape factors of the clear-air fade distribution
//   qs, qe   shape factors of the clear-air enhancement distribution
//   Qcaf     time percentage that A is exceeded in clear air, %
//   R        rain rate that gives the fade A in one rain-height bucket, mm/h
//   Qrain    time percentage that A is exceeded in rain, %
//   Prain    probability of rain on the path, %
//   Qtot     time percentage that A is exceeded, %
//   p        time percentage of the link, % (climate)
//   s, Alo, Ahi, Qlo, Qhi  search step and bracket of the inversion, dB and %
//   N        number of bisection steps after the bracket, round(s / 0.01)

#include "climate/climate_data.h"
#include "propagation/p2001_context.h"

// Qrain(A), %: the time percentage that the rain alone gives a fade above A,
// 100 for A < 0, 0 on a path free of rain. Needs rainPrep first.
double rainExceedance(const TP2001Context& c, double A);

// Qtot(A), %, between 0 and 100 and non-increasing in A. Needs clearAirPrep and
// rainPrep first. A non-positive Q0ca is replaced by 1e-9 in the context at
// the first fade (A >= 0) it meets; Qrain, Qcaf, Qtot and exceedanceCount of
// the context are updated.
double fadeExceedance(TP2001Context& c, double A);

// How the fade depth at p is found. The model uses the default; the other
// forms are the reference it is checked and measured against.
enum class TExceedanceForm {
    factored,  // TFadeExceedance (fade_exceedance.h): A-independent parts worked out once
    direct,    // fadeExceedance above, every term from scratch at every A
};

enum class TFadeSearch {
    // The bisection below, replayed: a few secant steps on ln Qtot (from the
    // depth of the caller's previous search when it is near, else from the
    // bracket) find a bracket of a few units in the last place around the fade
    // depth, proven by evaluating at its ends. Qtot never increases with A, so
    // every bisection midpoint outside the bracket has a known comparison with
    // p; only those inside it are evaluated. The result is the bisection's, bit
    // for bit.
    bracketedReplay,
    // Secant steps on ln Qtot, from the caller's previous depth when it is near,
    // else from the bracket, until the distance to the depth (by the slope
    // through the last two points, at most 1e-3 dB apart) is below 1e-11 dB;
    // where they do not settle so, the replay above. Far fewer evaluations than the replay; the depth agrees
    // with the bisection's within about 1e-11 dB, and in its last digits
    // depends on where the search started. Zone cells use it.
    settledSecant,
    // Bisection, stopped as soon as the midpoint repeats: from then on every
    // step would evaluate the same point with the same outcome, so the result
    // is bit-identical to the full run.
    bisectionWhenStable,
    // Bisection, all N + 1 steps.
    bisectionAllSteps,
};

struct TFadeMethod {
    TExceedanceForm form = TExceedanceForm::factored;
    TFadeSearch search = TFadeSearch::bracketedReplay;
};

// The way the fade depth was found before the factored form and the replay.
inline constexpr TFadeMethod kDirectBisection{TExceedanceForm::direct, TFadeSearch::bisectionWhenStable};

// The fade depth A, dB, that is exceeded for climate.p % of the time: the
// bracket [-5, 5] dB is widened by doubling steps (ten times at most) until it
// holds p, then bisected. When no bracket holds p the bracket end nearest to p
// is returned (Ahi while Qhi > p, else Alo). Qrain, Qcaf and Qtot of the
// context are left at the last point evaluated, which depends on the search.
//
// start: where the previous search of the caller ended, or null. The replayed
// search and the settled secant start their secant steps there and update it;
// the replay's result does not depend on it (only the number of evaluations
// does), the settled secant's only in digits below 1e-11 dB.
double fadeForPercent(TP2001Context& c, const TClimateData& climate, TFadeMethod method = {},
                      TFadeStart* start = nullptr);
