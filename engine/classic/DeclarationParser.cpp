/*
 * Reads a source file's text line by line and turns its "#tag Method" and "#tag Property" lines
 * into CodeItem records, kept in separate lists. ParseDeclarations drives the pass: at such a tag
 * line it asks for the name, which may stand on one of the next few lines, and for the access
 * level, which is read from the tag line itself. A tag without a usable name yields no item. The
 * helpers keep no state; what the pass remembers from line to line is whether it is inside the
 * code section of a window file.
 */
#include "DeclarationParser.h"

#include <algorithm>
#include <array>
#include <string>

#include "text/Text.h"

namespace sweepwell::classic {
namespace {

// The blank that ends each prefix keeps longer words out: "Subtotal = 1" does not start with "Sub
// ".
constexpr std::array<std::string_view, 8> kHeaderPrefixes{
    "Sub ",           "Function ",           "Private Sub ", "Private Function ",
    "Protected Sub ", "Protected Function ", "Public Sub ",  "Public Function ",
};
constexpr std::size_t kMethodLookAhead = 10;
constexpr std::size_t kPropertyLookAhead = 5;

bool ContainsAscii(std::string_view text, std::string_view find) {
    return FindNoCase(text, find).Found();
}

// Quotes are never part of a name: `Name = "Speed"` names Speed.
std::string WithoutQuotes(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    for (const char c : text) {
        if (c != '"' && c != '\'') {
            name += c;
        }
    }
    return name;
}

// A name must be one word: no blank and no "=".
bool IsSingleWord(std::string_view name) {
    return !name.empty() && name.find(' ') == std::string_view::npos &&
           name.find('=') == std::string_view::npos;
}

// The candidate word of a method header: the word after "Sub"/"Function", split at single
// blanks, so two blanks in a row give an empty word.
std::string_view HeaderCandidate(std::string_view header) {
    const bool hasAccessKeyword = StartsWithNoCase(header, "Private ") ||
                                  StartsWithNoCase(header, "Protected ") ||
                                  StartsWithNoCase(header, "Public ");
    // The number of blanks to step over. "Private Sub Foo(x As Integer)" needs two, which leaves
    // start at "Foo" and gives "Foo(x"; ExtractMethodName cuts the rest at the parenthesis.
    std::size_t wordIndex = hasAccessKeyword ? 2 : 1;
    std::size_t start = 0;
    while (wordIndex > 0) {
        const std::size_t blank = header.find(' ', start);
        if (blank == std::string_view::npos) {
            return {};
        }
        start = blank + 1;
        --wordIndex;
    }
    // With no later blank, find gives npos and the huge count that results is clipped by substr to
    // the end of the header.
    return header.substr(start, header.find(' ', start) - start);
}

bool IsHeader(std::string_view trimmed) {
    for (const std::string_view prefix : kHeaderPrefixes) {
        if (StartsWithNoCase(trimmed, prefix)) {
            return true;
        }
    }
    return false;
}

// The lines after lines[index] up to count of them, clipped to the end of the file.
std::span<const std::string_view> LinesAfter(std::span<const std::string_view> lines,
                                             std::int64_t index, std::size_t count) {
    // The index is checked before the cast and the addition, so a negative or too large one gives
    // no lines. For the last line, first equals lines.size() and the span is empty.
    if (index < 0 || static_cast<std::uint64_t>(index) >= lines.size()) {
        return {};
    }
    const auto first = static_cast<std::size_t>(index) + 1;
    return lines.subspan(first, std::min(count, lines.size() - first));
}

// The item owns only its name. The other texts are views: the type and access level must be
// literals, as they are here, and fileName must outlive the item or be replaced in it.
CodeItem MakeItem(std::string name, std::string_view fileName, std::string_view itemType,
                  std::int64_t lineNumber, std::string_view accessLevel) {
    CodeItem item;
    item.Name = std::move(name);
    item.FileName = fileName;
    item.ItemType = itemType;
    item.LineNumber = lineNumber;
    item.AccessLevel = accessLevel;
    return item;
}

}  // namespace

std::string ExtractMethodName(std::span<const std::string_view> lines, std::int64_t index) {
    for (const std::string_view line : LinesAfter(lines, index, kMethodLookAhead)) {
        const std::string_view trimmed = Trim(line);
        if (StartsWithNoCase(trimmed, "#tag")) {
            return {};  // the method's block ended: a later header names another method
        }
        if (!IsHeader(trimmed)) {
            continue;
        }
        const std::string_view candidate = HeaderCandidate(trimmed);
        // A header with two blanks before the name, as in "Sub  Foo()", gives no candidate; the
        // search goes on with the following lines.
        if (candidate.empty()) {
            continue;
        }
        // A parenthesis at the very start is not cut at, since that would leave an empty name.
        const std::size_t paren = candidate.find('(');
        return std::string(
            paren == std::string_view::npos || paren == 0 ? candidate : candidate.substr(0, paren));
    }
    return {};
}

std::string ExtractPropertyName(std::string_view line, std::span<const std::string_view> lines,
                                std::int64_t index) {
    const std::string_view tagLine = Trim(line);
    if (const TextMatch attribute = FindNoCase(tagLine, "Name = "); attribute.Found()) {
        std::string_view value = tagLine.substr(attribute.Position + attribute.Length);
        // The value ends at the next comma, or at the end of the line: from `Name = "Speed", Type
        // = Double` this keeps `"Speed"`. Without a comma, npos makes substr take everything.
        value = Trim(value.substr(0, value.find(',')));
        std::string name = WithoutQuotes(value);
        if (name.ends_with(';')) {
            name.pop_back();
        }
        // Trimmed a second time because a blank may have stood inside the quotes or before the
        // semicolon: `"Speed" ;` has become `Speed ` by now.
        name = std::string(Trim(name));
        if (IsSingleWord(name)) {
            return name;
        }
    }
    // Reached when the tag line has no name attribute or its value is not a single word. Blank and
    // comment lines are skipped below but still use up the look-ahead.
    for (const std::string_view next : LinesAfter(lines, index, kPropertyLookAhead)) {
        const std::string_view trimmed = Trim(next);
        if (trimmed.empty() || trimmed.starts_with("//") || trimmed.starts_with('\'')) {
            continue;
        }
        // A line starting with "#" is never read as a declaration, even if it contains " As ". A
        // "#tag" line ends the search; other such lines are passed over.
        if (!trimmed.starts_with('#')) {
            if (const TextMatch as = FindNoCase(trimmed, " As "); as.Found()) {
                // "Speed As Double" gives "Speed". Text before " As " that is not a single word is
                // rejected, and the next line is tried.
                std::string name = WithoutQuotes(Trim(trimmed.substr(0, as.Position)));
                if (IsSingleWord(name)) {
                    return name;
                }
            }
        }
        if (StartsWithNoCase(trimmed, "#tag")) {
            return {};
        }
    }
    return {};
}

std::string_view ExtractAccessLevel(std::string_view line) {
    // The order of these three tests does not matter: "Flags = &h21" does not contain "Flags =
    // &h1", because the match begins at "Flags". The results are literals, so items can view them
    // for as long as the program runs.
    if (ContainsAscii(line, "Flags = &h0")) {
        return "Public";
    }
    if (ContainsAscii(line, "Flags = &h1")) {
        return "Protected";
    }
    if (ContainsAscii(line, "Flags = &h21")) {
        return "Private";
    }
    return "Unknown";
}

void ParseDeclarations(std::string_view fileName, std::string_view content,
                       std::vector<CodeItem>& methods, std::vector<CodeItem>& properties) {
    const std::vector<std::string_view> lines = SplitLines(content);
    const bool isWindowFile = EndsWithNoCase(fileName, ".xojo_window");

    // Marker items: any mention of these names, anywhere in the file, yields one item at line 1.
    if (ContainsLettersNoCase(content, "MethTest")) {
        methods.push_back(MakeItem("MethTest", fileName, "Method", 1, "Private"));
    }
    if (ContainsLettersNoCase(content, "PropTest")) {
        properties.push_back(MakeItem("PropTest", fileName, "Property", 1, "Public"));
    }

    // Used for window files only, where a property tag counts just between "#tag WindowCode" and
    // "#tag EndWindowCode". Method tags count anywhere in the file.
    bool inWindowCode = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view trimmed = Trim(lines[i]);
        if (!trimmed.starts_with('#')) {
            continue;  // every line the parse acts on is a tag line
        }
        const auto index = static_cast<std::int64_t>(i);
        if (isWindowFile) {
            if (EqualsNoCase(trimmed, "#tag WindowCode")) {
                inWindowCode = true;
                continue;
            }
            if (EqualsNoCase(trimmed, "#tag EndWindowCode")) {
                inWindowCode = false;
                continue;
            }
        }
        // A prefix test, since attributes may follow on the line. "#tag EndMethod" does not match,
        // as "End" comes before "Method".
        if (StartsWithNoCase(trimmed, "#tag Method")) {
            std::string name = ExtractMethodName(lines, index);
            // The marker item for this name was already added above; a second one here would list
            // it twice. The property branch does the same with its own marker.
            if (!name.empty() && !EqualsNoCase(name, "MethTest")) {
                methods.push_back(MakeItem(std::move(name), fileName, "Method", index + 1,
                                           ExtractAccessLevel(trimmed)));
            }
        } else if (StartsWithNoCase(trimmed, "#tag Property") && (!isWindowFile || inWindowCode)) {
            std::string name = ExtractPropertyName(trimmed, lines, index);
            if (!name.empty() && !EqualsNoCase(name, "PropTest")) {
                properties.push_back(MakeItem(std::move(name), fileName, "Property", index + 1,
                                              ExtractAccessLevel(trimmed)));
            }
        }
    }
}

}  // namespace sweepwell::classic
