#include "report/RowFilter.h"

#include "text/Text.h"

namespace sweepwell {

std::string_view RowFolder(const ResultRow& row) {
    const std::string_view path = row.Path;
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

namespace {

// FindNoCase spares the copies ContainsNoCase makes, which counts over many thousand rows.
bool Holds(std::string_view field, std::string_view text) {
    return IsAscii(text) ? FindNoCase(field, text).Found() : ContainsNoCase(field, text);
}

}  // namespace

bool RowFilter::Matches(const ResultRow& row) const {
    // Rows of other kinds (a file in no project) and without an access level pass the toggles.
    const bool kind = row.Type == "Method" ? Methods : row.Type == "Property" ? Properties : true;
    const bool access = row.Access == "Public"      ? Public
                        : row.Access == "Protected" ? Protected
                        : row.Access == "Private"   ? Private
                                                    : true;
    if (!kind || !access) {
        return false;
    }
    const std::string_view text = Trim(Text);
    return text.empty() || Holds(row.Name, text) || Holds(row.Container, text) ||
           Holds(row.File, text) || Holds(RowFolder(row), text);
}

}  // namespace sweepwell
