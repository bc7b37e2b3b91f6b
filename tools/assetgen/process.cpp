/*
 * Runs a child program to its end, either collecting what it writes to standard output or feeding
 * it bytes on standard input. Both ways make a pipe, start the child on one end, close the
 * parent's copy of that end, move the data and then reap the child. Errors come back as text, and
 * an empty string means success.
 */
#include "tools/assetgen/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace assetgen {

namespace {

// Starts argv[0] from PATH with the given standard input and output (-1: inherit).
// Every pipe is made close-on-exec, so a child started by another thread never holds
// a pipe end open and an encoder always sees the end of its input.
std::string spawn(const std::vector<std::string>& argv, int in, int out, pid_t& pid) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made by dup2 loses the close-on-exec flag, so the child keeps this one end
    // while the pipe's original descriptors close at exec.
    if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number rather than setting errno, hence rc here.
    if (rc != 0) return "cannot start " + argv[0] + ": " + std::strerror(rc);
    return {};
}

std::string waitFor(pid_t pid, const std::string& name) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return "cannot wait for " + name + ": " + std::strerror(errno);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFSIGNALED(status)) return name + " was killed by signal " + std::to_string(WTERMSIG(status));
    return name + " failed with exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

// A failed start leaves `output` as it was; a later failure leaves in it the bytes read so far.
std::string runForOutput(const std::vector<std::string>& argv, std::vector<std::uint8_t>& output) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
    pid_t pid = 0;
    std::string error = spawn(argv, -1, fds[1], pid);
    // While the parent held this write end, read would never report the end of the output and the
    // loop below would hang.
    close(fds[1]);
    if (!error.empty()) {
        close(fds[0]);
        return error;
    }
    output.clear();
    std::uint8_t buffer[65536];
    std::string readError;
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readError = "cannot read from " + argv[0] + ": " + std::strerror(errno);
        if (n <= 0) break;
        output.insert(output.end(), buffer, buffer + n);
    }
    close(fds[0]);
    // Waiting comes after draining, since a child blocked on a full pipe would never exit. Its own
    // failure outranks a read error.
    std::string result = waitFor(pid, argv[0]);
    return !result.empty() ? result : readError;
}

std::string runWithInput(const std::vector<std::string>& argv, const std::vector<std::uint8_t>& input) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
    pid_t pid = 0;
    std::string error = spawn(argv, fds[0], -1, pid);
    close(fds[0]);
    if (!error.empty()) {
        close(fds[1]);
        return error;
    }
    std::size_t done = 0;
    std::string writeError;
    while (done < input.size()) {
        ssize_t n = write(fds[1], input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            writeError = "cannot feed " + argv[0] + ": " + std::strerror(errno);
            break;
        }
        // A write may take only part: of 100000 bytes, if 65536 go, the next starts there with
        // 34464 left.
        done += static_cast<std::size_t>(n);
    }
    // Closing marks the end of input; a child that reads until then would otherwise keep waitFor
    // waiting forever.
    close(fds[1]);
    std::string result = waitFor(pid, argv[0]);
    return !result.empty() ? result : writeError;
}

}  // namespace assetgen
