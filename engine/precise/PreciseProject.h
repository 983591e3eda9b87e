#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ProjectModel.h"
#include "files/ProjectFiles.h"

namespace sweepwell::precise {

// One project file as a worker reads it: the containers, members and bodies it declares as a
// model of their own, whose names are numbered in a table of their own, with its code lexed;
// and the names and parameter lists as written that the model's views point into.
struct ProjectFile {
    std::unique_ptr<std::string> Written;  // not moved as the file is handed on: the views stay
    ProjectModel Model{.Names = NameTable{},
                       .Containers = {},
                       .Members = {},
                       .Parameters = {},
                       .Bodies = {},
                       .Code = {},
                       .Declarations = {},
                       .OutsideWords = {}};
};

// Reads one file's declarations and lexes its code, on any thread; the text is not kept.
// keptLines: the lines marked to be kept in it (FindKeptMembers), in order.
[[nodiscard]] ProjectFile ReadProjectFile(const CodeFile& file, std::string text,
                                          std::span<const std::int64_t> keptLines);

// A copy of the file's model for one more project; its views point into read's texts, so read
// must outlive it.
[[nodiscard]] ProjectFile ModelCopyOf(const ProjectFile& read);

// A project as the precise analysis reads it: its files, the model, which grows as each file
// arrives, and what the model's views point into.
class PreciseProject {
public:
    // Adds a file read by ReadProjectFile: its declarations join the model, their names
    // renumbered in the model's table.
    void Add(CodeFile file, ProjectFile read);

    [[nodiscard]] const ProjectModel& Model() const { return model_; }
    [[nodiscard]] const CodeFile& File(std::size_t file) const { return files_[file]; }
    [[nodiscard]] std::size_t FileCount() const { return files_.size(); }

private:
    std::vector<CodeFile> files_;
    std::vector<std::unique_ptr<std::string>> written_;
    ProjectModel model_;
};

}  // namespace sweepwell::precise
