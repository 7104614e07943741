#pragma once
// The combination of the four sub-models of the complete P.2001 model into the
// basic transmission loss not exceeded for p % of time (Recommendation ITU-R
// P.2001, Section 5).
//
// Symbols (dB):
//   Lbm1 ... Lbm4  losses of the sub-models (any of them may be +inf)
//   Lbm12          sub-models 1 and 2 combined as powers (5.1.1)
//   Lm             the least of the terms combined
//   Lb             the basic transmission loss (5.2.1), between Lm - 5 log10(3) and Lm

struct TSubModelLosses {
    double Lbm12 = 0, Lb = 0;
};

// Each sum is taken relative to its least term, so losses of 1e10 dB or +inf
// neither overflow nor underflow.
TSubModelLosses combineSubModels(double Lbm1, double Lbm2, double Lbm3, double Lbm4);
