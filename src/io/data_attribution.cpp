/*
 * Reads a folder's attribution lines and merges new ones into them. Adding starts from what
 * reading returns, so both share the same filtering and limits.
 */
#include "io/data_attribution.h"

#include <algorithm>
#include <filesystem>

#include "io/text_file.h"

namespace {

constexpr std::size_t kMaxAttributionLines = 64;
constexpr std::size_t kMaxAttributionLineBytes = 1024;

std::filesystem::path attributionFile(const std::string& geoDataFolder) {
    return std::filesystem::path(geoDataFolder) / kAttributionFileName;
}

}  // namespace

std::vector<std::string> readDataAttribution(const std::string& geoDataFolder) {
    std::vector<std::string> lines;
    std::optional<std::ifstream> in = openForReading(attributionFile(geoDataFolder));
    if (!in) return lines;
    std::string line;
    // The size is tested before the read, so no further line is taken once 64 are kept. Blank and
    // overlong lines are dropped without counting towards the 64.
    for (TLineRead read; lines.size() < kMaxAttributionLines && (read = readBoundedLine(*in, line, kMaxAttributionLineBytes)) != TLineRead::end;) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (read == TLineRead::line && line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

void addDataAttribution(const std::string& geoDataFolder, const std::vector<std::string>& lines) {
    std::vector<std::string> all = readDataAttribution(geoDataFolder);
    const std::size_t before = all.size();
    // The search covers lines appended in this loop too, so a line given twice is added once. The
    // comparison is exact.
    for (const std::string& line : lines)
        if (std::ranges::find(all, line) == all.end()) all.push_back(line);
    // Leaves the file untouched when nothing is new. With no lines at all and no file yet, an
    // empty file is still created.
    if (all.size() == before && std::filesystem::exists(attributionFile(geoDataFolder))) return;
    std::string text;
    for (const std::string& line : all) text += line + "\n";
    replaceFileContent(attributionFile(geoDataFolder), text, TMissingFolders::create);
}
