/*
 * Turns a links table file into rows with parsed inputs and back into text. open() fills the links
 * from the reader, and edits replace or append rows through fieldsOf(), which gives the cells in
 * the header's columns. tableText() joins the kept fields without looking at the inputs, so an
 * edit must update both. Edits set the modified flag, and a save clears it only once the file is
 * written.
 */
#include "ui/network/network_document.h"

#include "base/tav_error.h"
#include "io/text_file.h"
#include "network/csv_text.h"
#include "network/link_table.h"
#include "network/link_view.h"

#include <algorithm>

namespace {

// No row is shorter: nineteen fields, most of them numbers, and their separators.
constexpr std::uintmax_t kShortestRowBytes = 40;

std::string tooLongMessage(const std::filesystem::path& table, std::size_t maxRows)
{
    const std::string file = table.string();
    return "Таблица связей «" + file + "»: больше " + std::to_string(maxRows) +
           " связей — столько окно сети не показывает. Рассчитайте её командой «tav-calc batch " + file +
           " --out РЕЗУЛЬТАТЫ.csv» или разделите на части.";
}

}  // namespace

TNetworkDocument TNetworkDocument::open(const std::filesystem::path& table, std::size_t maxRows)
{
    TLinkTableReader reader(table.string(), std::nullopt);
    TNetworkDocument document;
    document.file_ = table;
    document.header_ = reader.header();
    document.columns_ = reader.columns();
    document.separator_ = reader.separator();
    const bool zoomOfPath = !document.columns_.hasMapZoom();
    // Room for every row the file can hold, up to the bound, taken once: a
    // row is at least kShortestRowBytes long, and room not filled is never
    // touched.
    std::error_code ignored;
    // A failed size query gives the largest uintmax_t instead of throwing, and min() then reserves
    // maxRows. A 4000-byte file reserves 4000 / 40 + 1 = 101 rows.
    const std::uintmax_t bytes = std::filesystem::file_size(table, ignored);
    document.links_.reserve(std::min<std::size_t>(maxRows, std::size_t(bytes / kShortestRowBytes) + 1));
    while (std::optional<TLinkRow> row = reader.next()) {
        // Checked before the append, so a table of exactly maxRows links opens and one more row
        // throws.
        if (document.links_.size() == maxRows)
            throw TavError(tooLongMessage(table, maxRows));
        if (row->input && zoomOfPath)
            row->input->mapZoom = mapZoomShowingPath(*row->input);
        // A refused row is kept as well: its input is empty and the reader's message becomes its
        // status.
        document.links_.push_back({row->line, std::move(row->fields), std::move(row->input), std::nullopt,
                                   std::move(row->error), {}, {}});
    }
    return document;
}

bool TNetworkDocument::loadsMapView() const { return tableLoadsMapView(columns_, false); }

std::string TNetworkDocument::tableText() const
{
    std::string text = csvLine(header_, separator_);
    for (const TNetworkLink& link : links_)
        text += csvLine(link.fields, separator_);
    return text;
}

void TNetworkDocument::save(const std::filesystem::path& file)
{
    // The write comes first: if it throws, the file name and the modified flag stay as they were.
    replaceFileContent(file, tableText());
    file_ = file;
    modified_ = false;
}

// Cells whose value did not change keep their text as written ("57.60").
void TNetworkDocument::replaceInput(std::size_t k, const TInputData& input)
{
    TNetworkLink& link = links_.at(k);
    std::vector<std::string> fields = fieldsOf(input);
    // A refused row has no earlier input to compare with, so all its cells are rewritten.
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
    return columns_.fieldsOf(input);
}

std::size_t TNetworkDocument::addLink(const TInputData& input)
{
    const int lastLine = links_.empty() ? 1 : links_.back().line;
    links_.push_back({lastLine + 1, fieldsOf(input), input, std::nullopt, {}, {}, {}});
    modified_ = true;
    return links_.size() - 1;
}
