#pragma once
// "tav-calc interference ... --export FILE.geojson|FILE.kml|FILE.kmz"
// (repeatable): the links of the run as GIS files (export/network_export.h)
// with the interference of their receivers, and with --pairs a GeoJSON line
// per pair listed. Every receiver computed is kept as it finishes (so with
// --export the receivers of the run and their pairs stay in memory), and the
// files are written in table order once the run has ended, the rows read
// again from the table.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "interference/interference_run.h"
#include "interference/receiver_record.h"

using TReceiverRowText = std::function<TReceiverText(const TReceiverInterference& receiver)>;

class TInterferenceFilesExport {
public:
    TInterferenceFilesExport(std::vector<std::filesystem::path> files, std::vector<std::string> header,
                             bool pairLines);

    // `rowText` that also keeps each receiver; `rowText` itself when there is
    // nothing to export. Thread-safe as the run's rowText must be.
    TReceiverRowText recording(TReceiverRowText rowText);
    // Writes every file with the links of `victims`. Throws TavError naming the file.
    void write(const TLinkPlan& victims, const TLinkRowSource& source) const;

private:
    std::vector<std::filesystem::path> files_;
    std::vector<std::string> header_;
    bool pairLines_ = false;
    std::mutex mutex_;
    std::map<int, std::array<std::optional<TReceiverRecord>, 2>> receivers_;  // by line of the table
};
