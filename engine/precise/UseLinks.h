#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SymbolIndex.h"
#include "UsageRules.h"

namespace sweepwell::precise {

// "If that one is used, so is this one" links between members, through hubs for sets: one that
// is reached when some member of the set is (an overridden or implemented method in every
// container of its type's name), one that reaches every member of the set (what Super reaches).
class UseLinks {
public:
    explicit UseLinks(const SymbolIndex& index);

    // The hub that some member of the set reaches.
    [[nodiscard]] std::uint32_t AnyOf(SetId set);
    // The hub that reaches every member of the set, for the cause.
    [[nodiscard]] std::uint32_t AllOf(SetId set, UseCause cause);
    // from and to are members or hubs; a member reached along the link is used for the cause.
    void Add(std::size_t from, std::size_t to, UseCause cause);

    // From the members used on their own along the links: a member reached takes the link's
    // cause and, as Via, the member the use came from. Each node is visited once, so link cycles
    // end; a hub passes on the member that reached it.
    void Spread(std::vector<MemberUsage>& usage);

private:
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

    struct Link {
        std::uint32_t From = 0;
        std::uint32_t To = 0;
        UseCause Cause = UseCause::Unused;
    };

    const SymbolIndex& index_;
    std::size_t members_;
    std::vector<std::uint32_t> anyHubOfSet_;
    std::vector<std::uint32_t> allHubOfSet_;
    std::uint32_t nodeCount_ = 0;
    std::vector<Link> links_;
};

}  // namespace sweepwell::precise
