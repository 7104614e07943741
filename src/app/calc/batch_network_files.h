#pragma once
// "tav-calc batch ... --export FILE.geojson|FILE.kml|FILE.kmz" (repeatable):
// the whole table as GIS files (export/network_export.h), the same files the
// window's network export writes. What the files need of each row computed
// (its fields, stations, results, status and warnings) goes to an anonymous
// temporary file as the row finishes, with a few bytes per row in memory;
// once the run has ended the files are written from it in table order, one
// link at a time, so an export of any length costs little memory.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "network/network_run.h"

class TCalcOptions;

// The --export files; throws TavError naming one whose extension is not
// .geojson, .kml or .kmz.
std::vector<std::filesystem::path> readNetworkExportFiles(const TCalcOptions& options);

class TNetworkFilesExport {
public:
    TNetworkFilesExport(std::vector<std::filesystem::path> files, std::vector<std::string> header);

    // `rowText` that also keeps what the files need of each link; `rowText`
    // itself when there is nothing to export. Thread-safe as TResultRowText
    // must be; throws TavError when the temporary file cannot be written.
    TResultRowText recording(TResultRowText rowText);
    // Writes every file; a stop requested ends it with a TavError, the file
    // under way not written. Throws TavError naming the file.
    void write(std::stop_token stop);

private:
    struct TKept {
        int line;
        std::uint64_t offset;
        std::uint64_t bytes;
    };
    void keep(int line, const std::string& record);

    std::vector<std::filesystem::path> files_;
    std::vector<std::string> header_;
    std::mutex mutex_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> kept_{nullptr, std::fclose};
    std::uint64_t keptEnd_ = 0;
    std::vector<TKept> index_;
};
