/*
 * Runs the program under test as a child process and gives back its exit status and what it wrote.
 * RunCli prepares the arguments and a place for each stream before the fork, StartChild redirects
 * to them and replaces the child, and the parent then collects the results. Files can take any
 * amount of output while the parent merely waits; a terminal has to be emptied while the child
 * runs.
 */
#include "CliProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace sweepwell::cli::testing {
namespace {

constexpr uid_t kNobody = 65534;

// A temporary file that disappears with the object.
class TempFile {
public:
    TempFile() {
        char name[] = "/tmp/sweepwell-cli-test-XXXXXX";
        fd_ = mkstemp(name);
        if (fd_ < 0) {
            throw std::runtime_error("cannot create a temporary file");
        }
        // mkstemp writes the final name over the X's in the array, so the path can be copied only
        // now.
        path_ = name;
    }
    ~TempFile() {
        close(fd_);
        unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    [[nodiscard]] int Fd() const { return fd_; }
    // Opens the file anew by its path, so reading starts at the first byte, wherever the child's
    // writes left the offset of fd_.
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

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(const std::string& program, char* const* argv,
                             const CliRunSettings& settings, int out, int err) {
    const int in = open("/dev/null", O_RDONLY);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
        dup2(err, STDERR_FILENO) < 0) {
        // A failed setup reaches the parent as Status 127. _exit skips the exit handlers and
        // stream buffers copied from the parent.
        _exit(127);
    }
    if (!settings.WorkingDirectory.empty() && chdir(settings.WorkingDirectory.c_str()) != 0) {
        _exit(127);
    }
    // The order matters: changing the groups needs root's rights, which setuid gives up.
    if (settings.Unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        _exit(127);
    }
    execve(program.c_str(), argv, environ);
    _exit(127);
}

}  // namespace

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CliRun RunCli(const std::vector<std::string>& args, const CliRunSettings& settings) {
    const std::string program = SWEEPWELL_CLI_PATH;
    // Built before the fork, since allocating in the child may not be safe. The pointers lead into
    // program and args, so neither may change before execve.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    TempFile out;
    TempFile err;
    int terminal = -1;
    int terminalChild = -1;
    if (settings.ErrorOnTerminal &&
        openpty(&terminal, &terminalChild, nullptr, nullptr, nullptr) != 0) {
        throw std::runtime_error("cannot open a pseudo-terminal");
    }
    int closedPipe[2] = {-1, -1};
    if (settings.OutputClosed) {
        if (pipe(closedPipe) != 0) {
            throw std::runtime_error("cannot open a pipe");
        }
        close(closedPipe[0]);  // the reader is gone before the first write
    }
    const int childOut = settings.OutputClosed ? closedPipe[1] : out.Fd();
    const int childErr = settings.ErrorOnTerminal ? terminalChild : err.Fd();

    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot start " + program);
    }
    if (pid == 0) {
        StartChild(program, argv.data(), settings, childOut, childErr);
    }
    if (settings.OutputClosed) {
        close(closedPipe[1]);
    }

    CliRun run;
    if (settings.ErrorOnTerminal) {
        // Were this end still open here, Drain would wait on after the child's exit. Draining
        // precedes waitpid because a child blocked on a full terminal buffer would never exit.
        close(terminalChild);
        run.Err = Drain(terminal);
        close(terminal);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = out.Contents();
    if (!settings.ErrorOnTerminal) {
        run.Err = err.Contents();
    }
    return run;
}

}  // namespace sweepwell::cli::testing
