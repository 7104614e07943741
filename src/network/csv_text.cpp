#include "network/csv_text.h"

namespace {

// Reads the records of a CSV text one character at a time.
class TCsvReader {
public:
    explicit TCsvReader(std::string_view text) : text_(text) {}

    std::optional<std::vector<TCsvRecord>> records(std::string& error) {
        std::vector<TCsvRecord> out;
        while (pos_ < text_.size()) {
            TCsvRecord record{{}, line_};
            if (!readRecord(record.fields, error)) return std::nullopt;
            const bool empty = record.fields.size() == 1 && record.fields.front().empty();
            if (!empty) out.push_back(std::move(record));
        }
        return out;
    }

private:
    // One record up to and including its line end.
    bool readRecord(std::vector<std::string>& fields, std::string& error) {
        for (;;) {
            std::string field;
            if (!readField(field, error)) return false;
            fields.push_back(std::move(field));
            if (pos_ >= text_.size()) return true;
            const char separator = text_[pos_++];
            if (separator == ',') continue;
            if (separator == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            ++line_;
            return true;
        }
    }

    bool readField(std::string& field, std::string& error) {
        if (pos_ < text_.size() && text_[pos_] == '"') return readQuotedField(field, error);
        while (pos_ < text_.size() && !endsField(text_[pos_])) {
            if (text_[pos_] == '"') {
                error = "строка " + std::to_string(line_) + ": кавычка внутри поля без кавычек";
                return false;
            }
            field += text_[pos_++];
        }
        return true;
    }

    bool readQuotedField(std::string& field, std::string& error) {
        const int startLine = line_;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == '"' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                field += '"';
                ++pos_;
            } else if (c == '"') {
                ++pos_;
                if (pos_ < text_.size() && !endsField(text_[pos_])) {
                    error = "строка " + std::to_string(line_) + ": после закрывающей кавычки нет запятой";
                    return false;
                }
                return true;
            } else {
                if (c == '\n') ++line_;
                field += c;
            }
        }
        error = "строка " + std::to_string(startLine) + ": поле в кавычках не закрыто";
        return false;
    }

    static bool endsField(char c) { return c == ',' || c == '\n' || c == '\r'; }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

std::optional<std::vector<TCsvRecord>> parseCsv(std::string_view text, std::string& error) {
    return TCsvReader(text).records(error);
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) out += (k == 0 ? "" : ",") + csvField(fields[k]);
    return out + "\n";
}
