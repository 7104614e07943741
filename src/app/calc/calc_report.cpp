/*
 * Renders a report either as "name: value" lines or as an indented JSON object, walking the plain
 * entries first and then the nested objects, each in the order added. Both walks recurse into
 * nested reports and differ in how they carry depth: a name prefix for text, an indent for JSON. A
 * composed report skips the walk.
 */
#include "app/calc/calc_report.h"

#include "io/json_text.h"

namespace {

// Merges the lambdas into one callable, so that std::visit chooses the branch by the type held. A
// type added to TValue needs a branch in both functions below.
template <class... Ts>
struct TOverloaded : Ts... {
    using Ts::operator()...;
};
// clang 14 does not yet deduce the aggregate's arguments by itself.
template <class... Ts>
TOverloaded(Ts...) -> TOverloaded<Ts...>;

std::string textValue(const TCalcReport::TValue& value) {
    return std::visit(TOverloaded{
                          [](double v) { return formatRoundTrip(v); },
                          [](std::int64_t v) { return std::to_string(v); },
                          [](bool v) { return std::string(v ? "true" : "false"); },
                          [](const std::string& v) { return v; },
                      },
                      value);
}

std::string jsonValue(const TCalcReport::TValue& value) {
    return std::visit(TOverloaded{
                          [](double v) { return jsonNumber(v); },
                          [](std::int64_t v) { return std::to_string(v); },
                          [](bool v) { return std::string(v ? "true" : "false"); },
                          [](const std::string& v) { return jsonString(v); },
                      },
                      value);
}

}  // namespace

TCalcReport TCalcReport::composed(std::string text, std::string json) {
    TCalcReport report;
    report.composed_.emplace(std::move(text), std::move(json));
    return report;
}

// The prefix grows with each level: entry "n" = 3 in object "sum" prints as "sum.n: 3".
std::string TCalcReport::textLines(const std::string& prefix) const {
    std::string out;
    for (const auto& [name, value] : entries_) out += prefix + name + ": " + textValue(value) + "\n";
    for (const auto& [name, object] : objects_) out += object.textLines(prefix + name + ".");
    return out;
}

// The separator is written before a member, not after it, and `first` is shared by both loops, so
// no comma trails whichever of the two lists is empty.
std::string TCalcReport::jsonObject(const std::string& indent) const {
    const std::string inner = indent + "  ";
    std::string out = "{";
    bool first = true;
    const auto member = [&](const std::string& name, const std::string& json) {
        out += (first ? "\n" : ",\n") + inner + jsonString(name) + ": " + json;
        first = false;
    };
    for (const auto& [name, value] : entries_) member(name, jsonValue(value));
    for (const auto& [name, object] : objects_) member(name, object.jsonObject(inner));
    return out + "\n" + indent + "}";
}

// composed_ is consulted only here and in json(), not in the recursive walk, so a composed report
// cannot serve as a nested object.
std::string TCalcReport::text() const {
    if (composed_) return composed_->first;
    return textLines("");
}

std::string TCalcReport::json() const {
    if (composed_) return composed_->second;
    return jsonObject("") + "\n";
}
