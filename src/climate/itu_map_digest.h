#pragma once
// Whether the ITU maps of a GeoData folder hold the ITU's own values. Earlier
// versions of the program installed four of the nine maps rounded to three
// significant digits, which moves a loss by up to a third of a decibel; such a
// folder still reads as sound maps, so its values are compared with those of
// the ITU's exact maps, kept here as one digest per map.
//
// The digest is taken over the values (the bits of each double, in grid
// order), not over the bytes of the file: the same values written with other
// blanks or line ends are the same map.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "climate/itu_map_files.h"

// 64-bit FNV-1a over the bit patterns of `values`.
std::uint64_t mapValueDigest(std::span<const double> values);

// The digest of the ITU's exact values of `map`.
std::uint64_t exactMapDigest(const TItuMapFile& map);

// The maps under geoDataPath ("ITU/h0.txt", ...) whose values differ from
// the ITU's exact maps, in the order of kAllItuMapFiles. A map that is missing or
// cannot be read is not listed: the reading of the maps reports it.
// Each map is read once per size and write time of its file and path; the
// answer is then remembered, so a batch may ask for every row. Thread-safe.
std::vector<std::string> inexactItuMaps(const std::string& geoDataPath);

// The warning for those maps: which, what it does to the losses, and the
// command that installs the exact ones.
std::string inexactMapsWarning(const std::vector<std::string>& maps, const std::string& geoDataPath);
