#pragma once

#include <string>
#include <vector>

namespace sweepwell::shell {

// Which rows the results list shows: those whose name, container, file or folder holds Text
// (letter case ignored; blank: any), whose kind and access level are not hidden, and that
// belong to Project when one is chosen.
struct ResultsFilter {
    std::string Text{};
    std::vector<std::string> HiddenKinds{};   // row types, as rows spell them
    std::vector<std::string> HiddenAccess{};  // access levels: "Public", "Protected", "Private"
    std::string Project{};                    // a project's name; empty: any project or none
};

}  // namespace sweepwell::shell
