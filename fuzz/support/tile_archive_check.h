#pragma once
// Runs a tile reader on an archive made of the fuzzer's bytes, in the GeoData
// folder of the private work folder.

#include <functional>
#include <string>
#include <string_view>

inline const std::string kFuzzGeoDataPath = "GeoData/";
inline const std::string kFuzzTileName = "N00E000";

// Writes `archiveBytes` as kFuzzGeoDataPath + `archive`, runs `readTile` (a
// TavError counts as a refused archive) and checks that nothing named `entry`
// is left in "tmp/", where the reader unpacks: the tile file is deleted after
// reading, and a leftover of that name would spoil the next read. Empties
// "tmp/" for the next input.
void checkTileArchive(std::string_view archiveBytes, const std::string& archive, const std::string& entry,
                      const std::function<void()>& readTile);
