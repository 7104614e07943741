#include "app/calc/model_command.h"

#include <array>
#include <filesystem>
#include <iostream>

#include "app/calc/path_length_warning.h"
#include "app/calc/profile_csv.h"
#include "climate/geo_clim.h"
#include "base/input_data.h"
#include "core/input_text.h"
#include "base/tav_error.h"
#include "propagation/all2001.h"

namespace {

struct TModelArguments {
    std::string profilePath;
    double f, hg1, hg2;
    std::string pol;
    double latDeg, lonDeg, availabilityPercent;
    std::string geoDataPath;  // ends with "/"
};

std::string folderPath(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw TavError("Параметр «--geodata»: папка «" + folder + "» не найдена.");
    }
    return folder.ends_with('/') ? folder : folder + "/";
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
    a.latDeg = o.number("--lat", fieldRange(TInputField::latitude));
    a.lonDeg = o.number("--lon", fieldRange(TInputField::longitude));
    a.availabilityPercent = o.number("--availability", fieldRange(TInputField::availability));
    a.geoDataPath = folderPath(o.text("--geodata"));
    a.profilePath = o.text("--profile");
    return a;
}

// Both stations stand at the given point, so the maps are read there.
TInputData linkAtPoint(const TModelArguments& a) {
    TInputData input;
    input.latitude = {0, a.latDeg, a.latDeg};
    input.longitude = {0, a.lonDeg, a.lonDeg};
    input.availabilityPercent = a.availabilityPercent;
    input.polarisation = a.pol;
    return input;
}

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

TCalcReport runModel(const TCalcOptions& options) {
    const TModelArguments a = readModelArguments(options);
    const TProfileCsv profile = readProfileCsv(a.profilePath);
    warnIfBeyondValidatedLength(profile.dist.back(), std::cerr);
    const TClimateData climate = geoClim(linkAtPoint(a), a.geoDataPath);
    TP2001Workspace work;
    const TP2001Result result =
        all2001(climate, profile.dist, profile.hgt, profile.zone, a.f, a.hg1, a.hg2, a.pol, work);

    TCalcReport report;
    addResult(report, result);
    addPathPreparation(report, work.context());
    addClimate(report, climate);
    return report;
}

constexpr std::array<TOptionRule, 10> kModelOptions{{
    {"--profile"}, {"--frequency"}, {"--hg1"}, {"--hg2"}, {"--pol"},
    {"--lat"}, {"--lon"}, {"--availability"}, {"--geodata"}, {kJsonFlag, false},
}};

}  // namespace

const TCalcCommand& modelCommand() {
    static const TCalcCommand command{
        "model",
        "model --profile FILE.csv --frequency ГГц --hg1 М --hg2 М --pol V|H --lat ГРАД --lon ГРАД "
        "--availability ПРОЦЕНТ --geodata ПАПКА [--json]",
        kModelOptions,
        runModel,
    };
    return command;
}
