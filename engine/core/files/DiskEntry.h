#pragma once

#include <string>

#include "files/FileSystem.h"

// What the disk says of one entry, asked relative to an open folder (or AT_FDCWD).
namespace sweepwell {

// The system's wording of an errno value: "Permission denied", say.
[[nodiscard]] std::string SystemErrorText(int error);

struct EntryStatus {
    EntryKind Kind = EntryKind::Missing;
    FileIdentity Identity;  // for a File or a Folder
};

// Kind and identity of the entry at path from folder, links followed. Missing when nothing is
// there (a dangling link, a loop of links); Unknown when the system will not tell.
[[nodiscard]] EntryStatus StatusAt(int folder, const std::string& path);

// Whether the entry at path from folder is itself a link.
[[nodiscard]] bool IsLinkAt(int folder, const std::string& path);

// Where the link at path from folder finally leads, its links followed as far as they go (to
// something that is no link, or to nothing); path itself when it is no link.
[[nodiscard]] std::string FollowLinksAt(int folder, const std::string& path);

// The own name of what the link at path from folder finally leads to.
[[nodiscard]] std::string LinkTargetNameAt(int folder, const std::string& path);

}  // namespace sweepwell
