#include "CliOptions.h"

#include <optional>
#include <utility>

#include "ProductInfo.h"

namespace sweepwell::cli {
namespace {

constexpr std::string_view kProgram = "sweepwell-cli";

template <typename Value>
struct Choice {
    std::string_view Word;
    Value Meaning;
};

constexpr Choice<OutputFormat> kFormats[] = {
    {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}, {"text", OutputFormat::Text}};
constexpr Choice<AnalysisMode> kModes[] = {{"classic", AnalysisMode::Classic},
                                           {"precise", AnalysisMode::Precise}};
constexpr Choice<SearchEngine> kEngines[] = {{"indexed", SearchEngine::Indexed},
                                             {"reference", SearchEngine::Reference}};

template <typename Value, std::size_t N>
std::optional<Value> Pick(const Choice<Value> (&choices)[N], std::string_view word) {
    for (const auto& choice : choices) {
        if (choice.Word == word) {
            return choice.Meaning;
        }
    }
    return std::nullopt;
}

template <typename Value, std::size_t N>
std::string Expected(const Choice<Value> (&choices)[N]) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        text += i == 0 ? "" : (i + 1 == N ? " or " : ", ");
        text += choices[i].Word;
    }
    return text;
}

// Walks the arguments once; the first problem found ends the walk.
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<const std::string_view> args) : args_(args) {}

    ParsedArguments Read() {
        bool optionsEnded = false;
        std::optional<std::string> folder;
        for (next_ = 0; next_ < args_.size() && result_.Error.empty();) {
            const std::string_view arg = args_[next_++];
            if (optionsEnded || !arg.starts_with("-") || arg == "-") {
                if (folder) {
                    Fail("only one FOLDER may be given, but '" + *folder + "' and '" +
                         std::string(arg) + "' were");
                }
                folder = std::string(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else {
                ReadOption(arg);
            }
        }
        CliOptions& options = result_.Options;
        if (result_.Error.empty() && !folder && !options.Help && !options.Version) {
            Fail("missing FOLDER");
        }
        options.Folder = folder.value_or("");
        return std::move(result_);
    }

private:
    void ReadOption(std::string_view arg) {
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const auto equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        CliOptions& options = result_.Options;
        if (name == "--help" || name == "-h") {
            Flag(name, inlineValue, options.Help);
        } else if (name == "--version") {
            Flag(name, inlineValue, options.Version);
        } else if (name == "--quiet" || name == "-q") {
            Flag(name, inlineValue, options.Quiet);
        } else if (name == "--output" || name == "-o") {
            if (const auto value = OptionValue(name, inlineValue)) {
                if (value->empty()) {
                    Fail("option '" + std::string(name) + "' needs a file name");
                }
                options.OutputFile = std::string(*value);
            }
        } else if (name == "--format") {
            Select(name, inlineValue, kFormats, options.Format);
        } else if (name == "--mode") {
            Select(name, inlineValue, kModes, options.Run.Mode);
        } else if (name == "--engine") {
            Select(name, inlineValue, kEngines, options.Run.Engine);
        } else {
            Fail("unknown option '" + std::string(arg) + "'");
        }
    }

    void Flag(std::string_view name, std::optional<std::string_view> inlineValue, bool& flag) {
        if (inlineValue) {
            Fail("option '" + std::string(name) + "' takes no value");
            return;
        }
        flag = true;
    }

    // The option's value: after "=", or else the next argument.
    std::optional<std::string_view> OptionValue(std::string_view name,
                                                std::optional<std::string_view> inlineValue) {
        if (inlineValue) {
            return inlineValue;
        }
        if (next_ >= args_.size()) {
            Fail("option '" + std::string(name) + "' needs a value");
            return std::nullopt;
        }
        return args_[next_++];
    }

    template <typename Value, std::size_t N>
    void Select(std::string_view name, std::optional<std::string_view> inlineValue,
                const Choice<Value> (&choices)[N], Value& target) {
        const auto word = OptionValue(name, inlineValue);
        if (!word) {
            return;
        }
        if (const auto meaning = Pick(choices, *word)) {
            target = *meaning;
        } else {
            Fail("invalid value '" + std::string(*word) + "' for " + std::string(name) +
                 " (expected " + Expected(choices) + ")");
        }
    }

    void Fail(std::string reason) {
        if (result_.Error.empty()) {
            result_.Error = std::move(reason);
        }
    }

    std::span<const std::string_view> args_;
    std::size_t next_ = 0;
    ParsedArguments result_;
};

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> args) {
    return ArgumentReader(args).Read();
}

std::string UsageLine() {
    return "Usage: " + std::string(kProgram) +
           " [--format csv|json|text] [--output FILE] [--quiet] [--mode classic|precise]"
           " [--engine indexed|reference] FOLDER";
}

std::string HelpText() {
    return UsageLine() +
           "\n"
           "\n"
           "Lists the methods and properties of a Xojo project (saved in text format) that\n"
           "the rest of the project never seems to use. FOLDER is the project's folder; every\n"
           ".xojo_code and .xojo_window file below it is read. No project file is changed.\n"
           "\n"
           "Options:\n"
           "  --format csv|json|text   result format (default csv: File,Type,Name,Status)\n"
           "  -o, --output FILE        write the result to FILE instead of standard output\n"
           "  -q, --quiet              no progress bar and no summary on standard error\n"
           "  --mode classic|precise   classic text patterns (default), or a precise analysis\n"
           "  --engine indexed|reference\n"
           "                           how the classic patterns are counted (default indexed)\n"
           "  -h, --help               show this help and exit\n"
           "  --version                show the version and exit\n"
           "\n"
           "Exit status: 0 no unused items found, 1 unused items found, 2 the analysis could\n"
           "not run (the reason is on standard error).\n";
}

std::string VersionText() {
    return std::string(kProgram) + " " + std::string(kVersion);
}

}  // namespace sweepwell::cli
