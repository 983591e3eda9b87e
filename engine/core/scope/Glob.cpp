/*
 * Checks and matches glob patterns for paths and for member names. Both kinds fold pattern and
 * text to lower case and share one wildcard walk over characters; paths repeat that walk over
 * their '/' separated parts, with "**" in the place of the star. The two Problem functions judge a
 * pattern first, and the constructors take it as valid without checking again.
 */
#include "scope/Glob.h"

#include "text/Text.h"

namespace sweepwell {
namespace {

// Bytes of the UTF-8 character that starts at text[pos] (1 for a stray byte).
std::size_t CharLength(std::string_view text, std::size_t pos) {
    std::size_t end = pos + 1;
    // Bytes of the form 10xxxxxx continue a character, so "?" takes an accented letter whole.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        ++end;
    }
    return end - pos;
}

// "*" matches any run of characters, "?" one character; both lower-cased already. Walks both
// texts once, going back only to the last "*" seen, which is enough for a single wildcard kind.
bool MatchWildcard(std::string_view pattern, std::string_view text) {
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star takes nothing at first; its place is kept so that it can take more later.
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            t += CharLength(text, t);
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            // Lets the last star take one more character and tries again after it. "a*bc" on
            // "abbc" fails at the second b, then the star takes the first b and the rest fits.
            p = starP + 1;
            starT += CharLength(text, starT);
            t = starT;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest; anything else left over means the text was too short.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

constexpr std::string_view kAnyFolders = "**";

std::vector<std::string_view> SplitParts(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        // Without a further slash the length is larger than the rest, and substr cuts it to fit.
        // Even an empty path gives one part, so the result is never empty.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

}  // namespace

std::string PathGlobProblem(std::string_view pattern) {
    if (pattern.empty()) {
        return "the pattern is empty";
    }
    if (pattern.front() == '/') {
        return "it starts with '/', but patterns are relative to the analysed folder";
    }
    if (pattern.find('\\') != std::string_view::npos) {
        return "it holds '\\', but folders are separated by '/'";
    }
    // Only one trailing slash is dropped: "a//" still leaves an empty part and is refused below.
    if (pattern.ends_with('/')) {
        pattern.remove_suffix(1);
    }
    for (const std::string_view part : SplitParts(pattern)) {
        if (part.empty()) {
            return "it holds an empty part ('//')";
        }
        if (part == "." || part == "..") {
            return "it holds a '" + std::string(part) +
                   "' part, but patterns name paths inside the analysed folder";
        }
        // Refuses "a**" and also "***", which holds "**" without being it.
        if (part != kAnyFolders && part.find(kAnyFolders) != std::string_view::npos) {
            return "'**' must be a whole part, as in 'Vendor/**/Tests'";
        }
    }
    return {};
}

PathGlob::PathGlob(std::string_view pattern) {
    if (pattern.ends_with('/')) {
        pattern.remove_suffix(1);
    }
    for (const std::string_view part : SplitParts(pattern)) {
        parts_.push_back(ToLower(part));
    }
    // A folder takes everything below it.
    if (parts_.back() != kAnyFolders) {
        parts_.emplace_back(kAnyFolders);
    }
}

bool PathGlob::Matches(std::string_view relativePath) const {
    const std::string lowered = ToLower(relativePath);
    // These parts are views into lowered, which must outlive them.
    const std::vector<std::string_view> path = SplitParts(lowered);
    // The wildcard walk again, a part at a time, with "**" as the star.
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    while (t < path.size()) {
        if (p < parts_.size() && parts_[p] == kAnyFolders) {
            starP = p++;
            starT = t;
        } else if (p < parts_.size() && MatchWildcard(parts_[p], path[t])) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            // The last "**" takes one more folder and the parts after it are tried again from
            // there.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < parts_.size() && parts_[p] == kAnyFolders) {
        ++p;
    }
    return p == parts_.size();
}

std::string NameGlobProblem(std::string_view pattern) {
    if (pattern.empty()) {
        return "the pattern is empty";
    }
    if (pattern.find_first_of(" \t/") != std::string_view::npos) {
        return "names hold no blanks and no '/'";
    }
    return {};
}

NameGlob::NameGlob(std::string_view pattern)
    : pattern_(ToLower(pattern)), qualified_(pattern.find('.') != std::string_view::npos) {}

bool NameGlob::Matches(std::string_view container, std::string_view name) const {
    // Without a dot in the pattern the container is left out, so "Test*" is held against the name
    // alone.
    std::string text = qualified_ ? ToLower(container) + "." : std::string();
    AppendLower(text, name);
    if (MatchWildcard(pattern_, text)) {
        return true;
    }
    // An array property is listed as "Items()"; "Items" names it too.
    if (text.ends_with("()")) {
        // Tried second, so a pattern that itself ends in "()" has already had its chance on the
        // full name.
        text.resize(text.size() - 2);
        return MatchWildcard(pattern_, text);
    }
    return false;
}

}  // namespace sweepwell
