/*
 * Compares generated report pages with the expected HTML and checks the names, addresses and files
 * that belong to a report. Two builders supply a fixed pair of stations and a fixed set of
 * results, which go through reportPage together with a fixed date. The page is then cut into
 * lines, and the tests address single lines by zero-based index. Those indexes follow the page
 * layout, so a line added near the top shifts the expectations below it as well as the golden
 * file. Writing is tested in a folder under the working folder, which is deleted at the end.
 */
#include "io/report_page.h"

#include "base/tav_error.h"
#include "io/html_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The one-digit month shows that dates are printed without padding: 2025-3-14, not 2025-03-14.
const TCalendarDate kDate{2025, 3, 14};

// getline drops the newline, so a text gives the same lines with or without a final one. A
// carriage return would stay at the end of its line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A file that cannot be opened gives an empty string instead of an error, so callers have to
// notice that themselves. Binary mode keeps the bytes as they are on disk.
std::string fileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Entry 0 of each array is a filler; the stations are entries 1 and 2. Fractions longer than a
// page needs, such as 5.123456789, bring the number formatting into the golden comparison.
TInputData reportInput()
{
    TInputData d;
    d.stationName = {"", "МВ1", "МВ2"};
    d.latitude = {0, 54.927142, 55.1002};
    d.longitude = {0, 36.614685, 35.930487};
    d.frequencyGHz = {0, 0.152, 5.123456789};
    d.txPowerDbm = {0, 33, 33.456};
    d.antennaHeightM = {0, 30, 12.3456789};
    d.antennaGainDbi = {0, 8, 7.55555};
    d.sensitivityDbm = {0, -97, -97.1234567};
    d.polarisation = "V";
    d.season = 1;
    d.availabilityPercent = 99.5;
    d.spectrumWidthMHz = 20;
    d.signalBase = 0;
    return d;
}

// These values are chosen for printing and are not computed from reportInput. They need not agree
// with each other: the losses of station 1 add up to 106.93 dB, while its total is given as
// 120.04. Zeros and negative values are included on purpose for the formatting.
TLinkResults reportResults()
{
    TLinkResults r;
    r.pathLengthKm = 12.125;
    r.azimuthDeg = {0, 89, 270};
    r.elevationDeg = 0.25;
    r.potentialDb = {0, 147.5, 146.5};
    r.fresnelOverlapPercent = {0, 12.5, 0};
    r.overlapDistanceKm = {0, 3.14, 0};
    r.freeSpaceLossDb = {0, 98.25, 101.36};
    r.diffractionLossDb = {0, 0, 12.34};
    r.fadingDb = {0, 5.56, 7.04};
    r.atmosphereLossDb = {0, 0.12, 0.15};
    r.vegetationLossDb = {0, 3, 0};
    r.totalLossDb = {0, 120.04, -0.46};
    r.marginDb = {0, 25.5, -3.21};
    r.rssiDbm = {0, -71.26, -88.24};
    return r;
}

TEST(ReportPage, MatchesTheGoldenPageLineByLine)
{
    const std::string page = reportPage(reportInput(), reportResults(), kDate,
                                        "/home/user/Отчеты ТАВ/TAV_МВ1-МВ2_2025-3-14");
    const std::vector<std::string> actual = linesOf(page);
    const std::vector<std::string> golden =
        linesOf(fileText(fs::path(TAV_SOURCE_DIR) / "tests/io/golden/report_page.htm"));
    // A missing golden file reads as no lines at all, so the count is checked first. Both size
    // checks must stop the test, because the loop indexes the two vectors together.
    ASSERT_EQ(golden.size(), 40u) << "golden file missing or damaged";
    ASSERT_EQ(actual.size(), golden.size());
    for (std::size_t i = 0; i < golden.size(); ++i)
        EXPECT_EQ(actual[i], golden[i]) << "line " << i + 1;
    // The comparison by lines cannot see a missing final newline, and a carriage return present in
    // both texts would pass it, so the raw page is checked for both.
    EXPECT_EQ(page.back(), '\n');
    EXPECT_EQ(page.find('\r'), std::string::npos);
}

// Only the legend line of the zones differs: a raster has no vertical or
// horizontal marks to explain.
TEST(ReportPage, ZoneLegendFollowsHowTheMapDrawsTheZones)
{
    const std::vector<std::string> marks = linesOf(reportPage(reportInput(), reportResults(), kDate, "/r"));
    const std::vector<std::string> raster =
        linesOf(reportPage(reportInput(), reportResults(), kDate, "/r", TReportZoneView::raster));
    // Equal length is what allows marks[i] to be read with an index of raster below.
    ASSERT_EQ(raster.size(), marks.size());
    const auto legend = std::find_if(raster.begin(), raster.end(),
                                     [](const std::string& line) { return line.find("Растр") != std::string::npos; });
    ASSERT_NE(legend, raster.end());
    EXPECT_EQ(*legend, "<li>Растр по запасу, дБ (шкала на карте), 2-й станции - в косую полоску:</li>");
    for (std::size_t i = 0; i < raster.size(); ++i) {
        EXPECT_EQ(raster[i].find("Вертикальные"), std::string::npos) << "line " << i + 1;
        if (raster.begin() + static_cast<std::ptrdiff_t>(i) != legend)
            EXPECT_EQ(raster[i], marks[i]) << "line " << i + 1;
    }
}

