/*
 * Turns a GeoData path into the texts the user reads. isFolder() decides for the sentence, the
 * message and the map hint alike, so they agree on when the folder is missing; the message is the
 * sentence plus the menu hint.
 */
#include "ui/window/geodata_hint.h"

#include "climate/itu_map_files.h"

#include <algorithm>
#include <filesystem>

namespace {

bool isFolder(const std::string& path)
{
    // The error_code overload does not throw: a path that cannot be examined counts as no folder.
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_directory(path, ignored);
}

QString fullPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // When no absolute path can be formed, the path is shown as it was given.
    return QString::fromStdString(error ? path : absolute.string());
}

}  // namespace

QString geoDataMenuHint()
{
    return QStringLiteral("Укажите папку GeoData в «Файл → Настройки…» "
                          "или постройте её: «Инструменты → Построить GeoData…».");
}

std::optional<QString> missingGeoDataFolderProblem(const std::string& geoDataPath)
{
    if (isFolder(geoDataPath))
        return std::nullopt;
    return geoDataPath.empty() ? QStringLiteral("Папка GeoData не задана.")
                               : QStringLiteral("Папка GeoData «%1» не найдена.").arg(fullPath(geoDataPath));
}

std::optional<QString> missingGeoDataFolderMessage(const std::string& geoDataPath)
{
    const std::optional<QString> problem = missingGeoDataFolderProblem(geoDataPath);
    if (!problem)
        return std::nullopt;
    return *problem + " " + geoDataMenuHint();
}

bool ituMapsMissing(const std::string& geoDataPath)
{
    return std::any_of(kItuMapFiles.begin(), kItuMapFiles.end(), [&](const TItuMapFile& map) {
        std::error_code ignored;
        // Path and name are joined as they stand, so a separator must already be in one of them.
        return !std::filesystem::exists(geoDataPath + map.name, ignored);
    });
}

QString geoDataMapHint(const std::string& geoDataPath)
{
    if (isFolder(geoDataPath))
        return {};
    return QStringLiteral("Нет папки GeoData с рельефом.\nУкажите её: «Файл → Настройки…»\n"
                          "или постройте: «Инструменты → Построить GeoData…»");
}
