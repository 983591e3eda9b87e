// The classic analysis's declaration parser on any text, as a project file and as a window file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzProject.h"
#include "classic/DeclarationParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sweepwell;
    const std::string text = fuzz::InputText(data, size);
    std::vector<classic::CodeItem> methods;
    std::vector<classic::CodeItem> properties;
    classic::ParseDeclarations("Fuzz.xojo_code", text, methods, properties);
    classic::ParseDeclarations("Fuzz.xojo_window", text, methods, properties);
    return 0;
}
