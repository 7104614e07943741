// The digests of the ITU's exact maps: the maps the program ships and the
// shared development maps are those maps; a value changed in its last digit
// is another map.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "climate/itu_map.h"
#include "climate/itu_map_digest.h"

namespace {

TEST(ItuMapDigest, ShippedMapsHoldTheItusExactValues) {
    for (const std::string folder : {TAV_SOURCE_DIR "data/", TAV_SHARED_GEODATA}) {
        if (folder == TAV_SHARED_GEODATA && !std::filesystem::exists(folder + "ITU/h0.txt")) continue;
        EXPECT_EQ(inexactItuMaps(folder), std::vector<std::string>{}) << folder;
        for (const TItuMapFile& map : kAllItuMapFiles)
            EXPECT_EQ(mapValueDigest(readItuMap(folder + map.name, map).values), exactMapDigest(map)) << folder << map.name;
    }
}

TEST(ItuMapDigest, OneValueOffByItsLastBitIsAnotherMap) {
    std::vector<double> values{1.5, 2.25, 300};
    const std::uint64_t digest = mapValueDigest(values);
    values[1] = std::nextafter(values[1], 3.0);
    EXPECT_NE(mapValueDigest(values), digest);
    EXPECT_NE(mapValueDigest(std::vector<double>{2.25, 1.5, 300}), digest) << "the order of the grid counts";
}

}  // namespace
