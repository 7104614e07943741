/*
 * Downloads a text list over HTTP, cuts each line down to a bare tile name and keeps the names in
 * a set for later lookups. A failed fetch and a list with no matching name end the same way, with
 * `names` unset, so that lacks() gives no answer instead of reporting each tile as absent.
 */
#include "geodata/source_tile_list.h"

#include <cpl_http.h>

#include <array>
#include <memory>
#include <sstream>
#include <string_view>

#include "geodata/gdal_dataset.h"

namespace {

// "a/b/NAME.tif\r" -> "NAME"
std::string tileNameOf(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    // The suffix matches only once trailing blanks and the '\r' of a CRLF line are gone.
    if (line.ends_with(".tif")) line.remove_suffix(4);
    if (const std::size_t slash = line.rfind('/'); slash != std::string_view::npos) line.remove_prefix(slash + 1);
    return std::string(line);
}

}  // namespace

std::optional<bool> TSourceTileList::lacks(const std::string& folderName) const {
    if (!names) return std::nullopt;
    return !names->contains(folderName);
}

TSourceTileList readSourceTileList(const std::string& url, const std::string& namePrefix) {
    gdalReady();
    const TGdalQuiet quiet;
    std::array<const char*, 2> options{"MAX_FILE_SIZE=16000000", nullptr};
    const THttpResult result(
        CPLHTTPFetch(url.c_str(), const_cast<char**>(options.data())));
    TSourceTileList list{url, std::nullopt};
    if (!result || result->nStatus != 0 || (result->pszErrBuf && *result->pszErrBuf) || result->pabyData == nullptr)
        return list;
    // The body is copied by its byte count, so it needs no terminating zero.
    std::istringstream text(std::string(reinterpret_cast<const char*>(result->pabyData),
                                        static_cast<std::size_t>(result->nDataLen)));
    std::set<std::string> names;
    for (std::string line; std::getline(text, line);)
        if (std::string name = tileNameOf(line); name.starts_with(namePrefix)) names.insert(std::move(name));
    if (!names.empty()) list.names = std::move(names);
    return list;
}
