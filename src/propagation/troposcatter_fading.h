#pragma once
// Rain and clear-air fading of a troposcatter path: each of its two segments,
// terminal to common volume, gets the rain preparation of sub-model 1 with its
// own climate, heights and length (Attachment C.2 of Recommendation ITU-R
// P.2001), the exceedance of (4.3.5) without multipath, and the inversion of
// Attachment I; the two fades combine by (4.3.6).
//
// Symbols (dB, %, m above sea, km):
//   q               time percentage the fade is exceeded (Tpcq)
//   hrainlo, hrainhi  the segment's terminal altitude and the common-volume height
//   drain           segment length; dtcv, drcv those of the two segments, d the path's
//   Q0ra            probability of rain on the segment
//   Qrain, Qcaf     exceedance of a fade A in rain and in clear air (a step at 0 dB)
//   A2t, A2r        fades of the transmitter and receiver segments exceeded for q %
//   A2              fade of the troposcatter path
//   Fwvrt, Fwvrr    rain-time water-vapour weights of the segments, 0 ... 1

#include <cmath>
#include <string_view>

#include "propagation/fade_distribution.h"
#include "propagation/point_climate.h"

struct TRainSegment {
    TRainClimate climate;  // at the segment's midpoint
    double hrainlo = 0, hrainhi = 0, drain = 0;
};

struct TTroposcatterFading {
    double A2t = 0, A2r = 0, A2 = 0;
    double Fwvrt = 0, Fwvrr = 0;
};

// The fade A exceeded for q % of a distribution Q(A) that does not increase
// with A, by the bisection of Attachment I: the bracket -5 ... 5 dB is widened
// (at most 11 times) and then halved ceil(3.32 log10(Astep / 0.01)) + 1 times;
// the result is the middle of the last bracket. order(A) is the sign of
// Q(A) - q (-1, 0 or 1): the bisection only compares.
template <class Order>
double invertExceedance(Order order);

// f GHz, pol "V" vertical, anything else horizontal. form: how Qrain is
// evaluated; the factored form (the model's) makes the same comparisons as the
// direct one (its reference), so both give the same fades to the last bit.
TTroposcatterFading troposcatterFading(double f, std::string_view pol, double q, double d, const TRainSegment& t,
                                       const TRainSegment& r, TExceedanceForm form = TExceedanceForm::factored);

template <class Order>
double invertExceedance(Order order) {
    double Ahigh = 5, Alow = -5, Astep = 10;  // (I.2.1)-(I.2.3)
    int high = order(Ahigh), low = order(Alow);  // (I.2.4): q against Q(Ahigh), Q(Alow)
    for (int round = 1; round <= 11 && (high > 0 || low < 0); ++round) {
        Astep = 2 * Astep;
        if (high > 0) {
            Alow = Ahigh;
            low = high;
            Ahigh = Ahigh + Astep;
            high = order(Ahigh);
        } else {
            Ahigh = Alow;
            high = low;
            Alow = Alow - Astep;
            low = order(Alow);
        }
    }
    double Atry = (Alow + Ahigh) / 2;  // (I.2.5)
    const int Niter = static_cast<int>(std::ceil(3.32 * std::log10(Astep / 0.01)));
    for (int step = 0; step <= Niter; ++step) {
        if (order(Atry) < 0)  // (I.2.6): Q(Atry) < q
            Ahigh = Atry;
        else
            Alow = Atry;
        Atry = (Alow + Ahigh) / 2;
    }
    return Atry;
}
