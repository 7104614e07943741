// The profile CSV of "tav-calc model" on any text, and the model on every
// profile it accepts: at a low and a high frequency, with both polarisations,
// every term of the result is a finite number.

#include <array>
#include <cmath>

#include "app/calc/profile_csv.h"
#include "climate/geo_clim.h"
#include "base/tav_error.h"
#include "propagation/all2001.h"
#include "support/constant_itu_maps.h"
#include "support/fuzz_property.h"
#include "support/private_work_folder.h"

namespace {

const std::string kProfileFile = "profile.csv";

struct TRadio {
    double f, hg1, hg2;
    const char* pol;
};

// Each radio pairs one frequency with one polarisation and swaps which end has the higher antenna
// (10 and 25, then 40 and 3), so two runs per profile cover these choices without trying every
// combination.
constexpr std::array<TRadio, 2> kRadios{{{0.15, 10, 25, "V"}, {38, 40, 3, "H"}}};

// Built on the first call and shared by every later input, since the climate does not depend on
// the fuzzed bytes. The maps must be on disk before geoClim is given their folder.
const TClimateData& climate()
{
    static const TClimateData data = [] {
        const std::string geoDataPath = "GeoData/";
        writeConstantItuMaps(geoDataPath);
        TInputData input;
        input.latitude = {0, 55.7, 55.9};
        input.longitude = {0, 37.5, 37.8};
        input.availabilityPercent = 99.99;
        return geoClim(input, geoDataPath);
    }();
    return data;
}

bool isFinite(const TP2001Result& r)
{
    for (double value : {r.pathKm, r.basicLossDb, r.freeSpaceDb, r.diffractionDb, r.fadeDb, r.gasDb, r.vapourDb,
                         r.vapourRainDb, r.rainVapourWeight})
        if (!std::isfinite(value))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TClimateData& c = climate();
    writeWorkFile(kProfileFile, bytesText(data, size));
    TProfileCsv profile;
    try {
        profile = readProfileCsv(kProfileFile);
    } catch (const TavError&) {
        return 0;
    }
    // One workspace serves both radios, so the second run also meets whatever the first left in
    // it.
    TP2001Workspace work;
    for (const TRadio& radio : kRadios) {
        // The try sits inside the loop: when the model refuses the first radio, the second is
        // still run on the same profile.
        try {
            const TP2001Result result =
                all2001(c, profile.dist, profile.hgt, profile.zone, radio.f, radio.hg1, radio.hg2, radio.pol, work);
            requireProperty(isFinite(result), "the model gives a term that is not a finite number");
        } catch (const TavError&) {
        }
    }
    return 0;
}
