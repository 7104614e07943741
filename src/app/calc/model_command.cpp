/*
 * Applies the P.2001 model to a path profile read from a CSV file instead of one cut from the
 * maps. The options become one TModelArguments, and the climate record is read from the GeoData
 * maps. Then either all2001 or, with --complete, complete2001 runs on the same profile and
 * climate. Both work in a TP2001Workspace, whose context afterwards supplies the path preparation
 * values of the report.
 */
#include "app/calc/model_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/calc/path_length_warning.h"
#include "app/calc/profile_csv.h"
#include "climate/complete_model_maps.h"
#include "climate/geo_clim.h"
#include "base/input_data.h"
#include "core/field_value.h"
#include "core/input_text.h"
#include "core/number_format.h"
#include "base/tav_error.h"
#include "propagation/all2001.h"
#include "propagation/complete2001.h"

namespace {

// What readModelArguments guarantees: either `climatePoint` or both `tx` and `rx` are set, and
// with `complete` both ends are set in any case. linkOf and runModel dereference them without a
// further test, so a new option must keep this true.
struct TModelArguments {
    std::string profilePath;
    // These and `percent` have no default and hold no usable value until readModelArguments has
    // filled them.
    double f, hg1, hg2;
    std::string pol;
    std::optional<TLatLon> climatePoint;  // --lat/--lon
    std::optional<TLatLon> tx, rx;        // --tx/--rx
    double percent;                       // --availability or --time-percent
    bool complete = false;
    double gain1 = 0, gain2 = 0;
    std::string geoDataPath;  // ends with "/"
};

std::string folderPath(const std::string& folder) {
    // The error_code form reports a folder that cannot be examined as missing, with the TavError
    // below, and throws no filesystem_error.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw TavError("Параметр «--geodata»: папка «" + folder + "» не найдена.");
    }
    // "maps" becomes "maps/", while "maps/" stays as it is.
    return folder.ends_with('/') ? folder : folder + "/";
}

// "LAT,LON" in degrees, each within the range of its field in the window.
TLatLon pointOption(const TCalcOptions& o, std::string_view name) {
    const std::string& value = o.text(name);
    const auto comma = value.find(',');
    // The first comma separates the two numbers, so "55.75,37.6" gives 55.75 and 37.6. Without a
    // comma both stay empty and the message with the example follows.
    const auto lat = comma == std::string::npos ? std::nullopt : parseDecimalNumber(std::string_view(value).substr(0, comma));
    const auto lon = comma == std::string::npos ? std::nullopt : parseDecimalNumber(std::string_view(value).substr(comma + 1));
    if (!lat || !lon)
        throw TavError("Параметр «" + std::string(name) + "»: " + quotedExcerpt(value) +
                       " — ожидаются широта и долгота в градусах через запятую, например 55.75,37.6.");
    const TFieldRange& latRange = fieldRange(TInputField::latitude);
    const TFieldRange& lonRange = fieldRange(TInputField::longitude);
    if (!latRange.accepts(*lat) || !lonRange.accepts(*lon))
        throw TavError("Параметр «" + std::string(name) + "»: точка " + value + " вне допустимого диапазона (широта " +
                       latRange.describe() + ", долгота " + lonRange.describe() + ").");
    return {*lat, *lon};
}

// --availability and --time-percent are the same percentage of time (not exceeded).
double percentOption(const TCalcOptions& o) {
    if (o.has("--availability") && o.has("--time-percent"))
        throw TavError("Параметры «--availability» и «--time-percent» задают один и тот же процент времени: "
                       "укажите только один из них.");
    // When neither option is given, the number is asked for under the name --availability.
    return o.number(o.has("--time-percent") ? "--time-percent" : "--availability", fieldRange(TInputField::availability));
}

constexpr double kMaxGainDbi = 100;

double gainOption(const TCalcOptions& o, std::string_view name) {
    // The limits are written out in the message as well, so a change of kMaxGainDbi has to be made
    // there too. A NaN fails both comparisons and is refused.
    return o.number(name, [](double g) { return g >= -kMaxGainDbi && g <= kMaxGainDbi; }, "не меньше -100 и не больше 100");
}

