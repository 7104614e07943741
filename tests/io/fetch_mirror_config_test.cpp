// fetch.cfg: both mirrors survive a write and a read, empty lines and a
// missing file stand for the public buckets, blanks and Windows line ends are
// dropped, and a line too long to be a URL is refused naming file and line.

#include "io/fetch_mirror_config.h"

#include "base/tav_error.h"
#include "io_test_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(FetchMirrorConfig, MirrorsRoundTrip)
{
    TTestFolder folder("fetch_cfg");
    const auto file = folder / "fetch.cfg";
    for (const TFetchMirrors& mirrors : {TFetchMirrors{"http://mirror.lan/dem", "http://mirror.lan/cover"},
                                         TFetchMirrors{"", "https://cover.example/worldcover"}, TFetchMirrors{}}) {
        writeFetchMirrorConfig(mirrors, file);
        EXPECT_EQ(readFetchMirrorConfig(file), mirrors) << mirrors.demBase << " " << mirrors.landCoverBase;
    }
    writeFetchMirrorConfig({"http://a/dem", ""}, file);
    EXPECT_EQ(readWholeFile(file), "http://a/dem\n\n");
}

TEST(FetchMirrorConfig, MissingFileOrLinesAreThePublicBuckets)
{
    TTestFolder folder("fetch_cfg_missing");
    EXPECT_EQ(readFetchMirrorConfig(folder / "fetch.cfg"), std::nullopt);
    EXPECT_EQ(readFetchMirrorConfig(folder.path()), std::nullopt);  // a folder, not a file
    const auto file = folder / "fetch.cfg";
    for (const char* content : {"", "\n", "\n\n"}) {
        writeWholeFile(file, content);
        EXPECT_EQ(readFetchMirrorConfig(file), TFetchMirrors{}) << content;
    }
    writeWholeFile(file, "  http://m/dem \r\n\thttp://m/cover\r\n");
    EXPECT_EQ(readFetchMirrorConfig(file), (TFetchMirrors{"http://m/dem", "http://m/cover"}));
    writeWholeFile(file, "http://only/dem");
    EXPECT_EQ(readFetchMirrorConfig(file), (TFetchMirrors{"http://only/dem", ""}));
}

TEST(FetchMirrorConfig, ALineTooLongIsRefusedNamingFileAndLine)
{
    TTestFolder folder("fetch_cfg_long");
    const auto file = folder / "fetch.cfg";
    writeWholeFile(file, "http://m/dem\n" + std::string(5000, 'x') + "\n");
    try {
        readFetchMirrorConfig(file);
        ADD_FAILURE() << "accepted a 5000-byte line";
    } catch (const TavError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("строка 2"), std::string::npos) << message;
    }
}

}  // namespace
