/*
 * Turns the command line into CliOptions, or into one message that says why it can't, and builds
 * the usage, help and version texts. The constructor declares each dashed option twice: to CLI11,
 * bound to the variable it fills, and in declared_, which the messages and the repeat check
 * consult. Reading then keeps a fixed order: inline values are screened, CLI11 parses, the
 * arguments it left over are judged, and the values come last. The first problem throws an
 * ArgumentError, which ends the reading and becomes the Error of the result, so one problem is
 * reported at a time.
 */
#include "CliOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <utility>
#include <vector>

#include "ProductInfo.h"
#include "report/RowKind.h"
#include "scope/Glob.h"
#include "text/Text.h"

namespace sweepwell::cli {
namespace {

constexpr std::string_view kProgram = "sweepwell-cli";

// What an option's value is, for the messages about it.
enum class ValueKind { None, Word, File, PathPattern, NamePattern };

struct DeclaredOption {
    // A view, not a copy: the text must outlive the reader, as the literals in the constructor do.
    std::string_view Names;  // as CLI11 takes them: "-o,--output"
    // Only None and File change what the reader does; the other kinds lead to the same checks and
    // wording.
    ValueKind Kind;
    bool Repeats = false;  // a list, whose mentions add up
};

// A problem with the arguments; carries the message the user sees.
struct ArgumentError {
    // Not a std::exception, so a handler for those does not catch it; Read does.
    std::string Message;
};

// Reads the arguments with CLI11, into text first, and then judges every value itself, so the
// messages keep one style whatever CLI11 would say.
class ArgumentReader {
public:
    // Has CLI11 write straight into options_ and the text members, by reference. Those members
    // must therefore stay where they are until the parse is over.
    ArgumentReader() {
        app_.set_help_flag();  // help is an option like the others, not an exit from the parse
        // Unknown arguments then stay in remaining() instead of ending the parse, and
        // CheckLeftOvers words the error.
        app_.allow_extras(true);
        // Off where it is on by default (Windows): "/tmp/p" and "/o" are folders, not options.
        app_.allow_windows_style_options(false);
        // Must come before the options are added, since each takes these defaults when it is
        // created. With TakeLast a repeated option does not fail in the parse; CheckRepeats
        // refuses it afterwards.
        app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        Flag("-h,--help", options_.Help);
        Flag("--version", options_.Version);
        Flag("-q,--quiet", options_.Quiet);
        Flag("--exit-zero", options_.ExitZero);
        Flag("--retain-public", options_.Scope.RetainPublic);
        Flag("--retain-protected", options_.Scope.RetainProtected);
        Value("--format", ValueKind::Word, format_);
        Value("--mode", ValueKind::Word, mode_);
        Value("--engine", ValueKind::Word, engine_);
        Value("-o,--output", ValueKind::File, options_.OutputFile);
        Value("--config", ValueKind::File, options_.ConfigFile);
        Value("--baseline", ValueKind::File, options_.BaselineFile);
        Value("--write-baseline", ValueKind::File, options_.WriteBaselineFile);
        Value("--prune-baseline", ValueKind::File, options_.PruneBaselineFile);
        Value("--why", ValueKind::Word, options_.Why);
        List("--exclude", ValueKind::PathPattern, options_.Scope.Exclude);
        List("--report-exclude", ValueKind::PathPattern, options_.Scope.ReportExclude);
        List("--ignore", ValueKind::NamePattern, options_.Scope.Ignore);
        List("--project", ValueKind::Word, options_.Scope.Projects);
        List("--kinds", ValueKind::Word, kinds_);
        // Positional, and not entered in declared_, so the checks that walk that list pass it by.
        // A second folder shows up among the left-over arguments.
        folder_ = app_.add_option("FOLDER", options_.Folder);
    }

