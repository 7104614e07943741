#include "ui/network/network_document.h"

#include "io/text_file.h"
#include "network/csv_text.h"
#include "network/link_table.h"
#include "network/link_table_columns.h"

namespace {

TLinkTableColumns columnsOf(const std::vector<std::string>& header, const std::filesystem::path& file)
{
    return TLinkTableColumns::fromHeader(header, false, file.string());
}

}  // namespace

TNetworkDocument TNetworkDocument::open(const std::filesystem::path& table)
{
    TLinkTable read = readLinkTable(table.string(), std::nullopt);
    TNetworkDocument document;
    document.file_ = table;
    document.header_ = std::move(read.header);
    for (TLinkRow& row : read.rows)
        document.links_.push_back({row.line, std::move(row.fields), std::move(row.input), std::nullopt,
                                   std::move(row.error), {}, {}});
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
    link.warnings.clear();
    modified_ = true;
}

std::vector<std::string> TNetworkDocument::fieldsOf(const TInputData& input) const
{
    return columnsOf(header_, file_).fieldsOf(input);
}

std::size_t TNetworkDocument::addLink(const TInputData& input)
{
    const int lastLine = links_.empty() ? 1 : links_.back().line;
    links_.push_back({lastLine + 1, fieldsOf(input), input, std::nullopt, {}, {}, {}});
    modified_ = true;
    return links_.size() - 1;
}
