// MSI/Planet antenna pattern files on any bytes, as a station's pattern file
// is read: a refused file gets a readable message of bounded size; an
// accepted one has every attenuation finite, not negative and within the
// bound no antenna exceeds, and a finite loss off boresight in any direction.

#include <cmath>

#include "antenna/msi_pattern.h"
#include "antenna/pattern_cuts.h"
#include "base/tav_error.h"
#include "support/fuzz_property.h"

namespace {

void requirePlausibleCut(const std::array<double, kPatternCutDegrees>& cut)
{
    for (const double db : cut)
        requireProperty(std::isfinite(db) && db >= 0 && db <= kMaxPatternAttenuationDb,
                        "an accepted pattern holds an attenuation no antenna has");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMsiPattern pattern;
    try {
        pattern = parseMsiPattern(bytesText(data, size), "fuzz.msi");
    } catch (const TavError& e) {
        requireReadableMessage(e.what());
        return 0;
    }
    requirePlausibleCut(pattern.cuts.horizontalDb);
    requirePlausibleCut(pattern.cuts.verticalDb);
    requireProperty(!pattern.gainDbi || std::isfinite(*pattern.gainDbi), "an accepted gain is not finite");
    requireProperty(!pattern.frequencyMHz || (std::isfinite(*pattern.frequencyMHz) && *pattern.frequencyMHz > 0),
                    "an accepted frequency is not a positive number");
    for (double horizontalDeg = -400; horizontalDeg <= 400; horizontalDeg += 37.25)
        for (double verticalDeg = -90; verticalDeg <= 90; verticalDeg += 7.5) {
            const double loss = offBoresightLossDb(pattern.cuts, horizontalDeg, verticalDeg);
            requireProperty(std::isfinite(loss) && loss >= 0 && loss <= 2 * kMaxPatternAttenuationDb,
                            "the loss off boresight of an accepted pattern is out of its bounds");
        }
    return 0;
}
