/*
 * Builds a JSON object as text. Each add overload turns its value into JSON at once and hands it
 * to addRaw, which stores it under its name; text() and line() then only join the stored members,
 * in the order they were added. Both can be called repeatedly, and more members may be added in
 * between.
 */
#include "io/json_object.h"

#include "io/json_text.h"

namespace {

// `format` must return valid JSON for one element. No values give "[]", and 1 and 2 give "[1, 2]".
template <class T, class Format>
std::string jsonArray(std::span<const T> values, Format format) {
    std::string out = "[";
    for (std::size_t k = 0; k < values.size(); ++k) out += (k == 0 ? "" : ", ") + format(values[k]);
    return out + "]";
}

// The members of a nested object one level further in.
std::string indented(const std::string& objectText) {
    std::string out;
    for (const char c : objectText) {
        out += c;
        if (c == '\n') out += "  ";
    }
    return out;
}

// A JSON text without its line breaks and the indentation after them; a
// string never holds a raw line break, so only layout is removed.
std::string joinedLines(const std::string& json) {
    std::string out;
    for (std::size_t k = 0; k < json.size(); ++k) {
        if (json[k] != '\n') {
            out += json[k];
            continue;
        }
        while (k + 1 < json.size() && json[k + 1] == ' ') ++k;
    }
    return out;
}

}  // namespace

// Takes `json` as it is, so it must already be valid JSON; the name is escaped later, in text().
// Returning the object lets calls be chained.
TJsonObject& TJsonObject::addRaw(std::string_view name, std::string json) {
    members_.emplace_back(std::string(name), std::move(json));
    return *this;
}

TJsonObject& TJsonObject::add(std::string_view name, double value) { return addRaw(name, jsonNumber(value)); }

TJsonObject& TJsonObject::add(std::string_view name, std::int64_t value) {
    return addRaw(name, std::to_string(value));
}

TJsonObject& TJsonObject::add(std::string_view name, const std::string& value) {
    return addRaw(name, jsonString(value));
}

TJsonObject& TJsonObject::add(std::string_view name, std::span<const double> values) {
    return addRaw(name, jsonArray(values, jsonNumber));
}

TJsonObject& TJsonObject::add(std::string_view name, std::span<const std::int32_t> values) {
    return addRaw(name, jsonArray(values, [](std::int32_t v) { return std::to_string(v); }));
}

TJsonObject& TJsonObject::add(std::string_view name, std::span<const std::uint8_t> values) {
    // to_string promotes the byte to int, so it is written as a number and not as a character.
    return addRaw(name, jsonArray(values, [](std::uint8_t v) { return std::to_string(v); }));
}

TJsonObject& TJsonObject::add(std::string_view name, std::span<const std::string> values) {
    return addRaw(name, jsonArray(values, jsonString));
}

TJsonObject& TJsonObject::add(std::string_view name, const TJsonObject& object) {
    // The nested object is stored as finished text, so members added to it afterwards do not
    // appear here.
    std::string text = object.text();
    text.pop_back();  // the nested object's closing line feed
    return addRaw(name, indented(text));
}

TJsonObject& TJsonObject::add(std::string_view name, std::span<const TChartPoint> points) {
    // Each point becomes a pair, so the result is an array of [x, y] arrays.
    return addRaw(name, jsonArray(points, [](const TChartPoint& p) {
                      return "[" + jsonNumber(p.x) + ", " + jsonNumber(p.y) + "]";
                  }));
}

std::string TJsonObject::text() const {
    // Without this case an empty object would come out as a brace, an empty line and a closing
    // brace.
    if (members_.empty()) return "{}\n";
    std::string out = "{";
    for (std::size_t k = 0; k < members_.size(); ++k) {
        // The separator goes before each member, which leaves no comma after the last one.
        out += (k == 0 ? "\n  " : ",\n  ") + jsonString(members_[k].first) + ": " + members_[k].second;
    }
    return out + "\n}\n";
}

std::string TJsonObject::line() const {
    std::string json = text();
    // Drops the closing line feed; joinedLines removes the others with their indentation. Members
    // a = 1 and b = 2 give {"a": 1,"b": 2}, with no space after the comma between them.
    json.pop_back();
    return joinedLines(json);
}
