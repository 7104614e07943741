#include "ui/network/network_document.h"

#include "app/calc/batch_columns.h"
#include "app/calc/batch_table.h"
#include "app/calc/csv_text.h"
#include "core/tav_error.h"
#include "io/text_file.h"

namespace {

TBatchColumns columnsOf(const std::vector<std::string>& header, const std::filesystem::path& file)
{
    return TBatchColumns::fromHeader(header, false, file.string());
}

}  // namespace

TNetworkDocument TNetworkDocument::open(const std::filesystem::path& table)
{
    const std::vector<TCsvRecord> records = readLinkTable(table.string());
    const TBatchColumns columns = columnsOf(records.front().fields, table);
    TNetworkDocument document;
    document.file_ = table;
    document.header_ = records.front().fields;
    for (std::size_t k = 1; k < records.size(); ++k) {
        TNetworkLink link{records[k].line, records[k].fields, std::nullopt, std::nullopt, {}};
        try {
            link.input = columns.inputOf(link.fields, link.line, TInputData{});
        } catch (const TavError& e) {
            link.status = e.what();
        }
        document.links_.push_back(std::move(link));
    }
    return document;
}

std::string TNetworkDocument::tableText() const
{
    std::string text = csvLine(header_);
    for (const TNetworkLink& link : links_)
        text += csvLine(link.fields);
    return text;
}

void TNetworkDocument::save(const std::filesystem::path& file)
{
    replaceFileContent(file, tableText());
    file_ = file;
    modified_ = false;
}

// Cells whose value did not change keep their text as written ("57.60").
void TNetworkDocument::replaceInput(std::size_t k, const TInputData& input)
{
    TNetworkLink& link = links_.at(k);
    std::vector<std::string> fields = fieldsOf(input);
    if (link.input) {
        const std::vector<std::string> before = fieldsOf(*link.input);
        for (std::size_t c = 0; c < fields.size() && c < link.fields.size(); ++c)
            if (fields[c] == before[c])
                fields[c] = link.fields[c];
    }
    link.fields = std::move(fields);
    link.input = input;
    link.results.reset();
    link.status.clear();
    modified_ = true;
}

std::vector<std::string> TNetworkDocument::fieldsOf(const TInputData& input) const
{
    return columnsOf(header_, file_).fieldsOf(input);
}

std::size_t TNetworkDocument::addLink(const TInputData& input)
{
    const int lastLine = links_.empty() ? 1 : links_.back().line;
    links_.push_back({lastLine + 1, fieldsOf(input), input, std::nullopt, {}});
    modified_ = true;
    return links_.size() - 1;
}
