/*
 * Keeps a run's result rows and passes its status, progress and messages to a text stream.
 * BeginRun forgets the previous run and creates the progress line if the settings ask for it;
 * EndRun removes it. Between the two, messages and the line share one stream, so a message clears
 * the line first and shows it again after.
 */
#include "CliFrontEnd.h"

#include <utility>

namespace sweepwell::cli {

CliFrontEnd::CliFrontEnd(std::ostream& messages, FrontEndSettings settings)
    : messages_(messages), settings_(std::move(settings)) {}

void CliFrontEnd::BeginRun() {
    started_ = true;
    arriving_.Clear();
    rows_.clear();
    if (settings_.ShowProgress) {
        progress_.emplace(messages_, settings_.TerminalWidth);
        progress_->Show();
    }
}

void CliFrontEnd::EndRun(std::size_t /*rowCount*/, std::string_view /*summary*/) {
    if (progress_) {
        progress_->Clear();
        progress_.reset();
    }
}

void CliFrontEnd::SetStatus(std::string_view text) {
    if (progress_) {
        progress_->SetStatus(text);
    }
}

void CliFrontEnd::SetProgress(double value) {
    if (progress_) {
        progress_->SetValue(value);
    }
}

bool CliFrontEnd::Yield() {
    return true;
}

void CliFrontEnd::AddResultRow(const ResultRow& row) {
    arriving_.Append(row);
}

void CliFrontEnd::ShowMessage(std::string_view text) {
    // A message gets a line of its own; the progress line comes back below it.
    if (progress_) {
        progress_->Clear();
    }
    messages_ << settings_.MessagePrefix << text << '\n' << std::flush;
    if (progress_) {
        progress_->Show();
    }
}

// The reference points into this object, and the next BeginRun empties the vector behind it.
const std::vector<ResultRow>& CliFrontEnd::Rows() {
    arriving_.MoveInto(rows_);
    return rows_;
}

}  // namespace sweepwell::cli
