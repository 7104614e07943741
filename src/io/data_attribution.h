#pragma once
// The attribution and licence lines of the public data a GeoData folder holds
// (Copernicus DEM, ESA WorldCover, the ITU maps): one line each, UTF-8, in
// the folder's ATTRIBUTION.txt, written by the fetch of tav-geodata and shown
// by the report page of a calculation made on that folder. Functions are
// thread-safe for different folders.

#include <string>
#include <vector>

inline constexpr const char* kAttributionFileName = "ATTRIBUTION.txt";

// The lines of geoDataFolder + ATTRIBUTION.txt without blank ones; empty when
// the file is missing or unreadable (the folder holds the user's own data).
// At most 64 lines of 1024 bytes are read.
std::vector<std::string> readDataAttribution(const std::string& geoDataFolder);

// Adds the lines the file does not hold yet, keeping those it holds, through a
// temporary file renamed into place. Throws TavError naming the file.
void addDataAttribution(const std::string& geoDataFolder, const std::vector<std::string>& lines);
