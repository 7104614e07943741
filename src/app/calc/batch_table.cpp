#include "app/calc/batch_table.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/tav_error.h"
#include "io/text_file.h"

namespace {

// A table is read whole: 256 MiB holds about two million links, and keeps
// the line numbers of the reader far from the end of their range.
constexpr std::uintmax_t kMaxTableBytes = 256u << 20;

}  // namespace

std::vector<TCsvRecord> readLinkTable(const std::string& table) {
    std::optional<std::ifstream> file = openForReading(table);
    if (!file) throw TavError("Таблица связей «" + table + "» не найдена или не открывается.");
    std::error_code sizeError;
    if (std::filesystem::file_size(table, sizeError) > kMaxTableBytes && !sizeError)
        throw TavError("Таблица связей «" + table + "» больше 256 МиБ: разделите её на части.");
    std::ostringstream text;
    text << file->rdbuf();
    std::string content = text.str();
    if (content.starts_with("\xEF\xBB\xBF")) content.erase(0, 3);  // the byte-order mark spreadsheets write
    std::string error;
    std::optional<std::vector<TCsvRecord>> records = parseCsv(content, error);
    if (!records) throw TavError("Таблица связей «" + table + "», " + error + ".");
    if (records->empty()) throw TavError("Таблица связей «" + table + "» пуста: нужна строка заголовка.");
    return std::move(*records);
}

