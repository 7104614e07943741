/*
 * Writes a link with its results to GeoJSON and KML, then reads the files back through GDAL or as
 * raw text. The tests take their link from namedLink and their values from distinctResults, so a
 * field written under the wrong name or direction shows up as a wrong number. expectStation and
 * expectResultProperties do the comparing, one feature at a time. Files go to a test folder of
 * their own, which also lets the refusal test check that nothing was left behind.
 */
#include "export/link_vector_file.h"

#include <gtest/gtest.h>

#include <ogrsf_frmts.h>

#include "core/link_result_fields.h"
#include "base/tav_error.h"
#include "export_fixture.h"

namespace {

// Results with a distinct value in every field and direction.
TLinkResults distinctResults()
{
    // A scalar takes one number and a two-way field takes two, so the sequence 1.25, 2.25, 3.25
    // and so on has no repeats. Steps of 1 keep the values distinct even where the cast to
    // value_type drops the fraction.
    TLinkResults r;
    double next = 1.25;
    visitLinkResults(r, [&next](std::string_view, const auto& value) {
        using TValue = std::remove_cvref_t<decltype(value)>;
        // The visitor hands out const references. Casting the const away is well defined here
        // because r itself is not const.
        auto& field = const_cast<TValue&>(value);
        if constexpr (std::is_same_v<TValue, double>)
            field = next++;
        else
            field = {0, static_cast<typename TValue::value_type>(next++), static_cast<typename TValue::value_type>(next++)};
    });
    return r;
}

TInputData namedLink()
{
    // The Cyrillic letters and the inner quotes put the encoding and escaping of both formats to
    // the test. Stations count from 1, so element 0 of the name stays empty.
    TInputData in = seaToCityLink();
    in.stationName = {"", "Маяк \"Северный\"", "Город"};
    // Index 2 is the third obstacle and is read back as obstacle3: 20 returns as obstacle3HeightM
    // and 2.5 as obstacle3EndKm.
    in.obstacles[2] = {1.5, 20, 2.5, 1};
    return in;
}

void expectResultProperties(OGRFeature& feature, const TLinkResults& results)
{
    // A scalar is looked up under its own name. A two-way field is looked up twice, with "12"
    // added for element 1 and "21" for element 2; element 0 has no property to compare.
    visitLinkResults(results, [&feature](std::string_view name, const auto& value) {
        const std::string field(name);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, double>) {
            EXPECT_DOUBLE_EQ(feature.GetFieldAsDouble(field.c_str()), value) << field;
        } else {
            EXPECT_DOUBLE_EQ(feature.GetFieldAsDouble((field + "12").c_str()), value[1]) << field;
            EXPECT_DOUBLE_EQ(feature.GetFieldAsDouble((field + "21").c_str()), value[2]) << field;
        }
    });
}

void expectStation(OGRFeature& feature, const TInputData& in, int station)
{
    // The station is 1 or 2 and indexes the input arrays directly, without subtracting one.
    const auto s = static_cast<std::size_t>(station);
    SCOPED_TRACE("station " + std::to_string(station));
    const auto* point = feature.GetGeometryRef()->toPoint();
    EXPECT_DOUBLE_EQ(point->getX(), in.longitude[s]);
    EXPECT_DOUBLE_EQ(point->getY(), in.latitude[s]);
    EXPECT_STREQ(feature.GetFieldAsString("name"), in.stationName[s].c_str());
    EXPECT_DOUBLE_EQ(feature.GetFieldAsDouble("frequencyGHz"), in.frequencyGHz[s]);
    EXPECT_DOUBLE_EQ(feature.GetFieldAsDouble("antennaHeightM"), in.antennaHeightM[s]);
    EXPECT_DOUBLE_EQ(feature.GetFieldAsDouble("sensitivityDbm"), in.sensitivityDbm[s]);
    // Availability and polarisation belong to the link as a whole, so both stations must carry the
    // same value.
    EXPECT_DOUBLE_EQ(feature.GetFieldAsDouble("availabilityPercent"), in.availabilityPercent);
    EXPECT_STREQ(feature.GetFieldAsString("polarisation"), in.polarisation.c_str());
}

class LinkVectorFile : public testing::Test {
protected:
    TTestFolder folder_{"link_vector_file"};
};

// Both formats read back through GDAL's own drivers: stations, path, every
// result of both directions and the obstacle row.
TEST_F(LinkVectorFile, StationsPathAndEveryResultReadBackThroughGdal)
{
    const TInputData in = namedLink();
    const TLinkResults results = distinctResults();
    for (const auto& [format, name] : {std::pair{TVectorFormat::geoJson, "link.geojson"},
                                       std::pair{TVectorFormat::kml, "link.kml"}}) {
        SCOPED_TRACE(name);
        writeLinkVectorFile(folder_ / name, format, in, results);
        const TOpenedDataset dataset = openWithGdal((folder_ / name).string(), GDAL_OF_VECTOR);
        ASSERT_TRUE(dataset);
        OGRLayer* layer = dataset->GetLayer(0);
        // A fatal check, because the three features read next are dereferenced without a null
        // test. They are expected in the order station 1, station 2, path.
        ASSERT_EQ(layer->GetFeatureCount(), 3);
        std::unique_ptr<OGRFeature> station1(layer->GetNextFeature());
        std::unique_ptr<OGRFeature> station2(layer->GetNextFeature());
        std::unique_ptr<OGRFeature> path(layer->GetNextFeature());
        expectStation(*station1, in, 1);
        expectStation(*station2, in, 2);
        expectResultProperties(*station1, results);
        expectResultProperties(*station2, results);
        expectResultProperties(*path, results);
        const auto* line = path->GetGeometryRef()->toLineString();
        ASSERT_EQ(line->getNumPoints(), 2);
        // Point 1 is the far end of the line, so it must lie at station 2.
        EXPECT_DOUBLE_EQ(line->getX(1), in.longitude[2]);
        EXPECT_DOUBLE_EQ(line->getY(1), in.latitude[2]);
        EXPECT_DOUBLE_EQ(path->GetFieldAsDouble("obstacle3HeightM"), 20);
        EXPECT_DOUBLE_EQ(path->GetFieldAsDouble("obstacle3EndKm"), 2.5);
    }
}

// RFC 7946 puts the longitude first whatever a reader's axis order.
TEST_F(LinkVectorFile, GeoJsonWritesLongitudeBeforeLatitude)
{
    const TInputData in = namedLink();
    writeLinkVectorFile(folder_ / "link.geojson", TVectorFormat::geoJson, in, distinctResults());
    const std::string text = readWholeFile(folder_ / "link.geojson");
    // The raw text is searched because reading through GDAL could hide swapped coordinates.
    EXPECT_NE(text.find("\"coordinates\": [ 11.7, 57.6 ]"), std::string::npos) << text.substr(0, 600);
    EXPECT_EQ(text.find("\"crs\""), std::string::npos) << "RFC 7946 has no crs member";
}

TEST_F(LinkVectorFile, LinkNotCalculatedIsRefusedNamingTheFile)
{
    try {
        // Default-constructed results stand for a link that was never calculated.
        writeLinkVectorFile(folder_ / "link.kml", TVectorFormat::kml, namedLink(), TLinkResults{});
        FAIL() << "no error";
    } catch (const TavError& e) {
        EXPECT_NE(std::string(e.what()).find("link.kml"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("не рассчитана"), std::string::npos) << e.what();
    }
    // The refusal has to come before the output is created, so not even an empty file may remain.
    EXPECT_EQ(folder_.entryCount(), 0U);
}

}  // namespace
