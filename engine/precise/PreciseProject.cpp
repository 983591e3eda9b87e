#include "PreciseProject.h"

#include "ProjectFileReader.h"

namespace sweepwell::precise {

void PreciseProject::AddFile(CodeFile file, std::string text) {
    files_.push_back(std::move(file));
    texts_.push_back(std::move(text));
    ReadProjectFile(files_.size() - 1, files_.back().Name, texts_.back(), model_);
}

}  // namespace sweepwell::precise
