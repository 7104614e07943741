#include "app/calc/link_command.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "app/calc/link_options.h"
#include "app/calc/link_report.h"
#include "app/calc/link_view.h"
#include "app/calc/zone_csv.h"
#include "core/field_value.h"
#include "core/link_session.h"
#include "core/presets.h"
#include "core/tav_error.h"
#include "io/id_file.h"

namespace {

struct TLinkArguments {
    TInputData input;
    std::string geoDataPath;  // ends with "/"
    std::optional<TMapEdges> bounds;
    TZoneChoice zones;
    int threads = 0;  // all cores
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

void readZones(const TCalcOptions& o, TLinkArguments& a) {
    if (o.has("--zones-csv") && !o.has("--zones"))
        throw TavError("Параметр «--zones-csv» требует «--zones»: какие зоны записать.");
    a.zones = readZoneChoice(o);
    if (o.has("--zones-csv")) a.zonesCsv = o.text("--zones-csv");
}

TLinkArguments readArguments(const TCalcOptions& o) {
    TLinkArguments a;
    a.input = readInput(o);
    a.geoDataPath = readGeoDataPath(o);
    if (o.has("--bounds")) a.bounds = readBounds(o.text("--bounds"));
    readZones(o, a);
    a.threads = readThreadCount(o);
    return a;
}

TCalcReport runLink(const TCalcOptions& options) {
    const TLinkArguments a = readArguments(options);
    TLinkSession session(a.geoDataPath);
    session.setThreadCount(a.threads);
    session.inputData() = a.input;
    const TMapEdges area = a.bounds.value_or(linkView(a.input));
    session.hgtMap(area);
    const TCalcOutput output = session.calculate({a.zones.zone1, a.zones.zone2, area, a.zones.gridSide});
    if (a.zonesCsv) writeZoneCsv(*a.zonesCsv, session.zoneGrid());
    return linkReport(session, output, a.zones.any());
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