    // Good for one call per reader, because options_ is moved out at the end. Only ArgumentError
    // is caught here; Parse has already turned CLI11's parse errors into that.
    ParsedArguments Read(std::span<const std::string_view> args) {
        ParsedArguments result;
        try {
            // Has to precede the parse: once CLI11 has taken the next argument for an empty
            // "--format=", the mistake can no longer be seen.
            CheckInlineValues(args);
            Parse(args);
            CheckLeftOvers();
            CheckValues();
        } catch (const ArgumentError& error) {
            result.Error = error.Message;
        }
        // Handed over after an error too, filled as far as the reading got, so Options is complete
        // only when Error is empty.
        result.Options = std::move(options_);
        return result;
    }

private:
    void Flag(std::string_view names, bool& flag) {
        app_.add_flag(std::string(names), flag);
        declared_.push_back({names, ValueKind::None});
    }

    void Value(std::string_view names, ValueKind kind, std::string& value) {
        app_.add_option(std::string(names), value);
        declared_.push_back({names, kind});
    }

    // Overrides the TakeLast default, so that "--ignore A --ignore B" keeps both values. The true
    // in the entry exempts the option from CheckRepeats.
    void List(std::string_view names, ValueKind kind, std::vector<std::string>& values) {
        // One value per mention, so that "--exclude A FOLDER" leaves FOLDER alone.
        app_.add_option(std::string(names), values)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        declared_.push_back({names, kind, true});
    }

    // Looks for an exact match with one of the comma-separated spellings: for "-o,--output" it
    // tries "-o", then "--output". An abbreviation such as "--out" gives null. The pointer stays
    // good because declared_ grows only in the constructor.
    [[nodiscard]] const DeclaredOption* DeclaredOptionNamed(std::string_view name) const {
        for (const DeclaredOption& option : declared_) {
            std::string_view names = option.Names;
            while (!names.empty()) {
                const std::size_t comma = names.find(',');
                if (names.substr(0, comma) == name) {
                    return &option;
                }
                // After the last name the rest becomes empty, which ends the loop.
                names = comma == std::string_view::npos ? "" : names.substr(comma + 1);
            }
        }
        return nullptr;
    }

    // "--name=value" where CLI11 would differ: a flag takes true or false there, and an empty
    // value would make it take the next argument instead.
    void CheckInlineValues(std::span<const std::string_view> args) const {
        for (const std::string_view arg : args) {
            // What follows "--" is no option, even if it looks like "--quiet=x".
            if (arg == "--") {
                return;
            }
            const std::size_t equals = arg.find('=');
            // Short options are not screened here, nor is an option whose value is the next
            // argument.
            if (!arg.starts_with("--") || equals == std::string_view::npos) {
                continue;
            }
            const std::string_view name = arg.substr(0, equals);
            // An unknown name gives null and passes; CheckLeftOvers reports it after the parse.
            const DeclaredOption* option = DeclaredOptionNamed(name);
            if (option != nullptr && option->Kind == ValueKind::None) {
                Fail("option '" + std::string(name) + "' takes no value");
            }
            // True when "=" is the last character: in "--output=" it stands at 8 and the size is
            // 9.
            if (option != nullptr && equals + 1 == arg.size()) {
                Fail(NeedsValue(name, option->Kind));
            }
        }
    }

    void Parse(std::span<const std::string_view> args) {
        // CLI11 takes a vector of arguments from its back, so the first argument has to be last.
        std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
        try {
            app_.parse(std::move(reversed));
        } catch (const CLI::ArgumentMismatch& error) {
            // "--format: 1 required TEXT missing"
            const std::string what = error.what();
            // The name is the part before the colon, "--format" in the example. Should the lookup
            // find nothing, the message falls back to the wording for a plain value.
            const std::string name = what.substr(0, what.find(':'));
            const DeclaredOption* option = DeclaredOptionNamed(name);
            Fail(NeedsValue(name, option != nullptr ? option->Kind : ValueKind::Word));
        } catch (const CLI::ParseError& error) {
            // ArgumentMismatch is a ParseError too, so its handler must stand above this one. The
            // remaining parse errors keep CLI11's own text.
            Fail(error.what());
        }
    }

