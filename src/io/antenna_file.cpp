/*
 * Keeps the antenna settings of two stations in a key=value text file whose path is derived from
 * that of an input-data file. antennaKeys builds the table that ties each key to its parser, its
 * formatter and its station. Reading and saving both go through that table, so a key added there
 * is at once read and written. Reading feeds the lines one by one to TAntennaFileReader, which
 * resolves the pattern files only after the last line; saving writes the whole table or deletes
 * the file.
 */
#include "io/antenna_file.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "antenna/antenna_settings_text.h"
#include "core/line_counter.h"
#include "base/tav_error.h"
#include "base/text_excerpt.h"
#include "io/text_file.h"

namespace {

// These limits bound the memory and time spent on a wrong file. Comment and blank lines count
// towards the line limit too.
constexpr std::size_t kMaxPatternLineBytes = 4096;
constexpr std::uint64_t kMaxPatternLines = 1000;

// One setting of one station. The read and write functions take just that station's antenna, so
// the same pair serves both stations and `station` picks the array element.
struct TAntennaKey {
    std::string name;
    std::function<void(TStationAntenna&, std::string_view)> read;
    std::function<std::string(const TStationAntenna&)> write;
    std::size_t station;
};

// Gives three keys for station 1, then three for station 2. This order is also the line order of a
// saved file.
std::vector<TAntennaKey> antennaKeys()
{
    std::vector<TAntennaKey> keys;
    for (std::size_t station : {1u, 2u}) {
        const std::string n = std::to_string(station);
        keys.push_back({"antennaPattern" + n, setPatternFromText, patternText, station});
        keys.push_back({"antennaAzimuthDeg" + n,
                        [](TStationAntenna& a, std::string_view v) { a.azimuthDeg = azimuthFromText(v); },
                        [](const TStationAntenna& a) { return angleText(a.azimuthDeg); }, station});
        keys.push_back({"antennaTiltDeg" + n,
                        [](TStationAntenna& a, std::string_view v) { a.downtiltDeg = downtiltFromText(v); },
                        [](const TStationAntenna& a) { return angleText(a.downtiltDeg); }, station});
    }
    return keys;
}

// Parses one settings file. The line counter, the seen keys and the antennas build up during
// read(), so an object serves for a single call.
class TAntennaFileReader {
public:
    explicit TAntennaFileReader(std::filesystem::path file) : file_(std::move(file)) {}

    TStationAntennas read(std::istream& in)
    {
        std::string text;
        while (true) {
            const TLineRead read = readBoundedLine(in, text, kMaxPatternLineBytes);
            if (read == TLineRead::end)
                break;
            // The line is counted before its checks and before parsing, so that a message names
            // the line it is about.
            if (!counter_.advance() || counter_.line() > kMaxPatternLines)
                fail("в файле больше " + std::to_string(kMaxPatternLines) + " строк");
            if (read == TLineRead::tooLong)
                fail("строка длиннее " + std::to_string(kMaxPatternLineBytes) + " байт");
            addLine(text);
        }
        // Runs outside the per-line handling, so an error thrown here carries no line number of
        // the settings file.
        resolvePatternFiles();
        return antennas_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw TavError("Файл антенн " + quotedPath(file_.string()) + ", строка " + counter_.text() + ": " + what + ".");
    }

    void addLine(std::string_view line)
    {
        // Every line end goes, also the CR CR LF of a file passed between systems.
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // '#' marks a comment only as the very first character; a line with a blank before it is
        // parsed as a setting.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#')
            return;
        // Only the first '=' separates, so "antennaPattern1=a=b.msi" gives the value "a=b.msi".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            fail("ожидается «ключ=значение»");
        // The key is compared exactly, without trimming: "antennaTiltDeg1 =5" has the key
        // "antennaTiltDeg1 " and is refused as unknown.
        const std::string key(line.substr(0, equals));
        for (const TAntennaKey& k : antennaKeys()) {
            if (k.name != key)
                continue;
            // insert reports false for a key already held, so a repeated setting is an error and
            // does not silently replace the first one.
            if (!seen_.insert(key).second)
                fail("ключ «" + key + "» встречается дважды");
            try {
                // The value parsers throw without knowing where the text came from; the catch
                // below adds the file, the line and the key.
                k.read(antennas_[k.station], line.substr(equals + 1));
            } catch (const TavError& e) {
                fail("«" + key + "»: " + e.what());
            }
            return;
        }
        fail("неизвестный ключ " + quotedExcerpt(key));
    }

    void resolvePatternFiles()
    {
        // Relative pattern paths are based on the settings file's folder, not the working folder.
        // Element 0 is passed as well, though no key ever fills it.
        for (TStationAntenna& a : antennas_)
            resolvePatternFile(a, file_.parent_path());
    }

    std::filesystem::path file_;
    TLineCounter<> counter_;
    std::set<std::string> seen_;
    // Value-initialised, so a setting whose key is absent from the file keeps its default.
    TStationAntennas antennas_{};
};

} // namespace

std::filesystem::path antennaFileBeside(const std::filesystem::path& idFile)
{
    // Appends to the full name and leaves the extension in place, so "link.dat" and "link.cfg" in
    // one folder have separate settings files.
    return std::filesystem::path(idFile.native() + ".antennas");
}

TStationAntennas readAntennaFile(const std::filesystem::path& idFile)
{
    const std::filesystem::path file = antennaFileBeside(idFile);
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return {};
    // A missing file has already returned the defaults above; one that exists but does not open is
    // an error, so its settings are not quietly lost.
    std::optional<std::ifstream> in = openForReading(file);
    if (!in)
        throw TavError("Файл антенн «" + file.string() + "» не удалось открыть.");
    return TAntennaFileReader(file).read(*in);
}

void saveAntennaFile(const std::filesystem::path& idFile, const TStationAntennas& antennas)
{
    const std::filesystem::path file = antennaFileBeside(idFile);
    // Compares the whole array with a default one, so a single changed field in one antenna is
    // enough to have a file written.
    if (antennas == TStationAntennas{}) {
        std::error_code error;
        // remove does not set the error when there is no file to delete, so saving defaults twice
        // in a row succeeds.
        std::filesystem::remove(file, error);
        if (error)
            throw TavError("Файл антенн «" + file.string() + "» не удалось удалить: " + error.message() + ".");
        return;
    }
    std::string text = "# Антенны станций: диаграмма (пусто, F.699 или файл MSI), азимут, гр., наклон вниз, гр.\n"
                       "# (пустой угол: на другую станцию)\n";
    // All six keys are written, including those still at their defaults.
    for (const TAntennaKey& k : antennaKeys())
        text += k.name + "=" + k.write(antennas[k.station]) + "\n";
    replaceFileContent(file, text, TMissingFolders::create);
}
