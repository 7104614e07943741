#pragma once
// Command-line options of tav-calc: "--name value", "--name=value" and bare
// flags, checked against the options a command accepts, plus positional
// arguments. Shared by every command form of the calculator.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_range.h"

struct TOptionRule {
    std::string_view name;  // with its dashes: "--frequency"
    bool takesValue = true; // false for a flag such as "--json"
    bool repeatable = false; // may be given several times ("--export a.tif --export b.kml")
};

class TCalcOptions {
public:
    // Splits `args` (the program name excluded) by `rules`. Throws TavError on an
    // unknown option, an option given twice that is not repeatable, or a value
    // missing after an option.
    static TCalcOptions parse(std::span<const std::string> args, std::span<const TOptionRule> rules);

    bool flag(std::string_view name) const;
    bool has(std::string_view name) const;
    const std::vector<std::string>& positionals() const { return positionals_; }

    // The value of a required option; throws TavError when it is absent.
    const std::string& text(std::string_view name) const;
    // Every value of an option in the order given; empty when it is absent.
    std::vector<std::string> texts(std::string_view name) const;

    // A required option read as a finite decimal number (point as separator)
    // that satisfies `accept`; `acceptedRange` says in words what is accepted
    // ("больше 0"). Throws TavError naming the option otherwise.
    double number(std::string_view name, const std::function<bool(double)>& accept,
                  std::string_view acceptedRange) const;
    // The same with the accepted range of an input field of the window, so the
    // calculator takes what the fields take.
    double number(std::string_view name, const TFieldRange& range) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> values_;
    std::vector<std::string> flags_;
    std::vector<std::string> positionals_;
};
