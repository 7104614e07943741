/*
 * Builds an HTML fragment comparing two radio stations and writes it to disk. reportPage joins
 * three blocks of lines in a fixed order: the heading block opens a table, the input block adds
 * rows, and the result block closes it, so none of the three stands alone as valid markup. Small
 * row helpers take captions and values that are already HTML, which leaves escaping to the
 * callers. Image and page paths derive from one base name by appending suffixes, so pictures saved
 * under reportImagePath match the links in the page.
 */
#include "io/report_page.h"

#include "core/number_format.h"
#include "io/html_text.h"
#include "io/text_file.h"

#include <array>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Form = std::string (*)(double);

std::string general(double value) { return formatGeneral(value); }

// The texts of element 1 and element 2 of a per-station or per-direction array.
struct TPair {
    std::string first;
    std::string second;
};

// Elements 1 and 2 belong to the two stations or directions; values[0] is left unread, since
// numbering starts at 1.
TPair pairOf(const std::array<double, 3>& values, Form form)
{
    return {form(values[1]), form(values[2])};
}

// An int argument selects this overload, a function name the other: pairOf(in.frequencyGHz, 8)
// asks for eight significant digits, while pairOf(in.latitude, general) leaves the digit count to
// formatGeneral.
TPair pairOf(const std::array<double, 3>& values, int significantDigits)
{
    return {formatGeneral(values[1], significantDigits), formatGeneral(values[2], significantDigits)};
}

// Leaves the table row open so that pairRow can close it. Where cells is used directly, the HTML
// parser ends the row at the next tr start tag.
std::string cells(std::string_view caption, const TPair& pair)
{
    return "<tr><td>" + std::string(caption) + "</td><td>" + pair.first + "</td><td>" +
           pair.second + "</td>";
}

std::string pairRow(std::string_view caption, const TPair& pair)
{
    return cells(caption, pair) + "</tr>";
}

// value goes in unescaped across both station columns, so free text such as the polarisation must
// pass through escapeHtml first.
std::string linkRow(std::string_view caption, const std::string& value)
{
    return "<tr><td>" + std::string(caption) + "</td><td colspan=\"2\">" + value + "</td></tr>";
}

// Returns an img tag without its closing bracket, letting headingLines append either the bracket
// alone or the chart size first. When fs::absolute fails, the path as given is linked instead of
// the report being abandoned.
std::string imageSource(const fs::path& reportBaseName, int index)
{
    const fs::path image = reportImagePath(reportBaseName, index);
    std::error_code error;
    const fs::path absoluteImage = fs::absolute(image, error);
    return "<img src=\"" + fileUrl(error ? image : absoluteImage) + "\"";
}

// The legend line of the zones as the map picture draws them.
std::string zoneDrawingLine(TReportZoneView zoneView)
{
    if (zoneView == TReportZoneView::raster)
        return "<li>Растр по запасу, дБ (шкала на карте), 2-й станции - в косую полоску:</li>";
    return "<li>Вертикальные - 1-й станции, горизонтальные - 2-й:</li>";
}

std::vector<std::string> headingLines(const TInputData& input, const TCalendarDate& today,
                                      const fs::path& reportBaseName, TReportZoneView zoneView)
{
    const std::string name1 = escapeHtml(input.stationName[1]);
    const std::string name2 = escapeHtml(input.stationName[2]);
    // The leading space separates the attribute from the quoted src value that imageSource ends
    // with.
    const std::string chartSize = " width=\"" + std::to_string(kReportChartWidthPx) + "\"height=\"" +
                                  std::to_string(kReportChartHeightPx) + "\"";
    return {
        // Without it a browser opening the file:// page guesses a legacy code page
        // and the Russian text comes out garbled.
        "<meta charset=\"utf-8\">",
        "<h3>Отчет о расчете радиоканала " + name1 + "-" + name2 + " </h3>",
        "<h3>" + dottedDate(today) + " г. </h3><br>",
        imageSource(reportBaseName, 0) + "><h5></h5>",
        "<ul>Зоны:",
        zoneDrawingLine(zoneView),
        "<li>Красная - зона связи 1-й станции.</li>",
        "<li>Фиолетовая - зона связи 2-й станции.</li>",
        "</ul>",
        imageSource(reportBaseName, 1) + chartSize + "><h5></h5>",
        imageSource(reportBaseName, 2) + chartSize + "><h5></h5>",
        "<table border=\"1\"  width=\"512px\"><tr><th>Исходные данные</th><th>" + name1 +
            "</th><th>" + name2 + "</th></tr>",
    };
}