void readCompleteArguments(const TCalcOptions& o, TModelArguments& a) {
    a.complete = o.flag("--complete");
    if (!a.complete) {
        // The plain model has no use for the gains, so they are refused rather than silently
        // ignored. --tx and --rx are not refused here, because without --complete they can still
        // supply the climate point.
        for (const char* name : {"--gain1", "--gain2"})
            if (o.has(name))
                throw TavError("Параметр «" + std::string(name) + "» нужен только полной модели: укажите и «--complete».");
        return;
    }
    // Only the presence of both ends is checked here; readModelArguments reads their values
    // afterwards. The complete model takes the stations' positions from them even when --lat/--lon
    // supply the climate.
    for (const char* name : {"--tx", "--rx"})
        if (!o.has(name))
            throw TavError("Для полной модели («--complete») нужны координаты концов трассы: не задан параметр «" +
                           std::string(name) + "».");
    a.gain1 = gainOption(o, "--gain1");
    a.gain2 = gainOption(o, "--gain2");
}

TModelArguments readModelArguments(const TCalcOptions& o) {
    if (!o.positionals().empty()) throw TavError("Лишний аргумент " + quotedExcerpt(o.positionals().front()) + ".");
    TModelArguments a;
    a.f = o.number("--frequency", fieldRange(TInputField::frequency));
    a.hg1 = o.number("--hg1", fieldRange(TInputField::antennaHeight));
    a.hg2 = o.number("--hg2", fieldRange(TInputField::antennaHeight));
    a.pol = o.text("--pol");
    if (a.pol != "V" && a.pol != "H") {
        throw TavError("Параметр «--pol»: " + quotedExcerpt(a.pol) + " — поляризация должна быть V или H.");
    }
    readCompleteArguments(o, a);
    if (o.has("--tx")) a.tx = pointOption(o, "--tx");
    if (o.has("--rx")) a.rx = pointOption(o, "--rx");
    // The climate point: --lat/--lon when given, else the stations' own coordinates.
    if (o.has("--lat") || o.has("--lon") || !a.tx || !a.rx)
        a.climatePoint = TLatLon{o.number("--lat", fieldRange(TInputField::latitude)),
                                 o.number("--lon", fieldRange(TInputField::longitude))};
    a.percent = percentOption(o);
    a.geoDataPath = folderPath(o.text("--geodata"));
    a.profilePath = o.text("--profile");
    return a;
}

// The stations at --tx and --rx, so the maps are read at the plain mean of their
// coordinates, or both at the --lat/--lon point.
TInputData linkOf(const TModelArguments& a) {
    TInputData input;
    const TLatLon one = a.climatePoint ? *a.climatePoint : *a.tx;
    const TLatLon two = a.climatePoint ? *a.climatePoint : *a.rx;
    // Elements 1 and 2 belong to the two stations and element 0 is a filler. When a climate point
    // is set, both stations get it, so their mean is that point itself: 55 and 55 give 55.
    input.latitude = {0, one.latDeg, two.latDeg};
    input.longitude = {0, one.lonDeg, two.lonDeg};
    input.availabilityPercent = a.percent;
    input.polarisation = a.pol;
    return input;
}

// Also used for submodel 1 of the complete model, so the top level of the report has the same
// fields with and without --complete.
void addResult(TCalcReport& report, const TP2001Result& r) {
    report.add("pathKm", r.pathKm);
    report.add("basicLossDb", r.basicLossDb);
    report.add("freeSpaceDb", r.freeSpaceDb);
    report.add("diffractionDb", r.diffractionDb);
    report.add("fadeDb", r.fadeDb);
    report.add("gasDb", r.gasDb);
    report.add("vapourDb", r.vapourDb);
    report.add("vapourRainDb", r.vapourRainDb);
    report.add("rainVapourWeight", r.rainVapourWeight);
}

