/*
 * Exercises saving, opening and reading of input-data files through real files in a test folder.
 * Records are compared as the text writeIDRecord gives, so a mismatch in any field of the layout
 * shows up. A dialog that was cancelled or a file that cannot be opened keeps the current input
 * but empties its obstacle table, while a file with bad content throws TavError.
 */
#include "io/id_file.h"

#include "base/tav_error.h"
#include "io/id_record.h"
#include "io_test_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The first and last filled obstacle rows differ from the default, so both a cleared table and a
// lost row change the record text.
TInputData sampleInput()
{
    TInputData d;
    d.mapProvider = "Virtual Earth Bing";
    d.mapZoom = 11;
    d.latitude = {1, 54.8572, 54.8662};
    d.longitude = {2, 37.03161, 37.292258};
    d.frequencyGHz = {0, 5.25, 6.4};
    d.availabilityPercent = 99.5;
    d.polarisation = "H";
    d.obstacles[0] = {1, 15, 2, 1};
    d.obstacles[9] = {3, 20, 4, 3};
    d.reservedValue = 42;
    d.stationName = {"", "СМВ1", "СМВ2"};
    return d;
}

std::string recordText(const TInputData& d)
{
    std::ostringstream out;
    writeIDRecord(out, d);
    return out.str();
}

// Takes its argument by value, so the caller's record keeps its obstacles.
TInputData withoutObstacles(TInputData d)
{
    d.obstacles.fill(TObstacle{});
    return d;
}

// Month and day are not padded with zeros, so 14 March gives "2025-3-14". Empty station names
// leave just the dash between them.
TEST(IDFile, ProposedNameFromStationsAndDate)
{
    TInputData d;
    EXPECT_EQ(defaultIDFileName(d, {2025, 3, 14}), "-_2025-3-14.dat");
    d.stationName = {"", "МВ1", "МВ2"};
    EXPECT_EQ(defaultIDFileName(d, {2025, 12, 1}), "МВ1-МВ2_2025-12-1.dat");
}

TEST(IDFile, SavedFileOpensToTheSameRecordInANewFolder)
{
    TTestFolder folder("id_round_trip");
    // The folders ID/sub are not created by the test; saveIDFile has to make them.
    const auto file = folder / "ID/sub/СМВ1-СМВ2_2025-3-14.dat";
    saveIDFile(file, sampleInput());

    const TIDFileOpening opened = openIDFile(file, TInputData{});
    EXPECT_FALSE(opened.cannotOpen);
    EXPECT_EQ(recordText(opened.input), recordText(sampleInput()));
    EXPECT_EQ(readWholeFile(file), recordText(sampleInput()));
    EXPECT_EQ(opened.input.obstacles[9].kind, 3);  // the file's obstacles, not the cleared ones
}

TEST(IDFile, CancelledDialogClearsOnlyTheObstacleTable)
{
    const TIDFileOpening opened = openIDFile(std::nullopt, sampleInput());
    EXPECT_FALSE(opened.cannotOpen);
    EXPECT_EQ(recordText(opened.input), recordText(withoutObstacles(sampleInput())));
}

TEST(IDFile, FileThatCannotBeOpenedIsReportedAndClearsOnlyTheObstacleTable)
{
    TTestFolder folder("id_cannot_open");
    // The second path is the folder itself: it exists, yet must be reported as impossible to open,
    // just like the missing file.
    for (const auto& file : {folder / "missing.dat", folder.path()}) {
        const TIDFileOpening opened = openIDFile(file, sampleInput());
        EXPECT_TRUE(opened.cannotOpen) << file;
        EXPECT_EQ(recordText(opened.input), recordText(withoutObstacles(sampleInput())));
    }
    EXPECT_EQ(kDamagedFileMessage, "Файл поврежден");
}

// Regression: a file that failed part-way used to leave the fields before the bad
// line loaded and the obstacle table cleared; now the record is applied whole or not
// at all.
TEST(IDFile, MalformedFileThrowsNamingFileAndLineAndChangesNothing)
{
    TTestFolder folder("id_malformed");
    TInputData other = sampleInput();
    other.latitude[1] = 60;
    std::string text = recordText(other);
    text.resize(text.find("\n", text.find("\n", text.find("\n") + 1) + 1) + 1);  // 3 lines
    const auto file = folder / "short.dat";
    writeWholeFile(file, text);

    const TInputData current = sampleInput();
    try {
        openIDFile(file, current);
        FAIL() << "no error for a file of 3 lines";
    } catch (const TavError& e) {
        EXPECT_EQ(std::string(e.what()), "Файл «" + file.string() +
                                             "», строка 4: файл закончился, а ожидалось число.");
    }
    EXPECT_EQ(recordText(current), recordText(sampleInput()));
}

TEST(IDFile, SaveIntoAPathUnderARegularFileFailsNamingTheFile)
{
    TTestFolder folder("id_bad_folder");
    // "plain" is a regular file, so no folder of that name can be made for a.dat.
    writeWholeFile(folder / "plain", "x");
    const auto file = folder / "plain/a.dat";
    try {
        saveIDFile(file, sampleInput());
        FAIL() << "saved under a regular file";
    } catch (const TavError& e) {
        EXPECT_NE(std::string(e.what()).find("«" + file.string() + "»"), std::string::npos)
            << e.what();
    }
}

TEST(IDFile, ReadIDFileDistinguishesMissingFromMalformed)
{
    TTestFolder folder("id_read");
    EXPECT_FALSE(readIDFile(folder / "none.dat", {}));
    writeWholeFile(folder / "bad.dat", "Google Maps\nzoom\n");
    EXPECT_THROW(readIDFile(folder / "bad.dat", {}), TavError);
}

} // namespace
