// The scenario runner started from a test as a process of its own, as CI and developers
// start it: its standard input from /dev/null, its error lines into a log.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace runner_process {

inline std::string runnerPath() {
    return (std::filesystem::path(GT_BINARY_DIR) / "tools" / "scenario-runner").string();
}

struct RunnerOptions {
    std::string errorLog;       // standard error goes here; empty: /dev/null
    std::string workingFolder;  // where the shots a script takes land; empty: this one
    bool quiet = false;         // standard output to /dev/null as well
};

// Starts the runner with `args` (the arguments after its own path); the process id, or -1.
inline pid_t startRunner(const std::vector<std::string>& args, const RunnerOptions& options = {}) {
    std::vector<std::string> all = {runnerPath()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (options.quiet) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string log = options.errorLog.empty() ? "/dev/null" : options.errorLog;
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!options.workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The runner's exit status; 128 and the signal when one ended it; -1 for no process.
inline int waitRunner(pid_t pid) {
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

inline int runRunner(const std::vector<std::string>& args, const RunnerOptions& options = {}) {
    return waitRunner(startRunner(args, options));
}

}  // namespace runner_process
