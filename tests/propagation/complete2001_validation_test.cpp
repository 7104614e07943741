// The complete model against the ITU's own validation examples (two paths,
// 4,430 cases): every step of sub-models 2, 3 and 4 and the combination with the
// ITU's sub-model-1 quantities swapped in, and Lb with the engine's own sub-model
// 1 (its deliberate rules move Lb by a few hundredths of a dB at most).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "climate/complete_model_maps.h"
#include "climate/geo_clim.h"
#include "propagation/all2001.h"
#include "propagation/complete2001.h"
#include "propagation/itu_validation_fixture.h"

namespace {

using ituvalidation::TCase;
using ituvalidation::TDifferences;
using ituvalidation::TPath;

// The path has to end in a separator, because "ITU/TropoClim.txt" is appended to it directly.
const std::string kItuGeoData = TAV_SHARED_GEODATA;

// One map is checked on behalf of the whole set. With the error_code overload a path that cannot
// be examined yields false instead of an exception, so the tests skip.
bool mapsPresent() {
    std::error_code ec;
    return std::filesystem::exists(kItuGeoData + "ITU/TropoClim.txt", ec);
}

// Constructing one reads both sets of maps from disk, through the member initialisers. view()
// pairs them in the form the model takes.
struct TMaps {
    TClimateMaps climate = readClimateMaps(kItuGeoData);
    TCompleteModelMaps complete = readCompleteModelMaps(kItuGeoData);
    TP2001Maps view() const { return {climate, complete}; }
};

// The static is built at the first call, so the maps are read once for both tests and not at all
// when the tests skip. Call it only after mapsPresent() has returned true.
const TMaps& maps() {
    static const TMaps kept;
    return kept;
}

// The braces follow the member order: transmitter, receiver, then their gains. Latitude comes
// before longitude in each terminal.
TCompleteEnds endsOf(const TPath& path, const TCase& row) {
    return {{path.txLat, path.txLon}, {path.rxLat, path.rxLon}, row["Gtx"], row["Grx"]};
}

// The ITU's sub-model-1 quantities of the case.
TSubModel1Values ituSubModel1(const TCase& row) {
    // Each value is copied from the row and none is computed by the engine, so a difference found
    // later cannot come from the engine's sub-model 1.
    TSubModel1Values m1;
    m1.d = row["D"];
    m1.f = row["GHz"];
    // Only a flag of exactly 1 gives "V"; every other value gives "H".
    m1.pol = row["FlagVp"] == 1 ? "V" : "H";
    m1.hts = row["Hts"];
    m1.hrs = row["Hrs"];
    m1.ae = row["Reff50"];
    m1.thetat = row["Thetat"];
    m1.thetar = row["Thetar"];
    m1.dlt = row["Dlt"];
    m1.dlr = row["Dlr"];
    // The table counts profile points from 1 and the engine from 0, so Nlt = 1 becomes index 0.
    // The columns are read as numbers, hence the cast.
    m1.ilt = static_cast<int>(row["Nlt"]) - 1;
    m1.ilr = static_cast<int>(row["Nlr"]) - 1;
    m1.hstip = row["Hstip"];
    m1.hsrip = row["Hsrip"];
    m1.omega = row["Fsea"];
    m1.Agsur = row["Agsur"];
    m1.Lbfs = row["Lbfs"];
    m1.Lbm1 = row["Lbm1"];
    // Both percentages come from the row too, which is why completeSubModels needs no climate
    // data.
    m1.Tpcp = row["Tpcp"];
    m1.Tpcq = row["Tpcq"];
    return m1;
}

// Compares the geometry that the sub-models start from. The lambda binds the path and the row, so
// each line below pairs just a column with the engine's value.
void checkPath(TDifferences& diff, const TCompletePath& x, const TPath& path, const TCase& row) {
    const auto check = [&](const char* column, double ours) { diff.check(column, ours, row[column], path, row); };
    check("Bt2rDeg", x.Bt2rDeg);
    check("Dgc", x.Dgc);
    // Column names ending in "e" hold longitudes and those ending in "n" latitudes. Swapping a
    // pair would compare the wrong coordinates.
    check("Phime", x.mid.lonDeg);
    check("Phimn", x.mid.latDeg);
    check("Phi1qe", x.quarter1.lonDeg);
    check("Phi1qn", x.quarter1.latDeg);
    check("Phi3qe", x.quarter3.lonDeg);
    check("Phi3qn", x.quarter3.latDeg);
    check("Phicve", x.segments.cv.lonDeg);
    check("Phicvn", x.segments.cv.latDeg);
    check("Phitcve", x.segments.tcvMid.lonDeg);
    check("Phitcvn", x.segments.tcvMid.latDeg);
    check("Phircve", x.segments.rcvMid.lonDeg);
    check("Phircvn", x.segments.rcvMid.latDeg);
    check("Thetatpos", x.extras.thetatpos);
    check("Thetarpos", x.extras.thetarpos);
    check("Thetae", x.extras.thetae);
    check("Hstipa", x.extras.hstipa);
    check("Hsripa", x.extras.hsripa);
    check("Mses", x.extras.mses);
    check("Htea", x.extras.htea);
    check("Hrea", x.extras.hrea);
    check("Hm", x.extras.hm);
    check("Dtcv", x.segments.dtcv);
    check("Drcv", x.segments.drcv);
    check("Hcv", x.segments.hcv);
}

// Goes through sub-models 2, 3 and 4 in order and ends with the combined Lb, so the report can
// show at which step a difference first appears.
void checkSubModels(TDifferences& diff, const TCompleteSubModels& x, const TPath& path, const TCase& row) {
    const auto check = [&](const char* column, double ours) { diff.check(column, ours, row[column], path, row); };
    const TAnomalousResult& a = x.anomalous;
    check("Dtm", a.dtm);
    check("Dlm", a.dlm);
    check("Dct", a.dct);
    check("Dcr", a.dcr);
    check("Aac", a.Aac);
    check("Aad", a.Aad);
    // The column is called dAat, though the value compared is Aat itself.
    check("dAat", a.Aat);
    check("Lba", a.Lba);
    check("Lbm2", a.Lbm2);
    const TTroposcatterResult& t = x.troposcatter;
    check("Ztropo", x.Ztropo);
    check("Thetas", t.thetas);
    check("Lbs", t.Lbs);
    check("Fwvrxt", t.fading.Fwvrt);
    check("Fwvrrx", t.fading.Fwvrr);
    check("A2t", t.fading.A2t);
    check("A2r", t.fading.A2r);
    check("A2", t.fading.A2);
    check("Aotcv", t.gases.t.Ao);
    check("Awtcv", t.gases.t.Aw);
    check("Awrtcv", t.gases.t.Awr);
    check("Aorcv", t.gases.r.Ao);
    check("Awrcv", t.gases.r.Aw);
    check("Awrrcv", t.gases.r.Awr);
    check("Aos", t.gases.Aos);
    check("Aws", t.gases.Aws);
    check("Awrs", t.gases.Awrs);
    check("Ags", t.gases.Ags);
    check("Lbm3", t.Lbm3);
    const TSporadicEResult& e = x.sporadicE;
    check("Foes1", e.Foes1);
    check("Foes2", e.Foes2);
    check("GAM1", e.GAM1);
    check("GAM2", e.GAM2);
    check("Lp1t", e.Lp1t);
    check("Lp1r", e.Lp1r);
    check("Lp2t", e.Lp2t);
    check("Lp2r", e.Lp2r);
    check("Lbes1", e.Lbes1);
    check("Lbes2", e.Lbes2);
    check("Lbm4", e.Lbm4);
    check("Lb", x.Lb);
}

TEST(Complete2001Validation, EveryStepMatchesTheItuWithItsSubModel1Quantities) {
    SKIP_WITHOUT_ITU_VALIDATION();
    // GTEST_SKIP returns from the test, so maps() below is not reached without its data.
    if (!mapsPresent()) GTEST_SKIP() << "the complete model's maps are absent: " << kItuGeoData << "ITU";
    TDifferences diff;
    for (const TPath& path : ituvalidation::paths()) {
        for (const TCase& row : path.cases) {
            const TCompleteSubModels x =
                completeSubModels(ituSubModel1(row), path.dist, path.hgt, path.zone, endsOf(path, row), maps().view());
            checkPath(diff, x.path, path, row);
            checkSubModels(diff, x, path, row);
        }
    }
    // The report is printed on success as well. The single check comes after the loops, so one bad
    // case does not hide the others.
    std::cout << "With the ITU's sub-model-1 quantities:\n" << diff.report();
    EXPECT_EQ(diff.failures(), 0);
}

// The engine's own sub-model 1 with each case's antenna heights, frequency and
// availability Tpc, its climate from the maps at the great-circle midpoint of
// the path (as the ITU reads them; the plain mean of the terminals, the
// engine's rule for links, lies 0.02 degrees away on b2iseac and moves the rain
// fade at 50 GHz by up to 1 dB).
TEST(Complete2001Validation, LbWithTheEnginesSubModel1IsWithinItsRules) {
    SKIP_WITHOUT_ITU_VALIDATION();
    if (!mapsPresent()) GTEST_SKIP() << "the complete model's maps are absent: " << kItuGeoData << "ITU";
    // Lb may differ by 0.06 here, which leaves room for the engine's deliberate rules.
    TDifferences lb(0.06);
    TDifferences others(1e300);  // reported only: they follow the engine's ae and omega
    // One workspace serves all the cases, so the test also covers reuse after a different path or
    // frequency.
    TP2001Workspace work;
    for (const TPath& path : ituvalidation::paths()) {
        for (const TCase& row : path.cases) {
            const TCompleteEnds ends = endsOf(path, row);
            // Half the profile's own length is used, not half of the circle's computed distance.
            const TLatLon mid = TGreatCircle(ends.tx, ends.rx).point(path.dist.back() / 2);
            TInputData input;
            // Both terminals are set to the midpoint, so their mean, which the engine takes for
            // links, is the midpoint itself. Two latitudes of 55.8 average to 55.8.
            input.latitude = {0, mid.latDeg, mid.latDeg};
            input.longitude = {0, mid.lonDeg, mid.lonDeg};
            input.availabilityPercent = row["Tpc"];
            const TClimateData climate = geoClim(input, maps().climate);
            const TComplete2001Result r = complete2001(climate, maps().view(), path.dist, path.hgt, path.zone,
                                                       row["GHz"], row["Htg"], row["Hrg"], "V", ends, work);
            lb.check("Lb", r.Lb, row["Lb"], path, row);
            others.check("Lbm1", r.Lbm1, row["Lbm1"], path, row);
            others.check("Lbm2", r.Lbm2, row["Lbm2"], path, row);
            others.check("Lbm3", r.Lbm3, row["Lbm3"], path, row);
            others.check("Lbm4", r.Lbm4, row["Lbm4"], path, row);
        }
    }
    // Both reports are printed, but only the one for Lb decides the result.
    std::cout << "With the engine's sub-model 1:\n" << lb.report() << others.report();
    EXPECT_EQ(lb.failures(), 0);
}

}  // namespace
