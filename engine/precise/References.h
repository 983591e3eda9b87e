#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "SymbolIndex.h"

namespace sweepwell::precise {

// What the code bodies and layouts of a project refer to. Every fact has its size set in the
// constructor and its merge in Merge, next to it: walkers on several threads each find a part.
struct References {
    static constexpr std::int64_t kNoSource = -2;  // nothing refers to the set
    static constexpr std::int64_t kManySources =
        -1;  // bodies of several members, or an entry point

    References() = default;
    // Nothing found yet, sized for the index's sets, members and types.
    explicit References(const SymbolIndex& index);

    // Adds what another walk found: afterwards these are the facts of both walks. Super calls
    // follow this walk's, in their order.
    void Merge(References&& other);

    // Where a set's references come from, of two walks' findings (see SetSources).
    [[nodiscard]] static std::int64_t SourceOf(std::int64_t a, std::int64_t b);

    // Per member set: where references to it come from; a member whose only references come
    // from its own body is not used by them.
    std::vector<std::int64_t> SetSources;
    // Per member: a method whose class calls Super.<its name> with arguments it takes, where no
    // project superclass declares the method, so it overrides a framework superclass's method.
    std::vector<bool> OverridesFramework;
    // (override, overridden set): the override's body calls the method it overrides via Super.
    std::vector<std::pair<std::size_t, SetId>> SuperCalls;
    // Per type: some code or layout creates an instance of it.
    std::vector<bool> Created;
    // Per member set: AddressOf takes it, so its members' signatures are a delegate's.
    std::vector<bool> AddressTaken;
    // Per member set: some reference reaches it without knowing the receiver's type (a guess
    // by name, a lookup, reflection), so it is no proof that only its source's code uses it.
    std::vector<bool> Guessed;
    // Per file: the project's names its code mentions, each once, in order; what the walk
    // already looked up, kept for telling which files name a type or declaration.
    std::vector<std::vector<NameId>> CodeMentions;
};

}  // namespace sweepwell::precise