// The context is filled by the model's run, so this may only be called after all2001 or
// complete2001 has worked in that workspace.
void addPathPreparation(TCalcReport& report, const TP2001Context& c) {
    report.add("n", std::int64_t{c.n});
    report.add("d", c.d);
    report.add("f", c.f);
    report.add("lambda", c.lambda);
    report.add("pol", std::string(c.pol));
    report.add("hg1", c.hg1);
    report.add("hg2", c.hg2);
    report.add("hmid", c.hmid);
    report.add("omega", c.omega);
    report.add("hts", c.hts);
    report.add("hrs", c.hrs);
    report.add("hhi", c.hhi);
    report.add("hlo", c.hlo);
    report.add("epsp", c.epsp);
    report.add("los", c.los);
    report.add("ilt", std::int64_t{c.ilt});
    report.add("ilr", std::int64_t{c.ilr});
    report.add("dlt", c.dlt);
    report.add("dlr", c.dlr);
    report.add("thetat", c.thetat);
    report.add("thetar", c.thetar);
    report.add("hst", c.hst);
    report.add("hsr", c.hsr);
    report.add("hte", c.hte);
    report.add("hre", c.hre);
    report.add("Ao", c.Ao);
}

// Keep the names and their order equal to climateJson in the link report, which writes the same
// record.
void addClimate(TCalcReport& report, const TClimateData& c) {
    report.add("availAdj", c.availAdj);
    report.add("p", c.p);
    report.add("midLat", c.midLat);
    report.add("midLon", c.midLon);
    report.add("pr6", c.pr6);
    report.add("mt", c.mt);
    report.add("betaRain", c.betaRain);
    report.add("h0", c.h0);
    report.add("rhoSur", c.rhoSur);
    report.add("dN65m", c.dN65m);
    report.add("ae", c.ae);
    report.add("cp", c.cp);
    report.add("ap", c.ap);
}

// The results go into an object of their own, apart from the fields of submodel 1 at the top
// level.
TCalcReport completeReport(const TComplete2001Result& r) {
    TCalcReport report;
    // Lists of pairs keep the order of the report fixed. The doubles are split into two lists
    // because the integer Ztropo stands between them.
    const std::pair<const char*, double> values[] = {
        {"Lb", r.Lb},       {"Lbm1", r.Lbm1},   {"Lbm2", r.Lbm2},   {"Lbm3", r.Lbm3},   {"Lbm4", r.Lbm4},
        {"Lbm12", r.Lbm12}, {"Tpcp", r.Tpcp},   {"Tpcq", r.Tpcq},   {"Lba", r.Lba},     {"Aac", r.Aac},
        {"Aad", r.Aad},     {"Aat", r.Aat},     {"Lbs", r.Lbs},     {"A2", r.A2},       {"Ags", r.Ags},
    };
    for (const auto& [name, value] : values) report.add(name, value);
    report.add("Ztropo", std::int64_t{r.Ztropo});
    const std::pair<const char*, double> sporadicE[] = {
        {"Lbe", r.Lbe}, {"Foes1", r.Foes1}, {"Foes2", r.Foes2}, {"Lbes1", r.Lbes1}, {"Lbes2", r.Lbes2},
    };
    for (const auto& [name, value] : sporadicE) report.add(name, value);
    return report;
}

// A profile much longer or shorter than the arc between --tx and --rx is not
// the path between them: the complete model would place its common volume and
// reflection points elsewhere.
void warnIfEndsDoNotFitProfile(const TModelArguments& a, double lengthKm, std::ostream& err) {
    const double arcKm = TGreatCircle(*a.tx, *a.rx).dgcKm();
    // The tolerance is 1 % of the profile's length but at least 0.5 km: 0.5 km for a 30 km
    // profile, 2 km for one of 200 km; the two rules meet at 50 km. Beyond it there is only a
    // warning, and the calculation goes on.
    if (std::abs(arcKm - lengthKm) <= std::max(0.5, 0.01 * lengthKm)) return;
    err << "tav-calc: предупреждение: расстояние между «--tx» и «--rx» по дуге большого круга " << formatGeneral(arcKm)
        << " км, а длина профиля " << formatGeneral(lengthKm)
        << " км: профиль не соединяет эти точки, и полная модель ищет рассеивающий объём и точки отражения не там.\n";
}

