// The reader of the ITU validation examples on the real files: a misread
// column or profile point would make every validation test compare the wrong numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "propagation/itu_validation_fixture.h"

namespace {

TEST(ItuValidationReader, ReadsBothPathsWithTheirIndexedHorizons) {
    SKIP_WITHOUT_ITU_VALIDATION();
    for (const auto& path : ituvalidation::paths()) {
        SCOPED_TRACE(path.name);
        ASSERT_EQ(path.cases.size(), 2215u);
        ASSERT_EQ(path.dist.size(), path.hgt.size());
        const auto& row = path.cases.front();
        EXPECT_DOUBLE_EQ(row["Phite"], path.txLon);
        EXPECT_DOUBLE_EQ(row["Phitn"], path.txLat);
        EXPECT_DOUBLE_EQ(row["Phire"], path.rxLon);
        EXPECT_DOUBLE_EQ(row["Phirn"], path.rxLat);
        EXPECT_DOUBLE_EQ(path.dist.back(), row["D"]);
        // The horizon indices count from 1.
        EXPECT_DOUBLE_EQ(path.dist[static_cast<std::size_t>(row["Nlt"]) - 1], row["Dlt"]);
        EXPECT_NEAR(path.dist.back() - path.dist[static_cast<std::size_t>(row["Nlr"]) - 1], row["Dlr"], 1e-9);
        EXPECT_TRUE(std::isnan(row["Profile"]));
        EXPECT_THROW(row["NoSuchColumn"], std::out_of_range);
    }
    EXPECT_EQ(ituvalidation::paths()[0].dist.size(), 2001u);
    EXPECT_EQ(ituvalidation::paths()[1].dist.size(), 889u);
}

TEST(ItuValidationReader, NamesTheFileOfAMissingPath) {
    try {
        ituvalidation::readPath("/nonexistent/", "b2iseac");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Validation_examples_ITU-R_P_2001_b2iseac_profile.csv"),
                  std::string::npos);
    }
}

}  // namespace
