#pragma once
// Communication zones: where, around one station, a counterpart with the other
// station's radio parameters would still have a positive fade margin. Every
// point of the zone grid gets the potential minus the basic transmission loss
// of the path from the station to the point (a profile of its own, without the
// additional obstacles), or 10 dB when the point lies within 1 km of the
// station. A cell is in the zone when its value is above 0.
//
// With antenna patterns the margin also loses the station antenna's loss off
// boresight towards the point (azimuth and elevation angle from the antenna to
// the antenna at the point) and the counterpart antenna's loss at its own
// boresight, as it is taken to point at the station. Where a station states
// no pointing, its antenna points at the other station of the link.
//
//                      zone of station 1            zone of station 2
//   potential          tx1 + G1 + G2 - sens2        tx2 + G1 + G2 - sens1
//   profile            station 1 -> point           station 2 -> point
//   frequency          frequencyGHz[1]              frequencyGHz[2]
//   antenna heights    h1 at the station, h2 at     h2 at the station, h1 at
//                      the point                    the point
//
// The cells of every requested zone are evaluated in one parallel loop (oneTBB,
// in the caller's task arena), each worker with a profile and a model workspace
// of its own; every cell writes its own value, so the grids do not depend on
// the number of threads.

#include <optional>
#include <span>
#include <vector>

#include "antenna/antenna_beam.h"
#include "climate/climate_data.h"
#include "core/calc_control.h"
#include "base/input_data.h"
#include "core/zone_grid.h"
#include "propagation/fade_distribution.h"
#include "terrain/height_map.h"
#include "terrain/path_profile.h"

enum class TZoneStation { station1 = 1, station2 = 2 };

inline constexpr double kNearStationKm = 1;
inline constexpr double kNearStationMarginDb = 10;

// The radio parameters of one station's zone.
struct TZoneLink {
    TGeoPoint station;
    double potentialDb = 0;
    double fGHz = 0;
    double hgStationM = 0;
    double hgPointM = 0;
    TAntennaBeam stationBeam;        // no pattern unless the zone is given one
    double pointAntennaLossDb = 0;  // the counterpart's loss at boresight
};

// Without antenna beams.
TZoneLink zoneLink(const TInputData& input, TZoneStation station);

// The progress stage of a run over `stations`: zone1 or zone2 for one zone,
// zones for both.
TCalcStage zoneStage(std::span<const TZoneStation> stations);

// How a cell's fade depth is found and its profile built: the engine's way by
// default, kReferenceCells the way before, which tests and benchmarks check and
// measure it against (with TLaneLimit(1), point_lanes.h, for the model's
// searches point by point).
struct TZoneCellMethod {
    TFadeMethod fade{TExceedanceForm::factored, TFadeSearch::settledSecant};
    TTrackPlacement placement = TTrackPlacement::interpolated;
    bool modelView = true;  // the profile's model view only (TProfileFlags), else the full profile
};

inline constexpr TZoneCellMethod kReferenceCells{kDirectBisection, TTrackPlacement::exact, false};

// The margins of the zones of `stations` (in that order) at the points of
// `grid`, or nullopt when a stop was requested. Progress counts the cells of
// all of them (stage zoneStage, total side * side per zone); the stop token is
// looked at before every cell. `heightMap` must hold mosaics. Throws TavError
// from the model and for a bad antenna pattern file.
std::optional<std::vector<TZoneMargins>> zoneMargins(std::span<const TZoneStation> stations, const TZoneGrid& grid,
                                                     const THeightMap& heightMap, const TInputData& input,
                                                     const TClimateData& climate, const TCalcControl& control,
                                                     TZoneCellMethod method = {});
