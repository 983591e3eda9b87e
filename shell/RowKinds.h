#pragma once

#include <QString>
#include <string_view>

// The kinds of rows (their Type), as the window names and orders them.
namespace sweepwell::shell {

// Whether rows of kind a are listed before those of kind b: Method, Property, Class, Module,
// Interface, Window, Constant, Enum, Structure, Delegate, Event, Parameter, then any other kind
// by name.
[[nodiscard]] bool KindBefore(std::string_view a, std::string_view b);

// The kind's plural as a count uses it: "methods", "properties", "classes".
[[nodiscard]] QString KindPlural(std::string_view kind);

// The kind's plural as a caption: "Methods", "Properties", "Classes".
[[nodiscard]] QString KindCaption(std::string_view kind);

// A strict weak order of kinds by KindBefore, for ordered containers keyed by kind.
struct KindOrder {
    bool operator()(std::string_view a, std::string_view b) const { return KindBefore(a, b); }
};

}  // namespace sweepwell::shell
