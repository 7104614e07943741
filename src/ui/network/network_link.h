#pragma once
// One link of a network as the window shows it: its row of the links table as
// written, its input (or why the row was refused) and, once computed, its
// results or the message the engine refused it with.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/input_data.h"
#include "core/margin_class.h"
#include "core/network_sites.h"
#include "core/link_results.h"
#include "ui/network/link_interference.h"

struct TNetworkLink {
    int line = 0;                     // line of the table the row starts on
    std::vector<std::string> fields;  // the row's fields, in the header's order
    std::optional<TInputData> input;  // nullopt when the row was refused
    std::optional<TLinkResults> results;
    std::string status;  // empty while not computed, "ok", or why it was refused
    // What makes the results doubtful (core/data_warnings.h), one paragraph
    // each; empty without results.
    std::vector<std::string> warnings;
    // The last interference calculation of the whole network; cleared when
    // any link changes, as every receiver depends on every transmitter.
    std::optional<TLinkInterference> interference;

    bool computed() const { return results.has_value(); }
    bool refused() const { return !status.empty() && !results; }
    // The smaller of the two margins; nullopt without results.
    std::optional<double> worseMarginDb() const;
};

inline TMarginClass marginClassOf(const TNetworkLink& link) { return marginClassOf(link.worseMarginDb()); }

// Which links of a network are shown (by index); empty: every link.
using TLinkShown = std::function<bool(std::size_t link)>;

// The sites of the links shown that have an input (core/network_sites.h).
std::vector<TNetworkSite> networkSites(std::span<const TNetworkLink> links, const TLinkShown& shown = {});
