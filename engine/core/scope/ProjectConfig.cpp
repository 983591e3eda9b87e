#include "scope/ProjectConfig.h"

#include <toml++/toml.h>

#include <cctype>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "files/FileSystem.h"
#include "report/RowKind.h"
#include "scope/Glob.h"
#include "scope/SettingsFile.h"
#include "text/TextExcerpt.h"

namespace sweepwell {
namespace {

constexpr std::string_view kKnownKeys =
    "exclude, report-exclude, ignore, kinds, retain-public, retain-protected, mode or format";

// Reads the keys of one parsed file, each into its place; the first problem throws.
class ConfigReader {
public:
    explicit ConfigReader(std::string_view source) : source_(source) {}

    ProjectConfig Read(const toml::table& table) {
        ProjectConfig config;
        for (const auto& [key, value] : table) {
            const std::string_view name = key.str();
            const std::int64_t line = key.source().begin.line;
            if (name == "exclude") {
                config.Scope.Exclude = Patterns(name, value, PathGlobProblem);
            } else if (name == "report-exclude") {
                config.Scope.ReportExclude = Patterns(name, value, PathGlobProblem);
            } else if (name == "ignore") {
                config.Scope.Ignore = Patterns(name, value, NameGlobProblem);
            } else if (name == "kinds") {
                config.Scope.Kinds = Kinds(name, value);
            } else if (name == "retain-public") {
                config.Scope.RetainPublic = Flag(name, value);
            } else if (name == "retain-protected") {
                config.Scope.RetainProtected = Flag(name, value);
            } else if (name == "mode") {
                config.Mode = Choice(name, value, std::span(kAnalysisModes));
            } else if (name == "format") {
                config.Format = Choice(name, value, std::span(kOutputFormats));
            } else {
                Fail(line, "unknown key '" + Excerpt(name) + "' (expected " +
                               std::string(kKnownKeys) + ")");
            }
        }
        return config;
    }

    [[noreturn]] void Fail(std::int64_t line, const std::string& problem) const {
        throw ConfigError(std::string(source_) + ":" + std::to_string(line) + ": " + problem);
    }

private:
    // The strings of a list, each with its line.
    std::vector<std::pair<std::string, std::int64_t>> Strings(std::string_view key,
                                                              const toml::node& value) const {
        const toml::array* array = value.as_array();
        if (array == nullptr) {
            Fail(value.source().begin.line, MustBe(key, "a list of strings"));
        }
        std::vector<std::pair<std::string, std::int64_t>> strings;
        for (const toml::node& element : *array) {
            const std::optional<std::string> text = element.value<std::string>();
            if (!text || !element.is_string()) {
                Fail(element.source().begin.line, MustBe(key, "a list of strings"));
            }
            strings.emplace_back(*text, element.source().begin.line);
        }
        return strings;
    }

    std::vector<std::string> Patterns(std::string_view key, const toml::node& value,
                                      std::string (*problemOf)(std::string_view)) const {
        std::vector<std::string> patterns;
        for (auto& [pattern, line] : Strings(key, value)) {
            if (const std::string problem = problemOf(pattern); !problem.empty()) {
                Fail(line, "bad pattern '" + Excerpt(pattern) + "' in '" + std::string(key) +
                               "': " + problem);
            }
            patterns.push_back(std::move(pattern));
        }
        return patterns;
    }

    // An empty list would list nothing and end in "nothing unused", which no one means.
    std::vector<RowKind> Kinds(std::string_view key, const toml::node& value) const {
        std::vector<RowKind> kinds;
        for (const auto& [word, line] : Strings(key, value)) {
            const std::optional<RowKind> kind = RowKindNamed(word);
            if (!kind) {
                Fail(line, "unknown kind '" + Excerpt(word) + "' in '" + std::string(key) +
                               "' (expected " + RowKindWords() + ")");
            }
            kinds.push_back(*kind);
        }
        if (kinds.empty()) {
            Fail(value.source().begin.line, MustBe(key, "a list of one or more kinds"));
        }
        return kinds;
    }

    bool Flag(std::string_view key, const toml::node& value) const {
        if (!value.is_boolean()) {
            Fail(value.source().begin.line, MustBe(key, "true or false"));
        }
        return *value.value<bool>();
    }

