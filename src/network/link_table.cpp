/*
 * Reads a table of links from a UTF-8 CSV file, one row at a time, and turns the fields into input
 * records. The constructor skips a byte-order mark, finds the separator and reads the header,
 * which must happen in that order before rows are read. next() throws when the text cannot be read
 * as a table, but stores refused values as the row's error so that reading can go on. seek()
 * returns to a known row, sometimes leaving a record in pending_ that next() hands out first.
 */
#include "network/link_table.h"

#include <algorithm>

#include "antenna/antenna_settings_text.h"
#include "core/input_text.h"
#include "base/tav_error.h"
#include "io/text_file.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF).
bool isUtf8(std::string_view text) {
    for (std::size_t k = 0; k < text.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(k);
        // The lead byte gives the sequence length. 0 marks bytes that cannot start one:
        // continuation bytes, C0 and C1 (overlong forms) and F5 upwards (beyond U+10FFFF).
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                                   : lead >= 0xF0 && lead < 0xF5                    ? 4
                                                                                                   : 0;
        if (length == 0 || k + length > text.size()) return false;
        for (std::size_t c = 1; c < length; ++c)
            if ((byte(k + c) & 0xC0) != 0x80) return false;
        // The second byte narrows the range: after E0 anything below A0 is overlong, and after ED
        // anything from A0 up is a surrogate.
        if (length == 3 && ((lead == 0xE0 && byte(k + 1) < 0xA0) || (lead == 0xED && byte(k + 1) >= 0xA0)))
            return false;
        // F0 90 starts at U+10000, the first code point that needs four bytes, and F4 8F holds the
        // last valid one.
        if (length == 4 && ((lead == 0xF0 && byte(k + 1) < 0x90) || (lead == 0xF4 && byte(k + 1) >= 0x90)))
            return false;
        k += length;
    }
    return true;
}

[[noreturn]] void refuseEncoding(const std::string& path, int line) {
    throw TavError("Таблица связей «" + path + "», строка " + std::to_string(line) +
                   ": текст не в кодировке UTF-8 (возможно, Windows-1251). Сохраните таблицу в UTF-8.");
}

// The separator of a table: the semicolon when the header line holds one,
// else the comma (column names hold neither).
char separatorOf(std::istream& in) {
    const std::streampos start = in.tellg();
    std::string line;
    const TLineRead read = readBoundedLine(in, line, kMaxCsvRecordBytes);
    // A header without a line end can leave the stream at its end, and seekg does nothing while
    // the fail flag is set, so the flags are cleared first.
    in.clear();
    in.seekg(start);
    return read != TLineRead::end && line.find(';') != std::string::npos ? ';' : ',';
}

// The folder of the table, absolute, so that a message names the whole path of
// a file looked for there.
std::filesystem::path tableFolder(const std::string& path) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : whole).parent_path();
}

}  // namespace

TLinkTableReader::TLinkTableReader(const std::string& path, const std::optional<TInputData>& defaults)
    : path_(path), folder_(tableFolder(path)), defaults_(defaults) {
    std::optional<std::ifstream> file = openForReading(path);
    if (!file) throw TavError("Таблица связей «" + path + "» не найдена или не открывается.");
    file_ = std::move(*file);
    std::string mark(kByteOrderMark.size(), '\0');
    file_.read(mark.data(), static_cast<std::streamsize>(mark.size()));
    const std::uint64_t start = mark == kByteOrderMark ? mark.size() : 0;
    // A file shorter than the mark makes the read fail; clearing lets even a two-byte table be
    // read from its start.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(start));
    separator_ = separatorOf(file_);
    // The reader counts from the byte after the mark, 3 or 0, so row offsets are true file
    // positions that seek() can use.
    csv_.emplace(file_, separator_, start, 1);
    TCsvRecord header;
    std::string error;
    const TCsvReader::TRead read = csv_->next(header, error);
    if (read == TCsvReader::TRead::error) throw TavError("Таблица связей «" + path + "», " + error + ".");
    if (read == TCsvReader::TRead::end) throw TavError("Таблица связей «" + path + "» пуста: нужна строка заголовка.");
    for (const std::string& field : header.fields)
        if (!isUtf8(field)) refuseEncoding(path, header.line);
    header_ = std::move(header.fields);
    columns_ = TLinkTableColumns::fromHeader(header_, defaults.has_value(), path, separator_ == ';');
}

std::optional<TLinkRow> TLinkTableReader::next() {
    TCsvRecord record;
    std::string error;
    // A record read ahead by seek() goes out before the reader is asked for another, or that row
    // would be lost.
    const TCsvReader::TRead read = pending_ ? TCsvReader::TRead::record : csv_->next(record, error);
    if (pending_) {
        record = std::move(*pending_);
        pending_.reset();
    }
    if (read == TCsvReader::TRead::end) return std::nullopt;
    if (read == TCsvReader::TRead::error) throw TavError("Таблица связей «" + path_ + "», " + error + ".");
    if (!std::all_of(record.fields.begin(), record.fields.end(), isUtf8))
        refuseEncoding(path_, record.line);
    TLinkRow row{record.line, std::move(record.fields), std::nullopt, {}, record.offset};
    columns_.dropControlCharactersFromNames(row.fields);
    try {
        row.input = columns_.inputOf(row.fields, row.line, defaults_.value_or(TInputData{}));
        for (TStationAntenna& antenna : row.input->antennas) resolvePatternFile(antenna, folder_);
    } catch (const TavError& e) {
        row.error = e.what();
    }
    return row;
}

void TLinkTableReader::seek(std::uint64_t offset, int line) {
    constexpr std::uint64_t kReadOnBytes = 256u << 10;
    std::string error;
    // The first comparison guards the unsigned subtraction, which would wrap for a row behind the
    // reader. A row less than 256 KiB ahead is reached by reading records and dropping those
    // before it.
    while (csv_->offset() <= offset && offset - csv_->offset() < kReadOnBytes &&
           csv_->next(pending_.emplace(), error) == TCsvReader::TRead::record) {
        if (pending_->offset == offset) return;
        // Passing the offset means no record read here starts on it, so the file is repositioned
        // instead.
        if (pending_->offset > offset) break;
    }
    // A record left over from the loop must go, or next() would return it in place of the wanted
    // row.
    pending_.reset();
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    // The new reader takes the stream's current position as offset, so this has to follow the
    // seekg.
    csv_.emplace(file_, separator_, offset, line);
}

TLinkTable readLinkTable(const std::string& path, const std::optional<TInputData>& defaults) {
    TLinkTableReader reader(path, defaults);
    // Refused rows are kept too, with their error, so the table has an entry for each record read.
    TLinkTable table{reader.header(), {}};
    while (std::optional<TLinkRow> row = reader.next()) table.rows.push_back(std::move(*row));
    return table;
}
