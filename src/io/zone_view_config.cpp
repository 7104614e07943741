/*
 * Reads and writes zone view settings as a two-line text file: the grid side, then a 0 or 1 flag.
 * The readers pull lines in that order through one TLineReader, whose line count goes into each of
 * its error messages, and the writer must keep the same order.
 */
#include "io/zone_view_config.h"

#include "base/tav_error.h"
#include "io/text_file.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

class TLineReader {
public:
    // Both arguments are kept as references and must outlive the reader.
    TLineReader(std::ifstream& stream, const std::filesystem::path& file) : stream_(stream), file_(file) {}

    // The next line without its line end; what follows the value must be blank.
    std::string next(std::string_view expected)
    {
        ++number_;
        std::string line;
        if (!std::getline(stream_, line))
            fail("нет строки, ожидается " + std::string(expected));
        // Trimming the end also removes the carriage return of a CRLF line; a blank line becomes
        // empty and is refused by the value checks.
        line.erase(std::find_if(line.rbegin(), line.rend(), [](unsigned char c) { return !std::isspace(c); }).base(),
                   line.end());
        line.erase(line.begin(),
                   std::find_if(line.begin(), line.end(), [](unsigned char c) { return !std::isspace(c); }));
        return line;
    }

    [[noreturn]] void fail(const std::string& what) const
    {
        throw TavError("Файл «" + file_.string() + "», строка " + std::to_string(number_) + ": " + what + ".");
    }

private:
    std::ifstream& stream_;
    const std::filesystem::path& file_;
    int number_ = 0;
};

int gridSideOf(TLineReader& reader)
{
    const std::string text = reader.next("число узлов сетки зон");
    // Comparing text rather than a parsed number refuses spellings such as "065" or "65.0".
    for (const int side : kZoneGridSides)
        if (text == std::to_string(side))
            return side;
    reader.fail("«" + text + "» — не число узлов сетки зон (65, 129, 257 или 513)");
}

bool rasterFlagOf(TLineReader& reader)
{
    const std::string text = reader.next("0 или 1 (растр на сетке 65)");
    if (text != "0" && text != "1")
        reader.fail("«" + text + "» — ожидается 0 или 1 (растр на сетке 65)");
    return text == "1";
}

} // namespace

std::optional<TZoneViewSettings> readZoneViewConfig(const std::filesystem::path& file)
{
    std::optional<std::ifstream> stream = openForReading(file);
    // A file that cannot be opened yields nullopt, while a bad value in an opened one throws.
    if (!stream)
        return std::nullopt;
    TLineReader reader(*stream, file);
    TZoneViewSettings settings;
    settings.gridSide = gridSideOf(reader);
    settings.rasterOnCoarsestGrid = rasterFlagOf(reader);
    return settings;
}

void writeZoneViewConfig(const TZoneViewSettings& settings, const std::filesystem::path& file)
{
    replaceFileContent(file, std::to_string(settings.gridSide) + "\n" +
                                 (settings.rasterOnCoarsestGrid ? "1" : "0") + "\n");
}
