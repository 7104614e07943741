#pragma once
// What the network window writes, each file through a temporary file renamed
// into place (throws TavError naming the file):
//   results CSV  the result table of "tav-calc batch" (batch_output.h): the
//                row's line, the columns as written, the results, "status"
//                ("не рассчитано" for a link not computed);
//   GIS file     GeoJSON, KML or KMZ by the extension (export/network_export.h);
//   interference CSV  the result table of "tav-calc interference"
//                (interference/interference_output.h): the header, then the
//                two rows of every link computed, as the command writes them;
//                refused while no link has its interference;
//   report       one HTML page: the map picture (embedded), the table panel
//                and, once computed, the interference of every receiver.

#include <filesystem>

#include <QImage>

#include "export/network_export.h"
#include "ui/network/network_document.h"

class QAbstractItemModel;

TNetworkExportTable networkExportTable(const TNetworkDocument& document);

void writeNetworkResultsCsv(const std::filesystem::path& file, const TNetworkDocument& document);
void writeNetworkInterferenceCsv(const std::filesystem::path& file, const TNetworkDocument& document);
void writeNetworkGisFile(const std::filesystem::path& file, const TNetworkDocument& document);
// `table` is the table panel's model, written with its headers and texts.
void writeNetworkReport(const std::filesystem::path& file, const TNetworkDocument& document, const QImage& map,
                        const QAbstractItemModel& table);
