#pragma once
// tav-geodata run in the test process, with what it wrote and its exit status.

#include <sstream>
#include <string>
#include <vector>

#include "app/geodata/geodata_commands.h"

struct TRun {
    int status;
    std::string out, err;
};

inline TRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runGeoData(args, out, err);
    return {status, out.str(), err.str()};
}
