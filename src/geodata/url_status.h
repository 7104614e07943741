#pragma once
// Whether a public file exists, asked with one HEAD request through GDAL's
// HTTP client (the settings of gdal_settings.h: time-outs, retries, proxy,
// at most 10 redirects and those only to HTTP(S)).
// Internal to src/geodata.

#include <string>

enum class TUrlState {
    Present,      // the server has the file
    Missing,      // HTTP 404: the source has no such tile
    Refused,      // any other HTTP status from 400 on
    BadRedirect,  // redirects that go round in a loop or lead off HTTP(S) (file://, ftp://)
    Unreachable,  // no HTTP answer at all: no network, no server, a time-out
};

struct TUrlStatus {
    TUrlState state = TUrlState::Unreachable;
    int httpStatus = 0;   // when the server answered with an error
    std::string message;  // GDAL's or curl's words when not Present
    int curlCode = 0;     // curl's error code when it gave up
};

// "перенаправление …" in Russian, naming what was wrong with the redirects
// of a BadRedirect, with curl's words.
std::string badRedirectText(const TUrlStatus& status);

TUrlStatus urlStatus(const std::string& url);
