#pragma once
// The antenna settings of both stations, kept in a small text file beside an
// input-data file (".antennas" added to its name: "link.dat.antennas",
// "tav.cfg.antennas"), so the record format of the input-data file stays as it
// is and files written before open unchanged. One "key=value" line per
// setting, the keys of the tables of links (antennaPattern1, antennaAzimuthDeg1,
// antennaTiltDeg1, the same with 2), values as in antenna_settings_text.h;
// lines starting with '#' and blank lines are skipped. A pattern file given
// with a relative path is taken relative to the settings file's folder.

#include <array>
#include <filesystem>

#include "base/station_antenna.h"

using TStationAntennas = std::array<TStationAntenna, 3>;  // elements 1 and 2

std::filesystem::path antennaFileBeside(const std::filesystem::path& idFile);

// The settings beside `idFile`; every antenna without a pattern when there is no
// such file. Throws TavError naming the file and line for a malformed one.
TStationAntennas readAntennaFile(const std::filesystem::path& idFile);

// Writes the settings beside `idFile`, or removes an old settings file when no
// antenna has anything set (so stale settings never come back). Throws
// TavError naming the file.
void saveAntennaFile(const std::filesystem::path& idFile, const TStationAntennas& antennas);
