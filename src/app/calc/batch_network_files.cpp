/*
 * Keeps what a network export needs of each finished link in a temporary file and later feeds it
 * to exportNetwork in table order. recording() wraps the row function: each call packs the link
 * into a byte record with linkRecord and keep() appends it under the mutex, noting its line,
 * offset and size in index_. After the run, write() sorts index_ by line and reads the records
 * back one at a time through TReadLink. The byte layout is private to linkRecord and TReadLink,
 * which must change together.
 */
#include "app/calc/batch_network_files.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "app/calc/calc_options.h"
#include "base/tav_error.h"
#include "export/network_export.h"

namespace {

// Results go to the file as their raw memory, so the type may not gain a member such as
// std::string, whose contents live elsewhere.
static_assert(std::is_trivially_copyable_v<TLinkResults>);

// A link as the export needs it, in bytes: lengths before texts.
class TRecordWriter {
public:
    template <class T>
    void raw(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void text(const std::string& value) {
        // The length is a fixed eight bytes, so the list {"A", "BC"} takes 8 + (8 + 1) + (8 + 2) =
        // 27 bytes, the first 8 being the count.
        raw(static_cast<std::uint64_t>(value.size()));
        bytes_ += value;
    }
    void texts(const std::vector<std::string>& values) {
        raw(static_cast<std::uint64_t>(values.size()));
        for (const std::string& value : values) text(value);
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Walks a record from its start. Nothing in the bytes tells the type of a value, so calls must
// follow the order and types of the writes. The string is held by reference and has to outlive the
// reader.
class TRecordReader {
public:
    explicit TRecordReader(const std::string& bytes) : bytes_(bytes) {}
    template <class T>
    T raw() {
        T value;
        // Values lie unaligned behind texts of any length, hence a copy instead of a cast pointer.
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::string text() {
        const auto size = static_cast<std::size_t>(raw<std::uint64_t>());
        std::string value = bytes_.substr(at_, size);
        at_ += size;
        return value;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> values(static_cast<std::size_t>(raw<std::uint64_t>()));
        for (std::string& value : values) value = text();
        return values;
    }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

std::string linkRecord(const TLinkRow& link, const TNetworkLinkOutput* output, const std::string& status) {
    TRecordWriter record;
    record.raw(link.line);
    record.texts(link.fields);
    // A flag goes before each optional part, so the reader knows whether to expect it: a refused
    // row has no input, a link not computed has no results.
    record.raw(link.input.has_value());
    if (link.input)
        for (std::size_t s = 1; s <= 2; ++s) {
            record.text(link.input->stationName[s]);
            record.raw(link.input->latitude[s]);
            record.raw(link.input->longitude[s]);
        }
    record.raw(output != nullptr);
    if (output) record.raw(output->results);
    record.text(status);
    // Without output an empty list is still written, as a zero count, because the reader expects a
    // list here in either case.
    record.texts(output ? output->warnings : std::vector<std::string>{});
    return record.bytes();
}

// A link read back, holding what its TNetworkExportLink points to.
struct TReadLink {
    std::vector<std::string> fields;
    std::optional<TInputData> input;
    std::optional<TLinkResults> results;
    TNetworkExportLink link;

    explicit TReadLink(const std::string& bytes) {
        TRecordReader record(bytes);
        link.line = record.raw<int>();
        fields = record.texts();
        if (record.raw<bool>()) {
            input.emplace();
            for (std::size_t s = 1; s <= 2; ++s) {
                input->stationName[s] = record.text();
                input->latitude[s] = record.raw<double>();
                input->longitude[s] = record.raw<double>();
            }
        }
        if (record.raw<bool>()) results = record.raw<TLinkResults>();
        link.status = record.text();
        link.warnings = record.texts();
        // These pointers lead into this very object, so a copy of `link` is valid only while the
        // TReadLink it came from exists and stays in place.
        link.fields = &fields;
        link.input = input ? &*input : nullptr;
        link.results = results ? &*results : nullptr;
    }
};

}  // namespace

std::vector<std::filesystem::path> readNetworkExportFiles(const TCalcOptions& options) {
    std::vector<std::filesystem::path> files;
    for (const std::string& text : options.texts("--export")) {
        if (!networkFileFormatOf(text))
            throw TavError("Параметр «--export»: «" + text +
                           "» — сеть записывается в файл .geojson, .kml или .kmz.");
        files.emplace_back(text);
    }
    return files;
}

TNetworkFilesExport::TNetworkFilesExport(std::vector<std::filesystem::path> files, std::vector<std::string> header)
    : files_(std::move(files)), header_(std::move(header)) {}

// Worker threads arrive here in the order their links finish. The lock keeps the seek, the write
// and the index entry together; records of 300 and 250 bytes get offsets 0 and 300 and leave
// keptEnd_ at 550.
void TNetworkFilesExport::keep(int line, const std::string& record) {
    const std::lock_guard lock(mutex_);
    // Created with the first record; a failed tmpfile() leaves the pointer null, which the next
    // condition reports.
    if (!kept_) kept_.reset(std::tmpfile());
    if (!kept_ || std::fseek(kept_.get(), static_cast<long>(keptEnd_), SEEK_SET) != 0 ||
        std::fwrite(record.data(), 1, record.size(), kept_.get()) != record.size())
        throw TavError("Не удалось записать связи для файлов сети во временный файл (нет места на диске?).");
    // Reached only after a full write, so a failed one leaves no index entry and keptEnd_ unmoved.
    index_.push_back({line, keptEnd_, record.size()});
    keptEnd_ += record.size();
}

TResultRowText TNetworkFilesExport::recording(TResultRowText rowText) {
    if (files_.empty()) return rowText;
    // The returned function holds `this`, so the export object must outlive it.
    return [this, rowText = std::move(rowText)](const TLinkRow& link, const TNetworkLinkOutput* output,
                                                const std::string& status) {
        keep(link.line, linkRecord(link, output, status));
        return rowText(link, output, status);
    };
}

// Takes no lock, so recording must be over before this is called.
void TNetworkFilesExport::write(std::stop_token stop) {
    std::sort(index_.begin(), index_.end(), [](const TKept& a, const TKept& b) { return a.line < b.line; });
    // Each call of `links` seeks to every record anew, so the links can be gone through
    // repeatedly, for several files or passes.
    const TNetworkLinks links = [this](const auto& visit) {
        std::string bytes;
        for (const TKept& kept : index_) {
            bytes.resize(kept.bytes);
            if (std::fseek(kept_.get(), static_cast<long>(kept.offset), SEEK_SET) != 0 ||
                std::fread(bytes.data(), 1, bytes.size(), kept_.get()) != bytes.size())
                throw TavError("Не удалось прочитать связи для файлов сети из временного файла.");
            // The temporary TReadLink lives until visit returns, which keeps the link's pointers
            // valid during the call and no longer.
            visit(TReadLink(bytes).link);
        }
    };
    for (const std::filesystem::path& file : files_) exportNetwork(file, header_, links, {false, stop});
}
