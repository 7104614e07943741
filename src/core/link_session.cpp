/*
 * Runs the link calculation as a chain of steps that pass data through the session's records.
 * newProfile fills the profile and azimuths, Trace12_21 turns them into link results, and
 * calcMargin reads both. The order matters: the margin chart needs the potentials and antenna
 * losses the budget has written, and the heights it has stripped of vegetation. Margin and zone
 * work runs inside arena_, and a nullopt from either travels up to calculate, which reports it as
 * stopped.
 */
#include "core/link_session.h"

#include <algorithm>
#include <string>

#include "climate/geo_clim.h"
#include "core/input_check.h"
#include "core/link_antennas.h"
#include "core/link_budget.h"
#include "core/margin_curves.h"
#include "core/path_analysis.h"
#include "core/path_geometry.h"
#include "core/profile_chart.h"
#include "base/tav_error.h"

namespace {

// Station 1 goes in first, which fixes the order of the marks that zonesOnGrid returns.
std::vector<TZoneStation> requestedStations(bool zone1, bool zone2)
{
    std::vector<TZoneStation> stations;
    if (zone1)
        stations.push_back(TZoneStation::station1);
    if (zone2)
        stations.push_back(TZoneStation::station2);
    return stations;
}

void checkZoneGridSide(int side)
{
    // A side between two listed values, such as 100, is refused, not rounded.
    if (std::find(kZoneGridSides.begin(), kZoneGridSides.end(), side) == kZoneGridSides.end())
        throw TavError("Сетка зон " + std::to_string(side) + " × " + std::to_string(side) +
                       " не поддерживается: допустимо 65, 129, 257 или 513 точек на сторону.");
}

TZoneMargins& marginsOf(TZoneGrid& grid, TZoneStation station)
{
    return station == TZoneStation::station1 ? grid.margin1 : grid.margin2;
}

} // namespace

TLinkSession::TLinkSession(std::string geoDataPath) : geoDataPath_(std::move(geoDataPath))
{
    // Creates the arena, so calcMargin and zonesOnGrid can use arena_ without a null test.
    setThreadCount(0);
}

TLinkSession::~TLinkSession() = default;

void TLinkSession::setThreadCount(int threads)
{
    // Negative counts are stored as 0, so after setThreadCount(-3) threadCount() returns 0.
    threadCount_ = threads > 0 ? threads : 0;
    arena_ = threads > 0 ? std::make_unique<tbb::task_arena>(threads) : std::make_unique<tbb::task_arena>();
}

int TLinkSession::threadCount() const { return threadCount_; }

// The leading :: picks the free function; without it the name would find this member. The same
// holds for geoClim and newProfile.
void TLinkSession::hgtMap(const TMapEdges& area) { heightMap_ = ::hgtMap(geoDataPath_, area); }

void TLinkSession::geoClim() { climateData_ = ::geoClim(inputData_, climateMaps_.maps(geoDataPath_)); }

void TLinkSession::requireHeightMap() const
{
    if (!heightMapLoaded())
        throw TavError("Базы не загружены: сначала загрузите базы для видимой области карты.");
}

void TLinkSession::newProfile(TGeoPoint from, TGeoPoint to)
{
    requireHeightMap();
    const std::optional<TPathAzimuths> azimuths =
        ::newProfile(pathProfile_, heightMap_, from, to, inputData_, profileFlags_);
    // Without new azimuths the previous ones stay in both records. The link results get radians
    // that the path analysis later replaces with degrees, so linkAzimuths_ keeps its own copy in
    // radians for the antenna step.
    if (azimuths) {
        linkResults_.azimuthDeg[1] = azimuths->forwardRad;
        linkResults_.azimuthDeg[2] = azimuths->backwardRad;
        linkAzimuths_ = *azimuths;
    }
}

TTraceOutput TLinkSession::Trace12_21()
{
    // The negated comparison also refuses a NaN length, which a test for <= 0 would let through.
    if (pathProfile_.intervals < 2 || !(pathProfile_.lengthKm > 0))
        throw TavError("Профиль трассы короче двух интервалов: станции должны отстоять друг от друга "
                       "не меньше чем на 0.05 км.");
    const TPathGeometry geometry = pathGeometry(pathProfile_, inputData_);
    TTraceOutput output;
    // The chart series are taken before linkBudget, which removes the vegetation from the profile
    // heights.
    output.profileSeries = profileChartSeries(pathProfile_, inputData_, geometry);
    analysePath(pathProfile_, inputData_, geometry, linkResults_);
    const TLinkResults::PerDirection antennaLossDb = linkAntennaLossDb(inputData_, pathProfile_, linkAzimuths_);
    lastModelResult_ = linkBudget(pathProfile_, inputData_, climateData_, workspace_, antennaLossDb, linkResults_);
    output.panelTexts = resultsPanelTexts(linkResults_);
    return output;
}

