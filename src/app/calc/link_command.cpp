#include "app/calc/link_command.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "app/calc/link_report.h"
#include "app/calc/zone_csv.h"
#include "core/field_value.h"
#include "core/link_session.h"
#include "core/presets.h"
#include "core/tav_error.h"
#include "core/web_mercator_view.h"
#include "io/config_files.h"
#include "io/id_file.h"

namespace {

constexpr int kMaxThreads = 256;

struct TLinkArguments {
    TInputData input;
    std::string geoDataPath;  // ends with "/"
    std::optional<TMapEdges> bounds;
    bool zone1 = false, zone2 = false;
    int threads = 0;  // all cores
    int zoneGridSide = kZoneGridSide;
    std::optional<std::filesystem::path> zonesCsv;
};

TInputData presetInput(const std::string& name) {
    std::string names;
    for (const TPreset& preset : presets()) {
        if (preset.name == name) return applyPreset(preset, TInputData{});
        names += (names.empty() ? "" : ", ") + std::string(preset.name);
    }
    throw TavError("Параметр «--preset»: набора «" + name + "» нет; есть " + names + ".");
}

TInputData fileInput(const std::string& file) {
    std::optional<TInputData> input = readIDFile(file, TInputData{});
    if (!input) throw TavError("Файл исходных данных «" + file + "» не удаётся открыть.");
    return *input;
}

TInputData readInput(const TCalcOptions& o) {
    const auto& files = o.positionals();
    if (files.size() > 1) throw TavError("Лишний аргумент «" + files[1] + "»: нужен один файл исходных данных.");
    if (o.has("--preset")) {
        if (!files.empty()) throw TavError("Задан и файл «" + files.front() + "», и «--preset»: нужно что-то одно.");
        return presetInput(o.text("--preset"));
    }
    if (files.empty()) throw TavError("Не задан файл исходных данных (FILE.dat) или «--preset».");
    return fileInput(files.front());
}

std::string readGeoDataPath(const TCalcOptions& o) {
    if (o.has("--geodata")) {
        const std::string& folder = o.text("--geodata");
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

// "N,S,E,W" in degrees.
TMapEdges readBounds(const std::string& text) {
    std::array<double, 4> values{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::size_t comma = k + 1 < values.size() ? text.find(',', start) : text.size();
        const std::optional<double> value =
            comma == std::string::npos ? std::nullopt : parseDecimalNumber(std::string_view(text).substr(start, comma - start));
        if (!value)
            throw TavError("Параметр «--bounds»: «" + text + "» — нужны четыре числа через запятую: север,юг,восток,запад.");
        values[k] = *value;
        start = comma + 1;
    }
    return {values[0], values[1], values[2], values[3]};
}

// The area the map view of the window shows for this input: 512 x 512 pixels
// at the input's zoom, centred on the midpoint of the stations.
TMapEdges viewOfStations(const TInputData& in) {
    const TGeoPoint centre{(in.latitude[1] + in.latitude[2]) / 2, (in.longitude[1] + in.longitude[2]) / 2};
    return visibleArea({centre, in.mapZoom});
}

int readZoneGridSide(const std::string& text) {
    for (int side : kZoneGridSides)
        if (text == std::to_string(side)) return side;
    throw TavError("Параметр «--zone-grid»: «" + text + "» — допустимо 65, 129, 257 или 513.");
}

void readZones(const TCalcOptions& o, TLinkArguments& a) {
    if (!o.has("--zones")) {
        if (o.has("--zones-csv")) throw TavError("Параметр «--zones-csv» требует «--zones»: какие зоны записать.");
        if (o.has("--zone-grid")) throw TavError("Параметр «--zone-grid» требует «--zones»: какие зоны рассчитать.");
        return;
    }
    const std::string& zones = o.text("--zones");
    if (zones != "1" && zones != "2" && zones != "12")
        throw TavError("Параметр «--zones»: «" + zones + "» — допустимо 1, 2 или 12.");
    a.zone1 = zones != "2";
    a.zone2 = zones != "1";
    if (o.has("--zones-csv")) a.zonesCsv = o.text("--zones-csv");
    if (o.has("--zone-grid")) a.zoneGridSide = readZoneGridSide(o.text("--zone-grid"));
}

TLinkArguments readArguments(const TCalcOptions& o) {
    TLinkArguments a;
    a.input = readInput(o);
    a.geoDataPath = readGeoDataPath(o);
    if (o.has("--bounds")) a.bounds = readBounds(o.text("--bounds"));
    readZones(o, a);
    if (o.has("--threads")) {
        a.threads = static_cast<int>(o.number(
            "--threads", [](double v) { return v >= 1 && v <= kMaxThreads && v == std::floor(v); },
            "целое от 1 до " + std::to_string(kMaxThreads)));
    }
    return a;
}

TCalcReport runLink(const TCalcOptions& options) {
    const TLinkArguments a = readArguments(options);
    TLinkSession session(a.geoDataPath);
    session.setThreadCount(a.threads);
    session.inputData() = a.input;
    const TMapEdges area = a.bounds.value_or(viewOfStations(a.input));
    session.hgtMap(area);
    const TCalcOutput output = session.calculate({a.zone1, a.zone2, area, a.zoneGridSide});
    if (a.zonesCsv) writeZoneCsv(*a.zonesCsv, session.zoneGrid());
    return linkReport(session, output, a.zone1 || a.zone2);
}

constexpr std::array<TOptionSpec, 8> kLinkOptions{{
    {"--geodata"}, {"--bounds"}, {"--zones"}, {"--zone-grid"}, {"--threads"}, {"--zones-csv"}, {"--preset"},
    {kJsonFlag, false},
}};

}  // namespace

const TCalcCommand& linkCommand() {
    static const TCalcCommand command{
        "",
        "[--geodata ПАПКА] [--bounds С,Ю,В,З] [--zones 1|2|12] [--zone-grid 65|129|257|513] [--threads N] [--json] "
        "[--zones-csv ФАЙЛ] "
        "ФАЙЛ.dat | --preset МВ|ДМВ|СМВ|ММВ",
        kLinkOptions,
        runLink,
    };
    return command;
}
