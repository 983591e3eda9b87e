/*
 * Turns the text of single files into small models numbered from zero, then merges those into one
 * project model. Reading copies the names and parameter lists that the views show into a string
 * owned by the result, so the source text can go. Adding shifts each part's container, member and
 * parameter indexes by what the project already holds and translates its name ids. The file's
 * place in the project is its position in the order of adding.
 */
#include "PreciseProject.h"

#include <algorithm>

#include "ProjectFileReader.h"

namespace sweepwell::precise {

namespace {

// Copies what the model's views show of the text into one string of its own, and points the
// views there.
std::unique_ptr<std::string> KeepWritten(ProjectModel& model) {
    // This sum must cover every view passed to keep below; one left out could make the string
    // reallocate and leave the earlier views dangling.
    std::size_t size = 0;
    for (const Member& member : model.Members) {
        size += member.Name.size() + member.ParameterList.size();
    }
    for (const CodeBody& body : model.Bodies) {
        size += body.ControlName.size() + body.Name.size();
    }
    for (const Parameter& parameter : model.Parameters) {
        size += parameter.Name.size();
    }
    // On the heap, because moving a short std::string can move its characters too, while moving
    // the pointer leaves them in place.
    auto written = std::make_unique<std::string>();
    written->reserve(size);  // no reallocation below: the views made stay valid
    const auto keep = [&](std::string_view& view) {
        const std::size_t at = written->size();
        written->append(view);
        view = std::string_view(*written).substr(at, view.size());
    };
    for (Member& member : model.Members) {
        keep(member.Name);
        keep(member.ParameterList);
    }
    for (CodeBody& body : model.Bodies) {
        keep(body.ControlName);
        keep(body.Name);
    }
    for (Parameter& parameter : model.Parameters) {
        keep(parameter.Name);
    }
    return written;
}

}  // namespace

ProjectFile ReadProjectFile(const CodeFile& file, std::string text,
                            std::span<const std::int64_t> keptLines) {
    ProjectFile read;
    ReadProjectFile(0, file.Name, text, read.Model);
    for (Member& member : read.Model.Members) {
        // A mark counts on either the tag line or the declaration's line. The binary search relies
        // on keptLines being sorted.
        member.Kept = std::binary_search(keptLines.begin(), keptLines.end(), member.TagLine) ||
                      std::binary_search(keptLines.begin(), keptLines.end(), member.Line);
    }
    // Must come before the return: until then the views point into text, which ends with this
    // call.
    read.Written = KeepWritten(read.Model);
    return read;
}

ProjectFile ModelCopyOf(const ProjectFile& read) {
    // Written stays null here, so the copy owns none of the characters its views show.
    ProjectFile copy;
    copy.Model = read.Model;
    return copy;
}

void PreciseProject::Add(CodeFile file, ProjectFile read) {
    const std::size_t fileIndex = files_.size();
    files_.push_back(std::move(file));
    written_.push_back(std::move(read.Written));

    ProjectModel& part = read.Model;
    // Indexed by the part's id, giving the project's id: a name the project already has as 7 and
    // the part as 0 makes renumbered[0] 7.
    std::vector<NameId> renumbered(part.Names.Size());
    for (NameId id = 0; id < renumbered.size(); ++id) {
        renumbered[id] = model_.Names.Intern(part.Names.NameOf(id));
    }
    const auto name = [&](NameId id) { return id == kNoName ? kNoName : renumbered[id]; };
    const auto names = [&](std::vector<NameId>& ids) {
        for (NameId& id : ids) {
            id = name(id);
        }
    };
    // Taken before anything is appended: with 3 containers already present, the part's container 0
    // becomes 3.
    const std::size_t firstContainer = model_.Containers.size();
    const std::size_t firstMember = model_.Members.size();
    const auto firstParameter = static_cast<std::uint32_t>(model_.Parameters.size());
    for (Container& container : part.Containers) {
        container.File = fileIndex;
        container.Key = name(container.Key);
        names(container.Supers);
        names(container.Interfaces);
        names(container.OtherNames);
        names(container.InspectorNames);
        for (Control& control : container.Controls) {
            control.Name = name(control.Name);
            control.Type = name(control.Type);
            names(control.Settings);
        }
        model_.Containers.push_back(std::move(container));
    }
    for (Member& member : part.Members) {
        member.Key = name(member.Key);
        member.Container += firstContainer;
        member.Type.Name = name(member.Type.Name);
        member.FirstParameter += firstParameter;
        model_.Members.push_back(member);
    }
    for (Parameter& parameter : part.Parameters) {
        parameter.Type.Name = name(parameter.Type.Name);
        model_.Parameters.push_back(parameter);
    }
    for (CodeBody& body : part.Bodies) {
        body.Container += firstContainer;
        // The marker for no member must stay as it is; shifted, it would no longer compare equal
        // to kNoMember.
        if (body.Member != kNoMember) {
            body.Member += firstMember;
        }
        body.Control = name(body.Control);
        model_.Bodies.push_back(body);
    }
    for (Declaration& declaration : part.Declarations) {
        declaration.Key = name(declaration.Key);
        declaration.Container += firstContainer;
        model_.Declarations.push_back(std::move(declaration));
    }
    model_.OutsideWords.resize(fileIndex + 1);
    if (!part.OutsideWords.empty()) {
        model_.OutsideWords[fileIndex] = std::move(part.OutsideWords.front());
    }
    // The code's name ids come from a table of its own, so it moves over without renumbering.
    model_.Code.resize(fileIndex + 1);
    if (!part.Code.empty()) {
        model_.Code[fileIndex] = std::move(part.Code.front());
    }
}

}  // namespace sweepwell::precise
