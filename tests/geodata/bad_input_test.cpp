// tav-geodata refuses bad input with exit status 2 and a message naming the
// file or option and what is wrong, and leaves the output folder as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/geodata/geodata_commands.h"
#include "geodata/raster_fixture.h"

namespace {

namespace fs = std::filesystem;

// Calls runGeoData in-process with bad arguments and compares its status, its error text and a
// snapshot of the output folder. The BadInput fixture first writes the inputs and fills that
// folder through a successful terrain run, so a refusal has something to damage. The table of
// cases then shares one fixture: expand() turns the folder placeholder into a real path just
// before each call. The help test needs no files and stands outside the fixture.
struct TBadInputCase {
    const char* what;
    std::vector<std::string> args;  // "{dir}" stands for the scratch folder
    // Fragments looked for one by one in the error stream, so the wording between them may change
    // freely.
    std::vector<std::string> message;
};

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(folder_ / "notes.txt") << "not a raster\n";
        TRasterLayout dem = geographicGrid(56, 37, 120, 120);
        // The grid is otherwise the same as the others, which leaves the absent coordinate system
        // as the reason to refuse.
        dem.withSrs = false;
        writeGeoTiff(folder_ / "nosrs.tif", dem, [](int, int) { return 150; });
        TRasterLayout classes = geographicGrid(56, 37, 120, 120);
        classes.type = GDT_Byte;
        writeGeoTiff(folder_ / "classes.tif", classes, [](int, int) { return 10; });
        TRasterLayout heights = geographicGrid(56, 37, 120, 120);
        heights.type = GDT_Float32;
        // The fraction matters: 151.5 cannot be a class number, and the land-cover case expects
        // the complaint about non-integer values.
        writeGeoTiff(folder_ / "heights.tif", heights, [](int, int) { return 151.5; });
        fs::create_directories(folder_.path() / "shortitu");
        // This folder holds h0.txt alone; the ITU case expects the refusal to name
        // ESARAIN_PR6_v5.txt, which is absent here.
        std::ofstream(folder_ / "shortitu/h0.txt") << "1 2 3\n";
        // The output folder already holds a tile and a map that must survive.
        writeGeoTiff(folder_ / "good.tif", geographicGrid(56, 37, 1201, 1201), [](int col, int) { return col; });
        std::ostringstream ignored;
        // A fatal failure here makes GoogleTest skip the test body, so no case runs against a
        // half-built folder.
        ASSERT_EQ(runGeoData(std::vector<std::string>{"terrain", "--out", folder_ / "out", folder_ / "good.tif"}, ignored, ignored), 0);
        // An ofstream does not create folders, so without this step the next line would silently
        // write nothing.
        fs::create_directories(folder_.path() / "out" / "ITU");
        std::ofstream(folder_ / "out/ITU/h0.txt") << "kept\n";
    }

    std::vector<std::string> expand(const std::vector<std::string>& args) const {
        std::vector<std::string> expanded;
        for (std::string arg : args) {
            // Replaces the first placeholder in an argument, 5 being the length of "{dir}":
            // "{dir}/out" becomes the scratch path plus "/out". The loop variable is a copy, so
            // the case table stays unchanged.
            if (const std::size_t at = arg.find("{dir}"); at != std::string::npos) arg.replace(at, 5, folder_.path().string());
            expanded.push_back(arg);
        }
        return expanded;
    }

    TScratchFolder folder_{"bad_input"};
};

