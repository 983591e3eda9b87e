#pragma once

#include <QString>
#include <optional>

class QMimeData;

namespace sweepwell::shell {

// The native path of the folder a drag carries: only its first item counts, and only when that
// is an existing local folder.
[[nodiscard]] std::optional<QString> DroppedFolder(const QMimeData& data);

}  // namespace sweepwell::shell
