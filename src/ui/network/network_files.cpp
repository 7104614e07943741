/*
 * Builds the CSV and HTML outputs of a network in memory as one string and hands it to
 * replaceFileContent() as the last step, so an error while building leaves the target file as it
 * was. The GIS export instead passes a table of borrowed pointers to exportNetwork(). CSV rows
 * come from the batch output and from rows stored with each link's interference, while the HTML
 * report is assembled here from the map image, a table model and the receiver records.
 */
#include "ui/network/network_files.h"

#include "core/number_format.h"
#include "interference/interference_output.h"
#include "network/batch_output.h"
#include "base/tav_error.h"
#include "io/html_text.h"
#include "io/text_file.h"

#include <QAbstractItemModel>
#include <QBuffer>

namespace {

const std::string kNotComputed = "не рассчитано";

std::string statusOf(const TNetworkLink& link) { return link.status.empty() ? kNotComputed : link.status; }

// Encodes the image to PNG in a byte array through a QBuffer and inlines it as base64, so the
// report needs no picture file beside it.
std::string mapPictureTag(const QImage& map)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    map.save(&buffer, "PNG");
    return "<img alt=\"Карта сети\" src=\"data:image/png;base64," + png.toBase64().toStdString() + "\">\n";
}

std::string cellText(const QAbstractItemModel& table, int row, int column)
{
    return escapeHtml(table.data(table.index(row, column), Qt::DisplayRole).toString().toStdString());
}

// Writes the rows the model exposes, in its order; given a sorting or filtering proxy, the page
// follows that proxy.
std::string tableHtml(const QAbstractItemModel& table)
{
    std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
    for (int c = 0; c < table.columnCount(); ++c)
        html += "<th>" + escapeHtml(table.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString()) +
                "</th>";
    html += "</tr>\n";
    for (int r = 0; r < table.rowCount(); ++r) {
        html += "<tr>";
        for (int c = 0; c < table.columnCount(); ++c)
            html += "<td>" + cellText(table, r, c) + "</td>";
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

// No value gives an empty cell, which keeps it apart from a real 0.0.
std::string decibels(const std::optional<double>& value)
{
    return value ? formatFixed(*value, 1) : std::string();
}

std::string worstInterfererText(const TReceiverRecord& receiver)
{
    if (!receiver.worst)
        return {};
    return std::to_string(receiver.worst->interfererLine) + " / " + std::to_string(receiver.worst->interfererStation);
}

// The cells follow the order of kInterferenceHeaders, twelve in both, so a change to one needs the
// same change in the other.
std::vector<std::string> interferenceReportCells(const TReceiverRecord& r)
{
    // For a refused receiver these figures are left blank instead of showing what the record
    // happens to hold; line, direction, name and status are still written.
    const bool ok = r.ok;
    return {std::to_string(r.line),
            directionText(r.direction),
            r.stationName,
            ok ? decibels(r.noiseDbm) : std::string(),
            ok ? decibels(r.interferenceDbm) : std::string(),
            decibels(r.iOverNDb()),
            ok ? decibels(r.thresholdDegradationDb) : std::string(),
            ok ? decibels(r.marginDb) : std::string(),
            decibels(r.marginAfterInterferenceDb()),
            worstInterfererText(r),
            decibels(r.cOverIShortDb),
            r.status};
}

const std::vector<std::string> kInterferenceHeaders{
    "Строка", "Направление", "Приёмник", "N, дБм", "I, дБм", "I/N, дБ", "TD, дБ", "Запас, дБ",
    "Запас с помехами, дБ", "Худшая помеха (строка / станция)", "C/I кратковр., дБ", "Статус"};

// Every receiver of the links computed, two rows per link.
std::string interferenceTableHtml(const TNetworkDocument& document)
{
    std::string rows;
    for (const TNetworkLink& link : document.links()) {
        if (!link.interference)
            continue;
        for (const TReceiverRecord& receiver : link.interference->receivers) {
            rows += "<tr>";
            for (const std::string& cell : interferenceReportCells(receiver))
                rows += "<td>" + escapeHtml(cell) + "</td>";
            rows += "</tr>\n";
        }
    }
    // The rows are built first so that a network without interference adds neither a heading nor
    // an empty table to the report.
    if (rows.empty())
        return {};
    std::string html = "<h2>Помехи</h2>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
    for (const std::string& header : kInterferenceHeaders)
        html += "<th>" + escapeHtml(header) + "</th>";
    return html + "</tr>\n" + rows + "</table>\n";
}

}  // namespace

// The fields, input, results and receivers are borrowed from the document, so the table must be
// used before the document changes or is destroyed. A null pointer marks a refused input or
// missing results, and an empty span a link without interference.
TNetworkExportTable networkExportTable(const TNetworkDocument& document)
{
    TNetworkExportTable table{document.header(), {}};
    for (const TNetworkLink& link : document.links())
        table.links.push_back({link.line, &link.fields, link.input ? &*link.input : nullptr,
                               link.results ? &*link.results : nullptr, link.status, link.warnings,
                               link.interference ? std::span<const TReceiverRecord>(link.interference->receivers)
                                                 : std::span<const TReceiverRecord>()});
    return table;
}

void writeNetworkResultsCsv(const std::filesystem::path& file, const TNetworkDocument& document)
{
    const TBatchOutput output(TBatchFormat::csv, document.header());
    std::string text = output.header();
    for (const TNetworkLink& link : document.links()) {
        const TLinkRow row{link.line, link.fields, link.input, link.status};
        // The results are copied into the type the formatter takes; a link without results passes
        // null, and its status text is still given.
        if (link.results) {
            TNetworkLinkOutput computed;
            computed.results = *link.results;
            computed.warnings = link.warnings;
            text += output.row(row, &computed, statusOf(link));
        } else {
            text += output.row(row, nullptr, statusOf(link));
        }
    }
    replaceFileContent(file, text);
}

void writeNetworkInterferenceCsv(const std::filesystem::path& file, const TNetworkDocument& document)
{
    std::string text = TInterferenceOutput(TBatchFormat::csv).header();
    bool computed = false;
    for (const TNetworkLink& link : document.links()) {
        if (!link.interference)
            continue;
        text += link.interference->csvRows;
        computed = true;
    }
    // Thrown before the write, so an existing file is not replaced by one holding just the header.
    if (!computed)
        throw TavError("Помехи в сети не рассчитаны: сначала «Сеть → Помехи…».");
    replaceFileContent(file, text);
}

void writeNetworkGisFile(const std::filesystem::path& file, const TNetworkDocument& document)
{
    exportNetwork(file, networkExportTable(document));
}

void writeNetworkReport(const std::filesystem::path& file, const TNetworkDocument& document, const QImage& map,
                        const QAbstractItemModel& table)
{
    // Takes the file name without its folder, escaped once here because the title goes into both
    // the head and the heading.
    const std::string title = "Сеть " + escapeHtml(document.file().filename().string());
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
                       "</title></head>\n<body>\n<h1>" + title + "</h1>\n";
    page += mapPictureTag(map);
    page += tableHtml(table);
    page += interferenceTableHtml(document);
    page += "</body></html>\n";
    replaceFileContent(file, page);
}
