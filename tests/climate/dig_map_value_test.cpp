// digMapValue: bilinear interpolation on small written grids, the grid edges,
// the file forms it accepts, and the errors it reports.

#include "climate/dig_map_value.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "base/tav_error.h"
#include "map_fixture.h"

namespace {

// A 90-degree grid: 3 rows (90 N, 0, 90 S) of 5 columns (0, 90, 180, 270, 360 E).
// Node (i, j) holds 10 i + j, except the equator at 90 E, which holds 50, so that
// a mix-up of the interpolation weights shows.
double grid90(int i, int j) { return i == 1 && j == 1 ? 50 : 10 * i + j; }

class DigMapValueTest : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        map90_ = writeMap("ITU/grid90.txt", 90, grid90);
    }
    std::string map90_;
};

struct TPointCase {
    const char* what;
    double latDeg, lonDeg;
    double expected;
};

TEST_F(DigMapValueTest, InterpolatesBetweenNodesAndAtTheEdges) {
    const TPointCase cases[] = {
        {"grid node", 0, 90, 50},
        {"another node", -90, 180, 22},
        {"cross term of the four weights", 30, 30, 141.0 / 9},
        {"north pole uses row 0 only", 90, 45, 0.5},
        {"south pole uses the last row only", -90, 45, 20.5},
        {"longitude -0.5 lies between the last two columns", -45, -0.5, 18 + 359.5 / 90 - 3},
        {"longitude -180 is 180 east", 0, -180, 12},
        {"longitude -360 is 0 east", 0, -360, 10},
        {"longitude 360 is the last column", 0, 360, 14},
        {"south-east corner", -90, 360, 24},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(digMapValue(map90_, 90, c.latDeg, c.lonDeg), c.expected, 1e-12) << c.what;
    }
}

TEST_F(DigMapValueTest, ReadsOnlyTheNumbersTheGridNeedsInAnyWhiteSpaceLayout) {
    // 45-degree grid (5 x 9) written with CRLF, tabs, a plus sign and exponents,
    // followed by text that is no number at all.
    std::string text;
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 8; ++j) text += (j % 2 ? "\t+" : "  ") + std::to_string(i * 100 + j) + "E0";
        text += "\r\n";
    }
    const auto path = writeText("ITU/grid45.txt", text + "end of grid\r\n");
    EXPECT_DOUBLE_EQ(digMapValue(path, 45, 45, 90), 102);
    EXPECT_DOUBLE_EQ(digMapValue(path, 45, -22.5, 337.5), 250 + 7.5);
}

struct TBadMapCase {
    const char* what;
    std::string text;
    std::string expectedPart;
};

TEST_F(DigMapValueTest, RefusesAMapThatCannotBeReadWhole) {
    const TBadMapCase cases[] = {
        {"letters", "0 1 2 3 4\n5 x6 7 8 9\n10 11 12 13 14\n", "строка 2: «x6» не является числом"},
        {"decimal comma", "0 1 2 3 4\n5 6 7 8 9\n10 11 12,5 13 14\n", "строка 3: «12,5»"},
        {"not a number", "nan 1 2 3 4 5 6 7 8 9 10 11 12 13 14", "«nan» не является числом"},
        {"out of range", "1e999 1 2 3 4 5 6 7 8 9 10 11 12 13 14", "«1e999»"},
        {"short", "0 1 2 3 4\n5 6 7 8 9\n10 11 12 13\n", "содержит 14 чисел, а для его сетки нужно 15"},
        {"empty", "", "содержит 0 чисел"},
        {"token of 100000 digits", "1" + std::string(100'000, '0') + " 1 2 3 4 5 6 7 8 9 10 11 12 13 14",
         "строка 1: «1000000000000000000000000000000000000000…» не является числом"},
    };
    for (const auto& c : cases) {
        const auto path = writeText("ITU/bad.txt", c.text);
        try {
            digMapValue(path, 90, 0, 0);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TavError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("«" + path + "»"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.expectedPart), std::string::npos) << c.what << ": " << message;
        }
    }
}

// Regression: a map was read whole although only its grid is used, so a map
// with a 1 GiB tail took over a gigabyte of memory. The tail here is a hole in
// a sparse file: it costs no disk, but reading it would cost the memory.
TEST_F(DigMapValueTest, TailAfterTheGridIsNotRead) {
    const std::string path = writeMap("ITU/tailed.txt", 90, grid90);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) + (std::uintmax_t{1} << 30));
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_DOUBLE_EQ(digMapValue(path, 90, 0, 90), 50);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB of peak memory more";
}

TEST_F(DigMapValueTest, NamesAMissingOrUnreadableMap) {
    const std::string cases[][2] = {
        {pathOf("ITU/absent.txt"), "Не найден файл карты МСЭ-R «" + pathOf("ITU/absent.txt") + "»."},
        {pathOf("ITU"), "Не удалось прочитать файл карты МСЭ-R «" + pathOf("ITU") + "»."},
    };
    for (const auto& [path, message] : cases) {
        try {
            digMapValue(path, 90, 0, 0);
            ADD_FAILURE() << path << ": no error";
        } catch (const TavError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST_F(DigMapValueTest, RefusesAPointOffTheGrid) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double points[][2] = {{90.5, 0}, {-90.5, 0}, {0, 360.5}, {0, -361}, {nan, 0}, {0, nan}};
    for (const auto& point : points) {
        EXPECT_THROW(digMapValue(map90_, 90, point[0], point[1]), TavError)
            << point[0] << ", " << point[1];
    }
}

// The real maps: a value at a grid node is the number written there.
struct TRealNodeCase {
    const char* name;
    double deltaDeg;
    int row, column;
};

TEST(DigMapValueRealMaps, NodeValueIsTheNumberInTheFile) {
    const std::string itu = std::string(TAV_SHARED_GEODATA) + "ITU/";
    if (!std::filesystem::exists(itu)) GTEST_SKIP() << "ITU maps not found in " << itu;
    const TRealNodeCase cases[] = {
        {"DN_Median.txt", 1.5, 23, 25},         // 55.5 N, 37.5 E
        {"ESARAIN_MT_v5.txt", 1.125, 30, 37},   // 56.25 N, 41.625 E
        {"h0.txt", 1.5, 120, 240},              // 90 S, 360 E
    };
    for (const auto& c : cases) {
        const int columns = static_cast<int>(std::nearbyint(360 / c.deltaDeg)) + 1;
        std::ifstream file(itu + c.name);
        double number = 0;
        for (int k = 0; k <= c.row * columns + c.column; ++k) file >> number;
        ASSERT_TRUE(file) << c.name;
        const double latDeg = 90 - c.row * c.deltaDeg;
        const double lonDeg = c.column * c.deltaDeg;
        EXPECT_EQ(digMapValue(itu + c.name, c.deltaDeg, latDeg, lonDeg), number) << c.name;
    }
}

}  // namespace
