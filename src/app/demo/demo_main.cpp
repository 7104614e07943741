// tav-demo-geodata OUTDIR: writes an invented GeoData folder (terrain and
// land-cover tiles of 54-56 N, 35-38 E, nine constant climate maps and a README
// that marks it all as demo data) for trying the program without real data.
// tav-demo-geodata --version prints the version line of that README.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <tbb/parallel_for_each.h>

#include "app/demo/demo_climate_maps.h"
#include "app/demo/demo_readme.h"
#include "app/demo/demo_tiles.h"
#include "geodata/single_file_zip.h"
#include "core/tav_error.h"
#include "terrain/tiles.h"

namespace {

void writeDemoGeoData(const std::filesystem::path& folder)
{
    for (const char* sub : {"SRTM3", "LCV", "ITU"}) {
        std::error_code error;
        std::filesystem::create_directories(folder / sub, error);
        if (error)
            throw TavError("Не удалось создать папку " + (folder / sub).string() + ": " + error.message() + ".");
    }
    const TDemoTerrain terrain;
    const TDemoLandCover cover;
    // Tiles are independent, so they are made side by side; each is the same
    // whatever the order.
    const std::vector<TDemoTileCorner> tiles = demoTileCorners();
    tbb::parallel_for_each(tiles.begin(), tiles.end(), [&](const TDemoTileCorner& corner) {
        const std::string name = tileName(corner.latDeg, corner.lonDeg);
        const TDemoTileFiles files = makeDemoTile(terrain, cover, corner.latDeg, corner.lonDeg);
        writeSingleFileZip((folder / "SRTM3" / (name + ".hgt.zip")).string(), name + ".hgt", files.hgt);
        writeSingleFileZip((folder / "LCV" / (name + ".lcv.zip")).string(), name + ".lcv", files.lcv);
    });
    writeDemoClimateMaps((folder / "ITU").string() + "/");
    // Written last: a folder with this README is complete.
    writeDemoReadme((folder / "README.md").string());
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument == "--version") {
        std::cout << kDemoGeoDataVersion << '\n';
        return 0;
    }
    if (argument.empty() || argument.starts_with("-")) {
        std::cerr << "usage: tav-demo-geodata OUTDIR   (writes an invented GeoData folder into OUTDIR)\n"
                     "       tav-demo-geodata --version\n";
        return 2;
    }
    try {
        writeDemoGeoData(argument);
    } catch (const std::exception& error) {
        std::cerr << "tav-demo-geodata: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
