/*
 * Runs a link calculation on one session in a fixed order: input check, climate, profile, margins,
 * then the zones the plan asks for. Finished stages are handed to TCalcSteps as they come, so a
 * run that returns false may already have reported earlier ones.
 */
#include "ui/calc_pipeline.h"

#include "core/input_check.h"

#include <optional>

namespace {

bool runZone(TLinkSession& session, bool wanted, TZoneStation station, const TCalcControl& control,
             const TCalcSteps& steps)
{
    // An unwanted zone counts as success, so that the && in runCalculation goes on to the next.
    if (!wanted)
        return true;
    std::optional<TZoneMarks> marks =
        station == TZoneStation::station1 ? session.commZone1(control) : session.commZone2(control);
    if (!marks)
        return false;
    steps.zoneReady(std::move(*marks));
    return true;
}

}  // namespace

bool runCalculation(TLinkSession& session, const TCalcPlan& plan, const TCalcControl& control,
                    const TCalcSteps& steps)
{
    const TInputData& input = session.inputData();
    checkInputForCalculation(input);
    session.geoClim();
    steps.climateReady();

    session.profileFlags() = {true, true};
    session.newProfile({input.latitude[1], input.longitude[1]}, {input.latitude[2], input.longitude[2]});
    steps.traceReady(session.Trace12_21());

    std::optional<std::vector<TChartSeries>> margins = session.calcMargin(control);
    if (!margins)
        return false;
    steps.marginReady(std::move(*margins));
    if (!plan.zone1 && !plan.zone2)
        return true;

    // Flags and grid are set once, before both zones, which share them.
    session.profileFlags() = {false, false};
    const TMapEdges& area = plan.zoneArea;
    session.zoneGrid().layGrid(area.north, area.south, area.east, area.west);
    return runZone(session, plan.zone1, TZoneStation::station1, control, steps) &&
           runZone(session, plan.zone2, TZoneStation::station2, control, steps);
}
