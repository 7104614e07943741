// A GeoData folder built by tav-geodata from GeoTIFFs of the real tile N57E011
// (its heights and its land cover as the program reads it) gives tav-calc the
// same link, number for number, as the shared folder the data came from.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/calc/calc_dispatch.h"
#include "app/geodata/geodata_commands.h"
#include "core/real_geodata.h"
#include "geodata/raster_fixture.h"
#include "io/id_file.h"
#include "terrain/tiles.h"

namespace {

std::string linkJson(const std::string& inputFile, const std::string& geoData) {
    std::ostringstream out, err;
    const std::vector<std::string> args{inputFile, "--geodata", geoData, "--json"};
    EXPECT_EQ(runCalc(args, out, err), 0) << err.str();
    return out.str();
}

TEST(BuiltFolder, GivesTheSameLinkAsTheFolderItsDataCameFrom) {
    SKIP_WITHOUT_GEODATA();
    const TScratchFolder folder("built");
    const TTerrainTile heights = [] { const TProcessWorkFolder own; return loadTerrainTile(kGeoData, "N57E011"); }();
    const TCoverTile codes = [] { const TProcessWorkFolder own; return loadCoverTile(kGeoData, "N57E011"); }();
    writeGeoTiff(folder / "dem.tif", geographicGrid(58, 11, 1201, 1201), [&](int col, int row) { return heights(row, col); });
    TRasterSpec cover = geographicGrid(58, 11, 1201, 1201);
    cover.type = GDT_Byte;
    writeGeoTiff(folder / "cover.tif", cover, [&](int col, int row) { return codes(row, col); });

    const std::string built = folder / "GeoData";
    std::ostringstream ignored;
    ASSERT_EQ(runGeoData(std::vector<std::string>{"terrain", "--out", built, folder / "dem.tif"}, ignored, ignored), 0);
    ASSERT_EQ(runGeoData(std::vector<std::string>{"landcover", "--out", built, "--classes", "codes", folder / "cover.tif"},
                         ignored, ignored), 0);
    ASSERT_EQ(runGeoData(std::vector<std::string>{"itu", "--out", built}, ignored, ignored), 0);

    saveIDFile(folder / "link.dat", seaToCityLink());
    const TProcessWorkFolder own;
    const std::string fromBuilt = linkJson(folder / "link.dat", built);
    ASSERT_NE(fromBuilt.find("linkResults"), std::string::npos) << fromBuilt;
    EXPECT_TRUE(fromBuilt == linkJson(folder / "link.dat", kGeoData)) << "the link differs between the two folders";
}

}  // namespace
