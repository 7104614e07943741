#pragma once
// Runs the tav-calc program built beside the tests with given arguments and
// collects what it wrote and how it ended.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

struct TCalcRun {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out, err;
};

inline std::string readWholeText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// `workFolder`, when not empty, is the program's working folder (its
// geoData.cfg); relative file arguments are then relative to it.
inline TCalcRun runTavCalc(const std::vector<std::string>& args, const std::string& workFolder = {}) {
    // ctest runs the tests of this folder in parallel processes that share the
    // working folder: each process writes files of its own.
    const std::string suffix = std::to_string(getpid()) + ".txt";
    const std::string outPath = "calc_stdout_" + suffix, errPath = "calc_stderr_" + suffix;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());

    std::vector<std::string> argvText{TAV_CALC_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : argvText) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, TAV_CALC_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " TAV_CALC_PATH);
    int status = 0;
    waitpid(pid, &status, 0);

    TCalcRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readWholeText(outPath);
    run.err = readWholeText(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}