    // What CLI11 did not take: unknown options, and more than one FOLDER.
    void CheckLeftOvers() const {
        // Set by the first "--". From then on, arguments with a dash count as folders, and so does
        // a second "--".
        bool optionsEnded = false;
        for (const std::string& arg : app_.remaining()) {
            if (arg == "--" && !optionsEnded) {
                optionsEnded = true;
            } else if (!optionsEnded && arg.starts_with("-") && arg != "-") {
                // In "--frmat json proj" CLI11 takes json as FOLDER and leaves "--frmat" and
                // "proj". The loop meets the unknown option first, so the message names the real
                // mistake and not a second folder.
                Fail("unknown option '" + arg + "'");
            } else {
                Fail("only one FOLDER may be given, but '" + options_.Folder + "' and '" + arg +
                     "' were");
            }
        }
        // Asks whether FOLDER was given, not whether it has text: an empty argument passes here.
        // Help and version need no folder.
        if (folder_->count() == 0 && !options_.Help && !options_.Version) {
            Fail("missing FOLDER");
        }
    }

    // One value each: the second of "-o a -o b" would silently win.
    void CheckRepeats() const {
        for (const DeclaredOption& option : declared_) {
            // Flags may be repeated; a second "-q" changes nothing.
            const bool single = option.Kind != ValueKind::None && !option.Repeats;
            const std::string_view names = option.Names;
            const std::string longest(names.substr(names.rfind(',') + 1));  // npos + 1: all
            // One spelling is enough, as the count belongs to the option: "-o a --output b" gives
            // 2 for "--output".
            if (single && app_.count(longest) > 1) {
                Fail("option '" + longest + "' may be given only once");
            }
        }
    }

    // The order matters: Mode must be set before CheckWhy reads it, and empty file names must be
    // refused before "-" is turned into one.
    void CheckValues() {
        CheckRepeats();
        // An option that was not given leaves nothing here, so that the configuration can still
        // decide.
        options_.Format = Choice("--format", format_, std::span(kOutputFormats));
        options_.Mode = Choice("--mode", mode_, std::span(kAnalysisModes));
        options_.Engine = Choice("--engine", engine_, std::span(kSearchEngines));
        for (const auto& [name, file] :
             {std::pair<std::string_view, std::string*>{"--output", &options_.OutputFile},
              {"--config", &options_.ConfigFile},
              {"--baseline", &options_.BaselineFile},
              {"--write-baseline", &options_.WriteBaselineFile},
              {"--prune-baseline", &options_.PruneBaselineFile}}) {
            // The count tells "--output ''" from no --output at all; the string is empty in both
            // cases.
            if (app_.count(std::string(name)) > 0 && file->empty()) {
                Fail(NeedsValue(name, ValueKind::File));
            }
        }
        // If this came before the loop above, "-o -" would be refused as lacking a file name.
        if (options_.OutputFile == "-") {
            options_.OutputFile.clear();
        }
        CheckWhy();
        // An empty name can only mean "not given" by now, because the loop above refused the
        // others.
        if (!options_.PruneBaselineFile.empty() &&
            (!options_.BaselineFile.empty() || !options_.WriteBaselineFile.empty())) {
            Fail(
                "option '--prune-baseline' reads and rewrites its own baseline, and takes no "
                "--baseline or --write-baseline");
        }
        for (const std::string& project : options_.Scope.Projects) {
            // Trimmed for the test only; the name is kept as it was typed.
            if (Trim(project).empty()) {
                Fail(NeedsValue("--project", ValueKind::Word));
            }
        }
        Kinds();
        Patterns("--exclude", options_.Scope.Exclude, PathGlobProblem);
        Patterns("--report-exclude", options_.Scope.ReportExclude, PathGlobProblem);
        Patterns("--ignore", options_.Scope.Ignore, NameGlobProblem);
    }

