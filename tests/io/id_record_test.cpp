/*
 * Pins down the line-by-line text layout of an input-data record and how strictly it is read.
 * Tests start from the golden file, usually as a list of lines, change some of them, join them
 * again and parse the result from memory. Written text is compared byte for byte and error
 * messages mostly in full, so a change of layout or wording shows here. Numbers and strings follow
 * different rules: a missing or malformed number is an error, while a string may be empty or
 * absent.
 */
#include "io/id_record.h"

#include "case_name.h"

#include "base/tav_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The record of tests/io/golden/input_data.dat.
TInputData goldenRecord()
{
    // Has to match the golden file value for value. The extremes 1e-300 and
    // 1.7976931348623157e308, and 0.1, which has no exact binary form, check that numbers are
    // written with enough digits to read back unchanged.
    TInputData d;
    d.mapProvider = "Google Satellite";
    d.mapZoom = 9;
    d.latitude = {55.5, 54.927142, 55.1002};
    d.longitude = {37.25, 36.614685, 35.930487};
    d.frequencyGHz = {0, 0.152, 0.205};
    d.txPowerDbm = {1e-300, 33, 33};
    d.antennaHeightM = {-1.5, 30, 30};
    d.antennaGainDbi = {1.7976931348623157e308, 8, 8};
    d.sensitivityDbm = {0, -97, -97};
    d.season = 1;
    d.availabilityPercent = 99.5;
    d.polarisation = "V";
    // There are ten kinds, so kObstacleRows must not exceed 10. Row 3, for instance, becomes {1.5,
    // 13, 1.75, 0}.
    const double kinds[] = {1, 2, 3, 0, 1, 2, 3, 0, 1, 2};
    for (int i = 0; i < kObstacleRows; ++i)
        d.obstacles[static_cast<std::size_t>(i)] = {0.5 * i, 10.0 + i, 0.5 * i + 0.25, kinds[i]};
    d.spectrumWidthMHz = 20;
    d.signalBase = 4;
    d.reservedValue = 0.1;
    d.stationName = {"", "МВ1 <главная>", ""};
    return d;
}

// Returns an empty string when the file cannot be opened; WritesTheGoldenLayout checks for that
// first.
std::string goldenText()
{
    std::ifstream in(std::filesystem::path(TAV_SOURCE_DIR) / "tests/io/golden/input_data.dat",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string written(const TInputData& d)
{
    std::ostringstream out;
    writeIDRecord(out, d);
    return out.str();
}

TInputData readText(const std::string& text, const TInputData& current = {})
{
    std::istringstream in(text);
    return readIDRecord(in, "test.dat", current);
}

// Accepted text gives "no error", which matches none of the expected messages, so a reader that
// wrongly accepts a line fails the comparison.
std::string readError(const std::string& text)
{
    try {
        readText(text);
    } catch (const TavError& e) {
        return e.what();
    }
    return "no error";
}

// Line n of the file is at index n - 1, which is why the messages expected below name a line one
// higher than the index changed.
std::vector<std::string> goldenLines()
{
    std::vector<std::string> lines;
    std::istringstream in(goldenText());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines, const char* lineEnd = "\n")
{
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return text;
}

// The written text leaves out element 0 of the frequencies, sensitivities and station names, so
// these are compared separately.
void expectSameRecord(const TInputData& a, const TInputData& b)
{
    EXPECT_EQ(written(a), written(b));
    EXPECT_EQ(a.frequencyGHz[0], b.frequencyGHz[0]);
    EXPECT_EQ(a.sensitivityDbm[0], b.sensitivityDbm[0]);
    EXPECT_EQ(a.stationName[0], b.stationName[0]);
}

TEST(IDRecord, WritesTheGoldenLayout)
{
    const std::string golden = goldenText();
    ASSERT_FALSE(golden.empty()) << "golden file missing";
    EXPECT_EQ(written(goldenRecord()), golden);
}

TEST(IDRecord, GoldenFileReadsBackExactly)
{
    expectSameRecord(readText(goldenText()), goldenRecord());
}

// These three elements have no line in the file, so the reader must take them from the current
// record instead of resetting them.
TEST(IDRecord, FieldsOutsideTheLayoutKeepTheirValues)
{
    TInputData current;
    current.frequencyGHz[0] = 3.5;
    current.sensitivityDbm[0] = -90;
    current.stationName[0] = "узел";
    const TInputData d = readText(goldenText(), current);
    EXPECT_EQ(d.frequencyGHz[0], 3.5);
    EXPECT_EQ(d.sensitivityDbm[0], -90);
    EXPECT_EQ(d.stationName[0], "узел");
}

TEST(IDRecord, WritingIgnoresTheGlobalLocale)
{
    // With this facet 12345 would be written as "12 345" and 0.5 as "0,5". The grouping string
    // holds the character with code 3, meaning groups of three digits.
    struct TCommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return ' '; }
        std::string do_grouping() const override { return "\3"; }
    };
    TInputData d = goldenRecord();
    d.mapZoom = 12345;
    const std::string expected = written(d);
    // A new stream takes the global locale when constructed, so the stream inside written() is
    // exposed to the facet. The locale owns the facet and deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new TCommaPunct));
    const std::string actual = written(d);
    // The global locale is shared by the whole process, so it is put back before anything else is
    // formatted.
    std::locale::global(previous);
    EXPECT_EQ(actual, expected);
    EXPECT_NE(actual.find("\n12345\n"), std::string::npos);
}

