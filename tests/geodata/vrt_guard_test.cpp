// A raster file handed to the builder cannot pull other files into a GeoData
// folder: a VRT with a raw band over a local file, and a local VRT whose
// source (directly or through a nested VRT) is remote, are refused before GDAL
// reads anything, naming the VRT; a local VRT over a local GeoTIFF builds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/geodata/geodata_commands.h"
#include "geodata/http_server_fixture.h"
#include "geodata/raster_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string vrtOver(const std::string& sourceElement, const std::string& bandAttributes = "") {
    return "<VRTDataset rasterXSize=\"1201\" rasterYSize=\"1201\">\n"
           "  <SRS>EPSG:4326</SRS>\n"
           "  <GeoTransform>36.99958333333333, 0.0008333333333333333, 0, 56.00041666666667, 0, -0.0008333333333333333</GeoTransform>\n"
           "  <VRTRasterBand dataType=\"Int16\" band=\"1\"" + bandAttributes + ">\n" + sourceElement +
           "  </VRTRasterBand>\n</VRTDataset>\n";
}

std::string simpleSource(const std::string& file, bool relative = false) {
    return "    <SimpleSource><SourceFilename relativeToVRT=\"" + std::string(relative ? "1" : "0") + "\">" + file +
           "</SourceFilename><SourceBand>1</SourceBand></SimpleSource>\n";
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

struct TRun {
    int status;
    std::string err;
};

TRun terrainOf(const TScratchFolder& folder, const std::string& raster) {
    const std::vector<std::string> args{"terrain", "--out", folder / "GeoData", raster};
    std::ostringstream out, err;
    const int status = runGeoData(args, out, err);
    return {status, err.str()};
}

TEST(VrtGuard, RawBandsAndRemoteSourcesInLocalVrtsAreRefusedBeforeAnyRead) {
    const TScratchFolder folder("vrt_guard");
    THttpTestServer server;
    writeGeoTiff(folder / "dem.tif", geographicGrid(56, 37, 1201, 1201), [](int col, int) { return col; });
    server.serve("/dem.tif", fileBytes(folder / "dem.tif"));
    writeText(folder / "secret.txt", std::string(300000, 'p'));
    const std::string remote = "/vsicurl/" + server.baseUrl() + "/dem.tif";

    struct TCase {
        const char* name;
        std::string vrt;
        std::string why;
    };
    const TCase cases[] = {
        {"raw.vrt", vrtOver("    <SourceFilename relativeToVRT=\"0\">" + (folder / "secret.txt") +
                                "</SourceFilename><ImageOffset>0</ImageOffset><PixelOffset>2</PixelOffset>"
                                "<LineOffset>2402</LineOffset><ByteOrder>MSB</ByteOrder>\n",
                            " subClass=\"VRTRawRasterBand\""),
         "VRTRawRasterBand"},
        {"remote.vrt", vrtOver(simpleSource(remote)), "лежит в сети"},
        {"http.vrt", vrtOver(simpleSource(server.baseUrl() + "/dem.tif")), "лежит в сети"},
        {"lowercase.vrt", vrtOver("    <SimpleSource><sourcefilename>" + remote + "</sourcefilename></SimpleSource>\n"),
         "лежит в сети"},
        {"outer.vrt", vrtOver(simpleSource("remote.vrt", true)), "лежит в сети"},
        {"inline.vrt", vrtOver(simpleSource("&lt;VRTDataset&gt;&lt;/VRTDataset&gt;")), "прямо в тексте"},
    };
    for (const TCase& c : cases) writeText(folder / c.name, c.vrt);
    for (const TCase& c : cases) {
        const TRun run = terrainOf(folder, folder / c.name);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << c.name << ": " << run.err;
        EXPECT_FALSE(fs::exists(folder.path() / "GeoData/SRTM3")) << c.name;
    }
    EXPECT_EQ(server.requestsFor("/dem.tif"), 0) << "a refused VRT reaches no server";

    writeText(folder / "local.vrt", vrtOver(simpleSource("dem.tif", true)));
    const TRun local = terrainOf(folder, folder / "local.vrt");
    EXPECT_EQ(local.status, 0) << local.err;
    EXPECT_TRUE(fs::exists(folder.path() / "GeoData/SRTM3/N55E037.hgt.zip"));
}

}  // namespace
