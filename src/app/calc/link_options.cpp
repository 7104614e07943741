/*
 * Turns the text of options shared by several commands into checked values. Each reader either
 * returns a value its caller can use directly or throws a TavError that says which argument is
 * wrong.
 */
#include "app/calc/link_options.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "core/input_text.h"
#include "base/tav_error.h"
#include "io/config_files.h"

namespace {

constexpr int kMaxThreads = 256;

// Compares the text with the written form of each side instead of parsing it, so "065" or "65.0"
// is refused.
int readZoneGridSide(const std::string& text) {
    for (int side : kZoneGridSides)
        if (text == std::to_string(side)) return side;
    throw TavError("Параметр «--zone-grid»: " + quotedExcerpt(text) + " — допустимо 65, 129, 257 или 513.");
}

}  // namespace

std::string readGeoDataPath(const TCalcOptions& o) {
    if (o.has("--geodata")) {
        const std::string& folder = o.text("--geodata");
        // With the error_code a lookup that fails counts as "not a folder" and ends in the
        // TavError below, not in a filesystem_error.
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec))
            throw TavError("Параметр «--geodata»: папка «" + folder + "» не найдена.");
        return geoDataPathOfFolder(folder);
    }
    const std::optional<std::string> configured = readGeoDataConfig();
    if (!configured || configured->empty())
        throw TavError("В рабочей папке нет файла geoData.cfg с папкой GeoData: укажите её параметром «--geodata».");
    return *configured;
}

std::string readTableArgument(const TCalcOptions& o, const std::string& form) {
    const auto& files = o.positionals();
    if (files.empty()) throw TavError("Не задана таблица связей (" + form + ").");
    if (files.size() > 1) throw TavError("Лишний аргумент " + quotedExcerpt(files[1]) + ": нужна одна таблица связей.");
    return files.front();
}

int readThreadCount(const TCalcOptions& o) {
    if (!o.has("--threads")) return 0;
    // The test admits whole numbers from 1 to 256 only, so the cast loses nothing: 2.5 fails the
    // floor comparison. A typed 0 is refused too; "all cores" is had by leaving the option out.
    return static_cast<int>(o.number(
        "--threads", [](double v) { return v >= 1 && v <= kMaxThreads && v == std::floor(v); },
        "целое от 1 до " + std::to_string(kMaxThreads)));
}

TZoneChoice readZoneChoice(const TCalcOptions& o) {
    TZoneChoice choice;
    if (!o.has("--zones")) {
        if (o.has("--zone-grid")) throw TavError("Параметр «--zone-grid» требует «--zones»: какие зоны рассчитать.");
        return choice;
    }
    const std::string& zones = o.text("--zones");
    if (zones != "1" && zones != "2" && zones != "12")
        throw TavError("Параметр «--zones»: " + quotedExcerpt(zones) + " — допустимо 1, 2 или 12.");
    // Each zone is on unless the other one was asked for alone, so "12" passes both tests and sets
    // both.
    choice.zone1 = zones != "2";
    choice.zone2 = zones != "1";
    if (o.has("--zone-grid")) choice.gridSide = readZoneGridSide(o.text("--zone-grid"));
    return choice;
}
