#include "CliProcess.h"

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace sweepwell::cli::testing {
namespace {

// A temporary file that disappears with the object.
class TempFile {
public:
    TempFile() {
        char name[] = "/tmp/sweepwell-cli-test-XXXXXX";
        fd_ = mkstemp(name);
        if (fd_ < 0) {
            throw std::runtime_error("cannot create a temporary file");
        }
        path_ = name;
    }
    ~TempFile() {
        close(fd_);
        unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    [[nodiscard]] int Fd() const { return fd_; }
    [[nodiscard]] std::string Contents() const { return ReadBytes(path_); }

private:
    int fd_ = -1;
    std::string path_;
};

std::string Drain(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return text;  // end, or EIO once the other side of a terminal has closed
        }
    }
}

}  // namespace

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// Runs command (a program found on PATH, then its arguments) and waits for it.
CliRun Run(const std::vector<std::string>& command, bool errorOnTerminal) {
    const std::string& program = command.front();
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    TempFile out;
    TempFile err;
    int terminal = -1;
    int terminalChild = -1;
    if (errorOnTerminal && openpty(&terminal, &terminalChild, nullptr, nullptr, nullptr) != 0) {
        throw std::runtime_error("cannot open a pseudo-terminal");
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.Fd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorOnTerminal ? terminalChild : err.Fd(),
                                     STDERR_FILENO);
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }

    CliRun run;
    if (errorOnTerminal) {
        close(terminalChild);
        run.Err = Drain(terminal);
        close(terminal);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = out.Contents();
    if (!errorOnTerminal) {
        run.Err = err.Contents();
    }
    return run;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, bool errorOnTerminal) {
    std::vector<std::string> command{SWEEPWELL_CLI_PATH};
    command.insert(command.end(), args.begin(), args.end());
    return Run(command, errorOnTerminal);
}

CliRun RunCliThrough(const std::vector<std::string>& launcher,
                     const std::vector<std::string>& args) {
    std::vector<std::string> command = launcher;
    command.emplace_back(SWEEPWELL_CLI_PATH);
    command.insert(command.end(), args.begin(), args.end());
    return Run(command, false);
}

}  // namespace sweepwell::cli::testing
