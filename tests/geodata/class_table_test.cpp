// The built-in class tables (data files) and CSV tables of the user: every
// class a table names, classes it does not name and no data (15, never water),
// and the lines a CSV table refuses, with the file and line in the message.

#include <gtest/gtest.h>

#include <fstream>

#include "base/tav_error.h"
#include "geodata/class_table.h"
#include "geodata/raster_fixture.h"

namespace {

struct TClassCase {
    const char* table;
    double sourceClass;
    int code;
};

TEST(ClassTable, BuiltInTablesMapEveryClassTheyKnowAndNothingElseToWater) {
    const TClassCase cases[] = {
        // ESA WorldCover: tree cover without leaf type -> mixed forest.
        {"worldcover", 10, 5}, {"worldcover", 20, 8}, {"worldcover", 30, 10}, {"worldcover", 40, 11},
        {"worldcover", 50, 13}, {"worldcover", 60, 12}, {"worldcover", 70, 12}, {"worldcover", 80, 0},
        {"worldcover", 90, 10}, {"worldcover", 95, 2}, {"worldcover", 100, 12}, {"worldcover", 0, 15},
        {"worldcover", 254, 15},
        // Copernicus Global Land Cover: leaf type and phenology kept.
        {"cgls", 111, 1}, {"cgls", 112, 2}, {"cgls", 113, 3}, {"cgls", 114, 4}, {"cgls", 115, 5},
        {"cgls", 116, 5}, {"cgls", 121, 1}, {"cgls", 124, 4}, {"cgls", 126, 7}, {"cgls", 20, 8},
        {"cgls", 30, 10}, {"cgls", 40, 11}, {"cgls", 50, 13}, {"cgls", 80, 0}, {"cgls", 200, 0},
        {"cgls", 0, 15}, {"cgls", 255, 15},
        // TAV's own codes.
        {"codes", 0, 0}, {"codes", 7, 7}, {"codes", 14, 14}, {"codes", 15, 15}, {"codes", 16, 15}, {"codes", 200, 15},
        {"codes", -1, 15}, {"codes", 70000, 15},
    };
    for (const TClassCase& c : cases)
        EXPECT_EQ(classTableByName(c.table).code(c.sourceClass), c.code) << c.table << " class " << c.sourceClass;
}

TEST(ClassTable, CsvTableWithHeaderAndComments) {
    const TScratchFolder folder("csv_table");
    std::ofstream(folder / "mine.csv") << "# my classes\nsource,target\n\n1,4\n 2 , 11\r\n# done\n300,0\n";
    const TClassTable table = classTableByName(folder / "mine.csv");
    EXPECT_EQ(table.code(1), 4);
    EXPECT_EQ(table.code(2), 11);
    EXPECT_EQ(table.code(300), 0);
    EXPECT_EQ(table.code(3), 15);
}

TEST(ClassTable, CsvTableRefusesBadLinesNamingFileAndLine) {
    const TScratchFolder folder("csv_errors");
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1,4\n2;5\n", "строка 2"},
        {"1,16\n", "код TAV 0…15"},
        {"70000,1\n", "класс растра 0…65535"},
        {"1,4\nforest,5\n", "строка 2"},
        {"1,4\n1,5\n", "задан второй раз"},
        {"1,4,5\n", "строка 1"},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / "bad.csv") << c.text;
        try {
            classTableByName(folder / "bad.csv");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const TavError& error) {
            EXPECT_NE(std::string(error.what()).find("bad.csv"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(classTableByName(folder / "absent.csv"), TavError);
}

}  // namespace
