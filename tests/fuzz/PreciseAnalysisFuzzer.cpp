// The whole precise analysis (model, resolver, usage rules) over a project made of the input's
// parts.
#include <cstddef>
#include <cstdint>

#include "FuzzProject.h"
#include "precise/PreciseAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sweepwell;
    precise::PreciseAnalysis analysis;
    for (fuzz::FuzzFile& file : fuzz::SplitIntoFiles(fuzz::InputText(data, size))) {
        analysis.AddFile(CodeFile{"/p/" + file.Name, file.Name, file.Name}, std::move(file.Text));
    }
    fuzz::RowCollector observer;
    (void)analysis.Finish(observer);
    return 0;
}
