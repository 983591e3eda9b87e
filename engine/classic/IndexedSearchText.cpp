#include "IndexedSearchText.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_map>

#include "MemberUsage.h"
#include "NameMatcher.h"
#include "OccurrenceScan.h"
#include "run/OrderedWork.h"
#include "text/Text.h"

namespace sweepwell::classic {
namespace {

// The automatic limit on each pass's held occurrences: a 64th of the bytes it reads, at least
// 2^16, so that they never take more than about half of the text's memory (24 bytes each while a
// pass holds them, 20 once merged). Ordinary code holds about one occurrence per 100 bytes.
constexpr std::size_t kHeldShare = 64;
constexpr std::size_t kMinimumHeld = std::size_t{1} << 16;
constexpr std::uint32_t kUnknown = UINT32_MAX;

// The pieces, each longer one cut after the first line feed past every `bytes` bytes.
std::vector<std::string_view> SplitAtLineFeeds(std::span<const std::string_view> pieces,
                                               std::size_t bytes) {
    std::vector<std::string_view> split;
    for (std::string_view piece : pieces) {
        for (std::size_t cut = piece.find('\n', bytes); cut != piece.npos && cut + 1 < piece.size();
             cut = piece.find('\n', bytes)) {
            split.push_back(piece.substr(0, cut + 1));
            piece.remove_prefix(cut + 1);
        }
        split.push_back(piece);
    }
    return split;
}

struct StringHash {
    using is_transparent = void;  // NOLINT(readability-identifier-naming): the library's name
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using StringIds = std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>>;

}  // namespace

// What every search text made from one index shares, built once and then only read.
class IndexedSearchText::Index {
public:
    Index(std::span<const std::string_view> pieces, std::span<const std::string_view> names,
          SearchIndexLimits limits, std::size_t workers);

    // The lower-cased name's id, or kUnknown.
    [[nodiscard]] std::uint32_t IdOf(std::string_view lowered) const {
        const auto found = ids_.find(lowered);
        return found == ids_.end() ? kUnknown : found->second;
    }
    [[nodiscard]] bool Occurs(std::uint32_t id) const { return occurs_[id]; }
    // Whether positions fit the index: a text of 4 GB or more is scanned.
    [[nodiscard]] bool Indexed() const { return size_ < UINT32_MAX; }
    [[nodiscard]] std::size_t HeldCount() const { return starts_.size(); }
    [[nodiscard]] std::size_t CountedNames() const { return countedNames_; }

    // Every question of the run about the name: its counts as the index keeps them for a
    // frequent name, else counted into scratch in one walk over its occurrences.
    [[nodiscard]] const std::vector<std::int64_t>& CountsOf(
        std::uint32_t id, std::vector<std::int64_t>& scratch) const;

    // The pieces joined; joined once, when first asked for.
    [[nodiscard]] std::string_view Whole() const;

private:
    // The counts of one pass's names that were too frequent to hold.
    struct Pass {
        std::vector<std::uint32_t> Rows;  // by name
        QuestionCounts Counts;
    };

    void Build(std::size_t workers);
    void MarkInnerOccurrences(const IndexNames& names, const std::vector<ScanResult>& results);
    void Count(std::uint32_t id, std::vector<std::int64_t>& counts) const;

