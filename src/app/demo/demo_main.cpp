// tav-demo-geodata OUTDIR ITUDIR: writes a GeoData folder for trying the program
// without surveyed data: invented terrain and land-cover tiles of 54-56 N,
// 35-38 E, the fourteen real ITU maps copied from ITUDIR (the project's data/ITU),
// and a README that marks the tiles as demo data.
// tav-demo-geodata --version prints the version line of that README.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <tbb/parallel_for_each.h>

#include "app/demo/demo_readme.h"
#include "app/demo/demo_tiles.h"
#include "geodata/single_file_zip.h"
#include "base/tav_error.h"
#include "geodata/itu_maps.h"
#include "terrain/tiles.h"

namespace {

void writeDemoGeoData(const std::filesystem::path& folder, const std::string& ituFolder)
{
    for (const char* sub : {"SRTM3", "LCV"}) {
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
    installItuMaps(ituFolder, folder.string());
    // Written last: a folder with this README is complete.
    writeDemoReadme((folder / "README.md").string());
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string argument = argc >= 2 ? argv[1] : "";
    if (argc == 2 && argument == "--version") {
        std::cout << kDemoGeoDataVersion << '\n';
        return 0;
    }
    if (argc != 3 || argument.starts_with("-")) {
        std::cerr << "usage: tav-demo-geodata OUTDIR ITUDIR   (writes a demo GeoData folder into OUTDIR with the\n"
                     "                                         ITU maps of ITUDIR, the project's data/ITU)\n"
                     "       tav-demo-geodata --version\n";
        return 2;
    }
    try {
        writeDemoGeoData(argument, argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "tav-demo-geodata: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
