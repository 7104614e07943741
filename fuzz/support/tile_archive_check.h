#pragma once
// Runs a tile reader on an archive made of the fuzzer's bytes, in the GeoData
// folder of the private work folder.

#include <functional>
#include <string>
#include <string_view>

inline const std::string kFuzzGeoDataPath = "GeoData/";
inline const std::string kFuzzTileName = "N00E000";

// Writes `archiveBytes` as kFuzzGeoDataPath + `archive`, runs `readTile` (a
// TavError counts as a refused archive) and checks that the reader wrote
// nothing into the working folder: it reads the tile file (`entry`) in
// memory, and a file left behind could spoil a read of another process.
void checkTileArchive(std::string_view archiveBytes, const std::string& archive, const std::string& entry,
                      const std::function<void()>& readTile);
