/*
 * Converts between the program's UTF-8 paths and the wide, prefixed form that Windows calls take,
 * and turns Windows error numbers into codes and messages. ExtendedPath goes from UTF-8 to an
 * absolute prefixed path, and WithoutExtendedPrefix undoes the prefix for display or further use.
 * Failures with a POSIX counterpart are reported through it, so both error functions consult the
 * same table first. An empty result from ExtendedPath means the path could not be converted.
 */
#include "WinPath.h"

#include <windows.h>

#include <cerrno>
#include <system_error>

namespace sweepwell {
namespace {

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";

// The errno value whose text a Linux run would show for the same failure; 0 for none.
int PosixCounterpart(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            // No errno value is 0, so callers can take it as "use the system's own error".
            return 0;
    }
}

}  // namespace

std::wstring ToWide(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // The first call only measures. Passing the size explicitly means text needs no terminator and
    // none is counted in the length.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::wstring ExtendedPath(std::string_view path) {
    const std::wstring wide = ToWide(path);
    // The calls below take a terminated string, so a NUL inside would silently name a different,
    // shorter path.
    if (wide.empty() || wide.find(L'\0') != std::wstring::npos) {
        return {};
    }
    if (wide.starts_with(kExtended)) {
        return wide;
    }
    // Makes it absolute and turns '/' into '\': the prefix takes the rest literally.
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return {};
    }
    // The measured size counts the terminator, the second call's length does not: "C:\a" gives 5,
    // then 4. A length not below size means the path outgrew the buffer between the calls, for
    // instance after a change of current directory.
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return {};
    }
    full.resize(length);
    if (full.starts_with(L"\\\\")) {
        // The UNC prefix replaces the two leading backslashes, so \\server\share becomes
        // \\?\UNC\server\share.
        return std::wstring(kExtendedUnc) + full.substr(2);  // \\server\share\...
    }
    return std::wstring(kExtended) + full;
}

std::wstring WithoutExtendedPrefix(std::wstring_view path) {
    // Tested first, since the plain prefix also begins every UNC one and would leave
    // "UNC\server\share".
    if (path.starts_with(kExtendedUnc)) {
        return L"\\\\" + std::wstring(path.substr(kExtendedUnc.size()));
    }
    if (path.starts_with(kExtended)) {
        return std::wstring(path.substr(kExtended.size()));
    }
    return std::wstring(path);
}

std::error_code WinErrorCode(unsigned long error) {
    if (const int posix = PosixCounterpart(error); posix != 0) {
        return {posix, std::generic_category()};
    }
    return {static_cast<int>(error), std::system_category()};
}

std::string WinErrorText(unsigned long error) {
    if (const int posix = PosixCounterpart(error); posix != 0) {
        return std::generic_category().message(posix);
    }
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast and the
    // LocalFree. Inserts are ignored because no arguments are passed for placeholders such as %1.
    // On failure text stays null, which LocalFree accepts.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length == 0 ? std::wstring() : std::wstring(text, length);
    ::LocalFree(text);
    // System messages end in a full stop and a line break, which would spoil a message placed
    // within a line.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L'.' || message.back() == L' ')) {
        message.pop_back();
    }
    return message.empty() ? "system error " + std::to_string(error) : FromWide(message);
}

}  // namespace sweepwell
