#pragma once
// tav-calc started in the background with its output in files, to be
// interrupted as a user would with Ctrl-C.

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "calc_runner.h"

class TBackgroundCalc {
public:
    // `workFolder`, when not empty, is the program's working folder.
    explicit TBackgroundCalc(const std::vector<std::string>& args, const std::string& workFolder = {})
        : outPath_(std::filesystem::absolute("bg_stdout_" + ownSuffix()).string()),
          errPath_(std::filesystem::absolute("bg_stderr_" + ownSuffix()).string())
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!workFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
        std::vector<std::string> argvText{TAV_CALC_PATH};
        argvText.insert(argvText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& arg : argvText)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, TAV_CALC_PATH, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~TBackgroundCalc()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove(outPath_);
        std::filesystem::remove(errPath_);
    }
    TBackgroundCalc(const TBackgroundCalc&) = delete;
    TBackgroundCalc& operator=(const TBackgroundCalc&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    std::string err() const { return readWholeText(errPath_); }
    std::string out() const { return readWholeText(outPath_); }

    // Waits up to `limit` for `part` to appear on standard error.
    bool waitForError(const std::string& part, std::chrono::seconds limit) const
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (err().find(part) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // Sends the signal (SIGINT: Ctrl-C; SIGTERM: scancel, a time limit) and
    // returns the exit status (-1 when not a normal exit).
    int interrupt(int signal = SIGINT)
    {
        kill(pid_, signal);
        return wait();
    }

    // Waits for the program to end and returns its exit status (-1 when not a normal exit).
    int wait()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // Several programs of one test process run at once: each writes files of its own.
    static std::string ownSuffix()
    {
        static int started = 0;
        return std::to_string(getpid()) + "_" + std::to_string(started++);
    }

    std::string outPath_, errPath_;
    pid_t pid_ = -1;
    bool ended_ = false;
};
