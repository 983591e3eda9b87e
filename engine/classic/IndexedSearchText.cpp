#include "IndexedSearchText.h"

#include <algorithm>

#include "MemberUsage.h"
#include "NameMatcher.h"
#include "Text.h"

namespace sweepwell::classic {
namespace {

// The automatic limit on a name's held occurrences: a 64th of the text, at least 65536.
constexpr std::size_t kScannedShare = 64;
constexpr std::size_t kMinimumHeld = 1 << 16;

// Affixes are a few bytes long and mostly differ in their first byte: a plain loop beats a call.
bool SameBytes(const char* at, std::string_view expected) {
    for (const char c : expected) {
        if (*at++ != c) {
            return false;
        }
    }
    return true;
}

}  // namespace

struct IndexedSearchText::Query {
    std::string_view prefix;  // each piece lower-cased
    std::string_view name;
    std::string_view suffix;
    // Lower-casing the whole pattern, as the scan does, when that differs from lower-casing its
    // pieces apart (possible only when a piece cuts a character in two).
    std::string whole;
    bool split = true;
    std::uint32_t id = kUnknown;  // the name's id in the index

    [[nodiscard]] std::size_t Size() const { return prefix.size() + name.size() + suffix.size(); }
    [[nodiscard]] std::string Pattern() const {
        if (!split) {
            return whole;
        }
        std::string pattern;
        pattern.reserve(Size());
        pattern.append(prefix).append(name).append(suffix);
        return pattern;
    }
};

IndexedSearchText::IndexedSearchText(std::string_view loweredText,
                                     std::span<const std::string> names, SearchIndexLimits limits)
    : text_(loweredText), limits_(limits) {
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
    const std::size_t nameCount = keys.size();
    scanned_.assign(nameCount, true);
    remembered_.resize(nameCount);
    offsets_.assign(nameCount + 1, 0);
    if (nameCount == 0 || text_.size() >= UINT32_MAX) {
        return;  // positions are 32 bits; a text beyond that is scanned
    }

    const std::size_t cap = limits_.HeldPerName != 0
                                ? limits_.HeldPerName
                                : std::max(kMinimumHeld, text_.size() / kScannedShare);
    std::vector<std::size_t> counts(nameCount, 0);
    std::vector<std::uint32_t> hitNames;
    std::vector<std::uint32_t> hitStarts;
    const NameMatcher matcher(keys);
    matcher.Scan(text_, [&](std::uint32_t id, std::size_t start) {
        if (counts[id]++ < cap) {
            hitNames.push_back(id);
            hitStarts.push_back(static_cast<std::uint32_t>(start));
        }
    });

    for (std::size_t id = 0; id < nameCount; ++id) {
        scanned_[id] = counts[id] > cap;
        offsets_[id + 1] = offsets_[id] + (scanned_[id] ? 0 : counts[id]);
    }
    starts_.resize(offsets_[nameCount]);
    std::vector<std::size_t> fill(offsets_.begin(), offsets_.end() - 1);
    for (std::size_t k = 0; k < hitNames.size(); ++k) {
        const std::uint32_t id = hitNames[k];
        if (!scanned_[id]) {
            starts_[fill[id]++] = hitStarts[k];  // hits come in order, so each range is sorted
        }
    }
}

IndexedSearchText::Query IndexedSearchText::Lower(std::string_view prefix, std::string_view name,
                                                  std::string_view suffix) const {
    Query query;
    query.prefix = LowerInto(prefix, buffers_[0]);
    query.suffix = LowerInto(suffix, buffers_[1]);
    bool ascii = IsAscii(prefix) && IsAscii(suffix);
    if (name != lastName_ || lastName_.empty()) {
        lastAscii_ = IsAscii(name);
        std::string lowered(LowerInto(name, lastLowered_));
        lastLowered_ = std::move(lowered);
        lastName_.assign(name);
        const auto found = ids_.find(lastLowered_);
        lastId_ = found == ids_.end() ? kUnknown : found->second;
    }
    query.name = lastLowered_;
    query.id = lastId_;
    ascii = ascii && lastAscii_;
    if (!ascii) {
        std::string raw;
        raw.append(prefix).append(name).append(suffix);
        query.whole = ToLower(raw);
        query.split =
            query.whole.size() == query.Size() &&
            std::string_view(query.whole).starts_with(query.prefix) &&
            std::string_view(query.whole).substr(query.prefix.size()).starts_with(query.name) &&
            std::string_view(query.whole).ends_with(query.suffix);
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
    if ((query.split ? query.Size() : query.whole.size()) == 0) {
        return true;  // the empty text is found everywhere, as a plain find finds it
    }
    return Answer(query, true) > 0;
}

std::int64_t IndexedSearchText::Answer(const Query& query, bool firstOnly) const {
    // Counts are remembered in 32 bits; a text of 4 GB or more is never indexed anyway.
    if (!query.split || query.id == kUnknown || text_.size() >= UINT32_MAX) {
        return Scan(query.Pattern(), firstOnly);
    }
    const std::uint32_t id = query.id;
    const bool frequent = scanned_[id] || offsets_[id + 1] - offsets_[id] > limits_.RememberAbove;
    if (!frequent) {
        return CountAtOccurrences(query, id, firstOnly);
    }
    const auto prefixLength = static_cast<std::uint32_t>(query.prefix.size());
    key_.assign(reinterpret_cast<const char*>(&prefixLength), sizeof prefixLength)
        .append(query.prefix)
        .append(query.suffix);
    auto affix = affixIds_.find(std::string_view(key_));
    if (affix == affixIds_.end()) {
        affix = affixIds_.emplace(key_, static_cast<std::uint32_t>(affixIds_.size())).first;
    }
    std::vector<std::uint32_t>& known = remembered_[id];
    if (known.size() <= affix->second) {
        known.resize(affix->second + 1, 0);
    }
    if (known[affix->second] == 0) {
        const std::int64_t count =
            scanned_[id] ? Scan(query.Pattern(), false) : CountAtOccurrences(query, id, false);
        known[affix->second] = static_cast<std::uint32_t>(count + 1);  // below the text's size
    }
    return known[affix->second] - 1;
}

std::int64_t IndexedSearchText::Scan(std::string_view pattern, bool firstOnly) const {
    if (firstOnly) {
        return text_.find(pattern) != std::string_view::npos ? 1 : 0;
    }
    return CountLowered(text_, pattern);
}

std::int64_t IndexedSearchText::CountAtOccurrences(const Query& query, std::uint32_t id,
                                                   bool firstOnly) const {
    const std::size_t before = query.prefix.size();
    const std::size_t length = query.Size();
    const std::size_t suffixAt = before + query.name.size();
    const char* text = text_.data();
    std::int64_t count = 0;
    std::size_t free = 0;  // occurrences must not begin before this: they would overlap
    for (std::size_t k = offsets_[id]; k < offsets_[id + 1]; ++k) {
        const std::size_t at = starts_[k];
        if (at < before || at - before < free) {
            continue;
        }
        const std::size_t start = at - before;
        if (start + length > text_.size()) {
            break;  // and so are all later ones
        }
        if (SameBytes(text + start, query.prefix) &&
            SameBytes(text + start + suffixAt, query.suffix)) {
            ++count;
            if (firstOnly) {
                break;
            }
            free = start + length;
        }
    }
    return count;
}

}  // namespace sweepwell::classic
