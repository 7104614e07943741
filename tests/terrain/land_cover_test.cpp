/*
 * Runs a table of land-cover codes through coverName and clutterOf, with the summer and the winter
 * factor, and checks the name, vegetation height, building height and zone that come back.
 */
#include <gtest/gtest.h>

#include "terrain/land_cover.h"

namespace {

struct TCoverCase {
    // Held as int so that a failure message prints a number; a std::uint8_t would be streamed as a
    // character.
    int code;
    const char* name;
    double summerVegetationM, winterVegetationM, buildingsM;
    std::uint8_t zone;
};

TEST(LandCover, NamesAndClutterOfEveryCode) {
    // Codes 16, 200 and 255 lie past the last code with a name of its own: they share the name of
    // code 0 but get zone 4, not its zone 1.
    const TCoverCase cases[] = {
        {0, "Вода", 0, 0, 0, 1},
        {1, "Вечнозел. хвойный лес", 15, 15, 0, 4},
        {2, "Вечнозел. листв. лес", 15, 15, 0, 4},
        {3, "Сезонный хвойный лес", 15, 12, 0, 4},
        {4, "Сезонный листв. лес", 9, 7.2, 0, 4},
        {5, "Смешанный лес", 10.5, 8.4, 0, 4},
        {6, "Лесопосадки", 7, 5.6, 0, 4},
        {7, "Лесостепь", 0.5, 0.4, 0, 4},
        {8, "Плотн. кустарник", 0.1, 0.08, 0, 4},
        {9, "Редкий кустарник", 0.1, 0.08, 0, 4},
        {10, "Степь", 0.05, 0.05, 0, 4},
        {11, "Пашня", 0.05, 0.05, 0, 4},
        {12, "Открытый грунт", 0.01, 0.01, 0, 4},
        {13, "Низкие здания", 0, 0, 10, 4},
        {14, "Высокие здания", 0, 0, 30, 4},
        {15, "Нет данных", 0, 0, 0, 4},
        {16, "Вода", 0, 0, 0, 4},
        {200, "Вода", 0, 0, 0, 4},
        {255, "Вода", 0, 0, 0, 4},
    };
    for (const TCoverCase& c : cases) {
        const auto code = static_cast<std::uint8_t>(c.code);
        EXPECT_EQ(coverName(code), c.name) << c.code;
        const TClutter summer = clutterOf(code, kSummerSeasonFactor);
        const TClutter winter = clutterOf(code, kWinterSeasonFactor);
        // Scaled heights such as 7.2 have no exact binary form, hence a tolerance here and exact
        // comparison for buildings.
        EXPECT_NEAR(summer.vegetationM, c.summerVegetationM, 1e-12) << c.code;
        EXPECT_NEAR(winter.vegetationM, c.winterVegetationM, 1e-12) << c.code;
        EXPECT_EQ(summer.buildingsM, c.buildingsM) << c.code;
        EXPECT_EQ(winter.buildingsM, c.buildingsM) << c.code;
        EXPECT_EQ(summer.zone, c.zone) << c.code;
        EXPECT_EQ(winter.zone, c.zone) << c.code;
    }
}

}  // namespace