TEST_F(BadInput, EachIsRefusedWithItsMessageAndTheFolderKept) {
    // Bounds run north, south, east, west: 95 exceeds 90 in one case, 181 exceeds 180 in another.
    // The unwritable folder is placed beneath notes.txt, a regular file, where no folder can be
    // created.
    const TBadInputCase cases[] = {
        {"not a raster", {"terrain", "--out", "{dir}/out", "{dir}/notes.txt"}, {"notes.txt", "не открывается как растр"}},
        {"no coordinate system", {"terrain", "--out", "{dir}/out", "{dir}/nosrs.tif"}, {"nosrs.tif", "система координат"}},
        {"land cover as terrain", {"terrain", "--out", "{dir}/out", "{dir}/classes.tif"}, {"classes.tif", "земного покрова"}},
        {"terrain as land cover", {"landcover", "--out", "{dir}/out", "--classes", "worldcover", "{dir}/heights.tif"},
         {"heights.tif", "значения не целые"}},
        {"area beyond the poles", {"terrain", "--out", "{dir}/out", "--bounds", "95,50,40,30", "{dir}/good.tif"},
         {"--bounds", "±90"}},
        {"area beyond the antimeridian", {"check", "{dir}/out", "--bounds", "56,55,181,179"}, {"--bounds", "±180"}},
        {"bounds not numbers", {"terrain", "--out", "{dir}/out", "--bounds", "56,55,x,37", "{dir}/good.tif"},
         {"--bounds", "четыре числа"}},
        {"output folder not writable", {"terrain", "--out", "{dir}/notes.txt/out", "{dir}/good.tif"},
         {"notes.txt/out", "не удаётся создать"}},
        {"missing class table", {"landcover", "--out", "{dir}/out", "--classes", "{dir}/none.csv", "{dir}/classes.tif"},
         {"none.csv", "не открывается"}},
        {"ITU map cut short", {"itu", "--out", "{dir}/out", "{dir}/shortitu"}, {"ESARAIN_PR6_v5.txt", "Не найден"}},
        {"no raster", {"terrain", "--out", "{dir}/out"}, {"ни одного растра"}},
        {"unknown command", {"build", "--out", "{dir}/out"}, {"build", "Использование"}},
    };
    // Taken once for the whole table, so a case that alters the folder also fails the cases after
    // it; the first failure reported is the culprit.
    const TFolderSnapshot before = snapshotOf(folder_.path() / "out");
    for (const TBadInputCase& c : cases) {
        // Fresh streams for each case keep an earlier message from satisfying a later search.
        std::ostringstream out, err;
        EXPECT_EQ(runGeoData(expand(c.args), out, err), 2) << c.what;
        for (const std::string& part : c.message)
            EXPECT_NE(err.str().find(part), std::string::npos) << c.what << ": " << err.str();
        EXPECT_TRUE(snapshotOf(folder_.path() / "out") == before) << c.what << " changed the output folder";
    }
}

// The help is in Russian, as tav-calc's: every command form and what each does.
TEST(GeoDataHelp, NamesEveryCommandInRussian) {
    std::ostringstream out, err;
    EXPECT_EQ(runGeoData(std::vector<std::string>{"--help"}, out, err), 0);
    const std::string help = out.str();
    EXPECT_EQ(help.find("usage"), std::string::npos) << help;
    EXPECT_EQ(help.find("DIR"), std::string::npos) << help;
    for (const char* part : {"Использование:", "tav-geodata terrain --out ПАПКА", "tav-geodata fetch", "--version",
                             "check:", "fetch:", "Код выхода"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    std::ostringstream none, noneErr;
    // With no arguments the usage text goes to the error stream with status 2, whereas --help
    // prints it to the output stream with status 0.
    EXPECT_EQ(runGeoData(std::vector<std::string>{}, none, noneErr), 2);
    EXPECT_NE(noneErr.str().find("Использование:"), std::string::npos) << noneErr.str();
}

// A map of the wrong grid (a 1.125° map under a 1.5° name) is refused before
// any map is written.
TEST_F(BadInput, ItuMapOfAnotherGridIsRefusedBeforeAnythingIsWritten) {
    const fs::path maps = folder_.path() / "maps";
    // The path is joined as plain text, so TAV_SOURCE_DIR has to end with a slash.
    fs::copy(std::string(TAV_SOURCE_DIR) + "data/ITU", maps);
    // h0.txt came with the copied maps, and copy_file would throw on the existing file without
    // overwrite_existing.
    fs::copy_file(maps / "ESARAIN_BETA_v5.txt", maps / "h0.txt", fs::copy_options::overwrite_existing);
    const TFolderSnapshot before = snapshotOf(folder_.path() / "out");
    std::ostringstream out, err;
    EXPECT_EQ(runGeoData(std::vector<std::string>{"itu", "--out", folder_ / "out", maps.string()}, out, err), 2);
    EXPECT_NE(err.str().find("h0.txt"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("другой сетки"), std::string::npos) << err.str();
    EXPECT_TRUE(snapshotOf(folder_.path() / "out") == before);
}

}  // namespace