    // --why explains the precise analysis on standard output, and writes nothing else.
    void CheckWhy() const {
        if (app_.count("--why") == 0) {
            return;
        }
        if (Trim(options_.Why).empty()) {
            Fail(NeedsValue("--why", ValueKind::Word));
        }
        // Looks at the command line alone: without --mode the value is empty and passes, whatever
        // the configuration says.
        if (options_.Mode == AnalysisMode::Classic) {
            Fail("option '--why' explains the precise analysis, not --mode classic");
        }
        for (const std::string_view name :
             {"--format", "--output", "--write-baseline", "--prune-baseline"}) {
            // Goes by the count because OutputFile is already empty after "-o -", which is refused
            // here as well.
            if (app_.count(std::string(name)) > 0) {
                Fail("option '--why' writes its explanation to standard output and takes no " +
                     std::string(name));
            }
        }
    }

    // Returns nothing for an option that was not given, and fails for a word that is not in the
    // table. Value and N are deduced from the span built over the table.
    template <typename Value, std::size_t N>
    std::optional<Value> Choice(std::string_view name, const std::string& word,
                                std::span<const NamedValue<Value>, N> names) const {
        if (app_.count(std::string(name)) == 0) {
            return std::nullopt;
        }
        // Drops the fixed length, so the calls below see one span type per Value whatever the size
        // of the table.
        const std::span<const NamedValue<Value>> all = names;
        const std::optional<Value> meaning = ValueNamed(all, word);
        if (!meaning) {
            Fail("invalid value '" + word + "' for " + std::string(name) + " (expected " +
                 ListWords(all) + ")");
        }
        return meaning;
    }

    // "--kinds Class,Module --kinds Method": the kinds of every mention, letter case aside.
    void Kinds() {
        // Each list is cut at its commas: "Class, Module" gives "Class", then "Module" with its
        // blank trimmed. A kind named twice is added twice.
        for (const std::string& list : kinds_) {
            std::string_view rest = list;
            while (true) {
                const std::size_t comma = rest.find(',');
                const std::string_view word = Trim(rest.substr(0, comma));
                // Tested before the loop can end, so an empty list and a trailing comma fail too:
                // after "Class," the rest is empty, and so is the word.
                if (word.empty()) {
                    Fail("option '--kinds' needs a kind between every two commas (one of " +
                         RowKindWords() + ")");
                }
                const std::optional<RowKind> kind = RowKindNamed(word);
                if (!kind) {
                    Fail("unknown kind '" + std::string(word) + "' for --kinds (expected " +
                         RowKindWords() + ")");
                }
                options_.Scope.Kinds.push_back(*kind);
                // No comma means the word just added was the last one.
                if (comma == std::string_view::npos) {
                    break;
                }
                rest.remove_prefix(comma + 1);
            }
        }
    }

    // problemOf returns an empty text for a good pattern and otherwise the reason, which ends the
    // message. Paths and names are judged by different functions.
    static void Patterns(std::string_view name, const std::vector<std::string>& patterns,
                         std::string (*problemOf)(std::string_view)) {
        for (const std::string& pattern : patterns) {
            if (const std::string problem = problemOf(pattern); !problem.empty()) {
                Fail("bad pattern '" + pattern + "' for " + std::string(name) + ": " + problem);
            }
        }
    }

    static std::string NeedsValue(std::string_view name, ValueKind kind) {
        return "option '" + std::string(name) + "' needs " +
               (kind == ValueKind::File ? "a file name" : "a value");
    }

    // Unwinds to Read from any depth, so the checks need no error results and the code after a
    // call can rely on the condition having held.
    [[noreturn]] static void Fail(std::string message) { throw ArgumentError{std::move(message)}; }

