// MSI/Planet pattern files: a maker's file read as written, and every kind of
// broken file refused with the file and line named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "antenna/msi_pattern.h"
#include "base/tav_error.h"

namespace {

// A 65-degree sector: 0.1 dB per degree off boresight horizontally, 0.5 dB per
// degree vertically, folded symmetric.
std::vector<std::string> sectorLines()
{
    // The tests address these lines by index, so their order and number matter. The seven header
    // lines are 0 to 6, HORIZONTAL is 7 with degree d at 8 + d, and VERTICAL is 368 with degree d
    // at 369 + d. That makes 729 lines, and a line's number in the file is its index plus one.
    std::vector<std::string> lines = {"NAME SECTOR 65 17dBi", "MAKE Example Antennas", "FREQUENCY 5800",
                                      "h_width 65", "GAIN 14.85", "TILT ELECTRICAL", "COMMENT any text here"};
    lines.push_back("HORIZONTAL 360");
    // The smaller way round the circle makes the cut symmetric: 90 and 270 degrees both give 90 /
    // 10 = 9 dB.
    for (int deg = 0; deg < 360; ++deg)
        lines.push_back(std::to_string(deg) + " " + std::to_string(std::min(deg, 360 - deg) / 10.0));
    lines.push_back("VERTICAL 360");
    // Written with a decimal angle and a tab, unlike the horizontal rows, so that both spellings
    // of a data row are read.
    for (int deg = 0; deg < 360; ++deg)
        lines.push_back(std::to_string(deg) + ".0\t" + std::to_string(std::min(deg, 360 - deg) / 2.0));
    return lines;
}

// Appends the line end after every line, the last one included; passing another end lets a test
// write Windows line ends.
std::string joined(const std::vector<std::string>& lines, const char* end = "\n")
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

TEST(MsiPattern, MakersFileIsReadWithItsGainInDbi)
{
    const TMsiPattern p = parseMsiPattern(joined(sectorLines(), "\r\n"), "sector.msi");
    EXPECT_EQ(p.name, "SECTOR 65 17dBi");
    EXPECT_EQ(p.make, "Example Antennas");
    EXPECT_EQ(p.frequencyMHz, 5800);
    // The sample's GAIN has no unit and is taken as dBd, so 2.15 dB is added: 14.85 + 2.15 = 17.0
    // dBi.
    EXPECT_DOUBLE_EQ(*p.gainDbi, 17.0);  // 14.85 dBd
    EXPECT_DOUBLE_EQ(p.cuts.horizontalDb[90], 9);
    EXPECT_DOUBLE_EQ(p.cuts.horizontalDb[270], 9);
    EXPECT_DOUBLE_EQ(p.cuts.verticalDb[10], 5);
}

TEST(MsiPattern, GainInDbiAndBlocksInAnyOrder)
{
    std::vector<std::string> lines = sectorLines();
    // Mixed case in the key and an explicit unit: the value must be kept as it is, with no 2.15 dB
    // added.
    lines[4] = "Gain 17.5 dBi";
    std::vector<std::string> swapped(lines.begin(), lines.begin() + 7);
    // After the seven header lines comes the vertical block, from index 368 to the end, and then
    // the horizontal one, 7 to 367. The expected losses differ between the cuts, so mixing them up
    // would show.
    swapped.insert(swapped.end(), lines.begin() + 368, lines.end());
    swapped.insert(swapped.end(), lines.begin() + 7, lines.begin() + 368);
    const TMsiPattern p = parseMsiPattern(joined(swapped), "x.msi");
    EXPECT_EQ(p.gainDbi, 17.5);
    EXPECT_DOUBLE_EQ(p.cuts.horizontalDb[90], 9);
    EXPECT_DOUBLE_EQ(p.cuts.verticalDb[10], 5);
}

// One way to spoil the sample file and the error it must cause. A replacement may contain a line
// break and so insert an extra line.
struct TBadFile {
    const char* what;
    std::size_t line;         // 0-based index into sectorLines()
    const char* replacement;  // nullptr: the line is removed
    const char* message;      // a part of the message
    int messageLine;          // the line the message names
};

const TBadFile kBadFiles[] = {
    {"missing data line", 100, nullptr, "строка 368: в блоке HORIZONTAL 359 строк вместо 360", 368},
    {"extra data line", 367, "359 1\n359 1", "лишняя строка", 369},
    {"angle out of range", 20, "360 1", "угол 360 вне целых градусов", 21},
    {"negative angle", 20, "-1 1", "угол -1 вне", 21},
    {"fractional angle", 20, "12.5 1", "угол 12.5 вне", 21},
    {"repeated angle", 20, "11 1", "угол 11 повторяется", 21},
    {"NaN attenuation", 30, "22 nan", "ослабление nan", 31},
    {"negative attenuation", 30, "22 -3", "ослабление -3 дБ должно быть неотрицательным", 31},
    // Regression: 1e308 dB made coverage cells of minus infinity, 1e5 dB a margin of -99,978 dB.
    {"attenuation no antenna has", 30, "22 1e308", "ослабление 1e+308 дБ больше 100 дБ", 31},
    {"attenuation far beyond the bound", 380, "11 1e5", "ослабление 1e+05 дБ больше 100 дБ", 381},
    {"attenuation just beyond the bound", 30, "22 100.5", "ослабление 100.5 дБ больше 100 дБ", 31},
    {"three numbers", 30, "22 3 4", "два числа", 31},
    {"text instead of a number", 30, "22 abc", "два числа", 31},
    {"wrong block size", 7, "HORIZONTAL 361", "HORIZONTAL 360", 8},
    {"repeated block", 368, "HORIZONTAL 360", "блок HORIZONTAL повторяется", 369},
    {"data before blocks", 6, "5 5", "вне блоков", 7},
    {"key inside blocks", 200, "GAIN 3", "после начала блоков", 201},
    {"gain unit", 4, "GAIN 15 dBm", "dBd или dBi", 5},
    {"frequency not a number", 2, "FREQUENCY abc", "частота", 3},
    {"vertical block missing its end", 700, nullptr, "в блоке VERTICAL 359 строк вместо 360", 728},
};

TEST(MsiPattern, BrokenFilesAreRefusedNamingFileAndLine)
{
    for (const TBadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.what);
        // A fresh copy for each case, so one fault never carries over into the next.
        std::vector<std::string> lines = sectorLines();
        if (bad.replacement)
            lines[bad.line] = bad.replacement;
        else
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(bad.line));
        try {
            parseMsiPattern(joined(lines), "bad.msi");
            ADD_FAILURE() << "accepted";
        } catch (const TavError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("«bad.msi»"), std::string::npos) << message;
            EXPECT_NE(message.find(bad.message), std::string::npos) << message;
            EXPECT_NE(message.find("строка " + std::to_string(bad.messageLine) + ":"), std::string::npos) << message;
        }
    }
}

