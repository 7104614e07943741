#pragma once
// The nine climate maps of the demo data: each a constant global grid holding a
// value typical of central European Russia, in the text layout the program reads
// (one grid row per line, 90 N first, longitudes 0 ... 360 E, blank-separated).

#include <span>
#include <string>

struct TDemoClimateMap {
    const char* fileName;  // under "ITU/"
    double stepDeg;        // grid spacing
    const char* value;     // written as it stands
    const char* unit;
    const char* reason;    // why this value, for the README
};

std::span<const TDemoClimateMap> demoClimateMaps();

// Writes every map into ituFolder (which must exist). Throws TavError naming
// the file when one cannot be written.
void writeDemoClimateMaps(const std::string& ituFolder);
