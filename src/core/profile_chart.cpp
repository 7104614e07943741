/*
 * Collects chart points in one pass over the path samples, then adds the masts and the line of
 * sight from the first and last sample. Points are stored by series index, so the enum and the
 * name table in emptySeries depend on each other.
 */
#include "core/profile_chart.h"

#include <cstddef>

namespace {

// Positions in the vector from emptySeries: a new or moved entry must change in both, or points
// land under another name.
enum TSeriesIndex { hgt, fh1, fh2, fl1, fl2, h1ant, h2ant, hLOS, hlc, hbl, hwa };

std::vector<TChartSeries> emptySeries()
{
    return {{"hgtSeries", {}},   {"fh1Series", {}},   {"fh2Series", {}},  {"fl1Series", {}},
            {"fl2Series", {}},   {"h1antSeries", {}}, {"h2antSeries", {}}, {"hLOSSeries", {}},
            {"hlcSeries", {}},   {"hblSeries", {}},   {"hwaSeries", {}}};
}

} // namespace

std::vector<TChartSeries> profileChartSeries(const TPathProfile& profile, const TInputData& input,
                                             const TPathGeometry& g)
{
    std::vector<TChartSeries> series = emptySeries();
    // There is one more sample than intervals, so the loop includes n and each array read needs n
    // + 1 elements.
    const auto n = static_cast<std::size_t>(profile.intervals);
    for (std::size_t i = 0; i <= n; ++i) {
        const double x = g.distKm[i];
        series[fh1].points.push_back({x, g.losM[i] - g.fresnel1M[i]});
        series[fh2].points.push_back({x, g.losM[i] + g.fresnel1M[i]});
        series[fl1].points.push_back({x, g.losM[i] - g.fresnel2M[i]});
        series[fl2].points.push_back({x, g.losM[i] + g.fresnel2M[i]});
        series[hgt].points.push_back({x, g.groundM[i]});
        series[hlc].points.push_back({x, g.vegTopM[i]});
        series[hbl].points.push_back({x, g.bldTopM[i]});
        if (profile.zone[i] == 1) {
            // A break is the index of the first point after a gap: zones 1, 1, 2, 1 record break
            // 2. Land before the first water adds none, because the series is still empty.
            if (i > 0 && profile.zone[i - 1] != 1 && !series[hwa].points.empty())
                series[hwa].breaks.push_back(series[hwa].points.size());
            series[hwa].points.push_back({x, g.groundM[i]});
        }
    }

    const double L = profile.lengthKm;
    const double h1 = input.antennaHeightM[1];
    const double h2 = input.antennaHeightM[2];
    series[h1ant].points = {{0, profile.terrain[0]}, {0, profile.terrain[0] + h1}};
    series[h2ant].points = {{L, profile.terrain[n]}, {L, profile.terrain[n] + h2}};
    series[hLOS].points = {{0, g.groundM[0] + h1}, {L, g.groundM[n] + h2}};
    return series;
}
