#include "NameMatcher.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace sweepwell::classic {
namespace {

constexpr std::uint32_t kNoState = UINT32_MAX;
// States this close to the root get full transition rows: they are where most of the text's bytes
// lead, and full rows spare them the walk along failure links. Unless the rows would grow beyond
// kMaxDenseCells entries (names with very many different bytes), then only the root's children.
constexpr std::uint32_t kDenseDepth = 2;
constexpr std::size_t kMaxDenseCells = std::size_t{1} << 22;

// The trie as built from the sorted names, before the states are renumbered.
struct Trie {
    std::vector<std::uint32_t> Parent;
    std::vector<std::uint16_t> Class;
    std::vector<std::uint32_t> Depth;
    std::vector<std::uint32_t> NameOf;

    std::uint32_t Add(std::uint32_t parentState, std::uint16_t c, std::uint32_t d) {
        Parent.push_back(parentState);
        Class.push_back(c);
        Depth.push_back(d);
        NameOf.push_back(kNoState);
        return static_cast<std::uint32_t>(Parent.size() - 1);
    }
};

// Inserting the names in sorted order creates the states in depth-first order.
Trie BuildTrie(std::span<const std::string_view> names,
               const std::array<std::uint16_t, 256>& classOf) {
    std::vector<std::uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0U);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return names[a] < names[b]; });

    Trie trie;
    trie.Add(kNoState, 0, 0);
    std::vector<std::uint32_t> path{0};  // path[d]: the state of the previous name at depth d
    std::string_view previous;
    for (const std::uint32_t id : order) {
        const std::string_view name = names[id];
        const auto mismatch =
            std::mismatch(name.begin(), name.end(), previous.begin(), previous.end());
        const auto common = static_cast<std::size_t>(mismatch.first - name.begin());
        path.resize(common + 1);
        for (std::size_t d = common; d < name.size(); ++d) {
            path.push_back(trie.Add(path.back(), classOf[static_cast<std::uint8_t>(name[d])],
                                    static_cast<std::uint32_t>(d + 1)));
        }
        trie.NameOf[path.back()] = id;
        previous = name;
    }
    return trie;
}

}  // namespace

