#pragma once
// Whether a public file exists, asked with one HEAD request through GDAL's
// HTTP client (the settings of gdal_settings.h: time-outs, retries, proxy).
// Internal to src/geodata.

#include <string>

enum class TUrlState {
    Present,      // the server has the file
    Missing,      // HTTP 404: the source has no such tile
    Refused,      // any other HTTP status from 400 on
    Unreachable,  // no HTTP answer at all: no network, no server, a time-out
};

struct TUrlStatus {
    TUrlState state = TUrlState::Unreachable;
    int httpStatus = 0;   // when the server answered with an error
    std::string message;  // GDAL's or curl's words when not Present
};

TUrlStatus urlStatus(const std::string& url);
