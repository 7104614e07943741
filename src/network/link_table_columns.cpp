/*
 * Holds a static table of columns, where each entry pairs a name with one function that parses
 * text into the input record and one that writes it back. A header is turned into a list of
 * indices into that table; the row methods then walk this list, so field k of a row is handled by
 * the column that header field k named. Reading copies the defaults, lays the fields over the copy
 * and checks the finished record; writing runs the same list the other way. Value errors gain
 * their line and column in the row method.
 */
#include "network/link_table_columns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>

#include "antenna/antenna_settings_text.h"
#include "core/field_range.h"
#include "core/field_value.h"
#include "core/input_check.h"
#include "core/input_text.h"
#include "base/tav_error.h"
#include "core/web_mercator_view.h"

namespace {

// A column and how its text goes into the input record; `read` throws TavError
// saying what is wrong with the value.
struct TColumn {
    std::string name;
    std::function<void(TInputData& input, std::string_view value)> read;
    std::function<std::string(const TInputData& input)> write;
    bool optional = false;  // never asked of the defaults
    bool text = false;      // a name or a letter, not a number: a comma in it stays
    bool stationName = false;  // its field loses control characters as it is read
};

constexpr std::string_view kMapZoomColumn = "mapZoom";

// The shortest text that reads back as the same double.
std::string shortestText(double value) {
    // The longest shortest-form double takes 24 characters, such as -2.2250738585072014e-308, so
    // the 32 here hold any value and to_chars cannot run out of room.
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

// Returns a view into `text`, so the caller's characters must outlive the result. Only blanks and
// tabs are cut: in " 5.8 " the first kept index is 1 and the last is 3, which gives 3 characters.
// Text of blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double numberIn(std::string_view value, const TFieldRange& range) {
    const std::optional<double> number = parseDecimalNumber(trimmed(value));
    if (!number) throw TavError(quotedExcerpt(value) + " не является числом (десятичный разделитель — точка)");
    // The message takes its limits from the same range object that refused the value, so the two
    // cannot drift apart.
    if (!range.accepts(*number))
        throw TavError("значение " + quotedExcerpt(trimmed(value)) + " вне допустимого диапазона (" +
                       range.describe() + ")");
    return *number;
}

struct TStationField {
    std::string_view name;
    // Selects one per-station array of the record; the station number, 1 or 2, is then the index
    // into it.
    TInputData::PerStation TInputData::*member;
    TInputField field;
};

// The station number is appended to each name, so "latitude" yields latitude1 and latitude2. The
// last entry picks the accepted range, so it must belong to the same quantity as the member before
// it.
constexpr TStationField kStationFields[] = {
    {"latitude", &TInputData::latitude, TInputField::latitude},
    {"longitude", &TInputData::longitude, TInputField::longitude},
    {"frequencyGHz", &TInputData::frequencyGHz, TInputField::frequency},
    {"txPowerDbm", &TInputData::txPowerDbm, TInputField::txPower},
    {"antennaHeightM", &TInputData::antennaHeightM, TInputField::antennaHeight},
    {"antennaGainDbi", &TInputData::antennaGainDbi, TInputField::antennaGain},
    {"sensitivityDbm", &TInputData::sensitivityDbm, TInputField::sensitivity},
};

// The antenna pattern and pointing (antenna_settings_text.h); empty keeps today's antenna.
void addAntennaColumns(std::vector<TColumn>& columns, std::size_t station) {
    const std::string number = std::to_string(station);
    // The two flags at the end are `optional` and `text`: as text, the pattern keeps its commas
    // even in a table that writes decimal commas.
    columns.push_back({"antennaPattern" + number,
                       [station](TInputData& in, std::string_view value) {
                           setPatternFromText(in.antennas[station], value);
                       },
                       [station](const TInputData& in) { return patternText(in.antennas[station]); }, true, true});
    // Only `optional` is set, so the angle counts as a number and a decimal comma has already
    // become a point when azimuthFromText sees it.
    columns.push_back({"antennaAzimuthDeg" + number,
                       [station](TInputData& in, std::string_view value) {
                           in.antennas[station].azimuthDeg = azimuthFromText(value);
                       },
                       [station](const TInputData& in) { return angleText(in.antennas[station].azimuthDeg); }, true});
    columns.push_back({"antennaTiltDeg" + number,
                       [station](TInputData& in, std::string_view value) {
                           in.antennas[station].downtiltDeg = downtiltFromText(value);
                       },
                       [station](const TInputData& in) { return angleText(in.antennas[station].downtiltDeg); }, true});
}

// The lambdas capture the station by value because they stay in the column table after this call
// has returned.
void addStationColumns(std::vector<TColumn>& columns, std::size_t station) {
    const std::string number = std::to_string(station);
    // The last flag is what dropControlCharactersFromNames looks for. The name is not optional, so
    // a header without it needs a defaults record.
    columns.push_back({"stationName" + number,
                       [station](TInputData& in, std::string_view value) {
                           in.stationName[station] = withoutControlCharacters(value);
                       },
                       [station](const TInputData& in) { return in.stationName[station]; }, false, true, true});
    for (const TStationField& f : kStationFields)
        columns.push_back({std::string(f.name) + number,
                           [f, station](TInputData& in, std::string_view value) {
                               (in.*f.member)[station] = numberIn(value, fieldRange(f.field));
                           },
                           [f, station](const TInputData& in) { return shortestText((in.*f.member)[station]); }});
    addAntennaColumns(columns, station);
}

void readSeason(TInputData& in, std::string_view value) {
    const std::string_view v = trimmed(value);
    // The text itself is compared, so "01" and "1.0" are refused although they equal 1 as numbers.
    if (v != "0" && v != "1") throw TavError(quotedExcerpt(value) + " — допустимо 0 (лето) или 1 (зима)");
    in.season = v == "1" ? 1 : 0;
}

void readPolarisation(TInputData& in, std::string_view value) {
    const std::string_view v = trimmed(value);
    if (v != "V" && v != "H")
        throw TavError(quotedExcerpt(value) + " — допустимо V (вертикальная) или H (горизонтальная)");
    in.polarisation = std::string(v);
}

void readMapZoom(TInputData& in, std::string_view value) {
    const std::optional<double> zoom = parseDecimalNumber(trimmed(value));
    // The empty result is tested first because the other tests dereference it. 7.5 fails since its
    // floor is 7, NaN fails since it differs from itself, and infinity fails against the maximum,
    // so the cast below only sees a whole number that fits.
    if (!zoom || *zoom != std::floor(*zoom) || *zoom < 0 || *zoom > kMapZoomMax)
        throw TavError(quotedExcerpt(value) + " — нужно целое от 0 до " + std::to_string(kMapZoomMax));
    in.mapZoom = static_cast<std::int32_t>(*zoom);
}

// A number within [min, max] (min excluded when `minExcluded`).
double boundedNumberIn(std::string_view value, double min, double max, bool minExcluded) {
    const std::optional<double> number = parseDecimalNumber(trimmed(value));
    if (!number) throw TavError(quotedExcerpt(value) + " не является числом (десятичный разделитель — точка)");
    // Both limits are tested as "not within" rather than "outside", because every ordered
    // comparison with NaN is false: written this way a NaN is refused, while `number < min ||
    // number > max` would let it through.
    if (!(minExcluded ? *number > min : *number >= min) || !(*number <= max))
        throw TavError("значение " + quotedExcerpt(trimmed(value)) + " вне допустимого диапазона (" +
                       (minExcluded ? "больше " : "не меньше ") + shortestText(min) + " и не больше " +
                       shortestText(max) + ")");
    return *number;
}

// What the interference calculation reads beyond a link's budget: the
// spectrum width and signal base of the link, each receiver's noise figure.
void addInterferenceColumns(std::vector<TColumn>& c) {
    c.push_back({"spectrumWidthMHz",
                 [](TInputData& in, std::string_view value) {
                     // Zero is excluded for the width, while signalBase and the noise figures
                     // accept it; the upper limit itself is accepted in all three.
                     in.spectrumWidthMHz = boundedNumberIn(value, 0, 100000, true);
                 },
                 [](const TInputData& in) { return shortestText(in.spectrumWidthMHz); }, true});
    c.push_back({"signalBase",
                 [](TInputData& in, std::string_view value) { in.signalBase = boundedNumberIn(value, 0, 1e9, false); },
                 [](const TInputData& in) { return shortestText(in.signalBase); }, true});
    for (const std::size_t station : {std::size_t{1}, std::size_t{2}})
        c.push_back({"noiseFigureDb" + std::to_string(station),
                     [station](TInputData& in, std::string_view value) {
                         in.noiseFigureDb[station] = boundedNumberIn(value, 0, 40, false);
                     },
                     [station](const TInputData& in) {
                         return in.noiseFigureDb[station] ? shortestText(*in.noiseFigureDb[station]) : std::string();
                     },
                     true});
}

const std::vector<TColumn>& allColumns() {
    // Built once, on the first call, which the language makes thread-safe, and constant
    // afterwards. Positions in this vector are the indices that TLinkTableColumns stores, and its
    // order is also the order of linkTableColumnNames.
    static const std::vector<TColumn> columns = [] {
        std::vector<TColumn> c;
        addStationColumns(c, 1);
        addStationColumns(c, 2);
        c.push_back({"season", readSeason, [](const TInputData& in) { return std::to_string(in.season); }});
        c.push_back({"polarisation", readPolarisation, [](const TInputData& in) { return in.polarisation; }, false,
                     true});
        c.push_back({"availabilityPercent",
                     [](TInputData& in, std::string_view value) {
                         in.availabilityPercent = numberIn(value, fieldRange(TInputField::availability));
                     },
                     [](const TInputData& in) { return shortestText(in.availabilityPercent); }});
        c.push_back({std::string(kMapZoomColumn), readMapZoom,
                     [](const TInputData& in) { return std::to_string(in.mapZoom); }, true});
        addInterferenceColumns(c);
        return c;
    }();
    return columns;
}

int columnIndex(std::string_view name) {
    // The match is exact and case-sensitive. Callers with text from a table trim it first, and
    // must test for -1 before using the result as an index.
    const auto& columns = allColumns();
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const TColumn& c) { return c.name == name; });
    return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