std::optional<std::vector<TChartSeries>> TLinkSession::calcMargin(const TCalcControl& control)
{
    // execute returns only when the work is done, so the lambda can capture control and the
    // records by reference.
    return arena_->execute(
        [&] { return marginCurves(pathProfile_, inputData_, linkResults_, climateData_, control); });
}

// Writes the margins of the stations' zones into `grid` only when all of them are
// complete, and returns their marks.
std::optional<std::vector<TZoneMarks>> TLinkSession::zonesOnGrid(TZoneGrid& grid,
                                                                  std::span<const TZoneStation> stations,
                                                                  const TCalcControl& control)
{
    std::vector<TZoneMarks> marks;
    // No stations is a complete run with an empty list, distinct from nullopt, which means
    // stopped. It returns before the height map is required.
    if (stations.empty())
        return marks;
    requireHeightMap();
    std::optional<std::vector<TZoneMargins>> margins = arena_->execute(
        [&] { return zoneMargins(stations, grid, heightMap_, inputData_, climateData_, control); });
    if (!margins)
        return std::nullopt;
    // Margins come back in the order of the stations, so k pairs them. They are moved into the
    // grid first because zoneMarks works from the grid.
    for (std::size_t k = 0; k < stations.size(); ++k) {
        marginsOf(grid, stations[k]) = std::move((*margins)[k]);
        marks.push_back(zoneMarks(stations[k], grid));
    }
    return marks;
}

std::optional<TZoneMarks> TLinkSession::commZone(TZoneStation station, const TCalcControl& control)
{
    std::optional<std::vector<TZoneMarks>> marks = zonesOnGrid(zoneGrid_, std::span(&station, 1), control);
    if (!marks)
        return std::nullopt;
    // One station in gives exactly one entry out, so front() exists once the stop is ruled out.
    return std::move(marks->front());
}

std::optional<TZoneMarks> TLinkSession::commZone1(const TCalcControl& control)
{
    return commZone(TZoneStation::station1, control);
}

std::optional<TZoneMarks> TLinkSession::commZone2(const TCalcControl& control)
{
    return commZone(TZoneStation::station2, control);
}

std::optional<std::vector<TZoneMarks>> TLinkSession::commZones(bool zone1, bool zone2, const TCalcControl& control)
{
    return zonesOnGrid(zoneGrid_, requestedStations(zone1, zone2), control);
}

// Both zones are computed on a copy of the grid, which replaces the session's
// grid only when every requested zone is complete.
bool TLinkSession::runZones(const TCalcRequest& request, const TCalcControl& control, TCalcOutput& output)
{
    const TMapEdges area =
        request.zoneArea.value_or(TMapEdges{heightMap_.north, heightMap_.south, heightMap_.east, heightMap_.west});
    TZoneGrid grid = zoneGrid_;
    grid.layGrid(area.north, area.south, area.east, area.west, request.zoneGridSide);
    std::optional<std::vector<TZoneMarks>> marks =
        zonesOnGrid(grid, requestedStations(request.zone1, request.zone2), control);
    if (!marks)
        return false;
    zoneGrid_ = std::move(grid);
    output.zoneMarks = std::move(*marks);
    return true;
}

TCalcOutput TLinkSession::calculate(const TCalcRequest& request, const TCalcControl& control)
{
    // The three checks run before any record changes, so a refusal leaves the previous results as
    // they were.
    checkInputForCalculation(inputData_);
    checkZoneGridSide(request.zoneGridSide);
    requireHeightMap();
    geoClim();
    profileFlags_ = {true, true};
    newProfile({inputData_.latitude[1], inputData_.longitude[1]}, {inputData_.latitude[2], inputData_.longitude[2]});

    TCalcOutput output;
    output.trace = Trace12_21();
    std::optional<std::vector<TChartSeries>> margins = calcMargin(control);
    if (!margins) {
        // The trace is already in the output, so a run stopped here still returns the profile
        // chart and panel texts.
        output.stopped = true;
        return output;
    }
    output.marginSeries = std::move(*margins);
    if (!request.zone1 && !request.zone2)
        return output;

    // The flags stay cleared after the run, so a caller that then uses newProfile directly must
    // set them again to get azimuths.
    profileFlags_ = {false, false};
    output.stopped = !runZones(request, control, output);
    return output;
}
