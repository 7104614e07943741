/*
 * Runs the calculation steps in order on one session and hands each result to its callback; a step
 * that returns no value means a stop request, which ends the run with false.
 */
#include "ui/window/calc_pipeline.h"

#include "core/input_check.h"

#include <optional>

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
    // Without a chosen zone the run is complete: the session's zone grid stays untouched and
    // zonesReady is not called.
    if (!plan.zone1 && !plan.zone2)
        return true;

    session.profileFlags() = {false, false};
    // Laying a grid of another side empties its margins: the zones on screen
    // keep theirs until the new ones are complete.
    TZoneGrid shown = session.zoneGrid();
    const TMapEdges& area = plan.zoneArea;
    session.zoneGrid().layGrid(area.north, area.south, area.east, area.west, plan.zoneGridSide);
    std::optional<std::vector<TZoneMarks>> marks = session.commZones(plan.zone1, plan.zone2, control);
    if (!marks) {
        // The session's grid was already laid anew for commZones, so the copy taken before that
        // has to be put back.
        session.zoneGrid() = std::move(shown);
        return false;
    }
    steps.zonesReady({std::move(*marks), session.zoneGrid()});
    return true;
}
