// The terminal on Windows: a console, or a file or pipe in its place.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "Terminal.h"
#include "files/WinPath.h"

namespace sweepwell::cli {

void PrepareStandardStreams() {
    // Binary streams: "\n" stays one byte, so a file or pipe gets what a Linux run writes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A console shows the UTF-8 the program writes as the characters it means.
    ::SetConsoleOutputCP(CP_UTF8);
}

std::vector<std::string> CommandLineArguments(int /*argc*/, char** /*argv*/) {
    // argv holds the arguments in the console's code page, which loses most names.
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(FromWide(wide[i]));
    }
    ::LocalFree(static_cast<void*>(wide));
    return arguments;
}

bool StandardErrorIsTerminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

std::size_t StandardErrorWidth() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &info) != 0) {
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        if (columns > 0) {
            return static_cast<std::size_t>(columns);
        }
    }
    return 80;
}

}  // namespace sweepwell::cli
