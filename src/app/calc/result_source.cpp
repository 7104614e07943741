/*
 * Keeps the inputs of a calculation as an ordered list of name and value pairs, stored as a small
 * text file. A record is filled through set and addGeoDataSource, then compared by differenceFrom
 * with one loaded by read, and the first mismatch is put into words. File contents enter as
 * digests, so a comparison handles only short strings.
 */
#include "app/calc/result_source.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/tav_error.h"
#include "io/sha256.h"
#include "io/text_file.h"

namespace {

constexpr std::string_view kFirstLine = "tav-calc result source 1";
// A side file is a few lines; anything longer is not one.
constexpr std::size_t kMaxLineBytes = 4096;

// What a difference in each entry means, for the messages.
std::string meaningOf(const std::string& name) {
    static const std::map<std::string, std::string> kMeanings{
        {"table", "таблица связей изменилась (или это другая таблица)"},
        {"defaults", "файл «--defaults» другой или изменился"},
        {"options", "другие параметры расчёта"},
        {"ituMaps", "другие карты ITU в папке GeoData"},
        {"tiles", "другой набор плиток в папке GeoData"},
        {"shard", "другая доля «--shard»"},
    };
    const auto meaning = kMeanings.find(name);
    return meaning != kMeanings.end() ? meaning->second : "другое «" + name + "»";
}

// Whether the value is shown in a message: digests say nothing to a reader.
bool shownInMessages(const std::string& name) { return name == "options" || name == "shard"; }

// Directory order is unspecified, and the digests built from this list depend on order, hence the
// sort. A folder that cannot be opened gives an empty list, not an exception.
std::vector<std::filesystem::path> sortedFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (entry->is_regular_file(error)) files.push_back(entry->path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Replacing a value keeps the entry's place, so names stay unique and the order is that of first
// insertion.
void TResultSource::set(const std::string& name, std::string value) {
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    if (entry != entries_.end())
        entry->second = std::move(value);
    else
        entries_.emplace_back(name, std::move(value));
}

const std::string* TResultSource::find(const std::string& name) const {
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    return entry == entries_.end() ? nullptr : &entry->second;
}

std::filesystem::path TResultSource::fileOf(const std::filesystem::path& results) {
    return results.string() + ".source";
}

std::optional<TResultSource> TResultSource::read(const std::filesystem::path& file) {
    std::optional<std::ifstream> in = openForReading(file);
    if (!in) return std::nullopt;
    const auto refuse = [&file] {
        return TavError("Файл «" + file.string() + "» — не запись о том, из чего посчитаны результаты.");
    };
    std::string line;
    if (readBoundedLine(*in, line, kMaxLineBytes) != TLineRead::line || line != kFirstLine) throw refuse();
    TResultSource source;
    for (TLineRead read; (read = readBoundedLine(*in, line, kMaxLineBytes)) != TLineRead::end;) {
        // A line needs a non-empty name before its first space; the rest is the value, which may
        // itself hold spaces: "shard 0/4" gives "shard" and "0/4". A blank line has no space and
        // is refused.
        const std::size_t space = line.find(' ');
        if (read == TLineRead::tooLong || space == 0 || space == std::string::npos) throw refuse();
        // A name that occurs twice in the file ends up with its last value.
        source.set(line.substr(0, space), line.substr(space + 1));
    }
    return source;
}

void TResultSource::write(const std::filesystem::path& file) const {
    std::string text(kFirstLine);
    text += "\n";
    // Nothing is escaped, so a name must hold no space and neither part a line break, or read
    // would split them differently.
    for (const auto& [name, value] : entries_) text += name + " " + value + "\n";
    replaceFileContent(file, text);
}

std::optional<std::string> TResultSource::differenceFrom(const TResultSource& recorded,
                                                         const std::vector<std::string>& names) const {
    // Entries found only in the recorded source are not looked at, and the first difference ends
    // the walk.
    for (const auto& [name, value] : entries_) {
        if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) continue;
        const std::string* old = recorded.find(name);
        // An entry absent from the record counts as a difference; where values are shown, a dash
        // stands for it.
        if (old && *old == value) continue;
        std::string text = meaningOf(name);
        if (shownInMessages(name))
            text += " (было: «" + (old ? *old : std::string("—")) + "», сейчас: «" + value + "»)";
        return text;
    }
    return std::nullopt;
}

std::string fileDigest(const std::filesystem::path& file, std::stop_token stop) {
    std::optional<std::ifstream> in = openForReading(file);
    if (!in) throw TavError("Файл «" + file.string() + "» не найден или не открывается.");
    TSha256 digest;
    std::array<char, 1 << 16> chunk{};
    // A short last read sets the fail state, yet gcount still tells how much arrived: 70000 bytes
    // come as 65536 and then 4464, and the next attempt yields 0 and ends the loop.
    while (in->read(chunk.data(), chunk.size()) || in->gcount() > 0) {
        if (stop.stop_requested()) throw TavError("Остановлено при чтении «" + file.string() + "».");
        digest.add(std::string_view(chunk.data(), static_cast<std::size_t>(in->gcount())));
    }
    if (in->bad()) throw TavError("Файл «" + file.string() + "» не читается.");
    return digest.hex();
}

void addGeoDataSource(TResultSource& source, const std::string& geoDataPath) {
    TSha256 maps;
    for (const std::filesystem::path& file : sortedFiles(geoDataPath + "ITU")) {
        // Line breaks keep names and digests apart, so text cannot shift from one to the other and
        // give the same digest.
        maps.add(file.filename().string() + "\n");
        maps.add(fileDigest(file) + "\n");
    }
    source.set("ituMaps", maps.hex());
    TSha256 tiles;
    for (const char* folder : {"SRTM3", "LCV"})
        for (const std::filesystem::path& file : sortedFiles(geoDataPath + folder)) {
            std::error_code error;
            // Tiles enter by name and size, so none is opened here; the folder name keeps equal
            // file names in the two folders apart.
            tiles.add(std::string(folder) + "/" + file.filename().string() + " " +
                      std::to_string(std::filesystem::file_size(file, error)) + "\n");
        }
    source.set("tiles", tiles.hex());
}
