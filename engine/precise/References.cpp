/*
 * Collects what walks over the code find and combines the partial results into one. Slots are
 * matched by position, so results to be merged must be built from the same SymbolIndex.
 */
#include "References.h"

#include <utility>

namespace sweepwell::precise {
namespace {

// Where either of two walks found the fact.
void MergeFlags(std::vector<bool>& flags, const std::vector<bool>& other) {
    for (std::size_t k = 0; k < flags.size() && k < other.size(); ++k) {
        if (other[k]) {
            flags[k] = true;
        }
    }
}

}  // namespace

References::References(const SymbolIndex& index)
    : SetSources(index.SetCount(), kNoSource),
      OverridesFramework(index.Model().Members.size(), false),
      Created(index.Graph().Name.size(), false),
      AddressTaken(index.SetCount(), false),
      Guessed(index.SetCount(), false),
      CodeMentions(index.Model().Code.size()) {}

// Joins two sources of one set: none and 4 give 4, 4 and 4 give 4, 4 and 7 give kManySources.
std::int64_t References::SourceOf(std::int64_t a, std::int64_t b) {
    if (a == kNoSource || a == b) {
        return b;
    }
    return b == kNoSource ? a : kManySources;
}

// Flags can only turn on and sources only widen here. The other result is left partly moved from.
void References::Merge(References&& other) {
    for (std::size_t set = 0; set < SetSources.size() && set < other.SetSources.size(); ++set) {
        SetSources[set] = SourceOf(SetSources[set], other.SetSources[set]);
    }
    MergeFlags(OverridesFramework, other.OverridesFramework);
    SuperCalls.insert(SuperCalls.end(), other.SuperCalls.begin(), other.SuperCalls.end());
    MergeFlags(Created, other.Created);
    MergeFlags(AddressTaken, other.AddressTaken);
    MergeFlags(Guessed, other.Guessed);
    for (std::size_t f = 0; f < CodeMentions.size() && f < other.CodeMentions.size(); ++f) {
        // A list that is already filled stays; the other's is moved only into an empty slot.
        if (CodeMentions[f].empty()) {
            CodeMentions[f] = std::move(other.CodeMentions[f]);
        }
    }
}

}  // namespace sweepwell::precise
