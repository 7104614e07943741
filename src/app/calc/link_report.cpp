/*
 * Builds the two forms of the report, a text table and a JSON object, from a session whose
 * calculation has ended. The table and the "resultsPanel" object walk the same rows and look their
 * texts up in the same map, so they cannot disagree about a value. The session is only read here.
 */
#include "app/calc/link_report.h"

#include <cstddef>
#include <string_view>

#include "io/json_object.h"
#include "core/link_result_fields.h"
#include "core/results_panel.h"

namespace {

constexpr std::size_t kCaptionColumns = 24;
constexpr std::size_t kValueColumns = 10;

// Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are skipped.
// "Результаты" is 20 bytes but 10 columns, so padding it to 24 adds 14 spaces; counting bytes
// would add 4 and shift the columns.
std::size_t displayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (const char c : utf8) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

// Text wider than the column is kept whole, which pushes the rest of its row to the right.
std::string padded(std::string_view text, std::size_t columns) {
    std::string out(text);
    for (std::size_t w = displayWidth(text); w < columns; ++w) out += ' ';
    return out;
}

// A row without a label for a direction, or a label without a text, gives an empty cell, not an
// error.
std::string labelText(const TPanelTexts& texts, std::string_view label) {
    const auto it = texts.find(label);
    return label.empty() || it == texts.end() ? std::string() : it->second;
}

std::string panelTable(const TPanelTexts& texts) {
    std::string out = padded("Результаты", kCaptionColumns) + padded("1->2", kValueColumns) + "2->1\n";
    for (const TPanelRow& row : kResultsPanelRows) {
        // The padding of the middle column would leave spaces at the end of a row with no 2->1
        // text, so they are trimmed.
        std::string line = padded(row.caption, kCaptionColumns) +
                           padded(labelText(texts, row.label12), kValueColumns) + labelText(texts, row.label21);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

TJsonObject linkResultsJson(const TLinkResults& r) {
    TJsonObject o;
    // The visitor hands over values of different types; the generic lambda lets each one choose
    // its own overload of add.
    visitLinkResults(r, [&o](std::string_view name, const auto& value) { o.add(name, value); });
    return o;
}

// In the order of the panel's rows, 1->2 before 2->1.
TJsonObject panelJson(const TPanelTexts& texts) {
    TJsonObject o;
    for (const TPanelRow& row : kResultsPanelRows) {
        for (const std::string_view label : {row.label12, row.label21}) {
            // Differs from the table: an empty label is left out, while a label that has no text
            // is still written, with an empty string.
            if (!label.empty()) o.add(label, labelText(texts, label));
        }
    }
    return o;
}

// Uses the same names in the same order as addClimate in the model command, so a change here
// belongs there too.
TJsonObject climateJson(const TClimateData& c) {
    TJsonObject o;
    o.add("availAdj", c.availAdj)
        .add("p", c.p)
        .add("midLat", c.midLat)
        .add("midLon", c.midLon)
        .add("pr6", c.pr6)
        .add("mt", c.mt)
        .add("betaRain", c.betaRain)
        .add("h0", c.h0)
        .add("rhoSur", c.rhoSur)
        .add("dN65m", c.dN65m)
        .add("ae", c.ae)
        .add("cp", c.cp)
        .add("ap", c.ap);
    return o;
}

TJsonObject profileJson(const TPathProfile& p) {
    TJsonObject o;
    o.add("lengthKm", p.lengthKm)
        .add("intervals", std::int64_t{p.intervals})
        .add("lat", std::span<const double>(p.lat))
        .add("lon", std::span<const double>(p.lon))
        .add("terrain", std::span<const double>(p.terrain))
        .add("vegetation", std::span<const double>(p.vegetation))
        .add("buildings", std::span<const double>(p.buildings))
        .add("total", std::span<const double>(p.total))
        .add("totalReversed", std::span<const double>(p.totalReversed))
        .add("cover", std::span<const std::uint8_t>(p.cover))
        .add("zone", std::span<const std::uint8_t>(p.zone))
        .add("zoneReversed", std::span<const std::uint8_t>(p.zoneReversed));
    return o;
}

TJsonObject marginJson(const std::vector<TChartSeries>& series) {
    TJsonObject o;
    // The series' own names become the keys.
    for (const TChartSeries& s : series) o.add(s.name, std::span<const TChartPoint>(s.points));
    return o;
}

TJsonObject zoneGridJson(const TZoneGrid& g) {
    TJsonObject o;
    o.add("side", static_cast<std::int64_t>(g.side))
        .add("northLat", g.northLat)
        .add("southLat", g.southLat)
        .add("eastLon", g.eastLon)
        .add("westLon", g.westLon)
        .add("latStep", g.latStep)
        .add("lonStep", g.lonStep);
    return o;
}

}  // namespace

TCalcReport linkReport(const TLinkSession& session, const TCalcOutput& output, bool withZones,
                       const std::vector<std::string>& warnings) {
    TJsonObject json;
    json.add("linkResults", linkResultsJson(session.linkResults()))
        .add("resultsPanel", panelJson(output.trace.panelTexts))
        .add("climate", climateJson(session.climateData()))
        .add("pathProfile", profileJson(session.pathProfile()))
        .add("marginChart", marginJson(output.marginSeries));
    // Without zones the key is absent altogether, whereas "warnings" is always written.
    if (withZones) json.add("zoneGrid", zoneGridJson(session.zoneGrid()));
    json.add("warnings", std::span<const std::string>(warnings));
    return TCalcReport::composed(panelTable(output.trace.panelTexts), json.text());
}
