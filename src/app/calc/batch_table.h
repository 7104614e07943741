#pragma once
// Reading a table of links: CSV (csv_text.h), at most 256 MiB, a byte-order
// mark at the start skipped. Returns its records, the header first. Throws
// TavError naming the table when it is missing, too large, not CSV or empty.

#include <string>
#include <vector>

#include "app/calc/csv_text.h"

std::vector<TCsvRecord> readLinkTable(const std::string& table);