// Season 0 prints as summer and every other value as winter. The numbers and fixed words need no
// escaping; only the polarisation does.
std::vector<std::string> inputLines(const TInputData& in)
{
    return {
        pairRow("Широта", pairOf(in.latitude, general)),
        pairRow("Долгота", pairOf(in.longitude, general)),
        cells("Частота, ГГц", pairOf(in.frequencyGHz, 8)),
        cells("Мощность передатчика, дБм", pairOf(in.txPowerDbm, 4)),
        pairRow("Высота антенны, м", pairOf(in.antennaHeightM, 6)),
        pairRow("Эфф. КУ антенны, дБи", pairOf(in.antennaGainDbi, 4)),
        pairRow("Реальная чувств., дБм", pairOf(in.sensitivityDbm, 6)),
        linkRow("Поляризация", escapeHtml(in.polarisation)),
        linkRow("Сезон", in.season == 0 ? "лето" : "зима"),
        linkRow("Доступность канала, % времени", general(in.availabilityPercent)),
        linkRow("Ширина спектра, МГц", general(in.spectrumWidthMHz)),
        linkRow("База", general(in.signalBase)),
    };
}

std::vector<std::string> resultLines(const TLinkResults& r)
{
    // Formatted ahead because their rows carry markup of their own that pairRow does not produce.
    const TPair azimuths = pairOf(r.azimuthDeg, general);
    const TPair totals = pairOf(r.totalLossDb, formatTenths);
    // The elevation is one signed angle, and the second column shows it negated: 1.5 for station 1
    // becomes -1.5 for station 2.
    std::vector<std::string> lines = {
        "<tr><th colspan=\"3\">Результаты расчета</th></tr>",
        "<tr colspan=\"2\"><td>Протяженность трассы, км</td><td colspan=\"2\">" +
            formatHundredths(r.pathLengthKm) + "</td></tr>",
        "<tr><td>Азимут, градусов</td><td>" + azimuths.first + "</td><td >" + azimuths.second +
            "</td></tr>",
        pairRow("Угол места, градусов", {formatTenths(r.elevationDeg), formatTenths(-r.elevationDeg)}),
        pairRow("Потенциал радиолинии, дБ", pairOf(r.potentialDb, formatWhole)),
        pairRow("Перекрытие зоны Френеля, %", pairOf(r.fresnelOverlapPercent, formatWhole)),
        pairRow("Расстояние до перекрытия, км", pairOf(r.overlapDistanceKm, general)),
        pairRow("Потери в свободном пространстве, дБ", pairOf(r.freeSpaceLossDb, formatTenths)),
        pairRow("Дифракционные потери, дБ", pairOf(r.diffractionLossDb, formatTenths)),
        pairRow("Замирания, дБ", pairOf(r.fadingDb, formatTenths)),
        pairRow("Потери в атмосфере, дБ", pairOf(r.atmosphereLossDb, formatTenths)),
        pairRow("Потери в растительности, дБ", pairOf(r.vegetationLossDb, formatTenths)),
        "<tr><td><i>Суммарные потери, дБ</i></td><td><i>" + totals.first + "</i></td><td><i>" +
            totals.second + "</i></td></tr>",
    };
    // A nonzero loss at either station is enough to add this row, which takes the page from 40
    // lines to 41.
    if (r.antennaLossDb[1] != 0 || r.antennaLossDb[2] != 0)
        lines.push_back(pairRow("Потери антенн вне оси, дБ", pairOf(r.antennaLossDb, formatTenths)));
    lines.push_back(pairRow("Запас на помехи, дБ", pairOf(r.marginDb, formatTenths)));
    lines.push_back(pairRow("Мощность принимаемого сигнала (RSSI), дБ", pairOf(r.rssiDbm, formatTenths)));
    lines.push_back("</table>");
    return lines;
}

fs::path withSuffix(const fs::path& base, std::string_view suffix)
{
    // Appends to the raw path text because replace_extension would drop what follows the last dot:
    // a base of "site.v2" gives "site.v2.htm", not "site.htm".
    return fs::path(base.native() + std::string(suffix));
}

} // namespace

std::string defaultReportName(const TInputData& input, const TCalendarDate& today)
{
    return "TAV_" + input.stationName[1] + "-" + input.stationName[2] + "_" + dashedDate(today);
}

fs::path reportImagePath(const fs::path& reportBaseName, int index)
{
    return withSuffix(reportBaseName, "-" + std::to_string(index) + ".jpg");
}

fs::path reportPagePath(const fs::path& reportBaseName)
{
    return withSuffix(reportBaseName, ".htm");
}

std::string reportPage(const TInputData& input, const TLinkResults& results,
                       const TCalendarDate& today, const fs::path& reportBaseName, TReportZoneView zoneView)
{
    std::string page;
    // The braced list builds all three blocks before the loop starts, and the line feed is added
    // here, so the block functions return lines without one.
    for (const auto& part : {headingLines(input, today, reportBaseName, zoneView), inputLines(input),
                             resultLines(results)})
        for (const std::string& line : part)
            page += line + "\n";
    return page;
}

std::string reportAttributionLines(const std::vector<std::string>& attribution)
{
    // No sources means no heading either, so the result can be appended to a page unconditionally.
    if (attribution.empty())
        return "";
    std::string lines = "<p>Источники данных:</p><ul>\n";
    for (const std::string& line : attribution)
        lines += "<li>" + escapeHtml(line) + "</li>\n";
    return lines + "</ul>\n";
}

void writeReportPage(const fs::path& reportBaseName, std::string_view page)
{
    replaceFileContent(reportPagePath(reportBaseName), page, TMissingFolders::create);
}
