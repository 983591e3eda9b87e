#include "Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

namespace sweepwell::cli {

void PrepareStandardStreams() {
    // A reader that goes away ("| head -1") makes writes fail with EPIPE, which ends the run
    // quietly with status 2, instead of killing the process with a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Likewise a file-size limit makes a write fail with EFBIG, named in a message, and the
    // unfinished temporary file is removed, instead of a kill that would leave it behind.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

std::size_t StandardErrorWidth() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

}  // namespace sweepwell::cli
