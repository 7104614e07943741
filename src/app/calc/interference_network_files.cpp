/*
 * Collects the receivers of an interference run as their rows are formatted, then writes the links
 * with both receivers to each requested network file. recording() wraps the row formatter and
 * fills a map keyed by table line; write() later joins that map with the table rows. The map is
 * read without the lock, so write() may be called only when the run has ended.
 */
#include "app/calc/interference_network_files.h"

#include "export/network_export.h"

namespace {

// "ok" when both receivers were computed, else the first refusal.
std::string linkStatus(const std::vector<TReceiverRecord>& receivers) {
    for (const TReceiverRecord& receiver : receivers)
        if (!receiver.ok) return receiver.status;
    return kLinkOkStatus;
}

}  // namespace

TInterferenceFilesExport::TInterferenceFilesExport(std::vector<std::filesystem::path> files,
                                                   std::vector<std::string> header, bool pairLines)
    : files_(std::move(files)), header_(std::move(header)), pairLines_(pairLines) {}

// With no files the formatter comes back unwrapped and nothing is stored. Otherwise the returned
// function holds `this`, so this object must outlive it and must not be moved.
TReceiverRowText TInterferenceFilesExport::recording(TReceiverRowText rowText) {
    if (files_.empty()) return rowText;
    return [this, rowText = std::move(rowText)](const TReceiverInterference& receiver) {
        TReceiverRecord record = receiverRecord(receiver);
        {
            // The record is built before the lock is taken, so concurrent calls wait only for the
            // insertion. Direction 1 goes to slot 0 and direction 2 to slot 1, the slots write()
            // reads.
            const std::lock_guard lock(mutex_);
            receivers_[receiver.line][static_cast<std::size_t>(receiver.direction - 1)] = std::move(record);
        }
        return rowText(receiver);
    };
}

void TInterferenceFilesExport::write(const TLinkPlan& victims, const TLinkRowSource& source) const {
    if (files_.empty()) return;
    std::vector<TLinkRow> rows;
    std::vector<std::vector<TReceiverRecord>> receivers;
    for (const TPlannedLink& planned : victims.links) {
        const auto kept = receivers_.find(planned.line);
        // A link with only one receiver recorded is left out, as the export needs both.
        if (kept == receivers_.end() || !kept->second[0] || !kept->second[1]) continue;
        rows.push_back(source(planned));
        receivers.push_back({*kept->second[0], *kept->second[1]});
    }
    // Filled in a second loop because each entry points into `rows`: growing that vector
    // afterwards could move its elements and leave the pointers dangling.
    TNetworkExportTable table{header_, {}, pairLines_};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const TLinkRow& row = rows[k];
        table.links.push_back({row.line, &row.fields, row.input ? &*row.input : nullptr, nullptr,
                               linkStatus(receivers[k]), receivers[k].front().warnings, receivers[k]});
    }
    for (const std::filesystem::path& file : files_) exportNetwork(file, table);
}
