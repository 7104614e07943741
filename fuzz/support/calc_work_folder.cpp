/*
 * Lays out the same small set of files before a run and calls the tav-calc entry point in-process,
 * with string streams catching its report and messages. A harness calls prepareCalcWorkFolder
 * first, adds its own input file if it has one, then passes the arguments to runCalcChecked, which
 * tests the status against both texts and returns all three.
 */
#include "calc_work_folder.h"

#include <filesystem>
#include <sstream>

#include "app/calc/calc_dispatch.h"
#include "constant_itu_maps.h"
#include "fuzz_property.h"
#include "io/config_files.h"
#include "io/id_record.h"
#include "private_work_folder.h"
#include "record_check.h"

namespace {

const std::string kGeoData = "GeoData";

std::string linkRecordText()
{
    TInputData input = callerRecord();
    input.mapZoom = 11;
    std::ostringstream out;
    writeIDRecord(out, input);
    return out.str();
}

constexpr std::string_view kProfile = "0,150,4\n5,180,4\n10,120,4\n15,140,1\n20,145,4\n";

} // namespace

void prepareCalcWorkFolder()
{
    // The static initialiser runs once per process, so only the first input pays for writing the
    // maps; the comma expression supplies a value to store.
    static const bool mapsWritten = (writeConstantItuMaps(kGeoData + "/"), true);
    (void)mapsWritten;
    // GeoData is spared because its maps are not written again.
    for (const auto& entry : std::filesystem::directory_iterator(privateWorkFolder()))
        if (entry.path().filename() != kGeoData)
            std::filesystem::remove_all(entry.path());
    writeGeoDataConfig(kGeoData + "/");
    writeWorkFile("link.dat", linkRecordText());
    writeWorkFile("profile.csv", kProfile);
}

TCalcOutcome runCalcChecked(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    TCalcOutcome outcome;
    outcome.status = runCalc(args, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    // Status 1 is also a batch run that finished with rows in error: it has
    // its report; an internal error has none.
    requireProperty(outcome.status != 1 || !outcome.out.empty(), "internal error: " + outcome.err);
    if (outcome.status == 2)
        requireProperty(outcome.out.empty() && !outcome.err.empty(), "refused input without a message or with a report");
    if (outcome.status == 0)
        requireProperty(outcome.err.empty(), "success with a message: " + outcome.err);
    return outcome;
}
