#pragma once
// The progress line of a long import on stderr: tiles done of all and the time
// left, estimated from the tiles done so far ("рельеф: 12 из 40 плиток,
// осталось ~1:05"). Rewritten in place with a carriage return; the last line
// ends with a line feed.

#include <chrono>
#include <ostream>
#include <string>

#include "geodata/raster_import.h"

class TProgressMeter {
public:
    TProgressMeter(std::ostream& err, std::string what);

    // Usable as a TImportProgressSink: always goes on.
    bool operator()(const TImportProgress& progress);

private:
    std::ostream& err_;
    std::string what_;
    std::chrono::steady_clock::time_point start_;
};
