/*
 * Finds the maps of a folder whose values differ from the reference ones by comparing a 64-bit
 * digest per map with a built-in table. inexactItuMaps takes each digest from a store shared by
 * the whole process, or reads the map to compute it, and collects the names that differ;
 * inexactMapsWarning turns such a list into a message. A mutex guards the store, so threads may
 * ask at once.
 */
#include "climate/itu_map_digest.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <tuple>

#include "base/tav_error.h"
#include "climate/itu_map.h"

namespace {

struct TExactDigest {
    std::string_view name;
    std::uint64_t digest;
};

// The digests of the maps as the ITU distributes them with the Recommendation
// (full precision), in the order of kAllItuMapFiles.
constexpr std::array<TExactDigest, kAllItuMapFiles.size()> kExactDigests{{
    {"ITU/ESARAIN_PR6_v5.txt", 0x1587bdcee3a32336},
    {"ITU/ESARAIN_MT_v5.txt", 0xe8ab1c3b7bde308e},
    {"ITU/ESARAIN_BETA_v5.txt", 0x25ef63bca91c1444},
    {"ITU/h0.txt", 0x7fcfca59c3a57760},
    {"ITU/surfwv_50_fixed.txt", 0x439520a8adf6a87b},
    {"ITU/DN_Median.txt", 0x58533a215ed2fcd2},
    {"ITU/DN_SupSlope.txt", 0x8da0c83a07c2dfd9},
    {"ITU/DN_SubSlope.txt", 0x9d5458825ef336fb},
    {"ITU/dndz_01.txt", 0xbc2cefae044c57a6},
    {"ITU/TropoClim.txt", 0xb900890acb178ab0},
    {"ITU/FoEs0.1.txt", 0x5f6a48e3890a695e},
    {"ITU/FoEs01.txt", 0xb866adf8a32fbed1},
    {"ITU/FoEs10.txt", 0xa22751aa07335499},
    {"ITU/FoEs50.txt", 0x827589a0d0bb7bbf},
}};

// What a map file was when its digest was taken.
using TMapStamp = std::tuple<std::string, std::uintmax_t, std::filesystem::file_time_type>;

// Asking for the size of a missing file sets the error code, so such a map gets no stamp and is
// neither read nor remembered.
std::optional<TMapStamp> stampOf(const std::string& path) {
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    const auto written = std::filesystem::last_write_time(path, timeError);
    if (sizeError || timeError) return std::nullopt;
    return TMapStamp{path, size, written};
}

// The digest of the map at `path`, remembered per stamp; none when the map
// cannot be read.
std::optional<std::uint64_t> rememberedDigest(const std::string& path, const TItuMapFile& map) {
    // The store lives as long as the process. A rewritten file has another stamp and so gets a new
    // entry beside the old one.
    static std::mutex guard;
    static std::map<TMapStamp, std::optional<std::uint64_t>> digests;
    const std::optional<TMapStamp> stamp = stampOf(path);
    if (!stamp) return std::nullopt;
    {
        // Held for the look-up only, so a slow reading does not block other threads. Two threads
        // that miss the same map may both read it; the second then stores its result over the
        // first.
        const std::lock_guard lock(guard);
        if (const auto found = digests.find(*stamp); found != digests.end()) return found->second;
    }
    std::optional<std::uint64_t> digest;
    try {
        // Only the values are used, so a map of cell centres can pass through here too. When the
        // reading throws, the digest stays empty and that is remembered as well: a damaged map is
        // not read again until its size or write time changes.
        digest = mapValueDigest(readItuMap(path, map).values);
    } catch (const TavError&) {
    }
    const std::lock_guard lock(guard);
    digests[*stamp] = digest;
    return digest;
}

}  // namespace

std::uint64_t mapValueDigest(std::span<const double> values) {
    std::uint64_t digest = 0xcbf29ce484222325;
    for (const double value : values) {
        // Bits are compared, not numbers: 0.0 and -0.0 give different digests.
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int byte = 0; byte < 8; ++byte) {
            // Shifting takes the bytes from the lowest up, so the digest does not depend on the
            // byte order of the machine.
            digest ^= (bits >> (8 * byte)) & 0xff;
            digest *= 0x100000001b3;
        }
    }
    return digest;
}

std::uint64_t exactMapDigest(const TItuMapFile& map) {
    const auto found = std::ranges::find(kExactDigests, std::string_view(map.name), &TExactDigest::name);
    if (found == kExactDigests.end()) throw TavError(std::string("Нет эталона для карты МСЭ-R ") + map.name + ".");
    return found->digest;
}

std::vector<std::string> inexactItuMaps(const std::string& geoDataPath) {
    std::vector<std::string> inexact;
    for (const TItuMapFile& map : kAllItuMapFiles) {
        // The name is simply appended, so geoDataPath must end with "/".
        const std::optional<std::uint64_t> digest = rememberedDigest(geoDataPath + map.name, map);
        if (digest && *digest != exactMapDigest(map)) inexact.emplace_back(map.name);
    }
    return inexact;
}

std::string inexactMapsWarning(const std::vector<std::string>& maps, const std::string& geoDataPath) {
    std::string names;
    for (const std::string& map : maps) names += (names.empty() ? "" : ", ") + map;
    // Trailing slashes are dropped for the command: "/data/geo//" becomes "/data/geo", while a
    // lone "/" stays.
    std::string folder = geoDataPath;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return "Карты МСЭ-R папки GeoData отличаются от точных карт МСЭ-R (округлены прежней версией программы?): " +
           names + ". Потери могут отличаться до 0,3 дБ и больше. Установите точные карты: tav-geodata itu --out " +
           folder + " --replace.";
}
