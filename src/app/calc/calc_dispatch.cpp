#include "app/calc/calc_dispatch.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>

#include "app/calc/batch_command.h"
#include "app/calc/batch_merge.h"
#include "app/calc/calc_command.h"
#include "app/calc/interference_command.h"
#include "app/calc/link_command.h"
#include "app/calc/model_command.h"
#include "app/tav_version.h"
#include "core/input_text.h"
#include "base/tav_error.h"

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitFailure = 1;

// Every command form of the program; a new form is one more entry here. The
// link calculation has no command word: it runs when the first argument names
// no other command.
std::span<const TCalcCommand* const> commands() {
    static const std::array all{&linkCommand(), &modelCommand(), &batchCommand(), &batchMergeCommand(),
                                  &interferenceCommand()};
    return all;
}

std::string usage() {
    std::string text = "Использование:\n";
    for (const TCalcCommand* command : commands()) text += "  tav-calc " + std::string(command->usage) + "\n";
    return text + "  tav-calc --help\n  tav-calc --version\n";
}

// An argument that can start the link calculation: an option, an existing
// file or a name of an input-data file.
bool startsLinkCalculation(const std::string& arg) {
    std::error_code ec;
    return arg.starts_with('-') || arg.ends_with(".dat") || std::filesystem::exists(arg, ec);
}

// The command named by the first argument, or the one without a command word.
const TCalcCommand& commandFor(std::span<const std::string> args) {
    const auto it = std::find_if(commands().begin(), commands().end(), [&](const TCalcCommand* command) {
        return !command->name.empty() && command->name == args.front();
    });
    if (it != commands().end()) return **it;
    if (!startsLinkCalculation(args.front())) {
        throw TavError("Неизвестная команда " + quotedExcerpt(args.front()) + ": это не команда и не файл исходных данных.");
    }
    return linkCommand();
}

// The report as printed, and the exit status.
std::pair<std::string, int> runCommand(std::span<const std::string> args) {
    const TCalcCommand& command = commandFor(args);
    const TCalcOptions options =
        TCalcOptions::parse(command.name.empty() ? args : args.subspan(1), command.options);
    const TCalcReport report = command.run(options);
    return {options.flag(kJsonFlag) ? report.json() : report.text(), report.exitStatus()};
}

}  // namespace

int runCalc(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "tav-calc: не задана команда.\n" << usage();
        return kExitBadInput;
    }
    if (args.front() == "--help" || args.front() == "-h") {
        out << usage();
        for (const TCalcCommand* command : commands()) out << command->notes;
        return 0;
    }
    if (args.front() == "--version") {
        out << "tav-calc " << kTavVersion << '\n';
        return 0;
    }
    try {
        // The whole report is built before anything is printed, so a failure
        // leaves standard output empty.
        const auto [report, status] = runCommand(args);
        out << report << std::flush;
        return status;
    } catch (const TavError& e) {
        err << "tav-calc: " << e.what() << "\n";
        return kExitBadInput;
    } catch (const std::exception& e) {
        err << "tav-calc: внутренняя ошибка: " << e.what() << "\n";
        return kExitFailure;
    }
}
