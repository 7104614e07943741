// A GeoData folder built by tav-geodata from GeoTIFFs of the real tile N57E011
// (its heights and its land cover as the program reads it) gives tav-calc the
// same link, number for number, as the shared folder the data came from.
// Before its land cover is built, tav-calc names the tile that counts as water
// on standard error and under "warnings" in its JSON.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/calc/calc_dispatch.h"
#include "app/geodata/geodata_commands.h"
#include "core/real_geodata.h"
#include "geodata/raster_fixture.h"
#include "io/id_file.h"
#include "terrain/tiles.h"

namespace {

struct TLinkRun {
    std::string json, err;
};

// The command writes its warnings straight to standard error: caught here.
TLinkRun linkJson(const std::string& inputFile, const std::string& geoData) {
    std::ostringstream out, err;
    std::streambuf* const standardError = std::cerr.rdbuf(err.rdbuf());
    const std::vector<std::string> args{inputFile, "--geodata", geoData, "--json"};
    const int status = runCalc(args, out, err);
    std::cerr.rdbuf(standardError);
    EXPECT_EQ(status, 0) << err.str();
    return {out.str(), err.str()};
}

void buildInto(const std::vector<std::string>& args) {
    std::ostringstream ignored;
    ASSERT_EQ(runGeoData(args, ignored, ignored), 0) << args.front();
}

TEST(BuiltFolder, GivesTheSameLinkAsTheFolderItsDataCameFrom) {
    SKIP_WITHOUT_GEODATA();
    const TScratchFolder folder("built");
    const TTerrainTile heights = [] { const TProcessWorkFolder own; return loadTerrainTile(kGeoData, "N57E011"); }();
    const TCoverTile codes = [] { const TProcessWorkFolder own; return loadCoverTile(kGeoData, "N57E011"); }();
    writeGeoTiff(folder / "dem.tif", geographicGrid(58, 11, 1201, 1201), [&](int col, int row) { return heights(row, col); });
    TRasterLayout cover = geographicGrid(58, 11, 1201, 1201);
    cover.type = GDT_Byte;
    writeGeoTiff(folder / "cover.tif", cover, [&](int col, int row) { return codes(row, col); });
    saveIDFile(folder / "link.dat", seaToCityLink());

    const std::string built = folder / "GeoData";
    buildInto({"terrain", "--out", built, folder / "dem.tif"});
    buildInto({"itu", "--out", built});
    const TLinkRun withoutCover = [&] { const TProcessWorkFolder own; return linkJson(folder / "link.dat", built); }();
    EXPECT_NE(withoutCover.err.find("предупреждение: Нет земного покрова (папка LCV) для плиток рельефа: N57E011."),
              std::string::npos) << withoutCover.err;
    EXPECT_NE(withoutCover.json.find("\"warnings\": [\"Нет земного покрова (папка LCV) для плиток рельефа: N57E011."),
              std::string::npos) << withoutCover.json;

    buildInto({"landcover", "--out", built, "--classes", "codes", folder / "cover.tif"});
    const TProcessWorkFolder own;
    const TLinkRun fromBuilt = linkJson(folder / "link.dat", built);
    ASSERT_NE(fromBuilt.json.find("linkResults"), std::string::npos) << fromBuilt.json;
    EXPECT_NE(fromBuilt.json.find("\"warnings\": []"), std::string::npos) << fromBuilt.json;
    EXPECT_EQ(fromBuilt.err, "");
    EXPECT_TRUE(fromBuilt.json == linkJson(folder / "link.dat", kGeoData).json) << "the link differs between the two folders";
    EXPECT_TRUE(fromBuilt.json != withoutCover.json) << "without land cover the land counts as sea";
}

}  // namespace