    std::vector<std::string_view> pieces_;
    std::size_t size_ = 0;  // of the joined pieces
    SearchIndexLimits limits_;
    StringIds ids_;                       // lower-cased name -> id
    std::vector<std::uint32_t> lengths_;  // by id
    std::vector<bool> occurs_;            // by id: whether the name occurs anywhere
    // The held occurrences of name id, in ascending order, and the questions each answers:
    // starts_ and pairs_ [offsets_[id], offsets_[id + 1]).
    std::vector<std::size_t> offsets_;
    std::vector<std::uint32_t> starts_;
    std::vector<PairSet> pairs_;
    std::vector<Pass> passes_;  // those that counted some name
    std::size_t countedNames_ = 0;
    // The counts of the names with many occurrences, counted once: their index in frequent_, or
    // kUnknown.
    std::vector<std::uint32_t> frequentOf_;
    std::vector<std::vector<std::int64_t>> frequent_;
    mutable std::once_flag joinedOnce_;
    mutable std::string joined_;
};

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

IndexedSearchText::Index::Index(std::span<const std::string_view> pieces,
                                std::span<const std::string_view> names, SearchIndexLimits limits,
                                std::size_t workers)
    : pieces_(pieces.begin(), pieces.end()), limits_(limits) {
    for (const std::string_view piece : pieces_) {
        size_ += piece.size();
    }
    // The pass takes the pieces one by one: a question could span a join but at a line feed.
    for (std::size_t k = 0; k + 1 < pieces_.size(); ++k) {
        if (!pieces_[k].ends_with('\n')) {
            pieces_ = {Whole()};
            break;
        }
    }
    pieces_ = SplitAtLineFeeds(pieces_, limits_.PieceBytes);
    std::string buffer;
    for (const std::string_view name : names) {
        const std::string_view lowered = LowerInto(name, buffer);
        // A name holding a line feed could span two pieces; such a name is scanned for.
        if (lowered.empty() || lowered.find('\n') != std::string_view::npos) {
            continue;
        }
        ids_.try_emplace(std::string(lowered), static_cast<std::uint32_t>(ids_.size()));
    }
    Build(workers);
}

void IndexedSearchText::Index::Build(std::size_t workers) {
    const std::size_t nameCount = ids_.size();
    occurs_.assign(nameCount, false);
    offsets_.assign(nameCount + 1, 0);
    if (nameCount == 0 || !Indexed()) {
        return;  // positions are 32 bits; a text beyond that is scanned
    }
    std::vector<std::string_view> keys(nameCount);
    lengths_.resize(nameCount);
    for (const auto& [name, id] : ids_) {
        keys[id] = name;
        lengths_[id] = static_cast<std::uint32_t>(name.size());
    }
    const IndexNames names(keys, RunQuestions());

    // Each pass takes consecutive pieces of about the same number of bytes.
    const std::size_t passes = std::min(WorkerCount(workers), pieces_.size());
    std::vector<std::size_t> firstPiece{0};
    std::vector<std::size_t> bases(pieces_.size() + 1, 0);
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        bases[k + 1] = bases[k] + pieces_[k].size();
        if (firstPiece.size() < passes && bases[k + 1] * passes >= size_ * firstPiece.size()) {
            firstPiece.push_back(k + 1);
        }
    }
    firstPiece.resize(passes, pieces_.size());
    firstPiece.push_back(pieces_.size());
    const auto scan = [&](std::size_t pass) {
        const std::size_t begin = firstPiece[pass];
        const std::size_t end = firstPiece[pass + 1];
        const std::size_t bytes = bases[end] - bases[begin];
        OccurrenceScan occurrences(names, limits_.MaxHeld != 0
                                              ? limits_.MaxHeld
                                              : std::max(kMinimumHeld, bytes / kHeldShare));
        for (std::size_t k = begin; k < end; ++k) {
            occurrences.Scan(pieces_[k], bases[k]);
        }
        return std::move(occurrences).Result();
    };
    std::vector<ScanResult> results;
    if (passes == 1) {
        results.push_back(scan(0));
    } else {
        OrderedWork<ScanResult> work(passes, passes, passes, scan);
        for (std::size_t pass = 0; pass < passes; ++pass) {
            results.push_back(work.Take());
        }
    }

    // One index of the held occurrences, name by name, each name's in order as the passes are.
    for (const ScanResult& result : results) {
        for (std::size_t id = 0; id < nameCount; ++id) {
            if (result.Occurs[id]) {
                occurs_[id] = true;
            }
        }
        for (const HeldOccurrences::Occurrence& occurrence : result.Held) {
            ++offsets_[occurrence.Name + 1];
        }
    }
    for (std::size_t id = 0; id < nameCount; ++id) {
        offsets_[id + 1] += offsets_[id];
    }
    MarkInnerOccurrences(names, results);
    starts_.resize(offsets_[nameCount]);
    pairs_.resize(offsets_[nameCount]);
    std::vector<std::size_t> fill(offsets_.begin(), offsets_.end() - 1);
    std::vector<bool> counted(nameCount, false);
    for (ScanResult& result : results) {
        for (const HeldOccurrences::Occurrence& occurrence : result.Held) {
            const std::size_t at = fill[occurrence.Name]++;
            starts_[at] = occurrence.Start;
            pairs_[at] = occurrence.Pairs;
        }
        result.Held = {};
        bool any = false;
        for (std::size_t id = 0; id < nameCount; ++id) {
            if (result.Rows[id] != HeldOccurrences::kNoRow) {
                counted[id] = true;
                any = true;
            }
        }
        if (any) {
            passes_.push_back(Pass{std::move(result.Rows), std::move(result.Counts)});
        }
    }
    countedNames_ = static_cast<std::size_t>(std::count(counted.begin(), counted.end(), true));

    // Items sharing a common name ask about it again and again.
    frequentOf_.assign(nameCount, kUnknown);
    for (std::uint32_t id = 0; id < nameCount; ++id) {
        if (counted[id] || offsets_[id + 1] - offsets_[id] > limits_.RememberAbove) {
            frequentOf_[id] = static_cast<std::uint32_t>(frequent_.size());
            Count(id, frequent_.emplace_back());
        }
    }
}

// A name of word bytes that no word begins or ends with may still occur inside one: looked for in
// the distinct words the passes met, once, by an automaton over just those names.
void IndexedSearchText::Index::MarkInnerOccurrences(const IndexNames& names,
                                                    const std::vector<ScanResult>& results) {
    std::vector<std::string_view> missing;
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id = 0; id < names.Count(); ++id) {
        if (names.IsWordName(id) && !occurs_[id]) {
            missing.push_back(names.Text(id));
            ids.push_back(id);
        }
    }
    if (missing.empty()) {
        return;
    }
    const NameMatcher matcher(missing);
    for (const ScanResult& result : results) {
        matcher.MatchAll(result.Words,
                         [&](std::uint32_t k, std::size_t /*start*/) { occurs_[ids[k]] = true; });
    }
}