TCalcReport runModel(const TCalcOptions& options) {
    const TModelArguments a = readModelArguments(options);
    const TProfileCsv profile = readProfileCsv(a.profilePath);
    // The last distance of the profile is the length of the path; the comparison with the arc
    // below uses it too.
    warnIfBeyondValidatedLength(profile.dist.back(), std::cerr);
    const TClimateMaps maps = readClimateMaps(a.geoDataPath);
    // Worked out once, before the branch, so both models start from the same climate record.
    const TClimateData climate = geoClim(linkOf(a), maps);
    TP2001Workspace work;
    TCalcReport report;
    if (a.complete) {
        // These further maps are read only for the complete model; a plain run does not touch
        // them.
        const TCompleteModelMaps completeMaps = readCompleteModelMaps(a.geoDataPath);
        warnIfEndsDoNotFitProfile(a, profile.dist.back(), std::cerr);
        const TComplete2001Result r =
            complete2001(climate, {maps, completeMaps}, profile.dist, profile.hgt, profile.zone, a.f, a.hg1, a.hg2,
                         a.pol, {*a.tx, *a.rx, a.gain1, a.gain2}, work);
        // Everything but the "complete" object comes from submodel 1, in the same order as in the
        // plain branch below.
        addResult(report, r.subModel1);
        addPathPreparation(report, work.context());
        addClimate(report, climate);
        report.addObject("complete", completeReport(r));
        return report;
    }
    const TP2001Result result =
        all2001(climate, profile.dist, profile.hgt, profile.zone, a.f, a.hg1, a.hg2, a.pol, work);
    addResult(report, result);
    addPathPreparation(report, work.context());
    addClimate(report, climate);
    return report;
}

constexpr std::array<TOptionRule, 17> kModelOptions{{
    {"--profile"}, {"--frequency"}, {"--hg1"}, {"--hg2"}, {"--pol"}, {"--lat"}, {"--lon"},
    {"--availability"}, {"--time-percent"}, {"--tx"}, {"--rx"}, {"--gain1"}, {"--gain2"},
    {"--complete", false}, {"--geodata"}, {kJsonFlag, false},
}};

}  // namespace

const TCalcCommand& modelCommand() {
    // Static because callers keep a reference to it. The usage text holds two forms in one string,
    // so the second line carries its own indent and program name. The last text explains
    // --complete and has to follow any change in how the climate point or the percentage is
    // chosen.
    static const TCalcCommand command{
        "model",
        "model --profile FILE.csv --frequency ГГц --hg1 М --hg2 М --pol V|H --lat ГРАД --lon ГРАД "
        "--availability ПРОЦЕНТ --geodata ПАПКА [--json]\n"
        "  tav-calc model --profile FILE.csv --frequency ГГц --hg1 М --hg2 М --pol V|H --tx ШИР,ДОЛ --rx ШИР,ДОЛ "
        "--gain1 ДБИ --gain2 ДБИ --time-percent ПРОЦЕНТ --geodata ПАПКА --complete [--lat ГРАД --lon ГРАД] [--json]",
        kModelOptions,
        runModel,
        "\nС «--complete» «tav-calc model» считает полную модель P.2001 (подмодели 1-4: распространение вблизи\n"
        "дуги большого круга, аномальное распространение, тропосферное рассеяние, спорадический слой E) для\n"
        "помех и малых процентов времени за горизонтом; --time-percent — процент времени, в течение которого\n"
        "потери не превышаются (как --availability), --gain1, --gain2 — усиления антенн в сторону друг друга.\n"
        "Климат подмодели 1 берётся в точке --lat/--lon, если она задана, иначе посредине между --tx и --rx.\n",
    };
    return command;
}