    template <typename Value, std::size_t N>
    Value Choice(std::string_view key, const toml::node& value,
                 std::span<const NamedValue<Value>, N> names) const {
        const std::span<const NamedValue<Value>> all = names;
        if (value.is_string()) {
            if (const auto meaning = ValueNamed(all, *value.value<std::string>())) {
                return *meaning;
            }
        }
        Fail(value.source().begin.line, MustBe(key, ListWords(all, "\"")));
    }

    static std::string MustBe(std::string_view key, std::string_view what) {
        std::string text = "'";
        text.append(key).append("' must be ").append(what);
        return text;
    }

    std::string_view source_;
};

// The TOML library reads nested values and the parts of a dotted key by recursion, so a small
// crafted file could exhaust the stack: both are bounded before it sees the text.
constexpr int kMaxDepth = 32;

struct DepthProblem {
    std::int64_t Line = 1;
    std::string What;
};

bool IsBareKeyByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

// Where a string that starts at text[start] ends (past its closing quote), counting the line
// ends it holds; the end of text when it does not end.
std::size_t SkipString(std::string_view text, std::size_t start, std::int64_t& line) {
    const char quote = text[start];
    const std::string_view delimiter = text.substr(start, 3) == std::string(3, quote)
                                           ? text.substr(start, 3)
                                           : text.substr(start, 1);
    for (std::size_t i = start + delimiter.size(); i < text.size(); ++i) {
        if (text[i] == '\\' && quote == '"') {
            ++i;  // an escaped character, a quote say
        } else if (text.substr(i, delimiter.size()) == delimiter) {
            return i + delimiter.size();
        }
        if (i < text.size() && text[i] == '\n') {
            ++line;
        }
    }
    return text.size();
}

// The first line where values nest deeper than kMaxDepth or a key has more parts, looking past
// strings and comments; nothing when there is none.
std::optional<DepthProblem> TooDeep(std::string_view text) {
    std::int64_t line = 1;
    int nesting = 0;
    int dots = 0;  // in the run of key parts being read
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = SkipString(text, i, line);  // a quoted key part, or a value
            continue;
        }
        if (c == '#') {
            i = std::min(text.find('\n', i), text.size());
            continue;
        }
        if (c == '[' || c == '{') {
            if (++nesting > kMaxDepth) {
                return DepthProblem{
                    line, "values nested more than " + std::to_string(kMaxDepth) + " deep"};
            }
        } else if (c == ']' || c == '}') {
            nesting = std::max(0, nesting - 1);
        } else if (c == '.') {
            if (++dots >= kMaxDepth) {
                return DepthProblem{
                    line, "a dotted key of more than " + std::to_string(kMaxDepth) + " parts"};
            }
        } else if (c == '\n') {
            ++line;
        }
        if (c != '.' && c != ' ' && c != '\t' && !IsBareKeyByte(c)) {
            dots = 0;
        }
        ++i;
    }
    return std::nullopt;
}

}  // namespace

ProjectConfig ParseProjectConfig(std::string_view text, std::string_view source) {
    ConfigReader reader(source);
    if (const std::optional<DepthProblem> problem = TooDeep(text)) {
        reader.Fail(problem->Line, problem->What);
    }
    toml::table table;
    try {
        table = toml::parse(text, source);
    } catch (const toml::parse_error& error) {
        std::string description(error.description());
        if (!description.empty()) {
            description[0] =
                static_cast<char>(std::tolower(static_cast<unsigned char>(description[0])));
        }
        reader.Fail(error.source().begin.line, "not valid TOML: " + Excerpt(description, 200));
    }
    return reader.Read(table);
}

ProjectConfig ReadProjectConfig(const std::string& path) {
    const FileContent content = ReadSettingsFile(path, kMaxConfigBytes);
    if (!content.Bytes) {
        throw ConfigError("cannot read " + path + ": " + content.Error);
    }
    return ParseProjectConfig(*content.Bytes, path);
}

std::string ProjectConfigPath(const std::string& folder) {
    return JoinPath(folder, std::string(kConfigFileName));
}

std::optional<ProjectConfig> FindProjectConfig(const std::string& folder) {
    // Only a folder holds one: not a blank path, which would name the current folder's file, nor
    // a path with a NUL byte, which the system would read only up to that byte.
    std::error_code ignored;
    if (folder.find('\0') != std::string::npos || !std::filesystem::is_directory(folder, ignored)) {
        return std::nullopt;
    }
    const std::string path = ProjectConfigPath(folder);
    // A link that leads nowhere is there too: reading it tells the user why it does not work.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
        return std::nullopt;
    }
    return ReadProjectConfig(path);
}

}  // namespace sweepwell
