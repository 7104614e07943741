/*
 * Sorts command-line arguments into positionals, flags and named values by a command's rule table,
 * and hands them back through typed getters. parse() checks only names, repeats and the presence
 * of a value. The values stay strings until a command asks for a number, and it is then that the
 * conversion and the range check are made. Failures in either stage are thrown as TavError.
 */
#include "app/calc/calc_options.h"

#include <algorithm>
#include <cctype>

#include "core/field_value.h"
#include "core/input_text.h"
#include "base/tav_error.h"

namespace {

// Null means that no rule has this name. The pointer refers into the caller's table, so it is
// valid only as long as that table is.
const TOptionRule* findRule(std::span<const TOptionRule> rules, std::string_view name) {
    const auto it = std::find_if(rules.begin(), rules.end(),
                                 [&](const TOptionRule& candidate) { return candidate.name == name; });
    return it == rules.end() ? nullptr : &*it;
}

// "-3.5" is a value (a western longitude), and so is "-33.2,-70.5" (a point
// in the south-west); "-x" and "--x" are options.
bool looksLikeOption(std::string_view arg) {
    // The second character decides: "-33.2,-70.5" has a digit there and "-.5" a point, so both are
    // values, although the first is not one number. The cast is needed because isdigit is
    // undefined for negative char values, such as bytes of UTF-8 text.
    const bool signedNumber = arg.size() > 1 && (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.');
    return arg.size() > 1 && arg.front() == '-' && !signedNumber && !parseDecimalNumber(arg);
}

}  // namespace

TCalcOptions TCalcOptions::parse(std::span<const std::string> args, std::span<const TOptionRule> rules) {
    TCalcOptions options;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!looksLikeOption(arg)) {
            options.positionals_.push_back(arg);
            continue;
        }
        // Only the first '=' splits: "--out=a=b.csv" gives the name "--out" and the value
        // "a=b.csv". Without one, find returns npos and substr keeps the whole argument.
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const TOptionRule* option = findRule(rules, name);
        if (!option) throw TavError("Неизвестный параметр " + quotedExcerpt(name) + ".");
        if (options.has(name) && !option->repeatable) throw TavError("Параметр " + quotedExcerpt(name) + " задан дважды.");
        if (!option->takesValue) {
            if (equals != std::string::npos) throw TavError("Параметр " + quotedExcerpt(name) + " не принимает значения.");
            options.flags_.push_back(name);
        } else if (equals != std::string::npos) {
            options.values_[name].push_back(arg.substr(equals + 1));
        } else if (k + 1 < args.size() && !looksLikeOption(args[k + 1])) {
            // ++k consumes the value, so the loop does not take it for a positional. A value that
            // looks like an option is refused in this form and must be written as "--name=-x".
            options.values_[name].push_back(args[++k]);
        } else {
            throw TavError("Для параметра " + quotedExcerpt(name) + " не указано значение.");
        }
    }
    return options;
}

bool TCalcOptions::flag(std::string_view name) const {
    return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

bool TCalcOptions::has(std::string_view name) const {
    return flag(name) || values_.find(name) != values_.end();
}

// For an option given several times this is the first value. front() is valid because parse()
// creates an entry only together with a value. The reference lives as long as this object.
const std::string& TCalcOptions::text(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) throw TavError("Не задан обязательный параметр «" + std::string(name) + "».");
    return it->second.front();
}

std::vector<std::string> TCalcOptions::texts(std::string_view name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? std::vector<std::string>{} : it->second;
}

// An absent option throws in text(), so a caller with a default has to test has() first.
double TCalcOptions::number(std::string_view name, const std::function<bool(double)>& accept,
                            std::string_view acceptedRange) const {
    const std::string& value = text(name);
    const auto number = parseDecimalNumber(value);
    if (!number) {
        throw TavError("Параметр «" + std::string(name) + "»: " + quotedExcerpt(value) + " не является числом.");
    }
    if (!accept(*number)) {
        throw TavError("Параметр «" + std::string(name) + "»: значение " +
                       (value.size() <= kExcerptBytes ? value : quotedExcerpt(value)) +
                       " вне допустимого диапазона (" + std::string(acceptedRange) + ").");
    }
    return *number;
}

double TCalcOptions::number(std::string_view name, const TFieldRange& range) const {
    return number(name, [&range](double v) { return range.accepts(v); }, range.describe());
}
