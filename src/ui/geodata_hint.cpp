/*
 * Checks the GeoData folder and its map files on disk and words what is missing for the user; an
 * empty result means nothing to report. Results are not kept, so each check looks at the disk
 * again.
 */
#include "ui/geodata_hint.h"

#include "climate/itu_map_files.h"

#include <filesystem>

namespace {

bool isFolder(const std::string& path)
{
    std::error_code ignored;
    // The error_code overload returns false instead of throwing, so a folder that cannot be
    // queried counts as missing.
    return !path.empty() && std::filesystem::is_directory(path, ignored);
}

QString fullPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // A relative path is shown resolved against the working folder; if that fails, it is shown as
    // given.
    return QString::fromStdString(error ? path : absolute.string());
}

}  // namespace

QString geoDataMenuHint()
{
    return QStringLiteral("Укажите папку GeoData в «Файл → Настройки…» "
                          "или постройте её: «Инструменты → Построить GeoData…».");
}

std::optional<QString> missingGeoDataFolderMessage(const std::string& geoDataPath)
{
    if (isFolder(geoDataPath))
        return std::nullopt;
    const QString what = geoDataPath.empty() ? QStringLiteral("Папка GeoData не задана.")
                                             : QStringLiteral("Папка GeoData «%1» не найдена.").arg(fullPath(geoDataPath));
    return what + " " + geoDataMenuHint();
}

std::optional<QString> missingItuMapsMessage(const std::string& geoDataPath)
{
    for (const TItuMapFile& map : kItuMapFiles) {
        // Plain concatenation: geoDataPath must already end with a separator. The first file not
        // found ends the search, so one message names one file.
        const std::string path = geoDataPath + map.name;
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored))
            return QStringLiteral("Не найден файл карты МСЭ-R «%1». ").arg(fullPath(path)) + geoDataMenuHint();
    }
    return std::nullopt;
}

QString geoDataMapHint(const std::string& geoDataPath)
{
    if (isFolder(geoDataPath))
        return {};
    return QStringLiteral("Нет папки GeoData с рельефом.\nУкажите её: «Файл → Настройки…»\n"
                          "или постройте: «Инструменты → Построить GeoData…»");
}
