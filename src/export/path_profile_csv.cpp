/*
 * Writes a calculated link's profile as CSV text. The profile is checked first, then the path
 * geometry is derived from it and the station input, and both are read with the same point index.
 * The text is complete in memory before the target file is replaced.
 */
#include "export/path_profile_csv.h"

#include <cstddef>
#include <string>

#include "core/number_format.h"
#include "core/path_geometry.h"
#include "export/export_failure.h"
#include "io/text_file.h"

namespace {

// The column order must match the order of values in pointLine, which nothing checks: eleven
// numbers, then the land cover and the surface.
constexpr const char* kHeader =
    "distance_km,latitude_deg,longitude_deg,terrain_m,vegetation_m,buildings_m,total_m,earth_bulge_m,"
    "line_of_sight_m,fresnel_lower_1to2_m,fresnel_lower_2to1_m,land_cover,surface\n";

constexpr std::uint8_t kSeaZone = 1;
// The profile's coordinates and heights come out of interpolation with the
// last binary digit astray (57.699999999999996 for 57.7); 15 significant
// digits are all a double holds for sure and read back as the value meant.
constexpr int kCsvSignificantDigits = 15;

// A profile of n intervals has n + 1 points, so 100 intervals need 101 entries. The test for
// positive intervals matters on its own: -1 intervals would give 0 points and match empty vectors.
bool hasProfile(const TPathProfile& p)
{
    const auto points = static_cast<std::size_t>(p.intervals) + 1;
    return p.intervals > 0 && p.lengthKm > 0 && p.lat.size() == points && p.total.size() == points &&
           p.cover.size() == points && p.zone.size() == points;
}

std::string pointLine(const TPathProfile& p, const TPathGeometry& g, std::size_t i)
{
    std::string line;
    // The Fresnel columns are the line of sight minus the zone radius: a sight line at 120 m with
    // a radius of 15 m gives a lower edge of 105 m.
    for (const double value : {g.distKm[i], p.lat[i], p.lon[i], p.terrain[i], p.vegetation[i], p.buildings[i],
                               p.total[i], g.bulgeM[i], g.losM[i], g.losM[i] - g.fresnel1M[i],
                               g.losM[i] - g.fresnel2M[i]})
        line += formatGeneral(value, kCsvSignificantDigits) + ',';
    line += std::to_string(p.cover[i]) + ',';
    line += p.zone[i] == kSeaZone ? "sea\n" : "land\n";
    return line;
}

} // namespace

void writePathProfileCsv(const std::filesystem::path& file, const TPathProfile& profile, const TInputData& input)
{
    if (!hasProfile(profile))
        throwExportFailure(file, "профиль трассы не рассчитан");
    const TPathGeometry geometry = pathGeometry(profile, input);
    std::string text = kHeader;
    for (std::size_t i = 0; i < profile.lat.size(); ++i)
        text += pointLine(profile, geometry, i);
    replaceFileContent(file, text);
}
