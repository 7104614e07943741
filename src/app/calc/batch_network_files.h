#pragma once
// "tav-calc batch ... --export FILE.geojson|FILE.kml|FILE.kmz" (repeatable):
// the whole table as GIS files (export/network_export.h), the same files the
// window's network export writes. Every row computed is kept with its results
// as it finishes (so with --export the rows of the run stay in memory), and the
// files are written in table order once the run has ended.

#include <filesystem>
#include <map>
#include <mutex>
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
    TNetworkFilesExport(std::vector<std::filesystem::path> files, std::vector<std::string> header);

    // `rowText` that also keeps each link's results and status; `rowText`
    // itself when there is nothing to export. Thread-safe as TResultRowText
    // must be.
    TResultRowText recording(TResultRowText rowText);
    // Writes every file. Throws TavError naming the file.
    void write() const;

private:
    struct TKeptLink {
        TLinkRow row;
        std::optional<TLinkResults> results;
        std::string status;
        std::vector<std::string> warnings;
    };
    std::vector<std::filesystem::path> files_;
    std::vector<std::string> header_;
    std::mutex mutex_;
    std::map<int, TKeptLink> links_;  // by line of the table
};
