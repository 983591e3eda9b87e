#pragma once

#include <string>
#include <string_view>
#include <system_error>

// Windows only: the file system's names are UTF-16, the engine's are UTF-8.
namespace sweepwell {

// UTF-8 to UTF-16 and back; a byte sequence that is no UTF-8 becomes U+FFFD.
[[nodiscard]] std::wstring ToWide(std::string_view text);
[[nodiscard]] std::string FromWide(std::wstring_view text);

// The path, made absolute, with the \\?\ prefix that lifts the MAX_PATH limit (and keeps the
// system from reading "CON" or "NUL" as devices). Empty when it cannot be made absolute.
[[nodiscard]] std::wstring ExtendedPath(std::string_view path);

// The path without the \\?\ prefix that the system adds to what it gives back.
[[nodiscard]] std::wstring WithoutExtendedPrefix(std::wstring_view path);

// The wording a Linux run gives for the same failure ("Permission denied"), so messages do not
// depend on the system; the system's own text for errors that have no such counterpart.
[[nodiscard]] std::string WinErrorText(unsigned long error);

// The same failure as an error code, for a std::system_error: the errno value a Linux run
// would give, or the system's own code when there is none.
[[nodiscard]] std::error_code WinErrorCode(unsigned long error);

}  // namespace sweepwell
