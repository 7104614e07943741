/*
 * Takes the loss of sub-model 1, derives three further losses on the same profile, and combines
 * the four into Lb. complete2001 checks the terminals, runs all2001, and gathers the reused values
 * from the workspace context, the result and the climate record into one TSubModel1Values.
 * completeSubModels then builds the path geometry first, because the three further sub-models all
 * read it, runs them, and combines their losses with Lbm1. It can also be called directly with
 * sub-model 1 values from elsewhere.
 */
#include "propagation/complete2001.h"

#include <cmath>
#include <string>

#include "base/tav_error.h"
#include "propagation/all2001.h"
#include "propagation/sub_model_combination.h"

namespace {

constexpr double kMaxGainDbi = 100;

// Both tests state what is accepted and are then negated, so a NaN coordinate or gain, for which
// every comparison is false, throws as well. The limits themselves pass: latitude 90 or a gain of
// -100 is accepted.
void checkEnds(const TCompleteEnds& ends) {
    const auto pointAccepted = [](TLatLon p) {
        return p.latDeg >= -90 && p.latDeg <= 90 && p.lonDeg >= -360 && p.lonDeg <= 360;
    };
    if (!pointAccepted(ends.tx) || !pointAccepted(ends.rx))
        throw TavError("Координаты концов трассы для полной модели P.2001 вне пределов: широта должна быть от -90 до 90°, "
                       "долгота от -360 до 360°.");
    if (!(std::abs(ends.Gt) <= kMaxGainDbi && std::abs(ends.Gr) <= kMaxGainDbi))
        throw TavError("Усиление антенны для полной модели P.2001 должно быть от -100 до 100 дБи.");
}

TCompletePath completePath(const TSubModel1Values& m1, std::span<const double> dist, std::span<const double> hgt,
                           const TCompleteEnds& ends, const TP2001Maps& maps, const TGreatCircle& circle) {
    TCompletePath x;
    x.Bt2rDeg = circle.bearingDeg();
    x.Dgc = circle.dgcKm();
    // These points use the profile length d, not Dgc, which comes from the coordinates. With d =
    // 200 km they lie at 100, 50 and 150 km, even if Dgc differs slightly.
    x.mid = circle.point(m1.d / 2);
    x.quarter1 = circle.point(m1.d / 4);
    x.quarter3 = circle.point(3 * m1.d / 4);
    // The order is fixed from here: the segments need the angles in extras, and zcv needs the
    // common volume found with the segments. Both brace lists are matched by position, so two
    // swapped doubles would still compile.
    x.extras = pathExtras({dist, hgt, m1.thetat, m1.thetar, m1.ae, m1.hstip, m1.hsrip, m1.hts, m1.hrs, m1.ilt, m1.ilr});
    x.segments = troposcatterSegments(
        {m1.d, m1.hts, m1.hrs, x.extras.thetatpos, x.extras.thetarpos, x.extras.thetae, m1.ae}, circle);
    x.zcv = tropoClimZoneAt(maps, x.segments.cv);
    x.zt = tropoClimZoneAt(maps, ends.tx);
    x.zr = tropoClimZoneAt(maps, ends.rx);
    return x;
}

TAnomalousResult subModel2(const TSubModel1Values& m1, const TCompletePath& path, std::span<const double> dist,
                           std::span<const std::uint8_t> zone) {
    TAnomalousInput in;
    in.f = m1.f;
    in.d = m1.d;
    in.dist = dist;
    in.zone = zone;
    in.omega = m1.omega;
    in.hts = m1.hts;
    in.hrs = m1.hrs;
    in.htea = path.extras.htea;
    in.hrea = path.extras.hrea;
    in.hm = path.extras.hm;
    in.thetat = m1.thetat;
    in.thetar = m1.thetar;
    in.dlt = m1.dlt;
    in.dlr = m1.dlr;
    in.ae = m1.ae;
    in.phimn = path.mid.latDeg;
    // Mind the names: p here is the adjusted percentage Tpcp, while climate.p ends up in q.
    in.p = m1.Tpcp;
    in.q = m1.Tpcq;
    in.Agsur = m1.Agsur;
    return anomalousPropagation(in);
}

TTroposcatterResult subModel3(const TSubModel1Values& m1, const TCompletePath& path, int z,
                              std::span<const double> hgt, const TCompleteEnds& ends, const TP2001Maps& maps) {
    TTroposcatterInput in;
    in.f = m1.f;
    in.d = m1.d;
    in.pol = m1.pol;
    in.p = m1.Tpcp;
    in.q = m1.Tpcq;
    in.thetat = m1.thetat;
    in.thetar = m1.thetar;
    in.thetatpos = path.extras.thetatpos;
    in.thetarpos = path.extras.thetarpos;
    in.thetae = path.extras.thetae;
    in.ae = m1.ae;
    in.hts = m1.hts;
    in.hrs = m1.hrs;
    // Ground heights at the two ends, unlike hts and hrs, which are antenna altitudes. front() and
    // back() require a non-empty profile.
    in.hgtTx = hgt.front();
    in.hgtRx = hgt.back();
    in.Gt = ends.Gt;
    in.Gr = ends.Gr;
    in.Lbfs = m1.Lbfs;
    in.z = z;
    in.segments = path.segments;
    // Rain climate is looked up separately for each segment, but surface vapour at the terminals
    // themselves.
    in.rainT = rainClimateAt(maps, path.segments.tcvMid);
    in.rainR = rainClimateAt(maps, path.segments.rcvMid);
    in.rhoSurTx = surfaceVapourAt(maps, ends.tx);
    in.rhoSurRx = surfaceVapourAt(maps, ends.rx);
    return troposcatter(in);
}

TSporadicEResult subModel4(const TSubModel1Values& m1, const TCompletePath& path, const TP2001Maps& maps) {
    TSporadicEInput in;
    in.f = m1.f;
    in.d = m1.d;
    in.thetat = m1.thetat;
    in.thetar = m1.thetar;
    in.dlt = m1.dlt;
    in.dlr = m1.dlr;
    in.ae = m1.ae;
    in.Foes1 = foEsAt(maps, m1.Tpcp, path.mid);
    // Two hops reflect near both quarter points, so the lower critical frequency governs: 5 and 4
    // MHz give 4.
    in.Foes2 = std::min(foEsAt(maps, m1.Tpcp, path.quarter1), foEsAt(maps, m1.Tpcp, path.quarter3));
    return sporadicE(in);
}

}  // namespace

