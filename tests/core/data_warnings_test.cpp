// The warnings about the data of a loaded area and a link: which tiles lack
// terrain or land cover, and a path beyond the model's length. Only whether
// an archive exists counts here, so empty files stand for the archives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/data_warnings.h"
#include "terrain/tiles.h"

namespace {

// The folder's name holds only the process number, so two objects alive in one process would share
// it, and the first destructor would remove it for both.
class TArchiveFolder {
public:
    TArchiveFolder() : path_(std::filesystem::temp_directory_path() / ("tav_warnings_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path_ / "SRTM3");
        std::filesystem::create_directories(path_ / "LCV");
    }
    ~TArchiveFolder() { std::filesystem::remove_all(path_); }
    std::string geoDataPath() const { return path_.string() + "/"; }
    void add(const std::string& archive) const { std::ofstream(archive) << ""; }

private:
    std::filesystem::path path_;
};

// Both limits belong to the block: 57..58 by 11..12 makes four tiles.
THeightMap block(int latMin, int latMax, int lonMin, int lonMax)
{
    THeightMap map;
    map.tileLatMin = latMin;
    map.tileLatMax = latMax;
    map.tileLonMin = lonMin;
    map.tileLonMax = lonMax;
    return map;
}

// Index 0 is filler; the stations are 1 and 2.
TInputData link(double lat1, double lon1, double lat2, double lon2)
{
    TInputData in;
    in.latitude = {0, lat1, lat2};
    in.longitude = {0, lon1, lon2};
    return in;
}

TEST(DataWarnings, NameTheTilesWithoutTerrainOnThePathOrInTheZoneArea)
{
    const TArchiveFolder geo;
    geo.add(terrainArchivePath(geo.geoDataPath(), "N57E011"));
    geo.add(coverArchivePath(geo.geoDataPath(), "N57E011"));
    const THeightMap map = block(57, 58, 11, 12);  // N58E011, N57E012 and N58E012 have nothing

    EXPECT_TRUE(linkDataWarnings(geo.geoDataPath(), map, link(57.6, 11.7, 57.72, 11.98), false).empty());

    // This path crosses latitude 58 between longitudes 11.5 and 11.6, so it touches N57E011 and
    // N58E011, and only the second is named. N58E011 lacks land cover too, but gets no second
    // warning.
    const std::vector<std::string> north = linkDataWarnings(geo.geoDataPath(), map, link(57.9, 11.5, 58.1, 11.6), false);
    ASSERT_EQ(north.size(), 1u);
    EXPECT_TRUE(north[0].starts_with("Нет рельефа (папка SRTM3) для плиток: N58E011. Модель считает их ровным морем"))
        << north[0];

    // With the last argument true the whole block counts, not just the path, which itself stays in
    // N57E011.
    const std::vector<std::string> zones = linkDataWarnings(geo.geoDataPath(), map, link(57.6, 11.7, 57.72, 11.98), true);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_NE(zones[0].find("плиток: N57E012, N58E011, N58E012."), std::string::npos) << zones[0];
    EXPECT_EQ(areaDataWarnings(geo.geoDataPath(), map), zones);
}

TEST(DataWarnings, TerrainWithoutCoverAndALongPathAreNamedToo)
{
    const TArchiveFolder geo;
    geo.add(terrainArchivePath(geo.geoDataPath(), "N00E010"));
    // The path runs from 10 to 25 degrees east, about 15 x 111.195 = 1667.9 km, far beyond the
    // block's single tile, and its tiles outside the block are named as well.
    const std::vector<std::string> warnings =
        linkDataWarnings(geo.geoDataPath(), block(0, 0, 10, 10), link(0.5, 10, 0.5, 25), false);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_TRUE(warnings[0].starts_with("Трасса длиной 1667.9 км длиннее")) << warnings[0];
    EXPECT_NE(warnings[1].find("N00E011, N00E012"), std::string::npos) << warnings[1];
    EXPECT_EQ(warnings[1].find("N00E010"), std::string::npos) << warnings[1];
    // The full stop after N00E010 shows that tiles without terrain aren't listed again.
    EXPECT_TRUE(warnings[2].starts_with("Нет земного покрова (папка LCV) для плиток рельефа: N00E010.")) << warnings[2];
    EXPECT_FALSE(pathLengthWarning(1000));
}

}  // namespace
