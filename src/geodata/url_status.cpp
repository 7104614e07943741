#include "geodata/url_status.h"

#include <cpl_http.h>

#include <array>
#include <charconv>
#include <memory>
#include <string_view>

#include "geodata/gdal_dataset.h"

namespace {

struct THttpResultFree {
    void operator()(CPLHTTPResult* result) const { CPLHTTPDestroyResult(result); }
};

// GDAL reports an HTTP error as "HTTP error code : 404".
int httpStatusOf(std::string_view message) {
    constexpr std::string_view kPrefix = "HTTP error code : ";
    const std::size_t at = message.find(kPrefix);
    if (at == std::string_view::npos) return 0;
    const std::string_view digits = message.substr(at + kPrefix.size());
    int status = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), status);
    return status;
}

}  // namespace

TUrlStatus urlStatus(const std::string& url) {
    gdalReady();
    const TGdalQuiet quiet;
    std::array<const char*, 2> options{"NO_BODY=YES", nullptr};
    const std::unique_ptr<CPLHTTPResult, THttpResultFree> result(
        CPLHTTPFetch(url.c_str(), const_cast<char**>(options.data())));
    if (!result) return {TUrlState::Unreachable, 0, gdalLastMessage()};
    const std::string message = result->pszErrBuf ? result->pszErrBuf : "";
    const int status = httpStatusOf(message);
    if (status == 404) return {TUrlState::Missing, status, message};
    if (status >= 400) return {TUrlState::Refused, status, message};
    if (result->nStatus != 0 || !message.empty()) return {TUrlState::Unreachable, 0, message};
    return {TUrlState::Present, 0, ""};
}
