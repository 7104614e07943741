#include "app/calc/calc_report.h"

#include "io/json_text.h"

namespace {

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

std::string TCalcReport::text() const {
    if (composed_) return composed_->first;
    std::string out;
    for (const auto& [name, value] : entries_) out += name + ": " + textValue(value) + "\n";
    return out;
}

std::string TCalcReport::json() const {
    if (composed_) return composed_->second;
    std::string out = "{";
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        out += (k == 0 ? "\n  " : ",\n  ") + jsonString(entries_[k].first) + ": " + jsonValue(entries_[k].second);
    }
    return out + "\n}\n";
}