const std::vector<std::int64_t>& IndexedSearchText::Index::CountsOf(
    std::uint32_t id, std::vector<std::int64_t>& scratch) const {
    if (frequentOf_[id] != kUnknown) {
        return frequent_[frequentOf_[id]];
    }
    Count(id, scratch);
    return scratch;
}

void IndexedSearchText::Index::Count(std::uint32_t id, std::vector<std::int64_t>& counts) const {
    const QuestionSet& questions = RunQuestions();
    const std::size_t pairCount = questions.Pairs.size();
    counts.assign(pairCount, 0);
    for (const Pass& pass : passes_) {
        if (const std::uint32_t row = pass.Rows[id]; row != HeldOccurrences::kNoRow) {
            for (std::size_t pair = 0; pair < pairCount; ++pair) {
                counts[pair] += pass.Counts.Count(row, pair);
            }
        }
    }
    // Non-overlapping, as a plain scan counts: an occurrence that begins before the last counted
    // one of its pair ends does not count for that pair.
    std::array<std::size_t, PairSet::kMaxPairs> free{};
    const std::size_t length = lengths_[id];
    for (std::size_t k = offsets_[id]; k < offsets_[id + 1]; ++k) {
        const std::size_t start = starts_[k];
        pairs_[k].ForEach([&](std::size_t pair) {
            const Affixes& affixes = questions.Pairs[pair];
            if (start - affixes.Prefix.size() >= free[pair]) {
                ++counts[pair];
                free[pair] = start + length + affixes.Suffix.size();
            }
        });
    }
}

std::string_view IndexedSearchText::Index::Whole() const {
    if (pieces_.size() == 1) {
        return pieces_[0];
    }
    std::call_once(joinedOnce_, [&] {
        joined_.reserve(size_);
        for (const std::string_view piece : pieces_) {
            joined_.append(piece);
        }
    });
    return joined_;
}

IndexedSearchText::IndexedSearchText(std::span<const std::string_view> pieces,
                                     std::span<const std::string_view> names,
                                     SearchIndexLimits limits, std::size_t workers)
    : IndexedSearchText(std::make_shared<const Index>(pieces, names, limits, workers)) {}

namespace {

std::vector<std::string_view> Views(std::span<const std::string> names) {
    return {names.begin(), names.end()};
}

}  // namespace

IndexedSearchText::IndexedSearchText(std::span<const std::string_view> pieces,
                                     std::span<const std::string> names, SearchIndexLimits limits,
                                     std::size_t workers)
    : IndexedSearchText(pieces, Views(names), limits, workers) {}

IndexedSearchText::IndexedSearchText(std::string_view loweredText,
                                     std::span<const std::string> names, SearchIndexLimits limits)
    : IndexedSearchText(std::span<const std::string_view>(&loweredText, 1), Views(names), limits) {}

IndexedSearchText::IndexedSearchText(std::shared_ptr<const Index> index)
    : index_(std::move(index)), countsOf_(kUnknown), lastId_(kUnknown) {}

IndexedSearchText::~IndexedSearchText() = default;

std::unique_ptr<SearchText> IndexedSearchText::ForAnotherThread() const {
    return std::unique_ptr<SearchText>(new IndexedSearchText(index_));
}

std::size_t IndexedSearchText::HeldCount() const {
    return index_->HeldCount();
}

std::size_t IndexedSearchText::CountedNames() const {
    return index_->CountedNames();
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
        lastId_ = index_->IdOf(lastLowered_);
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

std::int64_t IndexedSearchText::Answer(const Query& query, bool firstOnly) const {
    if (!query.Split || query.Id == kUnknown || !index_->Indexed()) {
        return Scan(query.Pattern(), firstOnly);
    }
    if (query.Prefix.empty() && query.Suffix.empty()) {
        return firstOnly ? static_cast<std::int64_t>(index_->Occurs(query.Id))
                         : Scan(query.Pattern(), false);
    }
    const QuestionSet& questions = RunQuestions();
    const std::size_t pair = questions.PairNumber(query.Prefix, query.Suffix);
    if (pair == questions.Pairs.size()) {
        return Scan(query.Pattern(), firstOnly);
    }
    if (countsOf_ != query.Id) {
        const std::vector<std::int64_t>& counts = index_->CountsOf(query.Id, counts_);
        if (&counts != &counts_) {
            counts_ = counts;
        }
        countsOf_ = query.Id;
    }
    const std::int64_t count = counts_[pair];
    return firstOnly ? std::min<std::int64_t>(count, 1) : count;
}

std::int64_t IndexedSearchText::Scan(std::string_view pattern, bool firstOnly) const {
    const std::string_view text = index_->Whole();
    if (firstOnly) {
        return text.find(pattern) != std::string_view::npos ? 1 : 0;
    }
    return CountLowered(text, pattern);
}

}  // namespace sweepwell::classic
