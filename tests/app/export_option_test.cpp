// tav-calc --export, end to end: every format from one run, taken by
// gdal-bin's tools without a warning, the profile CSV equal to the profile
// arrays of the JSON report, a file name of unknown format refused before any
// calculation, and a failed export that says why and leaves nothing.

#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc_runner.h"
#include "core/real_geodata.h"
#include "io/id_file.h"

namespace {

const std::string kBounds = "57.78,57.54,12.04,11.64";

// The numbers of the JSON array `name` inside the object `object` of a report.
std::vector<double> jsonArray(const std::string& json, const std::string& object, const std::string& name)
{
    const std::size_t objectStart = json.find("\"" + object + "\"");
    const std::size_t arrayStart = json.find("\"" + name + "\": [", objectStart);
    const std::size_t open = json.find('[', arrayStart), close = json.find(']', open);
    std::vector<double> values;
    std::istringstream items(json.substr(open + 1, close - open - 1));
    for (std::string item; std::getline(items, item, ',');)
        values.push_back(std::strtod(item.c_str(), nullptr));
    return values;
}

// The CSV's cells, line by line.
std::vector<std::vector<std::string>> csvRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// A column by its header name, every cell read as a number ("sea" as 1 and
// "land" as 4, the zone codes of the profile).
std::vector<double> csvColumn(const std::vector<std::vector<std::string>>& rows, const std::string& header)
{
    std::size_t column = 0;
    while (column < rows.front().size() && rows.front()[column] != header)
        ++column;
    std::vector<double> values;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string& cell = rows[r].at(column);
        values.push_back(cell == "sea" ? 1 : cell == "land" ? 4 : std::strtod(cell.c_str(), nullptr));
    }
    return values;
}

// What a tool of gdal-bin ("gdalinfo", "ogrinfo -ro -al -so") prints on
// standard error for `file`, with a note when it does not end with status 0.
std::string gdalToolComplaints(const std::string& tool, const std::filesystem::path& file)
{
    const std::filesystem::path errors = file.string() + ".err";
    const std::string command = tool + " '" + file.string() + "' > /dev/null 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    std::string complaints = readWholeText(errors.string());
    std::filesystem::remove(errors);
    if (status != 0)
        complaints += "exit status " + std::to_string(status);
    return complaints;
}

class ExportOption : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        saveIDFile((folder_ / "link.dat").string(), seaToCityLink());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    TCalcRun run(const std::vector<std::string>& extra)
    {
        std::vector<std::string> args{"--geodata", kGeoData, "--bounds", kBounds, "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back((folder_ / "link.dat").string());
        return runTavCalc(args, folder_.string());
    }

    std::filesystem::path folder_ = std::filesystem::absolute("export_" + std::to_string(getpid()));
};

TEST_F(ExportOption, EveryFormatFromOneRunAndTheCsvEqualsTheJsonProfile)
{
    SKIP_WITHOUT_GEODATA();
    const TCalcRun result = run({"--zones", "1", "--export", "link.tif", "--export", "link.kmz", "--export",
                                 "link.geojson", "--export", "link.kml", "--export", "link.csv"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    for (const char* name : {"link.tif", "link.kmz", "link.geojson", "link.kml", "link.csv"})
        EXPECT_GT(std::filesystem::file_size(folder_ / name), 100U) << name;
    // gdal-bin's own tools take every file without a warning; the KMZ, with
    // one zone, is both a raster and a vector dataset.
    for (const auto& [tool, name] : std::vector<std::pair<std::string, std::string>>{
             {"gdalinfo", "link.tif"}, {"gdalinfo", "link.kmz"}, {"ogrinfo -ro -al -so", "link.kmz"},
             {"ogrinfo -ro -al -so", "link.geojson"}, {"ogrinfo -ro -al -so", "link.kml"},
             {"ogrinfo -ro -al -so", "link.csv"}})
        EXPECT_EQ(gdalToolComplaints(tool, folder_ / name), "") << tool << " " << name;

    const auto rows = csvRows(readWholeText((folder_ / "link.csv").string()));
    const std::vector<double> lat = jsonArray(result.out, "pathProfile", "lat");
    ASSERT_EQ(rows.size(), lat.size() + 1) << "a header and one row per profile point";
    const std::pair<const char*, const char*> columns[] = {
        {"latitude_deg", "lat"},   {"longitude_deg", "lon"}, {"terrain_m", "terrain"},
        {"vegetation_m", "vegetation"}, {"buildings_m", "buildings"}, {"total_m", "total"},
        {"land_cover", "cover"},   {"surface", "zone"},
    };
    // The CSV has 15 significant digits (no float noise), the JSON 17.
    for (const auto& [header, array] : columns) {
        const std::vector<double> csv = csvColumn(rows, header);
        const std::vector<double> json = jsonArray(result.out, "pathProfile", array);
        ASSERT_EQ(csv.size(), json.size()) << header;
        for (std::size_t k = 0; k < csv.size(); ++k)
            EXPECT_NEAR(csv[k], json[k], 1e-14 * std::abs(json[k])) << header << " point " << k;
    }
}

TEST_F(ExportOption, UnknownFormatIsRefusedBeforeTheCalculation)
{
    SKIP_WITHOUT_GEODATA();
    const TCalcRun result = run({"--export", "link.shp"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find("link.shp"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(".geojson"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

// Nothing can be created in a folder that is missing or is a file: each format
// says so naming the file and the folder, and leaves nothing behind.
TEST_F(ExportOption, ExportWhereNoFileCanBeCreatedSaysWhyAndLeavesNothing)
{
    SKIP_WITHOUT_GEODATA();
    for (const char* folder : {"missing", "link.dat"}) {
        for (const char* name : {"z.tif", "z.kmz", "l.geojson", "l.kml", "p.csv"}) {
            const std::string file = (folder_ / folder / name).string();
            SCOPED_TRACE(file);
            const TCalcRun result = run({"--zones", "1", "--export", file});
            EXPECT_EQ(result.exitStatus, 2);
            EXPECT_NE(result.err.find("«" + file + "»: не удалось создать временную папку в"), std::string::npos)
                << result.err;
            EXPECT_TRUE(result.out.empty());
        }
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        if (!entry.is_directory() || entry.path().filename() != "tmp")  // the tile readers' folder
            files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"link.dat"});
}

TEST_F(ExportOption, CoverageWithoutZonesFailsNamingTheFile)
{
    SKIP_WITHOUT_GEODATA();
    const TCalcRun result = run({"--export", "zones.kmz"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find("zones.kmz"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "zones.kmz"));
}

}  // namespace
