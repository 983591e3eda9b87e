// The temporary file on Windows: created beside the target under a wide \\?\ path, flushed,
// then moved over the target in one step that reaches the disk before it returns.
#include <windows.h>

#include <algorithm>
#include <random>
#include <string>
#include <system_error>

#include "files/TemporaryFile.h"
#include "files/TemporaryName.h"
#include "files/WinHandle.h"
#include "files/WinPath.h"

namespace sweepwell {

struct TemporaryFile::Handle {
    // Opened with share mode 0, so nothing else can open the file meanwhile; it must be closed
    // before the file is moved or deleted.
    WinHandle File;
    std::wstring Path;    // of the temporary file
    std::wstring Target;  // where it goes
};

namespace {

// u8string gives UTF-8 whatever the code page, but in char8_t, so the bytes are copied over into a
// plain string.
std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Errors name the target, the path the caller knows, not the temporary file.
[[noreturn]] void Fail(DWORD error, const std::filesystem::path& target) {
    throw std::system_error(WinErrorCode(error), Utf8(target));
}

}  // namespace

TemporaryFile::TemporaryFile(std::filesystem::path target)
    : target_(std::move(target)), file_(std::make_unique<Handle>()) {
    file_->Target = ExtendedPath(Utf8(target_));
    const std::size_t cut = file_->Target.rfind(L'\\');
    if (file_->Target.empty() || cut == std::wstring::npos) {
        Fail(ERROR_INVALID_NAME, target_);
    }
    const std::wstring folder = file_->Target.substr(0, cut + 1);
    const std::wstring name = file_->Target.substr(cut + 1);
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32U) ^ seed());
    constexpr int kAttempts = 100;
    // CREATE_NEW fails on a name that is taken, so an existing file is not overwritten. Such a
    // clash draws another name, up to 100 times.
    for (int attempt = 0; attempt < kAttempts && !file_->File.IsOpen(); ++attempt) {
        file_->Path = folder + TemporaryName(std::wstring_view(name), random);
        file_->File = WinHandle(::CreateFileW(file_->Path.c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD error = ::GetLastError();
        if (!file_->File.IsOpen() && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            Fail(error, target_);
        }
    }
    if (!file_->File.IsOpen()) {
        Fail(ERROR_FILE_EXISTS, target_);
    }
}

TemporaryFile::~TemporaryFile() {
    file_->File.Close();
    if (!committed_) {
        ::DeleteFileW(file_->Path.c_str());
    }
}

void TemporaryFile::Write(std::string_view bytes) {
    // WriteFile counts in a DWORD, so large input goes in pieces of at most 1 GiB: 2.5 GiB takes
    // at least three calls. A short write just leaves more for the next turn.
    while (!bytes.empty()) {
        constexpr std::size_t kMostAtOnce = 1U << 30;
        const auto size = static_cast<DWORD>(std::min(bytes.size(), kMostAtOnce));
        DWORD written = 0;
        if (::WriteFile(file_->File.Get(), bytes.data(), size, &written, nullptr) == 0) {
            Fail(::GetLastError(), target_);
        }
        // Without this, a call that succeeds but takes no bytes would repeat forever.
        if (written == 0) {
            Fail(ERROR_WRITE_FAULT, target_);
        }
        bytes.remove_prefix(written);
    }
}

void TemporaryFile::Commit() {
    if (::FlushFileBuffers(file_->File.Get()) == 0) {
        Fail(::GetLastError(), target_);
    }
    file_->File.Close();
    if (::MoveFileExW(file_->Path.c_str(), file_->Target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        Fail(::GetLastError(), target_);
    }
    // Set last, so that after a failed flush or move the destructor still deletes the temporary
    // file.
    committed_ = true;
}

void RefuseUnwritableFile(const std::filesystem::path& path) {
    const std::wstring full = ExtendedPath(Utf8(path));
    const DWORD attributes =
        full.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(full.c_str());
    // A path with no attributes to read passes, as a new file must; so does a folder, whose
    // read-only flag does not forbid writing into it.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        Fail(ERROR_ACCESS_DENIED, path);
    }
}

}  // namespace sweepwell
