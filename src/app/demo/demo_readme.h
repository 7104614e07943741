#pragma once
// The README.md of a demo GeoData folder: what is in it, and that its tiles are
// invented while its climate maps are real. It holds the version line, which
// the run script looks for to tell an out-of-date demo folder.

#include <string>
#include <string_view>

inline constexpr std::string_view kDemoGeoDataVersion = "TAV demo GeoData, version 2";

// Throws TavError naming the file when it cannot be written.
void writeDemoReadme(const std::string& path);
