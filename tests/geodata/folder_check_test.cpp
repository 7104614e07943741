// tav-geodata check: tiles without land cover, void shares and the ITU maps,
// with exit status 1 while something the calculation needs is missing (voids
// beyond 1 % of a tile count unless allowed, for the builder too); a rerun of
// the builder builds a damaged tile again; and the itu command installing the
// project's maps.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/geodata/geodata_commands.h"
#include "geodata/folder_check.h"
#include "geodata/geodata_run.h"
#include "geodata/raster_fixture.h"

namespace {

// Terrain over the north half of N55E037 only, so 600 of its 1201 rows are void.
TEST(FolderCheck, ReportsMissingLandCoverVoidsAndMapsUntilTheFolderIsComplete) {
    const TScratchFolder folder("check");
    const std::string geoData = folder / "GeoData";
    writeGeoTiff(folder / "north.tif", geographicGrid(56, 37, 1201, 601), [](int, int) { return 120; });
    const TRun voids = run({"terrain", "--out", geoData, folder / "north.tif"});
    EXPECT_EQ(voids.status, 1) << "voids beyond 1 % are data missing";
    EXPECT_NE(voids.out.find("N55E037: пустоты (нет данных) 49.96 %\n"), std::string::npos) << voids.out;
    EXPECT_NE(voids.out.find("больше 1 % в плитках: N55E037 — 49.96 %."), std::string::npos) << voids.out;
    EXPECT_EQ(run({"terrain", "--out", geoData, "--allow-voids", folder / "north.tif"}).status, 0);

    const TRun incomplete = run({"check", geoData});
    EXPECT_EQ(incomplete.status, 1);
    EXPECT_NE(incomplete.out.find("N55E037  рельеф: есть, пустоты (нет данных) 49.96 %  покров: НЕТ"), std::string::npos) << incomplete.out;
    EXPECT_NE(incomplete.out.find("h0.txt"), std::string::npos) << "the maps are missing too:\n" << incomplete.out;

    ASSERT_EQ(run({"itu", "--out", geoData}).status, 0);
    TRasterLayout cover = geographicGrid(56, 37, 1201, 1201);
    cover.type = GDT_Byte;
    writeGeoTiff(folder / "cover.tif", cover, [](int, int) { return 40; });
    ASSERT_EQ(run({"landcover", "--out", geoData, "--classes", "worldcover", folder / "cover.tif"}).status, 0);
    const TRun withVoids = run({"check", geoData});
    EXPECT_EQ(withVoids.status, 1) << withVoids.out;
    EXPECT_NE(withVoids.out.find("больше 1 % в плитках: N55E037 — 49.96 %."), std::string::npos) << withVoids.out;
    const TRun complete = run({"check", geoData, "--allow-voids"});
    EXPECT_EQ(complete.status, 0) << complete.out;

    // An archive cut in half is read on the rerun, refused and built again.
    const std::filesystem::path archive = folder.path() / "GeoData/SRTM3/N55E037.hgt.zip";
    std::filesystem::resize_file(archive, std::filesystem::file_size(archive) / 2);
    EXPECT_EQ(run({"check", geoData, "--allow-voids"}).status, 1);
    const TRun rebuilt = run({"terrain", "--out", geoData, "--allow-voids", folder / "north.tif"});
    EXPECT_EQ(rebuilt.status, 0) << rebuilt.out;
    EXPECT_NE(rebuilt.out.find("записано плиток: 1, оставлено как были: 0"), std::string::npos) << rebuilt.out;
    EXPECT_NE(rebuilt.out.find("N55E037: прежняя плитка не читалась и построена заново ("), std::string::npos) << rebuilt.out;
    EXPECT_EQ(run({"check", geoData, "--allow-voids"}).status, 0);

    const TFolderReport area = checkGeoDataFolder(geoData, TGeoBounds{56, 55.5, 37.5, 36.5});
    ASSERT_EQ(area.tiles.size(), 4u) << "the tiles a load of the area takes, edges included";
    EXPECT_EQ(area.tiles[0].name, "N55E036");
    EXPECT_FALSE(area.tiles[0].terrain);
    EXPECT_EQ(area.tiles[1].name, "N55E037");
    EXPECT_TRUE(area.tiles[1].terrain && area.tiles[1].landCover);
    EXPECT_FALSE(area.complete());
    EXPECT_EQ(run({"check", geoData, "--bounds", "56,55.5,37.5,36.5"}).status, 1);
}

// A link planted where an older build left its temporary copy is not followed.
TEST(FolderCheck, InstallingTheMapsFollowsNoLinkPlantedInTheFolder) {
    const TScratchFolder folder("planted");
    const std::filesystem::path ituFolder = std::filesystem::path(folder / "GeoData") / "ITU";
    std::filesystem::create_directories(ituFolder);
    std::ofstream(folder / "victim.txt") << "keep";
    std::filesystem::create_symlink(folder / "victim.txt", ituFolder / "h0.txt.part");
    ASSERT_EQ(run({"itu", "--out", folder / "GeoData"}).status, 0);
    std::ifstream victim(folder / "victim.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(ituFolder / "h0.txt"));
}

}  // namespace
