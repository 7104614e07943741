#pragma once
// TP2001Result: the outputs of one evaluation of the propagation model. Every
// evaluation overwrites every field.

struct TP2001Result {
    double pathKm = 0;            // d, path length, km
    double basicLossDb = 0;       // Lb, basic transmission loss exceeded for p % of time
    double freeSpaceDb = 0;       // Lbfs, including the height difference of the antennas
    double diffractionDb = 0;     // Ld
    double fadeDb = 0;            // A, fade depth exceeded for p %; negative is enhancement
    double gasDb = 0;             // Ag = Ao + Aw, gaseous absorption without rain
    double vapourDb = 0;          // Aw, water vapour without rain
    double vapourRainDb = 0;      // Awr, water vapour under rain
    double rainVapourWeight = 0;  // Fwvr, 0..1
};
