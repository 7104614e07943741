#pragma once
// The engine half of "Рассчитать", in the order of the calculation, for a
// worker thread: check the input, geoClim, then (window: clear the results,
// show the picture or the map, draw the path line) newProfile between the
// stations with the azimuths and the additional obstacles, Trace12_21,
// calcMargin, and for the ticked zones: both profile flags cleared, the zone
// grid of the chosen side laid over the area, and both zones in one pass
// (commZones).
//
// Each step that gives the window something to draw hands it to its callback
// as soon as it is done (the callbacks run on the worker and should only queue
// the drawing). A stop request ends the run after the step under way; what that
// step would have written stays as it was: a stop during the zones leaves the
// previous zone grid with its margins. Errors are TavError from the steps:
// the run ends there and the earlier steps' output stays delivered.
// The session is used by the worker alone until the run returns.

#include "core/calc_control.h"
#include "core/chart_series.h"
#include "ui/window/session_header.h"
#include "core/zone_marks.h"

#include <functional>
#include <vector>

struct TCalcPlan {
    bool zone1 = false;  // "Связи 1-й ст"
    bool zone2 = false;  // "Связи 2-й ст"
    TMapEdges zoneArea;  // the map area visible when the calculation started
    int zoneGridSide = kZoneGridSide;
};

// The finished zones: their marks (station 1 first) and the grid with their
// margins, a copy the window may keep while the session goes on.
struct TZonesDone {
    std::vector<TZoneMarks> marks;
    TZoneGrid grid;
};

struct TCalcSteps {
    std::function<void()> climateReady;
    std::function<void(TTraceOutput)> traceReady;
    std::function<void(std::vector<TChartSeries>)> marginReady;
    std::function<void(TZonesDone)> zonesReady;
};

// Returns false when a stop request ended the run early.
bool runCalculation(TLinkSession& session, const TCalcPlan& plan, const TCalcControl& control,
                    const TCalcSteps& steps);
