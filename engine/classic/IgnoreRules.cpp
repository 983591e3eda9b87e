/*
 * Decides which declared items are left out of the unused report before their usage is even
 * tested. ShouldIgnoreItem runs through a chain of rules, some looking at the lower-cased name,
 * some at the declaring file and two at the searched text; the first rule that applies answers
 * true. No rule answers false early, so their order affects the cost but not the result.
 */
#include "IgnoreRules.h"

#include <algorithm>
#include <array>

#include "MemberUsage.h"
#include "PlainSearchText.h"
#include "UsagePatterns.h"
#include "text/Text.h"

namespace sweepwell::classic {
namespace {

// Members the language calls by itself.
constexpr std::array<std::string_view, 8> kSpecialMemberNames{
    "constructor",       "destructor", "operator_convert", "operator_compare", "operator_add",
    "operator_subtract", "clone",      "tostring",
};

// Events of windows, controls and the application, raised by the framework.
constexpr std::array<std::string_view, 24> kEventNames{
    "opening",     "closing",          "shown",      "hidden",    "paint",     "mousedown",
    "mouseup",     "mousemove",        "mouseenter", "mouseexit", "keydown",   "keyup",
    "dropobject",  "dragenter",        "dragexit",   "dragover",  "pressed",   "action",
    "textchanged", "selectionchanged", "gotfocus",   "lostfocus", "activated", "deactivated",
};

// Properties that the window designer writes into the layout.
constexpr std::array<std::string_view, 53> kDesignerPropertyNames{
    "name",
    "index",
    "super",
    "left",
    "top",
    "width",
    "height",
    "minimumwidth",
    "minimumheight",
    "maximumwidth",
    "maximumheight",
    "hastitlebar",
    "hasclosebutton",
    "hasmaximizebutton",
    "hasminimizebutton",
    "hasfullscreenbutton",
    "resizeable",
    "type",
    "title",
    "composite",
    "visible",
    "enabled",
    "bold",
    "italic",
    "underline",
    "fontname",
    "fontsize",
    "fontunit",
    "textcolor",
    "backgroundcolor",
    "backdrop",
    "text",
    "caption",
    "value",
    "minimum",
    "maximum",
    "tooltip",
    "tabindex",
    "tabstop",
    "scope",
    "allowautodeactivate",
    "allowfocusring",
    "lockbottom",
    "lockleft",
    "lockright",
    "locktop",
    "lockedinposition",
    "readonly",
    "password",
    "multiline",
    "border",
    "scrollbars",
    "wordwrap",
};

// The comparison is exact and the lists are in lower case, so both the name passed in and any new
// entry must be lower-cased.
template <std::size_t N>
bool IsListed(const std::array<std::string_view, N>& list, std::string_view loweredName) {
    return std::find(list.begin(), list.end(), loweredName) != list.end();
}

// Takes the file's own name without a folder, since the application file is matched whole.
bool IsWindowOrAppFile(std::string_view fileName) {
    return EndsWithNoCase(fileName, ".xojo_window") || EqualsNoCase(fileName, "app.xojo_code");
}

}  // namespace

bool ShouldIgnoreItem(const CodeItem& item, const SearchText& text) {
    const bool isProperty = EqualsNoCase(item.ItemType, "Property");
    const std::string_view name = isProperty ? PropertySearchName(item.Name) : item.Name;
    const std::string n = ToLower(name);
    if (n.starts_with('_') || IsListed(kSpecialMemberNames, n)) {
        return true;
    }
    // A match anywhere in the text excuses the item, whichever file declares it.
    if (text.Contains(kSuperCallPattern.Prefix, name, kSuperCallPattern.Suffix)) {
        return true;
    }
    // Event names count only in these files: a method named Paint in another class file goes on to
    // the rules below.
    if (IsWindowOrAppFile(item.FileName) && IsListed(kEventNames, n)) {
        return true;
    }
    if (text.Contains(kHandlesPattern.Prefix, name, kHandlesPattern.Suffix)) {
        return true;
    }
    // For properties only. The two prefixes also cover names the list does not hold, such as
    // HasBorder.
    if (isProperty &&
        (IsListed(kDesignerPropertyNames, n) || n.starts_with("has") || n.starts_with("allow"))) {
        return true;
    }
    // Looks at the name only; the access level plays no part.
    if (n.find("private") != std::string::npos || n.find("protected") != std::string::npos ||
        n.find("public") != std::string::npos) {
        return true;
    }
    // Characters are counted, not bytes: a single accented letter is ignored even if it takes two
    // bytes, while "id" is judged.
    return CountCodePoints(name) < 2;
}

bool ShouldIgnoreItem(const CodeItem& item, std::string_view text) {
    // The temporary search text lives until the call returns, which is as long as the rules need
    // it.
    return ShouldIgnoreItem(item, PlainSearchText(text));
}

}  // namespace sweepwell::classic
