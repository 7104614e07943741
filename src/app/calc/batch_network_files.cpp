#include "app/calc/batch_network_files.h"

#include "app/calc/calc_options.h"
#include "core/tav_error.h"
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

TNetworkFilesExport::TNetworkFilesExport(std::vector<std::filesystem::path> files,
                                         const std::vector<std::string>& header, const std::vector<TLinkRow>& links)
    : files_(std::move(files)), header_(header), links_(links), results_(links.size()), status_(links.size()) {}

TResultRowText TNetworkFilesExport::recording(TResultRowText rowText) {
    if (files_.empty()) return rowText;
    return [this, rowText = std::move(rowText)](const TLinkRow& link, const TNetworkLinkOutput* output,
                                                const std::string& status) {
        const auto k = static_cast<std::size_t>(&link - links_.data());
        status_[k] = status;
        if (output) results_[k] = output->results;
        return rowText(link, output, status);
    };
}

void TNetworkFilesExport::write() const {
    TNetworkExportTable table{header_, {}};
    for (std::size_t k = 0; k < links_.size(); ++k)
        table.links.push_back({links_[k].line, &links_[k].fields, links_[k].input ? &*links_[k].input : nullptr,
                               results_[k] ? &*results_[k] : nullptr, status_[k]});
    for (const std::filesystem::path& file : files_) exportNetwork(file, table);
}
