// The precise analysis's reader of project files on any text, as a project file and as a window
// file, into one model.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzProject.h"
#include "precise/ProjectFileReader.h"
#include "precise/ProjectModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sweepwell;
    const std::string text = fuzz::InputText(data, size);
    precise::ProjectModel model;
    precise::ReadProjectFile(0, "Fuzz.xojo_code", text, model);
    precise::ReadProjectFile(1, "Fuzz.xojo_window", text, model);
    return 0;
}
