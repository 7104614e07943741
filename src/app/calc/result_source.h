#pragma once
// What a result file of a table was computed from, kept beside it in
// "RESULTS.source" (and "RESULTS.partial.source" while it is being written):
// one "name value" line per input that changes the rows, under a first line
// naming the format. A run continued with --resume, a finished run asked to
// resume and the parts given to merge are checked against it, so that rows of
// an edited table or of other options never end up in one file.
//
// The entries a batch run records (any command may add its own):
//   table     SHA-256 of the table's bytes
//   defaults  SHA-256 of the --defaults file's bytes, "-" without one
//   options   the options that change the rows, as text
//   ituMaps   SHA-256 of the GeoData folder's ITU maps (names and bytes)
//   tiles     SHA-256 of the list of its terrain and land-cover tiles (names and sizes)
//   shard     K/N of the task ("0/1" for a whole run)
// Not thread-safe.

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

class TResultSource {
public:
    // Sets an entry: a new one goes after the others.
    void set(const std::string& name, std::string value);
    const std::string* find(const std::string& name) const;

    // The side file of a result file.
    static std::filesystem::path fileOf(const std::filesystem::path& results);
    // Reads a side file; nullopt when it is missing. Throws TavError naming a
    // file that is not a source record.
    static std::optional<TResultSource> read(const std::filesystem::path& file);
    // Writes it through a temporary file. Throws TavError naming the file.
    void write(const std::filesystem::path& file) const;

    // What `recorded` differs in from this one, in words ("таблица связей
    // изменилась..."), looking at the entries named in `names` (every entry of
    // this one when empty); nullopt when nothing.
    std::optional<std::string> differenceFrom(const TResultSource& recorded,
                                              const std::vector<std::string>& names = {}) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// SHA-256 of a file's bytes, read in pieces; stops with a TavError when `stop`
// is requested. Throws TavError naming a file that cannot be read.
std::string fileDigest(const std::filesystem::path& file, std::stop_token stop = {});

// The ituMaps and tiles entries of a GeoData folder (its path ends with "/").
void addGeoDataSource(TResultSource& source, const std::string& geoDataPath);
