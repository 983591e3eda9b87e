#pragma once

#include <memory>

#include "files/FileDescriptor.h"
#include "files/FileSystem.h"

namespace sweepwell {

// The disk folder open on descriptor (opened for reading, O_DIRECTORY), as the first folder of a
// walk. Its subfolders hold few descriptors at once however deep the walk goes.
// Throws std::runtime_error with the system's reason when the descriptor cannot be examined.
[[nodiscard]] std::unique_ptr<Folder> MakeDiskFolder(FileDescriptor descriptor);

}  // namespace sweepwell
