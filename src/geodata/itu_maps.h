#pragma once
// Installing and checking the fourteen ITU digital maps of a GeoData folder
// (climate/itu_map_files.h: the link budget's nine and the complete model's
// five). A map is sound when its file holds exactly the numbers of its grid,
// each within the map's range (climate/itu_map.h): a map of another spacing,
// cut short, with a token that is not a number or a value no climate gives is
// refused, and so is a file over 64 MiB (its tail is never read).

#include <string>
#include <vector>

#include "climate/itu_map_files.h"

// Throws TavError naming the file and what is wrong with it.
void checkItuMap(const std::string& path, const TItuMapFile& map);

// What is wrong with the maps under geoDataFolder + "ITU/", one message per map;
// empty when all fourteen are sound and hold the ITU's exact values
// (climate/itu_map_digest.h).
std::vector<std::string> ituMapProblems(const std::string& geoDataFolder);

// Copies the fourteen maps from `fromFolder` (which holds them directly, as
// data/ITU/ of the project or a folder of the downloaded maps) into
// geoDataFolder + "ITU/". Every map is checked before anything is written;
// each is written under a temporary name and renamed into place. Throws
// TavError naming the map or the folder; then no map of the folder has
// changed, or, when writing fails, only whole maps have. With keepPresent a
// map file the folder already has stays as it is; returns how many stayed.
enum class TMapInstall { replaceAll, keepPresent };
int installItuMaps(const std::string& fromFolder, const std::string& geoDataFolder,
                   TMapInstall install = TMapInstall::replaceAll);

// The copy of the maps shipped with TAV (io/shipped_data.h).
std::string projectItuFolder();
