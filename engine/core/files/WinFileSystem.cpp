// The disk on Windows: wide-character calls on \\?\ paths, so any name and any depth of folders
// (up to the system's 32,767 characters) is reached; links and junctions are followed.
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "FileSystem.h"
#include "WinHandle.h"
#include "WinPath.h"

namespace sweepwell {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] void Fail(DWORD error) {
    throw std::runtime_error(WinErrorText(error));
}

// The entry at an extended path, links followed; the backup flag lets a folder open too.
WinHandle OpenEntry(const std::wstring& path, DWORD access, DWORD flags = 0) {
    if (path.empty()) {
        ::SetLastError(ERROR_INVALID_NAME);
        return {};
    }
    return WinHandle(::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr));
}

bool IsNothingThere(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE:
        case ERROR_CANT_RESOLVE_FILENAME:  // a loop of links
        case ERROR_FILENAME_EXCED_RANGE:
            return true;
        default:
            return false;
    }
}

struct EntryStatus {
    EntryKind Kind = EntryKind::Missing;
    FileIdentity Identity;  // for a File or a Folder
    DWORD Error = 0;        // why it is Missing or Unknown
};

EntryStatus StatusOf(const WinHandle& entry) {
    if (!entry.IsOpen()) {
        const DWORD error = ::GetLastError();
        return {IsNothingThere(error) ? EntryKind::Missing : EntryKind::Unknown, {}, error};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(entry.Get(), &info) == 0) {
        return {EntryKind::Unknown, {}, ::GetLastError()};
    }
    const bool folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return {folder ? EntryKind::Folder : EntryKind::File,
            {info.dwVolumeSerialNumber,
             (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow},
            0};
}

EntryStatus StatusOf(const std::wstring& path) {
    return StatusOf(OpenEntry(path, FILE_READ_ATTRIBUTES));
}

// The path of what the handle leads to, every link resolved; empty when the system cannot say.
std::wstring FinalPath(const WinHandle& entry) {
    constexpr DWORD kFlags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD size = ::GetFinalPathNameByHandleW(entry.Get(), nullptr, 0, kFlags);
    if (size == 0) {
        return {};
    }
    std::wstring path(size, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(entry.Get(), path.data(), size, kFlags);
    if (length == 0 || length >= size) {
        return {};
    }
    path.resize(length);
    return path;
}

std::wstring ChildPath(const std::wstring& folder, std::wstring_view name) {
    std::wstring child = folder;
    if (!child.ends_with(L'\\')) {
        child.push_back(L'\\');
    }
    child.append(name);
    return child;
}

// A folder opened for listing, or why it cannot be.
WinHandle OpenFolderHandle(const std::wstring& path) {
    WinHandle folder = OpenEntry(path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE);
    const EntryStatus status = StatusOf(folder);
    if (status.Kind != EntryKind::Folder) {
        Fail(status.Kind == EntryKind::File ? ERROR_DIRECTORY : status.Error);
    }
    return folder;
}

// Listed through its open handle, so a deep folder's path is not looked up again for each entry:
// the listing gives each entry's kind and identity, and only links are opened to follow them.
class WinFolder final : public Folder {
public:
    WinFolder(std::wstring path, WinHandle handle)
        : path_(std::move(path)), handle_(std::move(handle)) {}

    [[nodiscard]] std::vector<FolderEntry> List() const override {
        BY_HANDLE_FILE_INFORMATION folder{};
        if (::GetFileInformationByHandle(handle_.Get(), &folder) == 0) {
            Fail(::GetLastError());
        }
        std::vector<std::uint64_t> buffer(8192);  // 64 KiB, aligned for the records
        const auto bufferSize = static_cast<DWORD>(buffer.size() * sizeof(std::uint64_t));
        std::vector<FolderEntry> entries;
        // Restarted: a second listing starts at the first entry again.
        FILE_INFO_BY_HANDLE_CLASS request = FileIdBothDirectoryRestartInfo;
        while (::GetFileInformationByHandleEx(handle_.Get(), request, buffer.data(), bufferSize) !=
               0) {
            request = FileIdBothDirectoryInfo;
            const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
            for (;;) {
                const auto* record = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
                const std::wstring_view name(record->FileName,
                                             record->FileNameLength / sizeof(wchar_t));
                if (name != L"." && name != L"..") {
                    entries.push_back(Describe(*record, name, folder.dwVolumeSerialNumber));
                }
                if (record->NextEntryOffset == 0) {
                    break;
                }
                bytes += record->NextEntryOffset;
            }
        }
        if (const DWORD error = ::GetLastError(); error != ERROR_NO_MORE_FILES) {
            Fail(error);
        }
        return entries;
    }

    [[nodiscard]] std::unique_ptr<Folder> Open(const std::string& name) const override {
        std::wstring child = ChildPath(path_, ToWide(name));
        WinHandle handle = OpenFolderHandle(child);
        return std::make_unique<WinFolder>(std::move(child), std::move(handle));
    }

private:
    [[nodiscard]] FolderEntry Describe(const FILE_ID_BOTH_DIR_INFO& record, std::wstring_view name,
                                       DWORD volume) const {
        FolderEntry described;
        described.Name = FromWide(name);
        described.TargetName = described.Name;
        if ((record.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            const bool folder = (record.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            described.Kind = folder ? EntryKind::Folder : EntryKind::File;
            described.Identity = {volume, static_cast<std::uint64_t>(record.FileId.QuadPart)};
            return described;
        }
        // A link or a junction: what it leads to, and that one's name.
        const WinHandle entry = OpenEntry(ChildPath(path_, name), FILE_READ_ATTRIBUTES);
        const EntryStatus status = StatusOf(entry);
        described.Kind = status.Kind;
        described.Identity = status.Identity;
        if (entry.IsOpen()) {
            if (const std::wstring target = FinalPath(entry); !target.empty()) {
                described.TargetName = BaseName(FromWide(target));
            }
        }
        return described;
    }

    std::wstring path_;  // extended
    WinHandle handle_;
};

// The bytes of the open file, or why they cannot be read.
FileContent ReadOpenFile(const WinHandle& file) {
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file.Get(), &size) == 0) {
        return {std::nullopt, WinErrorText(::GetLastError())};
    }
    // With room for a line end more: the classic analysis adds one to every file's text.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart) + 2);
    constexpr DWORD kChunk = 1U << 20;
    for (;;) {
        const std::size_t got = bytes.size();
        bytes.resize(got + kChunk);
        DWORD n = 0;
        if (::ReadFile(file.Get(), bytes.data() + got, kChunk, &n, nullptr) == 0) {
            return {std::nullopt, WinErrorText(::GetLastError())};
        }
        bytes.resize(got + n);
        if (n == 0) {
            break;
        }
    }
    return {std::move(bytes), {}};
}

class WinFileSystem final : public FileSystem {
public:
    [[nodiscard]] EntryKind KindOf(const std::string& path) const override {
        return StatusOf(ExtendedPath(path)).Kind;
    }

    [[nodiscard]] std::unique_ptr<Folder> OpenFolder(const std::string& path) const override {
        std::wstring folder = ExtendedPath(path);
        WinHandle handle = OpenFolderHandle(folder);
        return std::make_unique<WinFolder>(std::move(folder), std::move(handle));
    }

    [[nodiscard]] std::string Resolve(const std::string& path) const override {
        const std::wstring full = ExtendedPath(path);
        if (full.empty()) {
            return path;
        }
        if (const WinHandle entry = OpenEntry(full, FILE_READ_ATTRIBUTES); entry.IsOpen()) {
            if (const std::wstring target = FinalPath(entry); !target.empty()) {
                return FromWide(WithoutExtendedPrefix(target));
            }
        }
        // Nothing there yet: its folder resolved, and the name it would have there.
        const std::size_t cut = full.rfind(L'\\');
        if (const WinHandle parent = OpenEntry(full.substr(0, cut), FILE_READ_ATTRIBUTES);
            parent.IsOpen()) {
            if (const std::wstring folder = FinalPath(parent); !folder.empty()) {
                return FromWide(WithoutExtendedPrefix(ChildPath(folder, full.substr(cut + 1))));
            }
        }
        return FromWide(WithoutExtendedPrefix(full));
    }

    [[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::string& path) const override {
        const EntryStatus status = StatusOf(ExtendedPath(path));
        if (status.Kind != EntryKind::File && status.Kind != EntryKind::Folder) {
            return std::nullopt;
        }
        return status.Identity;
    }

    [[nodiscard]] FileContent ReadAll(const std::string& path) const override {
        const WinHandle file =
            OpenEntry(ExtendedPath(path), GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN);
        if (!file.IsOpen()) {
            return {std::nullopt, WinErrorText(::GetLastError())};
        }
        // Only a file on a disk has an end; a folder opened by name is no file either.
        const EntryStatus status = StatusOf(file);
        if (::GetFileType(file.Get()) != FILE_TYPE_DISK || status.Kind != EntryKind::File) {
            return {std::nullopt, "not a regular file"};
        }
        return ReadOpenFile(file);
    }
};

}  // namespace

// The separator the user typed in folder goes on; '\' when they typed none.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\' ||
        (folder.size() == 2 && folder[1] == ':')) {
        return folder + name;
    }
    const std::size_t last = folder.find_last_of("/\\");
    const char separator = last == std::string::npos ? '\\' : folder[last];
    return folder + separator + name;
}

std::string BaseName(const std::string& path) {
    std::string_view view = path;
    while (view.size() > 1 && (view.back() == '/' || view.back() == '\\')) {
        view.remove_suffix(1);
    }
    std::size_t cut = view.find_last_of("/\\");
    if (cut == std::string_view::npos && view.size() >= 2 && view[1] == ':') {
        cut = 1;  // "C:name"
    }
    return std::string(cut == std::string_view::npos ? view : view.substr(cut + 1));
}

std::unique_ptr<FileSystem> MakeDiskFileSystem() {
    return std::make_unique<WinFileSystem>();
}

}  // namespace sweepwell
