/*
 * Checks that the band presets come in a fixed order, set the expected values and leave other
 * settings alone. A preset is found by name in presets() and passed with an input record to
 * applyPreset, and the record it returns is compared field by field. One table supplies the
 * expected values of each band. The last test starts from a filled record, to show which fields
 * are overwritten, which are cleared and which are carried over.
 */
#include "core/presets.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const TPreset& presetNamed(std::string_view name)
{
    // The function returns a reference to an element, so presets() has to hand out a view of
    // storage that outlives this call, not a container of its own.
    const auto all = presets();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const TPreset& p) { return p.name == name; });
    // An unknown name ends the test with a clear message instead of reading past the end.
    if (found == all.end())
        throw std::runtime_error("no preset " + std::string(name));
    return *found;
}

TEST(Presets, FourInMenuOrder)
{
    const auto all = presets();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].name, "МВ");
    EXPECT_EQ(all[1].name, "ДМВ");
    EXPECT_EQ(all[2].name, "СМВ");
    EXPECT_EQ(all[3].name, "ММВ");
}

// The rows below are filled by position, so the order of these fields must match them: a swap of
// two neighbouring doubles would still compile.
struct TPresetRow {
    const char* name;
    double lat1, lon1, lat2, lon2;
    int season;
    double f1, f2, p1, p2, h1, h2, g1, g2, s1, s2, availability;
    const char* polarisation;
    int zoom;
    const char* name1;
    const char* name2;
};

class PresetValues : public testing::TestWithParam<TPresetRow> {};

TEST_P(PresetValues, ApplySetsTheBandsValues)
{
    const TPresetRow& r = GetParam();
    const TInputData d = applyPreset(presetNamed(r.name), TInputData{});
    // Exact comparison is right here: the values are taken over as constants and nothing is
    // calculated.
    EXPECT_EQ(d.latitude[1], r.lat1);
    EXPECT_EQ(d.longitude[1], r.lon1);
    EXPECT_EQ(d.latitude[2], r.lat2);
    EXPECT_EQ(d.longitude[2], r.lon2);
    EXPECT_EQ(d.season, r.season);
    EXPECT_EQ(d.frequencyGHz[1], r.f1);
    EXPECT_EQ(d.frequencyGHz[2], r.f2);
    EXPECT_EQ(d.txPowerDbm[1], r.p1);
    EXPECT_EQ(d.txPowerDbm[2], r.p2);
    EXPECT_EQ(d.antennaHeightM[1], r.h1);
    EXPECT_EQ(d.antennaHeightM[2], r.h2);
    EXPECT_EQ(d.antennaGainDbi[1], r.g1);
    EXPECT_EQ(d.antennaGainDbi[2], r.g2);
    EXPECT_EQ(d.sensitivityDbm[1], r.s1);
    EXPECT_EQ(d.sensitivityDbm[2], r.s2);
    EXPECT_EQ(d.availabilityPercent, r.availability);
    EXPECT_EQ(d.polarisation, r.polarisation);
    EXPECT_EQ(d.mapZoom, r.zoom);
    EXPECT_EQ(d.stationName[1], r.name1);
    EXPECT_EQ(d.stationName[2], r.name2);
}

// gtest accepts only ASCII letters, digits and underscores in test names, so caseName has to turn
// the Cyrillic preset name into such a form.
INSTANTIATE_TEST_SUITE_P(
    Bands, PresetValues,
    testing::Values(
        TPresetRow{"МВ", 54.927142, 36.614685, 55.1002, 35.930487, 0, 0.152, 0.205, 33, 33, 30,
                   30, 8, 8, -97, -97, 99.5, "V", 9, "МВ1", "МВ2"},
        TPresetRow{"ДМВ", 54.8572, 37.03161, 55.163144, 37.165442, 0, 0.35, 0.52, 40, 40, 12, 10,
                   7, 7, -95, -95, 99.5, "H", 10, "ДМВ1", "ДМВ2"},
        TPresetRow{"СМВ", 54.8572, 37.03161, 54.8662, 37.292258, 1, 5.25, 6.4, 30, 30, 12, 30,
                   15, 15, -85, -85, 99.5, "H", 11, "СМВ1", "СМВ2"},
        TPresetRow{"ММВ", 54.8572, 37.03161, 54.879859, 36.998348, 0, 42, 50, 22, 22, 19, 40, 40,
                   40, -65, -65, 99.9, "V", 13, "ММВ1", "ММВ2"}),
    [](const testing::TestParamInfo<TPresetRow>& tested) { return caseName(tested.param.name); });

TEST(Presets, ClearObstaclesAndKeepWhatTheyDoNotSet)
{
    TInputData current;
    // Recognisable values, so that a field carried over can be told from one that was reset. They
    // include slot 0 of the station arrays, which belongs to neither station and must survive as
    // well.
    current.mapProvider = "Google Satellite";
    current.spectrumWidthMHz = 20;
    current.signalBase = 4;
    current.reservedValue = 7;
    current.latitude[0] = 50;
    current.frequencyGHz[0] = 3;
    current.stationName[0] = "узел";
    // All four fields are made non-zero in every row, so an obstacle that was only partly cleared
    // is noticed.
    for (TObstacle& row : current.obstacles)
        row = {1, 2, 3, 1};

    const TInputData d = applyPreset(presetNamed("СМВ"), current);
    for (const TObstacle& row : d.obstacles) {
        EXPECT_EQ(row.startKm, 0);
        EXPECT_EQ(row.heightM, 0);
        EXPECT_EQ(row.endKm, 0);
        EXPECT_EQ(row.kind, 0);
    }
    EXPECT_EQ(d.mapProvider, "Google Satellite");
    EXPECT_EQ(d.spectrumWidthMHz, 20);
    EXPECT_EQ(d.signalBase, 4);
    EXPECT_EQ(d.reservedValue, 7);
    EXPECT_EQ(d.latitude[0], 50);
    EXPECT_EQ(d.frequencyGHz[0], 3);
    EXPECT_EQ(d.stationName[0], "узел");
}

} // namespace
