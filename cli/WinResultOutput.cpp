// Standard output and the output file's check on Windows.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "ResultOutput.h"
#include "files/WinPath.h"

namespace sweepwell::cli {

Delivery WriteStandardOutput(std::string_view bytes, std::ostream& messages) {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so larger results go out in pieces: 2.5 GiB needs at
        // least three calls. The cap also keeps the cast to DWORD from losing bits.
        constexpr std::size_t kMostAtOnce = 1U << 30;
        DWORD written = 0;
        const auto size = static_cast<DWORD>(std::min(bytes.size(), kMostAtOnce));
        // A call that succeeds but writes nothing also counts as a failure; otherwise bytes would
        // never shrink and the loop would not end.
        if (::WriteFile(out, bytes.data(), size, &written, nullptr) == 0 || written == 0) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA) {
                return Delivery::ReaderGone;  // nobody wants the rest; nothing to say either
            }
            // With nothing written and no error code set, the system's text for code 0 would
            // report success, so a write fault is named instead.
            messages << "sweepwell-cli: cannot write to standard output: "
                     << WinErrorText(written == 0 && error == 0 ? ERROR_WRITE_FAULT : error)
                     << '\n';
            return Delivery::Failed;
        }
        // A call may take fewer bytes than offered; the next round starts at the first unwritten
        // one.
        bytes.remove_prefix(written);
    }
    return Delivery::Written;
}

std::optional<std::string> WhyCannotWrite(const std::string& path) {
    const std::wstring full = ExtendedPath(path);
    if (full.empty()) {
        return WinErrorText(ERROR_INVALID_NAME);
    }
    DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // The attribute call succeeded, so there is no last error to report; the reason comes
            // from the errno texts.
            return std::generic_category().message(EISDIR);
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return WinErrorText(ERROR_ACCESS_DENIED);
        }
        return std::nullopt;
    }
    // Taken before the second attribute call below, which can overwrite it.
    const DWORD error = ::GetLastError();
    // Only a missing last component leads on to the folder check; a missing folder further up
    // usually gives a path-not-found error, returned here as the reason.
    if (error != ERROR_FILE_NOT_FOUND) {
        return WinErrorText(error);
    }
    // A new file: its folder must be there.
    attributes = ::GetFileAttributesW(full.substr(0, full.rfind(L'\\')).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return WinErrorText(::GetLastError());
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return std::generic_category().message(ENOTDIR);
    }
    return std::nullopt;
}

}  // namespace sweepwell::cli
