#include "app/calc/batch_network_files.h"

#include "app/calc/calc_options.h"
#include "base/tav_error.h"
#include "export/network_export.h"

std::vector<std::filesystem::path> readNetworkExportFiles(const TCalcOptions& options) {
    std::vector<std::filesystem::path> files;
    for (const std::string& text : options.texts("--export")) {
        if (!networkFileFormatOf(text))
            throw TavError("Параметр «--export»: «" + text +
                           "» — сеть записывается в файл .geojson, .kml или .kmz.");
        files.emplace_back(text);
    }
    return files;
}

TNetworkFilesExport::TNetworkFilesExport(std::vector<std::filesystem::path> files, std::vector<std::string> header)
    : files_(std::move(files)), header_(std::move(header)) {}

TResultRowText TNetworkFilesExport::recording(TResultRowText rowText) {
    if (files_.empty()) return rowText;
    return [this, rowText = std::move(rowText)](const TLinkRow& link, const TNetworkLinkOutput* output,
                                                const std::string& status) {
        TKeptLink kept{link, output ? std::optional<TLinkResults>(output->results) : std::nullopt, status,
                       output ? output->warnings : std::vector<std::string>{}};
        {
            const std::lock_guard lock(mutex_);
            links_.insert_or_assign(link.line, std::move(kept));
        }
        return rowText(link, output, status);
    };
}

void TNetworkFilesExport::write() const {
    TNetworkExportTable table{header_, {}};
    for (const auto& [line, kept] : links_)
        table.links.push_back({line, &kept.row.fields, kept.row.input ? &*kept.row.input : nullptr,
                               kept.results ? &*kept.results : nullptr, kept.status, kept.warnings, {}});
    for (const std::filesystem::path& file : files_) exportNetwork(file, table);
}
