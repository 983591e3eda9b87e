#include "IndexedSearchText.h"

#include <algorithm>

#include "HeldOccurrences.h"
#include "MemberUsage.h"
#include "NameMatcher.h"
#include "Text.h"

namespace sweepwell::classic {
namespace {

// The automatic limit on held occurrences: a 64th of the text, at least 2^16, so that they never
// take more than a quarter of the text's memory (8 bytes each while held, twice that at worst for
// the vectors' growth). Ordinary code holds about one occurrence per 100 bytes.
constexpr std::size_t kHeldShare = 64;
constexpr std::size_t kMinimumHeld = std::size_t{1} << 16;

}  // namespace

struct IndexedSearchText::Query {
    std::string_view Prefix;  // each piece lower-cased
    std::string_view Name;
    std::string_view Suffix;
    // Lower-casing the whole pattern, as the scan does, when that differs from lower-casing its
    // pieces apart (possible only when a piece cuts a character in two).
    std::string Whole;
    bool Split = true;
    std::uint32_t Id = kUnknown;  // the name's id in the index

    [[nodiscard]] std::size_t Size() const { return Prefix.size() + Name.size() + Suffix.size(); }
    [[nodiscard]] Affixes Pair() const { return {Prefix, Suffix}; }
    [[nodiscard]] std::string Pattern() const {
        if (!Split) {
            return Whole;
        }
        std::string pattern;
        pattern.reserve(Size());
        pattern.append(Prefix).append(Name).append(Suffix);
        return pattern;
    }
};

IndexedSearchText::IndexedSearchText(std::string_view loweredText,
                                     std::span<const std::string> names, SearchIndexLimits limits)
    : text_(loweredText), limits_(limits), counted_(RunQuestions()) {
    static_assert(HeldOccurrences::kNoRow == kUnknown);
    std::vector<std::string_view> keys;
    ids_.reserve(names.size());
    std::string buffer;
    for (const std::string& name : names) {
        const std::string_view lowered = LowerInto(name, buffer);
        if (lowered.empty() || ids_.contains(lowered)) {
            continue;
        }
        const auto it =
            ids_.emplace(std::string(lowered), static_cast<std::uint32_t>(keys.size())).first;
        keys.push_back(it->first);
    }
    const QuestionSet& questions = RunQuestions();
    for (const Affixes& pair : questions.Pairs) {
        static_cast<void>(PairId(pair));
    }
    const std::size_t nameCount = keys.size();
    occurs_.assign(nameCount, false);
    countedRow_.assign(nameCount, kUnknown);
    remembered_.resize(nameCount);
    offsets_.assign(nameCount + 1, 0);
    if (nameCount == 0 || text_.size() >= UINT32_MAX) {
        return;  // positions are 32 bits; a text beyond that is scanned
    }

    const std::vector<std::size_t> anchorEnds = FindAnchorEnds(text_, questions);
    HeldOccurrences held(
        text_, keys,
        limits_.MaxHeld != 0 ? limits_.MaxHeld : std::max(kMinimumHeld, text_.size() / kHeldShare),
        counted_);
    const auto hold = [&](std::uint32_t id, std::size_t start) { held.Add(id, start); };
    const NameMatcher matcher(keys);
    occurs_ = matcher.Scan(text_, questions.Followers, hold);
    held.StartAnchored();
    for (const std::size_t end : anchorEnds) {
        matcher.MatchAt(text_, end, hold);
    }
    HeldOccurrences::Index index = held.MakeIndex();
    offsets_ = std::move(index.Offsets);
    starts_ = std::move(index.Starts);
    countedRow_ = held.Rows();
    countedNames_ = static_cast<std::size_t>(
        std::count_if(countedRow_.begin(), countedRow_.end(),
                      [](std::uint32_t row) { return row != HeldOccurrences::kNoRow; }));
}

IndexedSearchText::Query IndexedSearchText::Lower(std::string_view prefix, std::string_view name,
                                                  std::string_view suffix) const {
    Query query;
    query.Prefix = LowerInto(prefix, buffers_[0]);
    query.Suffix = LowerInto(suffix, buffers_[1]);
    bool ascii = IsAscii(prefix) && IsAscii(suffix);
    if (name != lastName_ || lastName_.empty()) {
        lastAscii_ = IsAscii(name);
        std::string lowered(LowerInto(name, lastLowered_));
        lastLowered_ = std::move(lowered);
        lastName_.assign(name);
        const auto found = ids_.find(lastLowered_);
        lastId_ = found == ids_.end() ? kUnknown : found->second;
    }
    query.Name = lastLowered_;
    query.Id = lastId_;
    ascii = ascii && lastAscii_;
    if (!ascii) {
        std::string raw;
        raw.append(prefix).append(name).append(suffix);
        query.Whole = ToLower(raw);
        query.Split =
            query.Whole.size() == query.Size() &&
            std::string_view(query.Whole).starts_with(query.Prefix) &&
            std::string_view(query.Whole).substr(query.Prefix.size()).starts_with(query.Name) &&
            std::string_view(query.Whole).ends_with(query.Suffix);
    }
    return query;
}

std::int64_t IndexedSearchText::Count(std::string_view prefix, std::string_view name,
                                      std::string_view suffix) const {
    return Answer(Lower(prefix, name, suffix), false);
}

bool IndexedSearchText::Contains(std::string_view prefix, std::string_view name,
                                 std::string_view suffix) const {
    const Query query = Lower(prefix, name, suffix);
    if ((query.Split ? query.Size() : query.Whole.size()) == 0) {
        return true;  // the empty text is found everywhere, as a plain find finds it
    }
    return Answer(query, true) > 0;
}

// Whether the held occurrences hold every occurrence of the query: those followed by the first
// byte of its suffix, or, without a suffix, those right after an anchor its prefix ends with.
bool IndexedSearchText::Prepared(const Query& query) const {
    const QuestionSet& questions = RunQuestions();
    if (!query.Suffix.empty()) {
        return questions.Followers[static_cast<unsigned char>(query.Suffix[0])];
    }
    return std::any_of(questions.Anchors.begin(), questions.Anchors.end(),
                       [&](std::string_view anchor) { return query.Prefix.ends_with(anchor); });
}

std::int64_t IndexedSearchText::Answer(const Query& query, bool firstOnly) const {
    // Counts are remembered in 32 bits; a text of 4 GB or more is never indexed anyway.
    if (!query.Split || query.Id == kUnknown || text_.size() >= UINT32_MAX) {
        return Scan(query.Pattern(), firstOnly);
    }
    const std::uint32_t id = query.Id;
    if (query.Prefix.empty() && query.Suffix.empty()) {
        return firstOnly ? static_cast<std::int64_t>(occurs_[id]) : Scan(query.Pattern(), false);
    }
    if (!Prepared(query)) {
        return Scan(query.Pattern(), firstOnly);
    }
    if (countedRow_[id] != kUnknown) {
        const std::uint32_t pair = PairId(query.Pair());
        return pair < RunQuestions().Pairs.size() ? counted_.Count(countedRow_[id], pair)
                                                  : Scan(query.Pattern(), firstOnly);
    }
    if (offsets_[id + 1] - offsets_[id] <= limits_.RememberAbove) {
        return CountAtOccurrences(query, firstOnly);
    }
    const std::uint32_t pair = PairId(query.Pair());
    std::vector<std::uint32_t>& known = remembered_[id];
    if (known.size() <= pair) {
        known.resize(pair + 1, 0);
    }
    if (known[pair] == 0) {
        // Below the text's size, so the count plus 1 fits.
        known[pair] = static_cast<std::uint32_t>(CountAtOccurrences(query, false) + 1);
    }
    return known[pair] - 1;
}

std::uint32_t IndexedSearchText::PairId(const Affixes& pair) const {
    const auto prefixLength = static_cast<std::uint32_t>(pair.Prefix.size());
    key_.assign(reinterpret_cast<const char*>(&prefixLength), sizeof prefixLength)
        .append(pair.Prefix)
        .append(pair.Suffix);
    auto found = pairIds_.find(std::string_view(key_));
    if (found == pairIds_.end()) {
        found = pairIds_.emplace(key_, static_cast<std::uint32_t>(pairIds_.size())).first;
    }
    return found->second;
}

std::int64_t IndexedSearchText::Scan(std::string_view pattern, bool firstOnly) const {
    if (firstOnly) {
        return text_.find(pattern) != std::string_view::npos ? 1 : 0;
    }
    return CountLowered(text_, pattern);
}

std::int64_t IndexedSearchText::CountAtOccurrences(const Query& query, bool firstOnly) const {
    const std::size_t before = query.Prefix.size();
    const std::size_t length = query.Name.size();
    const Affixes pair = query.Pair();
    std::int64_t count = 0;
    std::size_t free = 0;  // occurrences must not begin before this: they would overlap
    for (std::size_t k = offsets_[query.Id]; k < offsets_[query.Id + 1]; ++k) {
        const std::size_t at = starts_[k];
        if (at < before || at - before < free) {
            continue;
        }
        if (at + length + query.Suffix.size() > text_.size()) {
            break;  // and so are all later ones
        }
        if (Surrounds(text_, at, length, pair)) {
            ++count;
            if (firstOnly) {
                break;
            }
            free = at - before + query.Size();
        }
    }
    return count;
}

}  // namespace sweepwell::classic
