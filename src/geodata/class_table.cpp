/*
 * Reads CSV tables that map raster classes to land-cover codes and answers lookups from them. The
 * file is loaded whole under a size limit, then parsed line by line into an array that starts out
 * as "no data" throughout, so unlisted classes need no handling. The first bad line ends the
 * reading with an error that quotes it.
 */
#include "geodata/class_table.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "core/input_text.h"
#include "base/tav_error.h"
#include "io/shipped_data.h"

namespace {

constexpr int kLastSourceClass = 65535;
constexpr int kLastCode = 15;

// Accepts 0 to `last` inclusive with spaces or tabs around it. The whole text must be used up, so
// " 80 " gives 80 while "8x", an empty field and a number too large for int give nothing.
std::optional<int> wholeNumber(std::string_view text, int last) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < 0 || value > last)
        return std::nullopt;
    return value;
}

// Every class of a 16-bit raster with a comment each fits in well under this.
constexpr std::size_t kMaxTableBytes = 4u << 20;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The whole table, read only as far as the size limit (a device or a pipe
// that never ends is refused there), without a UTF-8 byte-order mark.
std::string tableText(const std::string& csvPath) {
    std::ifstream file(csvPath, std::ios::binary);
    if (!file) throw TavError("Таблица классов «" + csvPath + "» не открывается.");
    // One byte more than the limit is asked for, which tells a file of exactly 4 MiB from a longer
    // one.
    std::string text(kMaxTableBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file sets only the end and fail flags, so bad() picks out real read errors.
    if (file.bad()) throw TavError("Таблица классов «" + csvPath + "» не читается.");
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxTableBytes)
        throw TavError("Таблица классов «" + csvPath + "» длиннее 4 МиБ: это не таблица классов.");
    // Left in place, the mark would spoil the header match or the first number.
    if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
    return text;
}

// A carriage return counts as blank, so empty lines of a file with Windows line ends are skipped
// too.
bool isComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

TClassTable::TClassTable() : codes_(kLastSourceClass + 1, kNoDataCover) {}

std::uint8_t TClassTable::code(double sourceClass) const {
    // Written as a negated range so that NaN, which fails both comparisons, also ends as no data.
    // The cast below drops a fraction: 10.7 is looked up as 10.
    if (!(sourceClass >= 0 && sourceClass <= kLastSourceClass)) return kNoDataCover;
    return codes_[static_cast<std::size_t>(sourceClass)];
}

TClassTable readClassTable(const std::string& csvPath) {
    std::istringstream file(tableText(csvPath));
    TClassTable table;
    std::set<int> seen;
    std::string line;
    bool headerAllowed = true;
    for (int lineNumber = 1; std::getline(file, line); ++lineNumber) {
        if (isComment(line)) continue;
        const bool header = headerAllowed && line.starts_with("source,target");
        // Cleared by the first line that is not a comment, so a header further down is rejected as
        // a bad pair.
        headerAllowed = false;
        if (header) continue;
        const std::string where = "Таблица классов «" + csvPath + "», строка " + std::to_string(lineNumber) + ": " + quotedExcerpt(line);
        const std::size_t comma = line.find(',');
        const std::optional<int> source =
            comma == std::string::npos ? std::nullopt : wholeNumber(std::string_view(line).substr(0, comma), kLastSourceClass);
        // Everything after the first comma must be the code, so "10,1,2" is refused.
        const std::optional<int> target =
            comma == std::string::npos ? std::nullopt : wholeNumber(std::string_view(line).substr(comma + 1), kLastCode);
        if (!source || !target)
            throw TavError(where + " — нужна пара «класс,код»: класс растра 0…65535 и код TAV 0…15.");
        if (!seen.insert(*source).second) throw TavError(where + " — класс " + std::to_string(*source) + " задан второй раз.");
        table.set(*source, static_cast<std::uint8_t>(*target));
    }
    if (seen.empty())
        throw TavError("Таблица классов «" + csvPath + "» не задаёт ни одного класса: весь покров стал бы «нет данных» (15).");
    return table;
}

// Built-in names win over a file of the same name in the working folder; "./codes" would reach
// such a file.
TClassTable classTableByName(const std::string& nameOrPath) {
    for (const char* builtIn : {"worldcover", "cgls", "codes"})
        if (nameOrPath == builtIn) return readClassTable(shippedData().classTableFolder + nameOrPath + ".csv");
    return readClassTable(nameOrPath);
}
