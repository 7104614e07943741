#pragma once
// Small ITU-style map files written by the climate tests into a folder of their
// own under the working folder, removed again after each test.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

class MapFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::current_path() / "fixtures" /
                  (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "ITU");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The folder as the program names a GeoData folder: with a final "/".
    std::string geoDataPath() const { return folder_.string() + "/"; }
    std::string pathOf(const std::string& name) const { return (folder_ / name).string(); }

    // Writes a map of spacing deltaDeg whose node (row i from the north, column j
    // from 0 E) holds value(i, j), one grid row per line.
    std::string writeMap(const std::string& name, double deltaDeg,
                         const std::function<double(int, int)>& value) const {
        const int rows = static_cast<int>(std::nearbyint(180 / deltaDeg));
        const int cols = static_cast<int>(std::nearbyint(360 / deltaDeg));
        std::string text;
        char number[32];
        for (int i = 0; i <= rows; ++i) {
            for (int j = 0; j <= cols; ++j) {
                text.append(number, std::to_chars(number, number + sizeof number, value(i, j)).ptr);
                text += j < cols ? ' ' : '\n';
            }
        }
        return writeText(name, text);
    }

    std::string writeText(const std::string& name, const std::string& text) const {
        std::ofstream(pathOf(name), std::ios::binary) << text;
        return pathOf(name);
    }

private:
    std::filesystem::path folder_;
};
