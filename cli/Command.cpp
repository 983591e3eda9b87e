#include "Command.h"

#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <system_error>
#include <vector>

#include "CliFrontEnd.h"
#include "ResultOutput.h"
#include "RunReport.h"
#include "Terminal.h"
#include "report/OutputGuard.h"
#include "run/RunMessages.h"
#include "scope/Baseline.h"
#include "scope/ProjectConfig.h"
#include "scope/SettingsFile.h"
#include "session/AnalysisSession.h"
#include "session/WhyInFolder.h"
#include "text/Text.h"

namespace sweepwell::cli {
namespace {

void SayProblem(std::string_view text) {
    std::cerr << "sweepwell-cli: " << text << '\n';
}

// The run's settings: the options over the configuration over the defaults.
struct Settings {
    RunOptions Run;
    OutputFormat Format = OutputFormat::Csv;
};

std::optional<Settings> ReadSettings(const CliOptions& options) {
    std::optional<ProjectConfig> config;
    try {
        if (!options.ConfigFile.empty()) {
            config = ReadProjectConfig(options.ConfigFile);
        } else {
            config = FindProjectConfig(options.Folder);
        }
    } catch (const ConfigError& error) {
        SayProblem(error.what());
        return std::nullopt;
    }
    const ProjectConfig chosen = config.value_or(ProjectConfig{});
    Settings settings;
    settings.Run.Mode = options.Mode.value_or(chosen.Mode.value_or(AnalysisMode::Precise));
    if (options.Engine && settings.Run.Mode != AnalysisMode::Classic) {
        SayProblem(
            "option '--engine' chooses how the classic analysis counts, but this run is "
            "the precise analysis (add --mode classic)");
        return std::nullopt;
    }
    settings.Run.Engine = options.Engine.value_or(SearchEngine::Indexed);
    settings.Run.Scope = chosen.Scope;
    settings.Run.Scope.Merge(options.Scope);
    settings.Format = options.Format.value_or(chosen.Format.value_or(OutputFormat::Csv));
    return settings;
}

std::optional<std::vector<RowIdentity>> ReadBaseline(const std::string& file) {
    const FileContent content = ReadSettingsFile(file, kMaxBaselineBytes);
    if (!content.Bytes) {
        SayProblem("cannot read the baseline " + file + ": " + content.Error);
        return std::nullopt;
    }
    try {
        return ParseBaseline(*content.Bytes, file);
    } catch (const BaselineError& error) {
        SayProblem(error.what());
    }
    return std::nullopt;
}

// A file the run reads or writes besides the results, which an output must not replace.
struct OtherFile {
    std::string_view What;  // "the configuration this run reads"
    const std::string& Path;
};

// Checked before anything runs, so a refused output leaves every file as it was.
bool MayWrite(const FileSystem& fs, const std::string& folder, const std::string& file,
              std::string_view what, std::initializer_list<OtherFile> others) {
    std::optional<std::string> clash = ProjectFileClash(fs, folder, file);
    const std::optional<FileIdentity> output = fs.IdentityOf(file);
    for (const OtherFile& other : others) {
        // By identity through links, and by path for a file that does not exist yet.
        if (!clash && !other.Path.empty() &&
            ((output && fs.IdentityOf(other.Path) == output) ||
             fs.Resolve(other.Path) == fs.Resolve(file))) {
            clash = "it is " + std::string(other.What);
        }
    }
    if (clash) {
        SayProblem("refusing to write " + std::string(what) + " to " + file + ": " + *clash);
        return false;
    }
    if (const auto reason = WhyCannotWrite(file)) {
        SayProblem("cannot write " + std::string(what) + " to " + file + ": " + *reason);
        return false;
    }
    return true;
}

std::string MessagePrefix(const std::string& folder) {
    return Trim(folder).empty() ? "sweepwell-cli: " : "sweepwell-cli: " + folder + ": ";
}

// Takes the entries no row matched out of the baseline file, and adds nothing. Not after a run
// that did not see the whole project: its missing rows would take entries that still hold.
bool PruneBaseline(const std::string& file, const std::vector<RowIdentity>& entries,
                   const std::vector<RowIdentity>& stale, bool problems) {
    if (problems) {
        SayProblem("not pruning the baseline " + file +
                   ": the analysis did not see the whole project");
        return false;
    }
    if (stale.empty()) {
        return true;
    }
    if (DeliverBytes(file, BaselineTextOf(WithoutStale(entries, stale)), "the baseline",
                     std::cerr) != Delivery::Written) {
        return false;
    }
    for (const RowIdentity& entry : stale) {
        SayProblem(file + ": removed the entry no longer listed: " + IdentityText(entry));
    }
    return true;
}

// --why NAME: the precise analysis's verdict on each member of that name, explained; with a
// baseline, also which of its unused members an entry hides.
int ExplainWhy(const CliOptions& options, const FileSystem& fs, const Settings& settings) {
    if (fs.KindOf(options.Folder) != EntryKind::Folder) {
        SayProblem(options.Folder + ": " + std::string(kNotAFolder));
        return kCouldNotRun;
    }
    std::optional<std::vector<RowIdentity>> baseline;
    if (!options.BaselineFile.empty()) {
        baseline = ReadBaseline(options.BaselineFile);
        if (!baseline) {
            return kCouldNotRun;
        }
    }
    precise::WhyReport report;
    try {
        report = ExplainMemberInFolder(fs, options.Folder, options.Why, settings.Run.Scope);
    } catch (const std::runtime_error& error) {
        SayProblem(options.Folder + ": " + error.what());
        return kCouldNotRun;
    }
    ReportUnreadFiles(std::cerr, options.Folder, report.UnreadFiles);
    if (report.Files == 0) {
        SayProblem(options.Folder + ": " + std::string(kNoProjectFiles));
        return kCouldNotRun;
    }
    if (report.Matched == 0) {
        SayProblem("no member of the project is named " + options.Why);
        return kCouldNotRun;
    }
    std::string text;
    for (const std::string& line : report.Lines) {
        text += line + '\n';
    }
    for (const precise::WhyReport::Verdict& verdict : report.Verdicts) {
        if (baseline && verdict.Unused &&
            std::ranges::find(*baseline, verdict.Identity) != baseline->end()) {
            text += verdict.Place + ": not listed: the baseline " + options.BaselineFile +
                    " holds the entry " + IdentityText(verdict.Identity) + '\n';
        }
    }
    if (WriteStandardOutput(text, std::cerr) != Delivery::Written || !report.UnreadFiles.empty()) {
        return kCouldNotRun;
    }
    return report.Unused > 0 ? kFoundUnused : kNothingUnused;
}

}  // namespace

int RunCommand(const CliOptions& options) {
    const std::unique_ptr<FileSystem> fileSystem = MakeDiskFileSystem();
    const std::optional<Settings> settings = ReadSettings(options);
    if (!settings) {
        return kCouldNotRun;
    }
    if (!options.Why.empty()) {
        return ExplainWhy(options, *fileSystem, *settings);
    }
    // --prune-baseline reads its baseline as --baseline does, and rewrites it after.
    const std::string& baselineFile =
        options.PruneBaselineFile.empty() ? options.BaselineFile : options.PruneBaselineFile;
    std::optional<std::vector<RowIdentity>> baseline;
    if (!baselineFile.empty()) {
        baseline = ReadBaseline(baselineFile);
        if (!baseline) {
            return kCouldNotRun;
        }
    }
    // The configuration found in the folder counts too; a baseline may be rewritten in place.
    const std::string config =
        options.ConfigFile.empty() ? ProjectConfigPath(options.Folder) : options.ConfigFile;
    const OtherFile configInput{"the configuration this run reads", config};
    const OtherFile baselineInput{"the baseline this run reads", baselineFile};
    const OtherFile baselineOutput{"the baseline this run writes", options.WriteBaselineFile};
    if ((!options.OutputFile.empty() &&
         !MayWrite(*fileSystem, options.Folder, options.OutputFile, "the results",
                   {configInput, baselineInput, baselineOutput})) ||
        (!options.WriteBaselineFile.empty() &&
         !MayWrite(*fileSystem, options.Folder, options.WriteBaselineFile, "the baseline",
                   {configInput})) ||
        (!options.PruneBaselineFile.empty() &&
         !MayWrite(*fileSystem, options.Folder, options.PruneBaselineFile, "the baseline",
                   {configInput}))) {
        return kCouldNotRun;
    }

    CliFrontEnd frontEnd(std::cerr, {.ShowProgress = !options.Quiet && StandardErrorIsTerminal(),
                                     .TerminalWidth = StandardErrorWidth(),
                                     .MessagePrefix = MessagePrefix(options.Folder)});
    const SessionResult result = RunAnalysis(*fileSystem, options.Folder, frontEnd, settings->Run);
    if (!frontEnd.Started()) {
        return kCouldNotRun;
    }
    const bool completed = result.Outcome == SessionOutcome::Completed;
    bool problems = !completed || !result.UnreadFiles.empty();
    ReportUnreadFiles(std::cerr, options.Folder, result.UnreadFiles);
    ReportWarnings(std::cerr, result.Warnings);

    HiddenCounts hidden = result.Hidden;
    // The rows are read where the front end holds them, not copied: on a large project they are
    // most of the memory the run takes.
    const std::vector<ResultRow>& found = frontEnd.Rows();
    std::span<const ResultRow> rows = found;
    std::vector<ResultRow> notInBaseline;
    if (baseline) {
        BaselineMatch match = MatchBaseline(found, *baseline);
        hidden.Baseline = found.size() - match.NewRows.size();
        notInBaseline = std::move(match.NewRows);
        rows = notInBaseline;
        if (!options.PruneBaselineFile.empty()) {
            problems =
                !PruneBaseline(options.PruneBaselineFile, *baseline, match.Stale, problems) ||
                problems;
        } else if (completed) {
            ReportStaleEntries(std::cerr, options.BaselineFile, match.Stale);
        }
    }
    if (!options.WriteBaselineFile.empty()) {
        if (problems) {
            // Rows of a run that did not see the whole project would hide real findings later.
            SayProblem("not writing the baseline " + options.WriteBaselineFile +
                       ": the analysis did not see the whole project");
        } else {
            problems = DeliverBytes(options.WriteBaselineFile, BaselineText(found), "the baseline",
                                    std::cerr) != Delivery::Written;
        }
    }

    ResultReport report{rows, result.UnreadFiles, PathPrefix(settings->Format, options.Folder), {}};
    if (!completed) {
        // A run that ended early replaces no file and lists nothing: its few rows would read as
        // good news. Only SARIF on standard output tells of the error, for the CI that reads it.
        if (result.Outcome != SessionOutcome::Failed) {
            return kCouldNotRun;  // nothing to read, which was said
        }
        if (!options.OutputFile.empty()) {
            SayProblem("not writing the results to " + options.OutputFile +
                       ": the analysis ended with an error; the file is left as it was");
            return kCouldNotRun;
        }
        if (settings->Format != OutputFormat::Sarif) {
            return kCouldNotRun;
        }
        report.Rows = {};
        report.RunError = "Error during analysis: " + result.Error;
    }
    std::ostringstream rendered;
    WriteResults(rendered, settings->Format, report);
    if (DeliverBytes(options.OutputFile, rendered.view(), "the results", std::cerr) !=
        Delivery::Written) {
        return kCouldNotRun;
    }
    if (problems) {
        return kCouldNotRun;
    }
    if (!options.Quiet) {
        std::cerr << RunSummary(rows.size()) << '\n';
        if (const std::string text = HiddenRowsText(hidden); !text.empty()) {
            std::cerr << text << '\n';
        }
    }
    return rows.empty() || options.ExitZero ? kNothingUnused : kFoundUnused;
}

}  // namespace sweepwell::cli