NameMatcher::NameMatcher(std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
        for (const char c : name) {
            std::uint16_t& cls = classOf_[static_cast<std::uint8_t>(c)];
            if (cls == 0) {
                cls = static_cast<std::uint16_t>(classCount_++);
            }
        }
        nameLength_.push_back(static_cast<std::uint32_t>(name.size()));
    }
    const Trie trie = BuildTrie(names, classOf_);
    const std::size_t stateCount = trie.Parent.size();

    // Renumber: the root and its children first (they get full rows), the rest after them, each
    // group keeping depth-first order.
    std::vector<std::uint32_t> newId(stateCount);
    std::uint32_t denseDepth = kDenseDepth;
    const auto shallow = static_cast<std::size_t>(std::count_if(
        trie.Depth.begin(), trie.Depth.end(), [](std::uint32_t d) { return d <= kDenseDepth; }));
    if (shallow * classCount_ > kMaxDenseCells) {
        denseDepth = 1;
    }
    std::uint32_t next = 0;
    for (std::size_t s = 0; s < stateCount; ++s) {
        if (trie.Depth[s] <= denseDepth) {
            newId[s] = next++;
        }
    }
    denseCount_ = next;
    for (std::size_t s = 0; s < stateCount; ++s) {
        if (trie.Depth[s] > denseDepth) {
            newId[s] = next++;
        }
    }
    std::vector<std::uint32_t> oldId(stateCount);
    for (std::size_t s = 0; s < stateCount; ++s) {
        oldId[newId[s]] = static_cast<std::uint32_t>(s);
    }

    // Children, grouped by parent, in depth-first order.
    std::vector<std::uint32_t> childBegin(stateCount + 1, 0);
    for (std::size_t s = 1; s < stateCount; ++s) {
        ++childBegin[newId[trie.Parent[s]] + 1];
    }
    std::partial_sum(childBegin.begin(), childBegin.end(), childBegin.begin());
    childClass_.resize(stateCount - 1);
    childState_.resize(stateCount - 1);
    std::vector<std::uint32_t> fill(childBegin.begin(), childBegin.end() - 1);
    nameOf_.assign(stateCount, kNone);
    for (std::uint32_t s = 0; s < stateCount; ++s) {
        const std::uint32_t old = oldId[s];
        nameOf_[s] = trie.NameOf[old];
        if (s != 0) {
            const std::uint32_t slot = fill[newId[trie.Parent[old]]]++;
            childClass_[slot] = trie.Class[old];
            childState_[slot] = s;
        }
    }
    states_.assign(stateCount, State{});
    for (std::uint32_t s = 0; s < stateCount; ++s) {
        if (childBegin[s] < childBegin[s + 1]) {
            states_[s].FirstClass = childClass_[childBegin[s]];
            states_[s].OtherChildren = childBegin[s] + 1;
            states_[s].OtherCount =
                static_cast<std::uint16_t>(childBegin[s + 1] - childBegin[s] - 1);
        }
    }

    // Failure links and outputs, breadth first so that every shorter state is done before.
    std::vector<std::uint32_t> queue;
    queue.reserve(stateCount);
    queue.push_back(0);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t u = queue[head];
        for (std::uint32_t j = childBegin[u]; j < childBegin[u + 1]; ++j) {
            const std::uint32_t v = childState_[j];
            const std::uint16_t cls = childClass_[j];
            std::uint32_t f = 0;
            if (u != 0) {
                for (std::uint32_t g = states_[u].Fail;; g = states_[g].Fail) {
                    const std::uint32_t target = Child(g, cls);
                    if (target != kNone) {
                        f = target;
                        break;
                    }
                    if (g == 0) {
                        break;
                    }
                }
            }
            states_[v].Fail = f;
            states_[v].Output = nameOf_[v] != kNone ? v : states_[f].Output;
            queue.push_back(v);
        }
    }

    hasOutput_.assign(stateCount / 64 + 1, 0);
    endings_.assign(stateCount, Ending{});
    for (std::uint32_t s = 0; s < stateCount; ++s) {
        if (states_[s].Output != kNone) {
            hasOutput_[s >> 6] |= std::uint64_t{1} << (s & 63);
        }
        if (nameOf_[s] != kNone) {
            endings_[s] = {nameOf_[s], nameLength_[nameOf_[s]], states_[states_[s].Fail].Output};
        }
    }

    // Full rows, breadth first: where a state has no child, it goes where its failure state goes.
    rows_.assign(static_cast<std::size_t>(denseCount_) * classCount_, 0);
    for (const std::uint32_t s : queue) {
        if (s >= denseCount_) {
            continue;
        }
        const std::size_t fallback = static_cast<std::size_t>(states_[s].Fail) * classCount_;
        for (std::uint32_t c = 0; c < classCount_; ++c) {
            const std::uint32_t target = Child(s, static_cast<std::uint16_t>(c));
            rows_[static_cast<std::size_t>(s) * classCount_ + c] =
                target != kNone ? target : (s == 0 ? 0 : rows_[fallback + c]);
        }
    }
}

std::vector<bool> NameMatcher::NamesEndingAt(std::span<const std::uint64_t> states) const {
    std::vector<bool> names(nameLength_.size(), false);
    for (std::size_t word = 0; word < states.size(); ++word) {
        for (std::uint64_t bits = states[word]; bits != 0; bits &= bits - 1) {
            const auto state = static_cast<std::uint32_t>(word * 64 + std::countr_zero(bits));
            // A marked name has the rest of its chain marked already.
            for (std::uint32_t t = states_[state].Output; t != kNone && !names[endings_[t].Name];
                 t = endings_[t].Next) {
                names[endings_[t].Name] = true;
            }
        }
    }
    return names;
}

}  // namespace sweepwell::classic
