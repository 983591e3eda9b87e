#pragma once

#include <cstddef>
#include <string_view>

#include "ProjectModel.h"

namespace sweepwell::precise {

// Adds the containers, members and bodies of one project file to the model. fileName (the
// file's own name) names a container whose header is missing. Any text is accepted: a block
// without its closing tag ends at the next tag that opens something else, and lines the format
// does not know are passed over. The code of its bodies is lexed into the model's Code[file].
// Views into text are kept (names and parameter lists as written), so text must outlive the
// model.
void ReadProjectFile(std::size_t file, std::string_view fileName, std::string_view text,
                     ProjectModel& model);

}  // namespace sweepwell::precise
