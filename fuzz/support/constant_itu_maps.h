#pragma once
// The nine ITU digital maps as constant global grids of typical mid-latitude
// values, so that the model harnesses have a climate without the real maps.

#include <string>

// Writes the maps into geoDataPath + "ITU/" (created when missing).
void writeConstantItuMaps(const std::string& geoDataPath);
