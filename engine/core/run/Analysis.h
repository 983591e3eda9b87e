#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "files/ProjectFiles.h"
#include "files/ProjectSet.h"
#include "run/RunObserver.h"
#include "scope/KeepMarkers.h"

namespace sweepwell {

enum class RunEnd { Completed, NoProjectFiles, Cancelled };

// What an analysis takes from one project file; each analysis has its own kind.
class FileFacts {
public:
    virtual ~FileFacts() = default;
};

// One way of deciding which members of a project nothing uses. The run finds the project files
// and reads them on worker threads, where the analysis takes what it needs from each file's text
// (Examine); the run's own thread then hands the facts over in walk order (Add). After the last
// file the analysis reports its own phases (status, progress from 40 towards 100, yields) and the
// rows of the unused members, on the run's thread.
class Analysis {
public:
    virtual ~Analysis() = default;

    // Everything the analysis needs from one project file, from its text (valid UTF-8) alone,
    // and the lines the run found marked to be kept in it (FindKeptMembers). Called on worker
    // threads, for several files at once, while Add runs: it must not touch what Add changes.
    [[nodiscard]] virtual std::unique_ptr<FileFacts> Examine(
        const CodeFile& file, std::string text, std::span<const std::int64_t> keptLines) const = 0;

    // The projects the folder's manifests describe, before the first file is examined; only
    // called when there are some. An analysis that does not tell projects apart passes over them.
    virtual void UseProjects(ProjectSet /*projects*/) {}

    // A menu bar's or toolbar's text (see IsMenuFileName), on the run's thread, before the
    // first project file: what its items and texts name counts as used. An analysis that reads
    // only code passes over it.
    virtual void AddMenuFile(const CodeFile& /*file*/, std::string /*text*/) {}

    // One file's facts, from this analysis's Examine, in walk order.
    virtual void Add(CodeFile file, std::unique_ptr<FileFacts> facts) = 0;

    // Examine, then Add: one file on the calling thread.
    void AddFile(CodeFile file, std::string text) {
        const std::vector<std::int64_t> kept = FindKeptMembers(text);
        std::unique_ptr<FileFacts> facts = Examine(file, std::move(text), kept);
        Add(std::move(file), std::move(facts));
    }

    // After the last file: decides and reports. Cancelled when the observer asked to stop;
    // nothing more is reported then.
    [[nodiscard]] virtual RunEnd Finish(RunObserver& observer) = 0;

    // What the analysis found worth a warning while it decided, after Finish.
    [[nodiscard]] virtual std::vector<std::string> Warnings() const { return {}; }
};

}  // namespace sweepwell
