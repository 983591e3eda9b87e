#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ProjectFiles.h"
#include "ProjectModel.h"

namespace sweepwell::precise {

// A project as the precise analysis reads it: its files, each file's text (the model keeps
// views into them) and the model, which grows as each file arrives.
class PreciseProject {
public:
    // Reads the file's declarations into the model.
    void AddFile(CodeFile file, std::string text);

    [[nodiscard]] const ProjectModel& Model() const { return model_; }
    [[nodiscard]] const CodeFile& File(std::size_t file) const { return files_[file]; }
    [[nodiscard]] std::string_view Text(std::size_t file) const { return texts_[file]; }
    [[nodiscard]] std::size_t FileCount() const { return files_.size(); }

private:
    std::vector<CodeFile> files_;
    std::deque<std::string> texts_;  // a deque: adding a text never moves the others
    ProjectModel model_;
};

}  // namespace sweepwell::precise
