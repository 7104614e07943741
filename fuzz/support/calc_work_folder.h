#pragma once
// The work folder of the tav-calc harnesses and the properties every run of
// the program must have.

#include <string>
#include <vector>

// Makes the work folder hold only: geoData.cfg naming "GeoData/", a GeoData
// folder of constant ITU maps and no tiles (flat sea), the input-data file
// "link.dat" (a 20 km link near Moscow shown at zoom 11) and the profile
// "profile.csv". The files are written afresh, so no input sees what an
// earlier one wrote.
void prepareCalcWorkFolder();

struct TCalcOutcome {
    int status = 0;
    std::string out, err;
};

// Runs tav-calc in-process and checks that bad input ends with status 2, a
// message and no report, success with a report and no message, and that no
// run ends in an internal error (status 1 without a report; a batch run with
// rows in error ends with 1 and its report).
TCalcOutcome runCalcChecked(const std::vector<std::string>& args);