// The same character is written in two ways: "<" becomes "&lt;" in text but "%3C" inside an image
// address.
TEST(ReportPage, EscapesNamesAndPolarisationAndQuotesImageUrls)
{
    TInputData input = reportInput();
    input.stationName = {"", "<b>A&B", "\"C\"'D'"};
    input.polarisation = "<script>";
    const std::vector<std::string> lines =
        linesOf(reportPage(input, reportResults(), kDate, "/tmp/a b/x\"y<z>#1"));

    EXPECT_EQ(lines[1], "<h3>Отчет о расчете радиоканала &lt;b&gt;A&amp;B-&quot;C&quot;&#39;D&#39; </h3>");
    // The "#" has to be encoded, since a browser would take the rest of the address as a fragment
    // and look for a shorter file name. Slashes stay as separators.
    EXPECT_EQ(lines[3], "<img src=\"file:///tmp/a%20b/x%22y%3Cz%3E%231-0.jpg\"><h5></h5>");
    EXPECT_EQ(lines[9], "<img src=\"file:///tmp/a%20b/x%22y%3Cz%3E%231-1.jpg\" "
                        "width=\"512\"height=\"256\"><h5></h5>");
    EXPECT_NE(lines[11].find("<th>&lt;b&gt;A&amp;B</th><th>&quot;C&quot;&#39;D&#39;</th>"),
              std::string::npos);
    EXPECT_EQ(lines[19], "<tr><td>Поляризация</td><td colspan=\"2\">&lt;script&gt;</td></tr>");
}

TEST(ReportPage, RelativeBaseNameGivesAbsoluteImageUrls)
{
    const std::vector<std::string> lines =
        linesOf(reportPage(reportInput(), reportResults(), kDate, "reports/r"));
    // The expected address goes through fileUrl too, so the test also holds when the working
    // folder's own path needs encoding.
    const std::string expected =
        "<img src=\"" + fileUrl(fs::current_path() / "reports/r-0.jpg") + "\"><h5></h5>";
    EXPECT_EQ(lines[3], expected);
}

TEST(ReportPage, SeasonOtherThanZeroPrintsWinterAndEmptyNamesLeaveTheDash)
{
    TInputData input = reportInput();
    input.stationName = {"", "", ""};
    for (std::uint8_t season : {0, 1, 2}) {
        input.season = season;
        // Default-constructed results are enough here, as only the heading and the season line are
        // looked at.
        const std::vector<std::string> lines = linesOf(reportPage(input, {}, kDate, "/r"));
        EXPECT_EQ(lines[20], std::string("<tr><td>Сезон</td><td colspan=\"2\">") +
                                 (season == 0 ? "лето" : "зима") + "</td></tr>");
        EXPECT_EQ(lines[1], "<h3>Отчет о расчете радиоканала - </h3>");
    }
}

// Suffixes are appended and an extension in the base name is not replaced, so "report.htm" gives
// "report.htm.htm".
TEST(ReportNames, ProposedNameAndFilesBesideIt)
{
    TInputData input;
    input.stationName = {"", "A", "B"};
    EXPECT_EQ(defaultReportName(input, kDate), "TAV_A-B_2025-3-14");
    EXPECT_EQ(reportImagePath("/r/TAV_A-B_2025-3-14", 0), "/r/TAV_A-B_2025-3-14-0.jpg");
    EXPECT_EQ(reportImagePath("/r/TAV_A-B_2025-3-14", 2), "/r/TAV_A-B_2025-3-14-2.jpg");
    EXPECT_EQ(reportPagePath("/r/TAV_A-B_2025-3-14"), "/r/TAV_A-B_2025-3-14.htm");
    EXPECT_EQ(reportImagePath("report.htm", 0), "report.htm-0.jpg");
    EXPECT_EQ(reportPagePath("report.htm"), "report.htm.htm");
}

TEST(ReportPage, WrittenIntoANewFolderReplacingAnOldPage)
{
    const fs::path folder = fs::current_path() / "report_write";
    // A run that was stopped midway may have left its folder behind, which would spoil the count
    // of entries.
    fs::remove_all(folder);
    const fs::path base = folder / "sub dir" / "TAV_A-B";
    // The first write has to create both missing folders, one with a space in its name; the second
    // has to replace the old text completely.
    writeReportPage(base, "old\n");
    const std::string page = reportPage(reportInput(), reportResults(), kDate, base);
    writeReportPage(base, page);
    EXPECT_EQ(fileText(reportPagePath(base)), page);
    // Exactly one entry means that replacing the page left no temporary or backup file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(base.parent_path()), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

// Addresses are encoded byte by byte: "ж" is two bytes in UTF-8 and becomes "%D0%B6". A percent
// sign is itself encoded as "%25", so text that is already encoded would be encoded twice.
TEST(HtmlText, EscapesEveryMarkupCharacterAndKeepsTheRest)
{
    EXPECT_EQ(escapeHtml("Тест & <tag> \"q\" 'a'"), "Тест &amp; &lt;tag&gt; &quot;q&quot; &#39;a&#39;");
    EXPECT_EQ(escapeHtml(""), "");
    EXPECT_EQ(fileUrl("/a-b_c.d~e/ж"), "file:///a-b_c.d~e/%D0%B6");
    EXPECT_EQ(fileUrl("/x%y?z&w"), "file:///x%25y%3Fz%26w");
}

} // namespace
