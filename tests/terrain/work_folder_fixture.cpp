// Every test process unpacks tiles into "tmp/" of a working folder of its own,
// so that tests run side by side (ctest -j) never share extracted files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class TPrivateWorkFolder : public ::testing::Environment {
public:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / ("tav_terrain_work_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kWorkFolder =
    ::testing::AddGlobalTestEnvironment(new TPrivateWorkFolder);

}  // namespace
