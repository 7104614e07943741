#include "network/link_table.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/tav_error.h"
#include "io/text_file.h"
#include "network/csv_text.h"
#include "network/link_table_columns.h"

namespace {

// A table is read whole: 256 MiB holds about two million links, and keeps
// the line numbers of the reader far from the end of their range.
constexpr std::uintmax_t kMaxTableBytes = 256u << 20;

// The records of the table, header first.
std::vector<TCsvRecord> readRecords(const std::string& path) {
    std::optional<std::ifstream> file = openForReading(path);
    if (!file) throw TavError("Таблица связей «" + path + "» не найдена или не открывается.");
    std::error_code error;
    if (std::filesystem::file_size(path, error) > kMaxTableBytes && !error)
        throw TavError("Таблица связей «" + path + "» больше 256 МиБ: разделите её на части.");
    std::ostringstream text;
    text << file->rdbuf();
    std::string content = text.str();
    if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);  // the byte-order mark spreadsheets write
    std::string message;
    std::optional<std::vector<TCsvRecord>> records = parseCsv(content, message);
    if (!records) throw TavError("Таблица связей «" + path + "», " + message + ".");
    if (records->empty()) throw TavError("Таблица связей «" + path + "» пуста: нужна строка заголовка.");
    return std::move(*records);
}

}  // namespace

TLinkTable readLinkTable(const std::string& path, const std::optional<TInputData>& defaults) {
    std::vector<TCsvRecord> records = readRecords(path);
    const TLinkTableColumns columns = TLinkTableColumns::fromHeader(records.front().fields, defaults.has_value(), path);
    TLinkTable table{std::move(records.front().fields), {}};
    table.rows.reserve(records.size() - 1);
    for (std::size_t k = 1; k < records.size(); ++k) {
        TLinkRow row{records[k].line, std::move(records[k].fields), std::nullopt, {}};
        try {
            row.input = columns.inputOf(row.fields, row.line, defaults.value_or(TInputData{}));
        } catch (const TavError& e) {
            row.error = e.what();
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}
