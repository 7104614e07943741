#include "io/shipped_data.h"

#include "io_test_folder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// An unpacked package: <root>/usr/bin/tav-calc beside <root>/usr/share/tav/.
TEST(ShippedData, AProgramBesideShareTavUsesItsOwnData)
{
    TTestFolder folder("shipped_installed");
    fs::create_directories(folder / "usr/bin");
    fs::create_directories(folder / "usr/share/tav");
    const fs::path share = fs::canonical(folder / "usr/share/tav");

    const TShippedData data = shippedDataOf(folder / "usr/bin/tav-calc", "/src/tav/");
    EXPECT_EQ(data.ituFolder, (share / "ITU/").string());
    EXPECT_EQ(data.classTableFolder, (share / "landcover/").string());
    EXPECT_EQ(data.manualPage, (share / "help/manual_R.html").string());
}

// A program reached through a link (as a symlink in ~/bin) still finds the
// data of the package it belongs to.
TEST(ShippedData, ALinkToTheProgramLeadsToTheProgramsData)
{
    TTestFolder folder("shipped_link");
    fs::create_directories(folder / "opt/tav/bin");
    fs::create_directories(folder / "opt/tav/share/tav");
    fs::create_directories(folder / "home/bin");
    std::ofstream(folder / "opt/tav/bin/tav-calc") << "";
    fs::create_symlink(folder / "opt/tav/bin/tav-calc", folder / "home/bin/tav-calc");

    const TShippedData data = shippedDataOf(folder / "home/bin/tav-calc", "/src/tav/");
    EXPECT_EQ(data.ituFolder, (fs::canonical(folder / "opt/tav/share/tav") / "ITU/").string());
}

// A developer's build (build/src/tav-calc, no share/tav) and an unknown
// executable fall back to the source tree.
TEST(ShippedData, WithoutShareTavTheSourceTreeServes)
{
    TTestFolder folder("shipped_build");
    fs::create_directories(folder / "build/src");
    for (const fs::path& executable : {folder / "build/src/tav-calc", fs::path()}) {
        const TShippedData data = shippedDataOf(executable, "/src/tav/");
        EXPECT_EQ(data.ituFolder, "/src/tav/data/ITU/") << executable;
        EXPECT_EQ(data.classTableFolder, "/src/tav/data/landcover/");
        EXPECT_EQ(data.manualPage, "/src/tav/help/manual_R.html");
    }
}

}  // namespace