// Call this only after all2001 has filled the context for the same path. The result's pol is a
// view, so the text behind it must outlive the result.
TSubModel1Values subModel1Values(const TP2001Context& c, const TP2001Result& r, const TClimateData& climate) {
    TSubModel1Values m1;
    m1.d = c.d;
    m1.f = c.f;
    m1.pol = c.pol;
    m1.hts = c.hts;
    m1.hrs = c.hrs;
    m1.ae = climate.ae;
    m1.thetat = c.thetat;
    m1.thetar = c.thetar;
    m1.dlt = c.dlt;
    m1.dlr = c.dlr;
    m1.ilt = c.ilt;
    // Not c.ilr: diffLoss overwrites that with the Bullington maximum when the real profile is
    // obstructed, whereas the further sub-models need the receiver's horizon point.
    m1.ilr = c.ilrHorizon;
    m1.hstip = c.hst;
    m1.hsrip = c.hsr;
    m1.omega = c.omega;
    m1.Agsur = r.gasDb;
    m1.Lbfs = r.freeSpaceDb;
    m1.Lbm1 = r.basicLossDb;
    m1.Tpcp = climate.availAdj;
    m1.Tpcq = climate.p;
    return m1;
}

// Does not check the ends itself; a direct caller must supply coordinates and gains within the
// limits complete2001 enforces.
TCompleteSubModels completeSubModels(const TSubModel1Values& m1, std::span<const double> dist,
                                     std::span<const double> hgt, std::span<const std::uint8_t> zone,
                                     const TCompleteEnds& ends, const TP2001Maps& maps) {
    // Runs from transmitter to receiver, matching profile point 0 at ends.tx; reversing it would
    // swap the quarter points.
    const TGreatCircle circle(ends.tx, ends.rx);
    TCompleteSubModels x;
    x.path = completePath(m1, dist, hgt, ends, maps, circle);
    // Must precede subModel3, which takes this single zone rather than the three it is drawn from.
    x.Ztropo = troposcatterZone(x.path.zcv, x.path.zt, x.path.zr);
    x.anomalous = subModel2(m1, x.path, dist, zone);
    x.troposcatter = subModel3(m1, x.path, x.Ztropo, hgt, ends, maps);
    x.sporadicE = subModel4(m1, x.path, maps);
    const TSubModelLosses combined = combineSubModels(m1.Lbm1, x.anomalous.Lbm2, x.troposcatter.Lbm3, x.sporadicE.Lbm4);
    x.Lbm12 = combined.Lbm12;
    x.Lb = combined.Lb;
    return x;
}

TComplete2001Result complete2001(const TClimateData& climate, const TP2001Maps& maps, std::span<const double> dist,
                                 std::span<const double> hgt, std::span<const std::uint8_t> zone, double f,
                                 double hg1, double hg2, std::string_view pol, const TCompleteEnds& ends,
                                 TP2001Workspace& work) {
    // Checked before all2001 so that bad ends are rejected before any work is done and the
    // workspace stays untouched.
    checkEnds(ends);
    TComplete2001Result r;
    r.subModel1 = all2001(climate, dist, hgt, zone, f, hg1, hg2, pol, work);
    // Reads the context all2001 has just filled, so no other calculation may use this workspace in
    // between.
    const TSubModel1Values m1 = subModel1Values(work.context(), r.subModel1, climate);
    const TCompleteSubModels x = completeSubModels(m1, dist, hgt, zone, ends, maps);
    r.Lb = x.Lb;
    r.Lbm1 = m1.Lbm1;
    r.Lbm2 = x.anomalous.Lbm2;
    r.Lbm3 = x.troposcatter.Lbm3;
    r.Lbm4 = x.sporadicE.Lbm4;
    r.Lbm12 = x.Lbm12;
    r.Tpcp = m1.Tpcp;
    r.Tpcq = m1.Tpcq;
    r.Lba = x.anomalous.Lba;
    r.Aac = x.anomalous.Aac;
    r.Aad = x.anomalous.Aad;
    r.Aat = x.anomalous.Aat;
    r.Lbs = x.troposcatter.Lbs;
    r.A2 = x.troposcatter.fading.A2;
    r.Ags = x.troposcatter.gases.Ags;
    r.Ztropo = x.Ztropo;
    r.Lbe = x.sporadicE.Lbe;
    r.Foes1 = x.sporadicE.Foes1;
    r.Foes2 = x.sporadicE.Foes2;
    r.Lbes1 = x.sporadicE.Lbes1;
    r.Lbes2 = x.sporadicE.Lbes2;
    return r;
}