    CLI::App app_{"", std::string(kProgram)};
    std::vector<DeclaredOption> declared_;
    // Points to an option that app_ owns; not to be deleted here.
    CLI::Option* folder_ = nullptr;
    CliOptions options_;
    // These hold the words as typed, until CheckValues turns them into the optional values in
    // options_.
    std::string format_;
    std::string mode_;
    std::string engine_;
    std::vector<std::string> kinds_;  // as given, each a comma-separated list
};

}  // namespace

// Uses a new reader for each call, since a used one has given its options away and its app_ still
// holds the old counts.
ParsedArguments ParseArguments(std::span<const std::string_view> args) {
    return ArgumentReader().Read(args);
}

// Ends without a line break; HelpText uses it as its first line and adds the break itself.
std::string UsageLine() {
    return "Usage: " + std::string(kProgram) + " [OPTION]... FOLDER";
}

// Written by hand, not built from the declarations: an option, default or kind that changes
// elsewhere must be changed here too. The exit statuses repeat what RunCommand and ExplainWhy
// return. Unlike the other two texts, this one ends with a line break.
std::string HelpText() {
    return UsageLine() +
           "\n"
           "\n"
           "Lists the methods, properties and other declarations of a Xojo project (saved in\n"
           "text format) that the rest of the project never seems to use. FOLDER is the\n"
           "project's folder; every .xojo_code and .xojo_window file below it is read. No\n"
           "project file is changed.\n"
           "FOLDER/sweepwell.toml, when there is one, sets the scope and the defaults.\n"
           "\n"
           "Output:\n"
           "  --format FORMAT          csv (default: File,Type,Name,Status), json, text,\n"
           "                           sarif (SARIF 2.1.0) or github (workflow annotations)\n"
           "  -o, --output FILE        write the result to FILE ('-': standard output)\n"
           "  -q, --quiet              no progress bar and no summary on standard error\n"
           "  --exit-zero              exit 0 even when unused items are listed\n"
           "Analysis:\n"
           "  --mode precise|classic   the precise analysis (default), or the classic text\n"
           "                           patterns\n"
           "  --engine indexed|reference\n"
           "                           how the classic patterns are counted (default indexed)\n"
           "  --why NAME               list nothing; explain instead, for each member named\n"
           "                           NAME or Container.NAME (any letter case), what keeps it\n"
           "                           alive in the precise analysis, or why it is listed\n"
           "Scope (added to what sweepwell.toml says; GLOB and NAME options repeat):\n"
           "  --config FILE            read the settings from FILE, not FOLDER/sweepwell.toml\n"
           "  --exclude GLOB           do not read the files GLOB matches (paths relative\n"
           "                           to FOLDER; *, ? and ** as in 'Vendor/**')\n"
           "  --report-exclude GLOB    read them, but list none of their members\n"
           "  --ignore NAME            never list members whose name, or Container.Name,\n"
           "                           the glob NAME matches ('Test*', '*.Handle')\n"
           "  --kinds LIST             list only rows of these kinds, comma-separated:\n"
           "                           Method, Property, Class, Module, Interface, Window,\n"
           "                           Constant, Enum, Structure, Delegate, Event, Parameter\n"
           "                           (default: all); repeats\n"
           "  --retain-public          never list Public (and Global) members\n"
           "  --retain-protected       never list Protected members\n"
           "  --project NAME           read only the project of the manifest NAME.xojo_project\n"
           "                           (or its path); repeats\n"
           "Adoption:\n"
           "  --baseline FILE          list only rows that are not in the baseline FILE, and\n"
           "                           name its entries that no longer match anything\n"
           "  --write-baseline FILE    write every row found (those --baseline hides too)\n"
           "                           to FILE as a baseline\n"
           "  --prune-baseline FILE    remove from the baseline FILE the entries that no row\n"
           "                           matches any more; adds nothing\n"
           "\n"
           "  -h, --help               show this help and exit\n"
           "  --version                show the version and exit\n"
           "\n"
           "Exit status: 0 no unused items listed, 1 unused items listed, 2 the analysis could\n"
           "not run or a project file could not be read (the reason is on standard error).\n"
           "With --why: 0 every member named is used, 1 one is listed, 2 none is named so.\n";
}

std::string VersionText() {
    return std::string(kProgram) + " " + std::string(kVersion);
}

}  // namespace sweepwell::cli
