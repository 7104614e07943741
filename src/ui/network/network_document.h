#pragma once
// TNetworkDocument: a links table opened in the window. It keeps the header
// and every row as written, so that saving writes back the same table (its
// separator, its decimal comma) with only the rows the user changed or added,
// and each row's link with its results once computed. Saving goes through a
// temporary file renamed into place. A window holds at most
// kNetworkWindowRows links; a longer table is for "tav-calc batch".
// GUI thread only (the computation works on a copy of the inputs).

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "network/link_table_columns.h"
#include "ui/network/network_link.h"

inline constexpr std::size_t kNetworkWindowRows = 100000;

class TNetworkDocument {
public:
    // Reads the table with the rules of "tav-calc batch": a refused row keeps
    // its message and the others are read. Throws TavError naming the file
    // when the table as a whole cannot be read (missing, not CSV, a bad
    // header) or holds more than `maxRows` links, before reading past them.
    // A row of a table without mapZoom opens in the single-link view at the
    // zoom that shows its path (link_view.h).
    static TNetworkDocument open(const std::filesystem::path& table, std::size_t maxRows = kNetworkWindowRows);

    const std::filesystem::path& file() const { return file_; }
    const std::vector<std::string>& header() const { return header_; }
    std::vector<TNetworkLink>& links() { return links_; }
    const std::vector<TNetworkLink>& links() const { return links_; }
    bool modified() const { return modified_; }
    // Whether the links load their map view, as "tav-calc batch" decides.
    bool loadsMapView() const;

    // Writes the table to `file` (which becomes the document's file). Throws
    // TavError naming the file; the document then stays modified.
    void save(const std::filesystem::path& file);

    // The row of link `k` rewritten from `input`: the columns of the header
    // take the input's values, the results are cleared until computed again.
    void replaceInput(std::size_t k, const TInputData& input);
    // The row `input` would be written as, in the header's columns.
    std::vector<std::string> fieldsOf(const TInputData& input) const;
    // A new row at the end from `input`; returns its index.
    std::size_t addLink(const TInputData& input);

    // The table's text: the header, then every row.
    std::string tableText() const;

private:
    std::filesystem::path file_;
    std::vector<std::string> header_;
    TLinkTableColumns columns_;
    char separator_ = ',';
    std::vector<TNetworkLink> links_;
    bool modified_ = false;
};
