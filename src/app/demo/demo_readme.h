#pragma once
// The README.md of a demo GeoData folder: what is in it, that it is invented,
// and the climate values with their reasons. It holds the version line, which
// the run script looks for to tell an out-of-date demo folder.

#include <string>
#include <string_view>

inline constexpr std::string_view kDemoGeoDataVersion = "TAV demo GeoData, version 1";

// Throws TavError naming the file when it cannot be written.
void writeDemoReadme(const std::string& path);
