/*
 * Spreads use from the members that count as used on their own to those that links make used.
 * Nodes numbered below members_ are members; higher ones are hubs standing for a set, so joining n
 * sources to k targets takes n + k links, not n * k. All links must be added before Spread sorts
 * and walks them.
 */
#include "UseLinks.h"

#include <algorithm>

namespace sweepwell::precise {

UseLinks::UseLinks(const SymbolIndex& index)
    : index_(index),
      members_(index.Model().Members.size()),
      anyHubOfSet_(index.SetCount(), kNone),
      allHubOfSet_(index.SetCount(), kNone),
      nodeCount_(static_cast<std::uint32_t>(members_)) {}

std::uint32_t UseLinks::AnyOf(SetId set) {
    if (anyHubOfSet_[set] == kNone) {
        anyHubOfSet_[set] = nodeCount_++;
        for (const std::uint32_t m : index_.Members(set)) {
            // Spread reads a cause only on links that end at a member, so this one has no effect.
            Add(m, anyHubOfSet_[set], UseCause::Unused);
        }
    }
    return anyHubOfSet_[set];
}

// The hub is built once per set and keeps the first call's cause.
std::uint32_t UseLinks::AllOf(SetId set, UseCause cause) {
    if (allHubOfSet_[set] == kNone) {
        allHubOfSet_[set] = nodeCount_++;
        for (const std::uint32_t m : index_.Members(set)) {
            Add(allHubOfSet_[set], m, cause);
        }
    }
    return allHubOfSet_[set];
}

void UseLinks::Add(std::size_t from, std::size_t to, UseCause cause) {
    links_.push_back(Link{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to), cause});
}

void UseLinks::Spread(std::vector<MemberUsage>& usage) {
    std::sort(links_.begin(), links_.end(),
              [](const Link& a, const Link& b) { return a.From < b.From; });
    std::vector<std::uint32_t> firstLink(nodeCount_ + 1, 0);
    for (const Link& link : links_) {
        ++firstLink[link.From + 1];
    }
    // Links from nodes 0, 0 and 2 give 0, 2, 2, 3: node 1's range is empty.
    for (std::size_t n = 0; n < nodeCount_; ++n) {
        firstLink[n + 1] += firstLink[n];
    }
    std::vector<bool> reached(nodeCount_, false);
    std::vector<std::uint32_t> origin(nodeCount_, MemberUsage::kNoVia);  // a hub's member
    std::vector<std::uint32_t> pending;
    for (std::uint32_t m = 0; m < members_; ++m) {
        if (usage[m].Used()) {
            reached[m] = true;
            pending.push_back(m);
        }
    }
    while (!pending.empty()) {
        const std::uint32_t node = pending.back();
        pending.pop_back();
        // A hub passes on the member that first reached it, so Via names a member.
        const std::uint32_t via = node < members_ ? node : origin[node];
        for (std::uint32_t l = firstLink[node]; l < firstLink[node + 1]; ++l) {
            const Link& link = links_[l];
            // The first cause to arrive stays, and cycles, such as an override and its Super
            // method, end here.
            if (reached[link.To]) {
                continue;
            }
            reached[link.To] = true;
            if (link.To < members_) {
                usage[link.To] = MemberUsage{link.Cause, via};
            } else {
                origin[link.To] = via;
            }
            pending.push_back(link.To);
        }
    }
}

}  // namespace sweepwell::precise
