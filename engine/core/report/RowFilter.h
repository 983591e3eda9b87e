#pragma once

#include <string>
#include <string_view>

#include "report/ResultRow.h"

namespace sweepwell {

// Which rows a reader wants to see: a text their name, container, file or folder holds (letter
// case ignored; empty: any), and the kinds and access levels to show.
struct RowFilter {
    std::string Text{};
    bool Methods = true;
    bool Properties = true;
    bool Public = true;
    bool Protected = true;
    bool Private = true;

    [[nodiscard]] bool Matches(const ResultRow& row) const;
};

// The folder of the row's file relative to the analysed folder, '/' separated; empty for the
// folder itself.
[[nodiscard]] std::string_view RowFolder(const ResultRow& row);

}  // namespace sweepwell
