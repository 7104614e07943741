// Antenna settings beside input-data files: files written before open as
// they were, settings come back as saved, a malformed settings file is refused.

#include <gtest/gtest.h>

#include <fstream>

#include "base/tav_error.h"
#include "io/antenna_file.h"
#include "io/id_file.h"
#include "io_test_folder.h"

namespace {

// The path is joined as plain text, so TAV_SOURCE_DIR has to end with a separator for this to name
// the golden file.
const std::filesystem::path kGoldenDat = std::string(TAV_SOURCE_DIR) + "tests/io/golden/input_data.dat";

TEST(AntennaFile, FileWrittenBeforeOpensUnchangedAndSavesByteForByte)
{
    const TTestFolder folder("antenna_old");
    const std::filesystem::path copy = folder / "old.dat";
    // Working on a copy makes the settings file be looked for in the test folder, not beside the
    // golden file.
    std::filesystem::copy_file(kGoldenDat, copy);
    const std::optional<TInputData> read = readIDFile(copy, TInputData{});
    ASSERT_TRUE(read);
    // A missing settings file is no error: the antennas then read as default ones.
    EXPECT_EQ(read->antennas, (TStationAntennas{}));
    const std::filesystem::path saved = folder / "saved.dat";
    saveIDFile(saved, *read);
    EXPECT_EQ(readWholeFile(saved), readWholeFile(kGoldenDat));
    // Default antennas leave no settings file behind, so a plain save produces only the .dat file.
    EXPECT_FALSE(std::filesystem::exists(antennaFileBeside(saved)));
}

TEST(AntennaFile, SettingsComeBackAsSavedAndClearedSettingsRemoveTheFile)
{
    const TTestFolder folder("antenna_round");
    const std::filesystem::path dat = folder / "link.dat";
    TInputData input = *readIDFile(kGoldenDat, TInputData{});
    // sector.msi is never created here, so saving and reading settings must not depend on the
    // pattern file being present.
    input.antennas[1] = {TPatternKind::file, (folder / "sector.msi").string(), 123.25, 2.5};
    input.antennas[2] = {TPatternKind::f699, "", {}, -1};
    saveIDFile(dat, input);
    // Antenna settings must not leak into the .dat file: its bytes stay equal to the golden ones
    // even with both stations set.
    EXPECT_EQ(readWholeFile(dat), readWholeFile(kGoldenDat));
    EXPECT_EQ(readIDFile(dat, TInputData{})->antennas, input.antennas);

    // The settings file from the first save is still there. If saving default antennas left it in
    // place, the next read would bring the old settings back.
    input.antennas = {};
    saveIDFile(dat, input);
    EXPECT_FALSE(std::filesystem::exists(antennaFileBeside(dat)));
    EXPECT_EQ(readIDFile(dat, TInputData{})->antennas, input.antennas);
}

TEST(AntennaFile, RelativePatternPathIsTakenFromTheSettingsFolder)
{
    const TTestFolder folder("antenna_relative");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read. The digit ending the key selects the station, so the value lands in
    // element 2.
    std::ofstream(antennaFileBeside(folder / "a.dat")) << "antennaPattern2=ant/sector.msi\n";
    EXPECT_EQ(readAntennaFile(folder / "a.dat")[2].patternFile, (folder.path() / "ant/sector.msi").string());
}

// text is the whole content of a settings file; message is the fragment that the error has to
// contain.
struct TBadSettings {
    const char* text;
    const char* message;
};

TEST(AntennaFile, MalformedSettingsAreRefusedNamingFileAndLine)
{
    const TTestFolder folder("antenna_bad");
    const TBadSettings cases[] = {
        {"# ok\nantennaAzimuthDeg1=400\n", "строка 2: «antennaAzimuthDeg1»: угол 400 вне допустимого диапазона"},
        {"antennaTiltDeg2=down\n", "строка 1: «antennaTiltDeg2»: «down» не является числом"},
        {"antennaTiltDeg2=nan\n", "строка 1: «antennaTiltDeg2»: «nan» не является числом"},
        {"antennaGain1=3\n", "строка 1: неизвестный ключ «antennaGain1»"},
        {"antennaPattern1=F.699\nantennaPattern1=\n", "строка 2: ключ «antennaPattern1» встречается дважды"},
        {"antennaPattern1\n", "строка 1: ожидается «ключ=значение»"},
    };
    for (const TBadSettings& c : cases) {
        std::ofstream(antennaFileBeside(folder / "b.dat")) << c.text;
        try {
            readAntennaFile(folder / "b.dat");
            // Reached only when nothing was thrown. The failure is non-fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.text;
        } catch (const TavError& e) {
            const std::string message = e.what();
            // The closing quote right after the name shows that the error names the settings file
            // and not the .dat file beside it.
            EXPECT_NE(message.find("b.dat.antennas»"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

// Regression (found by fuzzing): a line ending CR CR LF kept a CR in the
// pattern path, which a save then wrote as the line's end.
TEST(AntennaFile, EveryLineEndIsStrippedAndTheSettingsSurviveASave)
{
    const TTestFolder folder("antenna_crcrlf");
    // Binary mode keeps the carriage returns and line feeds exactly as spelled on platforms that
    // translate line ends.
    std::ofstream(antennaFileBeside(folder / "c.dat"), std::ios::binary)
        << "antennaPattern1=sector.msi\r\r\nantennaAzimuthDeg1=45\r\r\r\n";
    const TStationAntennas read = readAntennaFile(folder / "c.dat");
    EXPECT_EQ(read[1].patternFile, (folder.path() / "sector.msi").string());
    EXPECT_EQ(read[1].azimuthDeg, 45);
    saveAntennaFile(folder / "d.dat", read);
    EXPECT_EQ(readAntennaFile(folder / "d.dat"), read);
}

// Regression: a 4,000-byte value went whole into the message, and bytes of
// Windows-1251 or binary went raw; a NUL would cut the path and read another file.
TEST(AntennaFile, ValuesAreQuotedShortWithTheirByteCodes)
{
    const TTestFolder folder("antenna_quoted");
    // The first value is 4000 digits plus "x", 4001 bytes, and is shown as its first 40 bytes with
    // the full length. The last text needs the explicit length 27 (21 bytes up to the NUL, the
    // NUL, "junk" and the line feed), as a string built from the bare literal would stop at the
    // NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"antennaTiltDeg1=" + std::string(4000, '1') + "x\n",
         "«antennaTiltDeg1»: «" + std::string(40, '1') + "…» (4001 байт) не является числом"},
        {"antennaAzimuthDeg2=\xCC\xE0\xF7\xF2\xE0\n", "«\\xCC\\xE0\\xF7\\xF2\\xE0» не является числом"},
        {"antenna\x01\xFFKey=1\n", "неизвестный ключ «antenna\\x01\\xFFKey»"},
        {std::string("antennaPattern2=a.msi\0junk\n", 27),
         "путь к файлу диаграммы «a.msi\\x00junk» содержит управляющие символы"},
    };
    for (const auto& [text, expected] : cases) {
        std::ofstream(antennaFileBeside(folder / "q.dat"), std::ios::binary) << text;
        try {
            readAntennaFile(folder / "q.dat");
            ADD_FAILURE() << expected;
        } catch (const TavError& e) {
            const std::string message = e.what();
            // The bound is in bytes and far below 4001, so a message repeating the long value
            // whole would fail here.
            EXPECT_LT(message.size(), 400u) << message;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
    }
}

} // namespace
