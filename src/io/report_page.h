#pragma once
// The HTML page of "Сохранить отчет": a fragment of 40 lines (no html, head or body
// element) with the input data and the link results under three JPEG images that
// the desktop application writes beside it. Pure text building except
// writeReportPage; thread-safe.

#include "core/calendar_date.h"
#include "base/input_data.h"
#include "core/link_results.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The name proposed by the report save dialog: "TAV_" + stationName[1] + "-" +
// stationName[2] + "_" + year-month-day, without extension.
std::string defaultReportName(const TInputData& input, const TCalendarDate& today);

// reportBaseName + "-<index>.jpg" (index 0: the map or the height-map picture,
// 1: the profile chart, 2: the margin chart); an extension the user typed stays
// part of the base ("report.htm" gives "report.htm-0.jpg").
std::filesystem::path reportImagePath(const std::filesystem::path& reportBaseName, int index);

// The size the page shows the two charts at, in pixels.
inline constexpr int kReportChartWidthPx = 512;
inline constexpr int kReportChartHeightPx = 256;

// reportBaseName + ".htm".
std::filesystem::path reportPagePath(const std::filesystem::path& reportBaseName);

// How the map picture draws the zones: marks (vertical for station 1,
// horizontal for station 2) or a raster coloured by the margin.
enum class TReportZoneView { marks, raster };

// The page text: 40 lines, each ended by "\n". The zone legend line follows zoneView. Station names and polarisation are
// HTML-escaped; the images are referenced by quoted, percent-encoded file URLs of
// reportImagePath(reportBaseName, 0..2) made absolute against the working folder.
std::string reportPage(const TInputData& input, const TLinkResults& results,
                       const TCalendarDate& today, const std::filesystem::path& reportBaseName,
                       TReportZoneView zoneView = TReportZoneView::marks);

// The lines that follow the page when the calculation used public data
// (io/data_attribution.h): "<p>Источники данных:</p><ul>", one escaped "<li>"
// per attribution line, "</ul>"; "" without lines.
std::string reportAttributionLines(const std::vector<std::string>& attribution);

// Writes the page to reportPagePath(reportBaseName), creating the folder when it is
// missing and replacing an existing page only once the new one is complete. Throws
// TavError naming the file.
void writeReportPage(const std::filesystem::path& reportBaseName, std::string_view page);
