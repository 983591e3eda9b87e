// A small file on Windows: opened by its wide \\?\ path, then asked what it is, since opening
// a pipe or a device by name does not wait the way it does on Linux.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "files/SmallFile.h"
#include "files/WinHandle.h"
#include "files/WinPath.h"

namespace sweepwell {
namespace {

SmallFile Refused(std::string reason) {
    return {std::nullopt, std::move(reason), false};
}

}  // namespace

SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes) {
    const std::wstring full = ExtendedPath(path);
    if (full.empty()) {
        return Refused(WinErrorText(ERROR_FILE_NOT_FOUND));
    }
    // The backup flag lets a folder open too, so that it is named as one.
    const WinHandle file(::CreateFileW(
        full.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsOpen()) {
        return Refused(WinErrorText(::GetLastError()));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(file.Get(), &info) == 0) {
        return Refused(WinErrorText(::GetLastError()));
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Refused(std::generic_category().message(EISDIR));
    }
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        return Refused("not a regular file");
    }
    const std::uint64_t size =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32U) | info.nFileSizeLow;
    if (size > maxBytes) {
        return {std::nullopt, {}, true};
    }
    // One byte more than allowed tells a file that grew past the limit since.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes) {
                return {std::nullopt, {}, true};
            }
            bytes.resize(std::min(maxBytes + 1, got * 2));
        }
        DWORD read = 0;
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1U << 30));
        if (::ReadFile(file.Get(), bytes.data() + got, wanted, &read, nullptr) == 0) {
            return Refused(WinErrorText(::GetLastError()));
        }
        if (read == 0) {
            break;
        }
        got += read;
    }
    bytes.resize(got);
    return {std::move(bytes), {}, false};
}

}  // namespace sweepwell
