/*
 * Sends a request without a body and sorts its outcome into a TUrlState. The HTTP status is parsed
 * out of the error text and tested first; curl's own code decides only when that text holds no
 * status of 400 or more, and any error left over counts as Unreachable.
 */
#include "geodata/url_status.h"

#include <cpl_http.h>

#include <array>
#include <charconv>
#include <memory>
#include <string_view>

#include "geodata/gdal_dataset.h"

namespace {

// GDAL reports an HTTP error as "HTTP error code : 404".
int httpStatusOf(std::string_view message) {
    constexpr std::string_view kPrefix = "HTTP error code : ";
    const std::size_t at = message.find(kPrefix);
    if (at == std::string_view::npos) return 0;
    const std::string_view digits = message.substr(at + kPrefix.size());
    int status = 0;
    // Parsing stops at the first character that is not a digit, so "404 ..." gives 404; with no
    // digits status stays 0, the same as no HTTP error.
    std::from_chars(digits.data(), digits.data() + digits.size(), status);
    return status;
}

// curl's codes for a redirect it would not follow.
constexpr int kCurlUnsupportedProtocol = 1;
constexpr int kCurlTooManyRedirects = 47;

bool isHttp(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

std::string badRedirectText(const TUrlStatus& status) {
    // Any code other than 47 gets the second wording, so this fits only a status that urlStatus()
    // marked BadRedirect.
    const std::string why = status.curlCode == kCurlTooManyRedirects
                                ? "сервер перенаправляет запрос по кругу (больше 10 перенаправлений)"
                                : "сервер перенаправляет запрос на адрес не по HTTP(S) (например, file://), "
                                  "по такому перенаправлению программа не идёт";
    return why + (status.message.empty() ? "" : " (" + status.message + ")");
}

TUrlStatus urlStatus(const std::string& url) {
    gdalReady();
    const TGdalQuiet quiet;
    std::array<const char*, 2> options{"NO_BODY=YES", nullptr};
    const THttpResult result(
        CPLHTTPFetch(url.c_str(), const_cast<char**>(options.data())));
    if (!result) return {TUrlState::Unreachable, 0, gdalLastMessage()};
    const std::string message = result->pszErrBuf ? result->pszErrBuf : "";
    const int status = httpStatusOf(message);
    if (status == 404) return {TUrlState::Missing, status, message};
    if (status >= 400) return {TUrlState::Refused, status, message};
    // curl also gives code 1 when the address asked for has an unsupported scheme itself; only for
    // an HTTP(S) address does it point to a redirect.
    if (result->nStatus == kCurlTooManyRedirects || (result->nStatus == kCurlUnsupportedProtocol && isHttp(url)))
        return {TUrlState::BadRedirect, 0, message, result->nStatus};
    if (result->nStatus != 0 || !message.empty()) return {TUrlState::Unreachable, 0, message};
    return {TUrlState::Present, 0, ""};
}
