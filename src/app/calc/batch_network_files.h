#pragma once
// "tav-calc batch ... --export FILE.geojson|FILE.kml|FILE.kmz" (repeatable):
// the whole table as GIS files (export/network_export.h), the same files the
// window's network export writes. The results of every row are kept as the
// rows finish and the files are written once the run has ended.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/link_results.h"
#include "network/link_table.h"
#include "network/network_run.h"

class TCalcOptions;

// The --export files; throws TavError naming one whose extension is not
// .geojson, .kml or .kmz.
std::vector<std::filesystem::path> readNetworkExportFiles(const TCalcOptions& options);

class TNetworkFilesExport {
public:
    TNetworkFilesExport(std::vector<std::filesystem::path> files, const std::vector<std::string>& header,
                        const std::vector<TLinkRow>& links);

    // `rowText` that also keeps each link's results and status; `rowText`
    // itself when there is nothing to export. Thread-safe as TResultRowText
    // must be: each link has a slot of its own.
    TResultRowText recording(TResultRowText rowText);
    // Writes every file. Throws TavError naming the file.
    void write() const;

private:
    std::vector<std::filesystem::path> files_;
    const std::vector<std::string>& header_;
    const std::vector<TLinkRow>& links_;
    std::vector<std::optional<TLinkResults>> results_;
    std::vector<std::string> status_;
};
