/*
 * Reads and writes the two configuration files. The GeoData path is handled here as one line of
 * text, while tav.cfg goes through the input-data file functions and so has its antenna settings
 * kept beside it too.
 */
#include "io/config_files.h"

#include "base/tav_error.h"
#include "io/id_file.h"
#include "io/text_file.h"

namespace {

// An empty path stays empty: a slash added to it would turn "not set" into the root folder.
std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

} // namespace

std::string geoDataPathOfFolder(std::string_view folder)
{
    return withTrailingSlash(std::string(folder));
}

std::string tileCacheFolder(std::string_view geoDataPath)
{
    // Plain joining that relies on the trailing slash: "geo/" gives "geo/Cache/".
    return std::string(geoDataPath) + "Cache/";
}

std::optional<std::string> readGeoDataConfig(const std::filesystem::path& file)
{
    std::optional<std::ifstream> stream = openForReading(file);
    if (!stream)
        return std::nullopt;
    std::string line;
    // getline also fails on an empty file, but without the bad state; that case goes on with an
    // empty line.
    if (!std::getline(*stream, line) && stream->bad())
        throw TavError("Файл «" + file.string() + "», строка 1: ошибка чтения.");
    // The carriage return has to go before the slash is added, or it would end up inside the path.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return withTrailingSlash(line);
}

void writeGeoDataConfig(std::string_view geoDataPath, const std::filesystem::path& file)
{
    replaceFileContent(file, std::string(geoDataPath) + "\n");
}

std::optional<TInputData> readTavConfig(const TInputData& current, const std::filesystem::path& file)
{
    return readIDFile(file, current);
}

void writeTavConfig(const TInputData& input, const std::filesystem::path& file)
{
    saveIDFile(file, input);
}