TEST(IDRecord, AcceptsCrLfBlankLinesBeforeNumbersTrailingWordsAndOtherNumberForms)
{
    std::vector<std::string> lines = goldenLines();
    lines[2] = " 5.4927142000000003E+001 and further words";  // latitude[1]
    lines[3] = "36.614685";
    lines[4] = "\t5.51002E1\t";
    lines[6] = "+0.152";
    // Blank lines are skipped only where a number is expected; for a string an empty line is the
    // value itself.
    lines.insert(lines.begin() + 7, {"", "   "});  // passed over before frequency[2]
    const TInputData d = readText(joined(lines, "\r\n"));
    expectSameRecord(d, goldenRecord());
    EXPECT_EQ(d.mapProvider, "Google Satellite");  // no "\r" kept in strings
}

TEST(IDRecord, StringsPastTheEndReadAsEmpty)
{
    std::vector<std::string> lines = goldenLines();
    lines.resize(67);
    TInputData current;
    current.stationName = {"", "old 1", "old 2"};
    const TInputData d = readText(joined(lines), current);
    EXPECT_EQ(d.stationName[1], "");
    EXPECT_EQ(d.stationName[2], "");
    EXPECT_EQ(d.reservedValue, 0.1);
}

TEST(IDRecord, StringLinesKeepBlanksAndMayBeEmpty)
{
    std::vector<std::string> lines = goldenLines();
    // The empty first line is taken as an empty map provider; skipping it would shift all later
    // fields by one line.
    lines[0] = "";
    lines[68] = "  Станция 2  ";
    const TInputData d = readText(joined(lines));
    EXPECT_EQ(d.mapProvider, "");
    EXPECT_EQ(d.stationName[2], "  Станция 2  ");
}

struct TBadLine {
    std::size_t index;  // 0-based line of the golden file to replace
    std::string text;
    std::string message;
};

class IDRecordBadLine : public testing::TestWithParam<TBadLine> {};

// Only one line is replaced, so the error must come from it, and the message is compared whole,
// including the line number.
TEST_P(IDRecordBadLine, ErrorNamesTheFileAndTheLine)
{
    std::vector<std::string> lines = goldenLines();
    lines[GetParam().index] = GetParam().text;
    EXPECT_EQ(readError(joined(lines)), GetParam().message);
}

