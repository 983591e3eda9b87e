#pragma once

#include <string>
#include <string_view>
#include <vector>

// Globs for scoping a run. Letter case is ignored (as ToLower folds it): Xojo projects are made
// on macOS and Windows, whose file systems ignore it, and shared between both, so one pattern
// must take the same files wherever the project was saved; Xojo names ignore it too.
namespace sweepwell {

// Why pattern is no valid path glob, or the empty text when it is one.
[[nodiscard]] std::string PathGlobProblem(std::string_view pattern);

// A glob over a path relative to the analysed folder, '/' separated: "*" matches any characters
// within one folder or file name, "?" one character of it, and a "**" part any number of
// folders ("Shared/**/Tests/**"). The pattern matches the whole path; one that matches a folder
// on the path takes everything below it ("Vendor" and "Vendor/**" are alike). A trailing '/' is
// allowed.
class PathGlob {
public:
    // pattern must be valid (see PathGlobProblem).
    explicit PathGlob(std::string_view pattern);

    [[nodiscard]] bool Matches(std::string_view relativePath) const;

private:
    std::vector<std::string> parts_;  // lower-cased
};

// Why pattern is no valid name glob, or the empty text when it is one.
[[nodiscard]] std::string NameGlobProblem(std::string_view pattern);

// A glob over a member: "Test*" matches the member's name, "App.Debug*" or "*.Handle" (any
// pattern holding a '.') its container's name, a dot and its name. "*" matches any characters,
// "?" one.
class NameGlob {
public:
    // pattern must be valid (see NameGlobProblem).
    explicit NameGlob(std::string_view pattern);

    [[nodiscard]] bool Matches(std::string_view container, std::string_view name) const;

private:
    std::string pattern_;  // lower-cased
    bool qualified_ = false;
};

}  // namespace sweepwell
