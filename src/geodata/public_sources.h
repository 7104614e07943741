#pragma once
// Where the public rasters of an area are published, by their published
// names:
//   Copernicus DEM GLO-30 / GLO-90, one COG per one-degree tile (pixel
//     centres on the degree lines; north of 50 degrees fewer columns than
//     rows): {base}/Copernicus_DSM_COG_10_N57_00_E011_00_DEM/
//     Copernicus_DSM_COG_10_N57_00_E011_00_DEM.tif ("_COG_30_" for GLO-90)
//   ESA WorldCover 10 m 2021 v200, one COG per 3 x 3 degrees named by its
//     south-west corner at multiples of 3: {base}/v200/2021/map/
//     ESA_WorldCover_10m_2021_v200_N57E009_Map.tif
// and the attribution lines each source asks for. Pure functions.

#include <string>

#include "geodata/geo_bounds.h"

enum class TDemProduct { Glo30, Glo90 };

// The open buckets over HTTPS.
std::string defaultDemBase(TDemProduct product);
std::string defaultWorldCoverBase();

// "glo30" or "glo90"; throws TavError naming `what` otherwise.
TDemProduct demProductByName(const std::string& name, const std::string& what);

std::string demTileUrl(const std::string& base, TDemProduct product, TTileCorner tile);
// The tile's folder name, as the bucket's tile list names it:
// "Copernicus_DSM_COG_10_N57_00_E011_00_DEM".
std::string demTileFolder(TDemProduct product, TTileCorner tile);
// The list of the tiles the bucket holds, one folder name a line: {base}/tileList.txt.
std::string demTileListUrl(const std::string& base);
// The 3 x 3-degree file that holds the tile.
std::string worldCoverUrl(const std::string& base, TTileCorner tile);

// The attribution and licence lines of the sources, as the data's owners ask.
std::string demAttribution(TDemProduct product);
std::string worldCoverAttribution();
std::string ituMapsAttribution();
