/*
 * Builds the record of one link that the interference calculation works from: the link's common
 * values and its two stations, each with its site, antenna, transmitter, noise figure and beam.
 * Stations sit at indices 1 and 2, as in the input arrays.
 */
#include "interference/link_stations.h"

#include <cmath>
#include <filesystem>

#include "base/tav_error.h"
#include "core/link_antennas.h"
#include "interference/receiver_noise.h"
#include "terrain/tiles.h"

namespace {

// Tiles are named by their south-west corner, hence floor: latitude -0.5 belongs to -1, where a
// plain cast would give 0. With the error code, a failed file query gives false instead of
// throwing.
bool terrainTileExists(const std::string& geoDataPath, TGeoPoint site) {
    const std::string name =
        tileName(static_cast<std::int32_t>(std::floor(site.lat)), static_cast<std::int32_t>(std::floor(site.lon)));
    std::error_code error;
    return std::filesystem::exists(terrainArchivePath(geoDataPath, name), error);
}

}  // namespace

TLinkStations linkStations(int line, const TInputData& input, const TPathProfile& profile,
                           const TPathAzimuths& azimuths, const std::string& geoDataPath) {
    // Written as a negated comparison so that NaN is refused along with zero and negative widths.
    if (!(input.spectrumWidthMHz > 0))
        throw TavError("не задана ширина спектра связи (столбец «spectrumWidthMHz»): без неё помехи не оцениваются.");
    const std::array<TAntennaBeam, 3> beams = stationBeams(input, linkDirections(profile, azimuths, input));
    TLinkStations link;
    link.line = line;
    link.polarisation = input.polarisation;
    link.season = input.season;
    link.widthMHz = input.spectrumWidthMHz;
    link.signalBase = input.signalBase;
    for (const int k : {1, 2}) {
        const auto s = static_cast<std::size_t>(k);
        TStationSite& station = link.stations[s];
        station.line = line;
        station.station = k;
        station.name = input.stationName[s];
        station.site = {input.latitude[s], input.longitude[s]};
        station.antennaHeightM = input.antennaHeightM[s];
        station.gainDbi = input.antennaGainDbi[s];
        station.txFrequencyGHz = input.frequencyGHz[s];
        station.txPowerDbm = input.txPowerDbm[s];
        // An input without a noise figure gets the default, so the field is always filled.
        station.noiseFigureDb = input.noiseFigureDb[s].value_or(kDefaultNoiseFigureDb);
        station.terrainAtSite = terrainTileExists(geoDataPath, station.site);
        station.beam = beams[s];
    }
    return link;
}