std::string quotedList(const std::vector<std::string>& names) {
    std::string out;
    // Two names a and b give «a», «b»; the separator depends on `out` being empty, so no comma
    // leads the list.
    for (const std::string& name : names) out += (out.empty() ? "«" : ", «") + name + "»";
    return out;
}

// The columns not present; the optional ones only with `withOptional`.
std::vector<std::string> missingColumns(const std::vector<int>& present, bool withOptional) {
    // `present` holds indices into the column table, not names. With season alone present and
    // `withOptional` false, the result is every other required column, and mapZoom is not
    // reported.
    std::vector<std::string> missing;
    for (std::size_t k = 0; k < allColumns().size(); ++k)
        if (std::find(present.begin(), present.end(), static_cast<int>(k)) == present.end() &&
            (withOptional || !allColumns()[k].optional))
            missing.push_back(allColumns()[k].name);
    return missing;
}

// The field as written, with a decimal comma turned into the point.
std::string withDecimalPoint(const std::string& field) {
    // Points already in the field stay, so "1,5" and "1.5" both read as 1.5 in a table with
    // decimal commas.
    std::string text = field;
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace

std::vector<std::string> linkTableColumnNames() { return missingColumns({}, true); }

bool columnHoldsNumbers(std::string_view name) {
    // The sign is tested before the cast, since -1 as a size_t would index far past the end.
    const int index = columnIndex(trimmed(name));
    return index >= 0 && !allColumns()[static_cast<std::size_t>(index)].text;
}

TLinkTableColumns TLinkTableColumns::fromHeader(const std::vector<std::string>& header, bool haveDefaults,
                                                const std::string& tableName, bool decimalComma) {
    TLinkTableColumns columns;
    columns.decimalComma_ = decimalComma;
    for (const std::string& name : header) {
        const int index = columnIndex(trimmed(name));
        if (index < 0)
            throw TavError("Таблица связей «" + tableName + "»: неизвестный столбец " + quotedExcerpt(name) +
                           ". Допустимы: " + quotedList(missingColumns({}, true)) + ".");
        // Indices are compared, not the header's spelling, so "season" and " season " count as the
        // same column twice.
        if (std::find(columns.columnOfField_.begin(), columns.columnOfField_.end(), index) !=
            columns.columnOfField_.end())
            throw TavError("Таблица связей «" + tableName + "»: столбец " + quotedExcerpt(name) +
                           " встречается дважды.");
        columns.columnOfField_.push_back(index);
    }
    const std::vector<std::string> missing = missingColumns(columns.columnOfField_, false);
    // With defaults a missing column is no error, because inputOf leaves the defaults' value in
    // place for it. Without them there would be nothing to fill it with.
    if (!haveDefaults && !missing.empty())
        throw TavError("Таблица связей «" + tableName + "»: нет столбцов " + quotedList(missing) +
                       ", а файл значений по умолчанию («--defaults ФАЙЛ.dat») не задан.");
    return columns;
}

bool TLinkTableColumns::hasMapZoom() const {
    return std::find(columnOfField_.begin(), columnOfField_.end(), columnIndex(kMapZoomColumn)) != columnOfField_.end();
}

TInputData TLinkTableColumns::inputOf(const std::vector<std::string>& fields, int line, const TInputData& defaults) const {
    const std::string row = "Строка " + std::to_string(line);
    // Equal counts are what make columnOfField_[k] valid for each field in the loop below.
    if (fields.size() != columnOfField_.size())
        throw TavError(row + ": " + std::to_string(fields.size()) + " полей, а в заголовке " +
                       std::to_string(columnOfField_.size()) + ".");
    // Each row starts from a fresh copy, so a value never carries over from one row to the next.
    TInputData input = defaults;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const TColumn& column = allColumns()[static_cast<std::size_t>(columnOfField_[k])];
        try {
            // The comma is converted only for number columns; a station name such as "Hill, north"
            // must reach its reader unchanged. The converted string is a temporary that lives
            // until `read` returns, so a reader has to copy what it keeps, as readPolarisation
            // does.
            column.read(input, decimalComma_ && !column.text ? withDecimalPoint(fields[k]) : fields[k]);
        } catch (const TavError& e) {
            throw TavError(row + ", столбец «" + column.name + "»: " + e.what() + ".");
        }
    }
    try {
        // Runs once all fields are in, because it judges the record as a whole, including values
        // that came from the defaults. No single column is to blame then, so the message names
        // just the row.
        checkInputForCalculation(input);
    } catch (const TavError& e) {
        throw TavError(row + ": " + e.what());
    }
    return input;
}

void TLinkTableColumns::dropControlCharactersFromNames(std::vector<std::string>& fields) const {
    // Bounded by both lengths, so that a row with too few or too many fields can be passed here
    // without reading past either list.
    for (std::size_t k = 0; k < fields.size() && k < columnOfField_.size(); ++k)
        if (allColumns()[static_cast<std::size_t>(columnOfField_[k])].stationName)
            fields[k] = withoutControlCharacters(fields[k]);
}

std::vector<std::string> TLinkTableColumns::fieldsOf(const TInputData& input) const {
    std::vector<std::string> fields;
    for (const int index : columnOfField_) {
        const TColumn& column = allColumns()[static_cast<std::size_t>(index)];
        std::string text = column.write(input);
        // The reverse of withDecimalPoint: 5.8 is written as "5,8", while text columns keep their
        // points.
        if (decimalComma_ && !column.text) std::replace(text.begin(), text.end(), '.', ',');
        fields.push_back(std::move(text));
    }
    return fields;
}