// The limit is inclusive: exactly 100 dB at degree 22 is read, while the table above has 100.5 dB
// refused.
TEST(MsiPattern, AttenuationOfTheBoundIsAccepted)
{
    std::vector<std::string> lines = sectorLines();
    lines[30] = "22 100";
    EXPECT_DOUBLE_EQ(parseMsiPattern(joined(lines), "deep.msi").cuts.horizontalDb[22], kMaxPatternAttenuationDb);
}

// Regression: an empty file was reported at line 0.
TEST(MsiPattern, EmptyFileIsRefusedAtItsFirstLine)
{
    // No text at all, a lone line break and blanks only must all end in the same message.
    for (const char* text : {"", "\n", "   "}) {
        try {
            parseMsiPattern(text, "empty.msi");
            ADD_FAILURE() << "accepted";
        } catch (const TavError& e) {
            EXPECT_NE(std::string(e.what()).find("«empty.msi», строка 1: нет блока HORIZONTAL 360"), std::string::npos)
                << e.what();
        }
    }
}

// Regression: junk after the blocks went whole into the message (500 kB of raw bytes).
TEST(MsiPattern, JunkAndLongNamesAreQuotedShortWithTheirByteCodes)
{
    const std::string junk = "\x01\xCC\xE0" + std::string(500'000, 'x');
    // 2,000 letters plus the nine characters of "/tail.msi" give the 2,009 bytes expected below.
    const std::string longFolder(2000, 'd');
    try {
        parseMsiPattern(joined(sectorLines()) + junk + "\n", longFolder + "/tail.msi");
        ADD_FAILURE() << "accepted";
    } catch (const TavError& e) {
        const std::string message = e.what();
        // Bounds the whole message, with both the junk and the file name shortened.
        EXPECT_LT(message.size(), 600u);
        EXPECT_NE(message.find("строка 730: после начала блоков"), std::string::npos) << message;
        // The doubled backslashes look for the codes as readable text, not for the raw bytes.
        EXPECT_NE(message.find("«\\x01\\xCC\\xE0xxx"), std::string::npos) << message;
        EXPECT_NE(message.find("(500003 байт)"), std::string::npos) << message;
        EXPECT_NE(message.find("dd/tail.msi» (2009 байт)"), std::string::npos) << message;
    }
}

TEST(MsiPattern, FileWithoutVerticalBlockIsRefused)
{
    std::vector<std::string> lines = sectorLines();
    // Keeps indices 0 to 367, that is the header and a complete horizontal block, so the absent
    // vertical block is the only fault.
    lines.resize(368);
    EXPECT_THROW(parseMsiPattern(joined(lines), "h.msi"), TavError);
}

TEST(MsiPattern, FilesOnDiskOverOneMebibyteOrMissingAreRefused)
{
    const std::filesystem::path big = "big.msi";
    {
        // The inner scope closes the stream, so the data are on disk before the file is read.
        std::ofstream out(big, std::ios::binary);
        // The padding alone is as long as the limit, so the pattern text in front of it takes the
        // file over.
        out << joined(sectorLines()) << std::string(kMaxPatternFileBytes, ' ');
    }
    EXPECT_THROW(readMsiPatternFile(big), TavError);
    EXPECT_THROW(readMsiPatternFile("no-such.msi"), TavError);
    const std::filesystem::path good = "good.msi";
    {
        std::ofstream out(good, std::ios::binary);
        out << joined(sectorLines());
    }
    // The same text without padding is read, which shows that the refusal above came from the
    // size.
    EXPECT_DOUBLE_EQ(readMsiPatternFile(good).cuts.horizontalDb[90], 9);
}

} // namespace
