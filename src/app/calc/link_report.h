#pragma once
// The report of "tav-calc FILE.dat": the calculation of one link.
//
// Text: the results panel of the window, its captions and both columns
// ("1->2", "2->1") in the panel's number formats, one row per line.
//
// JSON: one object with
//   "linkResults"   every field of the link results (per-direction fields as
//                   arrays of three, element 0 unused);
//   "resultsPanel"  the panel's texts by label name ("Label30": "21.34", ...);
//   "climate"       the climate record of the link;
//   "pathProfile"   the profile of the link: lengthKm, intervals and the arrays
//                   lat, lon, terrain, vegetation, buildings, total,
//                   totalReversed, cover, zone, zoneReversed (total and
//                   totalReversed as the budget leaves them: without the
//                   vegetation at the interior points);
//   "marginChart"   the two margin series as [km from station 1, dB] pairs
//                   (empty for a path of fewer than 10 intervals);
//   "zoneGrid"      when zones were computed: the grid's side (points per
//                   side), edges and steps;
//   "warnings"      the warnings about the data, as written on standard
//                   error (an empty array when there are none).

#include <string>
#include <vector>

#include "app/calc/calc_report.h"
#include "core/link_session.h"

TCalcReport linkReport(const TLinkSession& session, const TCalcOutput& output, bool withZones,
                       const std::vector<std::string>& warnings);
