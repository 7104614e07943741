// tav-geodata check: tiles without land cover, void shares and the ITU maps,
// with exit status 1 while something the calculation needs is missing (voids
// beyond 1 % of a tile count unless allowed, for the builder too); a rerun of
// the builder builds a damaged tile again; the itu command installing the
// project's maps; maps rounded by earlier versions named by check and by the
// calculation until they are replaced.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/calc/calc_dispatch.h"
#include "app/geodata/geodata_commands.h"
#include "climate/itu_map_files.h"
#include "climate/map_numbers.h"
#include "core/real_geodata.h"
#include "io/id_file.h"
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

// The four maps that earlier versions installed with 3 significant digits.
constexpr const char* kRoundedMaps[] = {"ITU/ESARAIN_PR6_v5.txt", "ITU/ESARAIN_MT_v5.txt", "ITU/ESARAIN_BETA_v5.txt",
                                       "ITU/surfwv_50_fixed.txt"};

// The folder's map `name` rewritten as earlier versions shipped it.
void roundMap(const std::string& geoData, const char* name) {
    const auto map = std::ranges::find(kItuMapFiles, std::string_view(name), [](const TItuMapFile& m) { return std::string_view(m.name); });
    const std::string path = geoData + "/" + name;
    const std::vector<double> values = readMapNumbers(path, map->gridValues());
    std::ofstream out(path, std::ios::trunc);
    char number[32];
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::snprintf(number, sizeof number, "%.3g", values[i]);
        out << number << ((i + 1) % 241 == 0 ? '\n' : ' ');
    }
}

TEST(FolderCheck, RoundedMapsAreNamedByCheckAndByTheCalculationUntilReplaced) {
    SKIP_WITHOUT_GEODATA();
    const TScratchFolder folder("rounded");
    const std::string geoData = folder / "GeoData";
    ASSERT_EQ(run({"itu", "--out", geoData}).status, 0);
    EXPECT_EQ(run({"check", geoData}).status, 0) << "the shipped maps are the exact ones";
    for (const char* map : kRoundedMaps) roundMap(geoData, map);

    const TRun check = run({"check", geoData});
    EXPECT_EQ(check.status, 1) << check.out;
    for (const char* map : kRoundedMaps) EXPECT_NE(check.out.find(map), std::string::npos) << map << "\n" << check.out;
    EXPECT_EQ(check.out.find("h0.txt"), std::string::npos) << "an exact map is not named:\n" << check.out;
    EXPECT_NE(check.out.find("tav-geodata itu --out " + geoData + " --replace"), std::string::npos) << check.out;

    // A link on the real tile over these maps carries the warning on standard
    // error and in its JSON.
    std::filesystem::create_directory_symlink(std::filesystem::path(kGeoData) / "SRTM3", folder / "GeoData/SRTM3");
    std::filesystem::create_directory_symlink(std::filesystem::path(kGeoData) / "LCV", folder / "GeoData/LCV");
    saveIDFile(folder / "link.dat", seaToCityLink());
    std::ostringstream json, err;
    {
        const TProcessWorkFolder own;
        std::streambuf* const standardError = std::cerr.rdbuf(err.rdbuf());
        const std::vector<std::string> args{folder / "link.dat", "--geodata", geoData, "--json"};
        const int status = runCalc(args, json, err);
        std::cerr.rdbuf(standardError);
        ASSERT_EQ(status, 0) << err.str();
    }
    for (const char* map : kRoundedMaps) {
        EXPECT_NE(json.str().find(map), std::string::npos) << map << " in the JSON warnings";
        EXPECT_NE(err.str().find(map), std::string::npos) << map << " on standard error";
    }

    const TRun kept = run({"itu", "--out", geoData});
    EXPECT_EQ(kept.status, 1) << "maps kept as they were are still rounded:\n" << kept.out;
    EXPECT_EQ(run({"itu", "--out", geoData, "--replace"}).status, 0);
    EXPECT_EQ(run({"check", geoData}).status, 0);
}

}  // namespace
