#pragma once
// The real tile of the shared GeoData folder (57-58 N, 11-12 E) and a link on
// it: from the open sea west of Gothenburg (57.60 N, 11.70 E) into the city
// (57.72 N, 11.98 E), with the radio data of the 5 GHz band, over a view of
// about 26 x 24 km around it.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/link_session.h"

inline const std::string kGeoData = TAV_SHARED_GEODATA;
inline constexpr TMapEdges kArea{57.78, 57.54, 12.04, 11.64};

inline bool geoDataPresent()
{
    return std::filesystem::exists(kGeoData + "SRTM3/N57E011.hgt.zip") &&
           std::filesystem::exists(kGeoData + "ITU/h0.txt");
}

#define SKIP_WITHOUT_GEODATA()                                                                  \
    if (!geoDataPresent())                                                                      \
    GTEST_SKIP() << "the shared GeoData folder with tile N57E011 is absent: " << kGeoData

inline TInputData seaToCityLink()
{
    TInputData in;
    in.latitude = {0, 57.60, 57.72};
    in.longitude = {0, 11.70, 11.98};
    in.frequencyGHz = {0, 5.25, 6.4};
    in.txPowerDbm = {0, 30, 30};
    in.antennaHeightM = {0, 12, 30};
    in.antennaGainDbi = {0, 15, 15};
    in.sensitivityDbm = {0, -85, -85};
    in.availabilityPercent = 99.5;
    in.polarisation = "H";
    in.mapZoom = 11;
    return in;
}

// A working folder of the test process's own for as long as this lives, so
// that what a step writes there stays apart from the test processes ctest
// runs at once.
class TProcessWorkFolder {
public:
    TProcessWorkFolder()
        : previous_(std::filesystem::current_path()), own_(previous_ / ("tiles_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(own_);
        std::filesystem::current_path(own_);
    }
    ~TProcessWorkFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(own_, ignored);
    }
    TProcessWorkFolder(const TProcessWorkFolder&) = delete;
    TProcessWorkFolder& operator=(const TProcessWorkFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path own_;
};

// A session with the link's input data and the view loaded.
inline std::unique_ptr<TLinkSession> loadedSession(const TInputData& input, int threads = 2)
{
    auto session = std::make_unique<TLinkSession>(kGeoData);
    session->setThreadCount(threads);
    session->inputData() = input;
    const TProcessWorkFolder ownFolder;
    session->hgtMap(kArea);
    return session;
}