// The cases cover wrong decimal signs, non-finite and overflowing numbers, integer ranges,
// over-long input and bytes that are not UTF-8. The 51-byte token is cut to its first 40 bytes;
// "5" with 4096 zeros makes 4097 bytes, one over the limit. "\xB0" is a separate literal because
// the digits 55 would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, IDRecordBadLine,
    testing::Values(
        TBadLine{4, "55,1002", "Файл «test.dat», строка 5: «55,1002» не является числом."},
        TBadLine{2, "abc 54.9", "Файл «test.dat», строка 3: «abc» не является числом."},
        TBadLine{17, "nan", "Файл «test.dat», строка 18: «nan» не является числом."},
        TBadLine{17, "inf", "Файл «test.dat», строка 18: «inf» не является числом."},
        TBadLine{59, "1e999", "Файл «test.dat», строка 60: «1e999» не является числом."},
        TBadLine{1, "9.5", "Файл «test.dat», строка 2: «9.5» не является целым числом."},
        TBadLine{1, "99999999999",
                 "Файл «test.dat», строка 2: число 99999999999 вне допустимого диапазона "
                 "(от -2147483648 до 2147483647)."},
        TBadLine{16, "256",
                 "Файл «test.dat», строка 17: число 256 вне допустимого диапазона (от 0 до 255)."},
        TBadLine{16, "-1",
                 "Файл «test.dat», строка 17: число -1 вне допустимого диапазона (от 0 до 255)."},
        // Regressions: a huge token went whole into the message, a huge line into memory.
        TBadLine{2, "12345678901234567890123456789012345678901234567890x",
                 "Файл «test.dat», строка 3: «1234567890123456789012345678901234567890…» (51 байт) "
                 "не является числом."},
        TBadLine{3, "1e99999999999999999999999999999999999999999999999999",
                 "Файл «test.dat», строка 4: «1e99999999999999999999999999999999999999…» (52 байт) "
                 "не является числом."},
        TBadLine{5, "5" + std::string(4096, '0'), "Файл «test.dat», строка 6: строка длиннее 4096 байт."},
        // Regression: a name saved in Windows-1251 went verbatim into JSON, GeoJSON
        // and KMZ, which were then not UTF-8; bytes that are not UTF-8 are shown
        // by their codes.
        TBadLine{67, "\xCC\xE0\xF7\xF2\xE0 1",
                 "Файл «test.dat», строка 68: «\\xCC\\xE0\\xF7\\xF2\\xE0 1» — текст не в кодировке UTF-8 "
                 "(возможно, Windows-1251); сохраните файл в UTF-8."},
        TBadLine{0, "Google \xC0\x80", "Файл «test.dat», строка 1: «Google \\xC0\\x80» — текст не в кодировке UTF-8 "
                                       "(возможно, Windows-1251); сохраните файл в UTF-8."},
        TBadLine{2, "\xB0" "55.0", "Файл «test.dat», строка 3: «\\xB055.0» не является числом."}),
    [](const testing::TestParamInfo<TBadLine>& tested) {
        // Several cases change the same line, so the text is added to the line number to keep the
        // test names distinct.
        return "line_" + std::to_string(tested.param.index + 1) + "_" + caseName(tested.param.text);
    });

// Regression: a name ending in a carriage return was saved with it and read
// back without it; names now read without any control character.
TEST(IDRecord, NamesReadWithoutControlCharacters)
{
    std::vector<std::string> lines = goldenLines();
    lines[67] = "Tower 1\r\r";
    // The length 9 takes in the NUL spelled in the literal and also its terminator. Both go, as do
    // \x01 and the tab inside the name, which leaves "Mast2".
    lines[68] = std::string("Mast\x01\t2\0", 9);
    const TInputData d = readText(joined(lines));
    EXPECT_EQ(d.stationName[1], "Tower 1");
    EXPECT_EQ(d.stationName[2], "Mast2");
    // Cleaned names must be stable: writing and reading them again changes nothing.
    EXPECT_EQ(readText(written(d)).stationName, d.stationName);
}

TEST(IDRecord, FileEndingEarlyNamesTheMissingLine)
{
    std::vector<std::string> lines = goldenLines();
    lines.resize(40);
    EXPECT_EQ(readError(joined(lines)),
              "Файл «test.dat», строка 41: файл закончился, а ожидалось число.");
    EXPECT_EQ(readError(""), "Файл «test.dat», строка 2: файл закончился, а ожидалось число.");
}

TEST(IDRecord, IntegersAcceptAnExplicitPlus)
{
    std::vector<std::string> lines = goldenLines();
    lines[1] = "+11";
    EXPECT_EQ(readText(joined(lines)).mapZoom, 11);
    // Only a single sign is allowed: the plus must not be dropped and the rest then read as -11.
    lines[1] = "+-11";
    EXPECT_NE(readError(joined(lines)).find("строка 2"), std::string::npos);
}

} // namespace
