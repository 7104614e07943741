// The attribution lines of a GeoData folder: added once each, kept across
// additions, blank lines skipped, nothing for a folder without the file; the
// report page gets them as an escaped list, and nothing without them.

#include <gtest/gtest.h>

#include "io/data_attribution.h"
#include "io/io_test_folder.h"
#include "io/report_page.h"

namespace {

TEST(DataAttribution, LinesAreAddedOnceAndKept) {
    const TTestFolder folder("attribution");
    const std::string geoData = (folder / "GeoData").string() + "/";
    EXPECT_TRUE(readDataAttribution(geoData).empty());
    addDataAttribution(geoData, {"Рельеф: A", "Покров: B"});
    addDataAttribution(geoData, {"Покров: B", "ITU"});
    EXPECT_EQ(readDataAttribution(geoData), (std::vector<std::string>{"Рельеф: A", "Покров: B", "ITU"}));
    std::ofstream(folder / "GeoData" / kAttributionFileName, std::ios::app) << "\n   \r\nмоя строка\r\n";
    EXPECT_EQ(readDataAttribution(geoData).back(), "моя строка");
}

TEST(DataAttribution, ReportListsTheLinesEscapedAndNothingWithoutThem) {
    EXPECT_EQ(reportAttributionLines({}), "");
    EXPECT_EQ(reportAttributionLines({"© ESA <WorldCover>", "ITU"}),
              "<p>Источники данных:</p><ul>\n<li>© ESA &lt;WorldCover&gt;</li>\n<li>ITU</li>\n</ul>\n");
}

}  // namespace
