/*
 * Works out the troposcatter loss from the geometry, climate and segments the caller supplies.
 * scatterLoss fills the terms up to Lbs; troposcatter then gets the fades and gas absorptions of
 * the two segments and joins them in Lbm3. Here p acts through C alone, while q sets the fades.
 */
#include "propagation/troposcatter.h"

#include <algorithm>
#include <cmath>

namespace {

enum class TY90Form { e6, e7, e8, e9, e10 };

struct TZoneParameters {
    double M, gamma;
    TY90Form form;
};

// Table E.1, by zone code 0 ... 6.
constexpr TZoneParameters kZones[] = {
    {116, 0.27, TY90Form::e7},   {129.6, 0.33, TY90Form::e8}, {119.73, 0.27, TY90Form::e6},
    {109.3, 0.32, TY90Form::e9}, {128.5, 0.27, TY90Form::e10}, {119.73, 0.27, TY90Form::e6},
    {123.2, 0.27, TY90Form::e6},
};

// A cubic in ds between 100 km and an upper distance, constant beyond both.
double cubicInDs(double ds, double below100, double upper, double aboveUpper, double a3, double a2, double a1, double a0) {
    if (ds < 100) return below100;
    if (ds >= upper) return aboveUpper;
    return a3 * ds * ds * ds + a2 * ds * ds + a1 * ds + a0;
}

double Y90Of(TY90Form form, double f, double htrop, double ds) {
    switch (form) {
        case TY90Form::e6: return -2.2 - (8.1 - 0.23 * std::min(f, 4.0)) * std::exp(-0.137 * htrop);  // (E.6)
        case TY90Form::e7: return -9.5 - 3 * std::exp(-0.137 * htrop);                                  // (E.7)
        case TY90Form::e8: return cubicInDs(ds, -8.2, 1000, -3.4, 1.006e-8, -2.569e-5, 0.02242, -10.2);  // (E.8)
        case TY90Form::e9: return cubicInDs(ds, -10.845, 465, -8.4, -4.5e-7, 4.45e-4, -0.122, -2.645);  // (E.9)
        case TY90Form::e10: return cubicInDs(ds, -11.5, 550, -4, -8.519e-8, 7.444e-5, -4.18e-4, -12.1);  // (E.10)
    }
    return 0;
}

// (E.11)
double conversionFactor(double p) {
    // p must lie strictly between 0 and 100 for C to stay finite: p = 50 gives 0, p = 90 about
    // 1.005 and p = 10 about -1.005.
    if (p >= 50) return 1.26 * std::pow(-std::log10((100 - p) / 50), 0.63);
    return -1.26 * std::pow(-std::log10(p / 50), 0.63);
}

// Lbs and its terms (E.1)-(E.17).
void scatterLoss(const TTroposcatterInput& in, TTroposcatterResult& x) {
    const TZoneParameters& zone = kZones[in.z];
    // thetae is in radians, hence the 1000. With theta = 20, d = 200 and ae = 8500 the next lines
    // give H = 1, htrop = 0.425 and ds = 170.
    x.theta = 1000 * in.thetae + in.thetat + in.thetar;                 // (E.1)
    const double H = 0.25e-3 * x.theta * in.d;                          // (E.3)
    const double htrop = 0.125e-6 * x.theta * x.theta * in.ae;          // (E.4)
    x.LN = 20 * std::log10(5 + zone.gamma * H) + 4.34 * zone.gamma * htrop;  // (E.2)
    const double ds = 0.001 * x.theta * in.ae;                          // (E.5)
    x.Y90 = Y90Of(zone.form, in.f, htrop, ds);                          // (E.6)-(E.10)
    x.C = conversionFactor(in.p);
    x.Yp = x.C * x.Y90;                                                 // (E.12)
    // Keeps the logarithm finite when theta is zero or negative; H, htrop and ds still use theta
    // itself.
    x.thetas = std::max(x.theta, 1e-6);
    x.Ldist = std::max(10 * std::log10(in.d) + 30 * std::log10(x.thetas) + x.LN,
                       20 * std::log10(in.d) + 0.573 * x.thetas + 20);  // (E.13)
    const double halfLog = std::log10(0.5 * in.f);
    x.Lfreq = 25 * std::log10(in.f) - 2.5 * halfLog * halfLog;          // (E.14)
    x.Lcoup = 0.07 * std::exp(0.055 * (in.Gt + in.Gr));                // (E.15)
    // Yp is subtracted: p = 10 with Y90 = -8 gives Yp of about 8, so the loss falls for small p.
    x.Lbs = std::max(zone.M + x.Lfreq + x.Ldist + x.Lcoup - x.Yp, in.Lbfs);  // (E.16), (E.17)
}

}  // namespace

int troposcatterZone(int zcv, int zt, int zr) {
    if (zcv != 0) return zcv;
    if (zt > 0 && zr > 0) return std::min(zt, zr);
    // A plain minimum would let the 0 of a terminal over sea win, so the other terminal's land
    // zone is taken alone.
    if (zt > 0) return zt;
    return zr > 0 ? zr : 0;
}

TTroposcatterResult troposcatter(const TTroposcatterInput& in) {
    TTroposcatterResult x;
    scatterLoss(in, x);
    const TTroposcatterSegments& s = in.segments;
    x.fading = troposcatterFading(in.f, in.pol, in.q, in.d, {in.rainT, in.hts, s.hcv, s.dtcv},
                                  {in.rainR, in.hrs, s.hcv, s.drcv});
    x.gases = troposcatterGases(in.f, {in.rhoSurTx, in.hgtTx, in.thetatpos, s.dtcv},
                                {in.rhoSurRx, in.hgtRx, in.thetarpos, s.drcv});
    // Ags already holds Aws, so only the extra absorption in rain is added, by the mean weight:
    // with both weights 1 the gases come to Aos + Awrs.
    x.Lbm3 = x.Lbs + x.fading.A2 + 0.5 * (x.fading.Fwvrt + x.fading.Fwvrr) * (x.gases.Awrs - x.gases.Aws) +
             x.gases.Ags;  // (4.3.8)
    return x;
}
