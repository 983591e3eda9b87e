/*
 * Finds where known names occur in text pieces, by two routes that end in one store. The
 * IndexNames constructor sorts names into those looked up by hashed prefixes and suffixes of words
 * and those left to an automaton, and builds the tables both routes read. For each piece,
 * OccurrenceScan::Scan computes the anchor ends once, then ScanWords resolves each word through a
 * growing cache of distinct words, and ScanOthers runs the automaton. Both pass candidates to
 * Hold, which keeps those that answer a question. State builds up across pieces until Result moves
 * it out and ends the pass.
 */
#include "OccurrenceScan.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace sweepwell::classic {
namespace {

// Bytes from 0x80 up count as word bytes, so a multi-byte UTF-8 character never splits a word.
std::array<bool, 256> WordBytes() {
    std::array<bool, 256> word{};
    for (int c = 0; c < 256; ++c) {
        word[static_cast<std::size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                            (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
    }
    return word;
}

// Whether a name of word bytes only can stand before a suffix or after an anchor only where its
// word ends or begins: when no follower and no anchor's last byte is a word byte.
bool WordsDecide(const QuestionSet& questions, const std::array<bool, 256>& word) {
    // One follower that is a word byte is enough to send every name to the automaton, since an
    // occurrence before it could end in the middle of a word.
    for (std::size_t c = 0; c < 256; ++c) {
        if (questions.Followers[c] && word[c]) {
            return false;
        }
    }
    return std::none_of(
        questions.Anchors.begin(), questions.Anchors.end(), [&](std::string_view anchor) {
            // An empty anchor has no last byte to test and gives no word boundary, so it rules the
            // word route out too; testing it first also keeps back() off an empty view.
            return anchor.empty() || word[static_cast<unsigned char>(anchor.back())];
        });
}

// The first eight bytes of a text, zero after its end.
std::uint64_t HeadOf(std::string_view text) {
    std::uint64_t head = 0;
    std::memcpy(&head, text.data(), std::min<std::size_t>(8, text.size()));
    return head;
}

// Must equal the bytes in Slot::Head, two words of eight: Find compares that many through the
// heads and only the rest in keys_.
constexpr std::size_t kHeadBytes = 16;

// A fast hash of a short byte string, eight bytes at a time.
std::uint64_t HashOf(std::string_view text) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    // Seeding with the length tells apart texts that zero padding would make alike. A ten-byte
    // text takes two rounds: bytes 0 to 7, then bytes 8 and 9 padded with zeros.
    std::uint64_t hash = text.size() * kMultiplier;
    for (std::size_t k = 0; k < text.size(); k += 8) {
        hash = (hash ^ HeadOf(text.substr(k))) * kMultiplier;
        // Multiplication carries only upwards, so the high half is folded down: Find picks the
        // slot from the low bits.
        hash ^= hash >> 32;
    }
    return hash;
}

// Names are short, and nested ones differ from the part they are checked against in a byte or
// two: a plain loop beats a call to memcmp.
bool SameBytes(const char* a, const char* b, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        if (a[k] != b[k]) {
            return false;
        }
    }
    return true;
}

}  // namespace

IndexNames::IndexNames(std::span<const std::string_view> names, const QuestionSet& questions)
    : questions_(questions), wordByte_(WordBytes()), texts_(names) {
    const bool wordsDecide = WordsDecide(questions, wordByte_);
    std::vector<std::string_view> others;
    isWordName_.assign(names.size(), false);
    for (std::uint32_t id = 0; id < names.size(); ++id) {
        const std::string_view name = names[id];
        lengths_.push_back(static_cast<std::uint32_t>(name.size()));
        // When wordsDecide is false no name qualifies, and all of them go to the automaton.
        isWordName_[id] = wordsDecide && std::all_of(name.begin(), name.end(),
                                                     [&](char c) { return IsWordByte(c); });
        if (isWordName_[id]) {
            ++wordNames_;
        } else {
            others.push_back(name);
            // The automaton numbers its names from 0 in the order of others; otherIds_ is filled
            // in step with it and maps such a number back to the name's id.
            otherIds_.push_back(id);
        }
    }
    // A power of two, so that a mask can wrap the slots, and at least twice the names, so that a
    // free slot always ends a probe. 100 names give 256 slots and 2048 filter bits.
    const std::size_t tableSize = std::bit_ceil(std::max<std::size_t>(16, wordNames_ * 2));
    // About 16 filter bits per name: one part of a word in 16 or fewer that is no name passes.
    const std::size_t filterBits = tableSize * 8;
    for (Table* table : {&backward_, &forward_}) {
        table->Slots.assign(tableSize, Slot{});
        table->Filter.assign(filterBits / 64, 0);
        // Leaves just enough high bits to index the filter: with 2048 bits the shift is 53 and the
        // index runs from 0 to 2047. The slot comes from the low bits instead, so the two choices
        // share little.
        table->FilterShift = static_cast<unsigned>(64 - std::countr_zero(filterBits));
    }
    for (std::uint32_t id = 0; id < names.size(); ++id) {
        if (!isWordName_[id]) {
            continue;
        }
        std::uint64_t backward = 0;
        std::uint64_t forward = 0;
        const std::string_view name = names[id];
        for (std::size_t k = 0; k < name.size(); ++k) {
            // Must be the same recurrence as in ForEachEnding, which grows a part leftwards from
            // the word's last byte. For "ab" both give 'a' + kBase * 'b'.
            backward = static_cast<unsigned char>(name[name.size() - 1 - k]) + kBase * backward;
            forward = forward * kBase + static_cast<unsigned char>(name[k]);
        }
        Insert(backward_, backward, id);
        Insert(forward_, forward, id);
    }
    // Shortest first, so that the links of the names a name ends or begins with are known.
    std::vector<std::uint32_t> byLength;
    for (std::uint32_t id = 0; id < names.size(); ++id) {
        if (isWordName_[id]) {
            byLength.push_back(id);
        }
    }
    std::stable_sort(byLength.begin(), byLength.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return lengths_[a] < lengths_[b]; });
    endLinks_.assign(names.size(), 0);
    beginLinks_.assign(names.size(), 0);
    for (const std::uint32_t id : byLength) {
        const std::string_view name = names[id];
        // Dropping the first byte keeps the name from finding itself. Endings come shortest first,
        // so the last call leaves the longest. With names "a", "ba" and "cba", the name "cba"
        // searches "ba": "a" at 1 gives 3 - 1 - 1 = 1, then "ba" at 0 gives 2.
        ForEachEnding(name.substr(1), [&](std::uint32_t, std::size_t start) {
            endLinks_[id] = static_cast<std::uint32_t>(name.size() - 1 - start);
        });
        // No byte needs dropping here, because ForEachBeginning stops short of the full length.
        // The longest beginning again comes last and stays.
        ForEachBeginning(name, [&](std::uint32_t shorter) { beginLinks_[id] = lengths_[shorter]; });
    }
    if (!others.empty()) {
        others_ = std::make_unique<NameMatcher>(others);
    }
}

// The hashes are polynomials, whose low bits mix poorly: mixed before they choose a slot or a
// filter bit.
std::uint64_t IndexNames::Mix(std::uint64_t hash) {
    hash ^= hash >> 31;
    hash *= 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 29;
    return hash;
}

// A differing length or link rejects the name without reading its bytes. For part "cba" with "ba"
// already found, found is 2 and only the leading "c" is compared.
bool IndexNames::Ends(std::uint32_t name, std::string_view part, std::size_t found) const {
    return lengths_[name] == part.size() && endLinks_[name] == found &&
           SameBytes(texts_[name].data(), part.data(), part.size() - found);
}

// The mirror of Ends: the first found bytes are the shared part, so the comparison starts after
// them.
bool IndexNames::Begins(std::uint32_t name, std::string_view part, std::size_t found) const {
    return lengths_[name] == part.size() && beginLinks_[name] == found &&
           SameBytes(texts_[name].data() + found, part.data() + found, part.size() - found);
}

// The mixed hash picks the filter bit and the slot, but the slot stores the unmixed one, which is
// what Probe compares. The table never grows, so the constructor must have sized it for all names
// beforehand.
void IndexNames::Insert(Table& table, std::uint64_t hash, std::uint32_t name) {
    const std::uint64_t mixed = Mix(hash);
    const std::uint64_t bit = mixed >> table.FilterShift;
    table.Filter[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    const std::size_t mask = table.Slots.size() - 1;
    std::size_t slot = mixed & mask;
    while (table.Slots[slot].Name != kNone) {
        slot = (slot + 1) & mask;
    }
    table.Slots[slot] = Slot{hash, name};
}

// counts_ is declared before held_ and so is already built when held_ receives it. The 1024 slots
// are a power of two, which the masks in Find and Grow need.
OccurrenceScan::OccurrenceScan(const IndexNames& names, std::size_t budget)
    : names_(names),
      occurs_(names.Count(), false),
      counts_(names.Questions()),
      held_(names.Lengths(), budget, counts_),
      slots_(1024) {}

ScanResult OccurrenceScan::Result() && {
    // What held_ has to give is taken before counts_, which it was built with, is moved away.
    std::vector<HeldOccurrences::Occurrence> held = held_.TakeHeld();
    std::vector<std::uint32_t> rows = held_.Rows();
    return ScanResult{std::move(occurs_), std::move(held), std::move(rows), std::move(counts_),
                      std::move(keys_)};
}

void OccurrenceScan::Scan(std::string_view piece, std::size_t base) {
    const std::vector<std::size_t> anchors = FindAnchorEnds(piece, names_.Questions());
    if (names_.HasWordNames()) {
        ScanWords(piece, base, anchors);
    }
    if (names_.Others() != nullptr) {
        ScanOthers(piece, base, anchors);
    }
}

// Walks the words from left to right with one cursor into anchors, which must therefore be in
// ascending order.
void OccurrenceScan::ScanWords(std::string_view piece, std::size_t base,
                               std::span<const std::size_t> anchors) {
    const std::array<bool, 256>& followers = names_.Questions().Followers;
    const std::size_t size = piece.size();
    std::size_t pos = 0;
    std::size_t nextAnchor = 0;
    for (;;) {
        while (pos < size && !names_.IsWordByte(piece[pos])) {
            ++pos;
        }
        if (pos == size) {
            return;
        }
        const std::size_t start = pos;
        while (pos < size && names_.IsWordByte(piece[pos])) {
            ++pos;
        }
        // The reference lives only until the next Find, which may replace slots_ through Grow.
        const Slot& word = Find(piece.substr(start, pos - start));
        // Names in this word, if any, were marked as occurring when it was first met, so a word
        // without the flag needs nothing more.
        if ((word.Index & kNamed) == 0) {
            continue;
        }
        // A word that runs to the end of the piece has no following byte and counts as not
        // followed.
        const bool followed = pos < size && followers[static_cast<unsigned char>(piece[pos])];
        // Anchors that end before this word cannot touch a later one either, so the cursor never
        // moves back.
        while (nextAnchor < anchors.size() && anchors[nextAnchor] < start) {
            ++nextAnchor;
        }
        const bool anchored = nextAnchor < anchors.size() && anchors[nextAnchor] == start;
        if (!followed && !anchored) {
            continue;
        }
        if ((word.Index & kOnlyWhole) != 0) {
            Hold(piece, base, word.Whole, start, followed, anchored);
            continue;
        }
        // Each name's occurrences in ascending order: what begins the word, then what ends it.
        const Word& names = words_[word.Index & ~kFlags];
        // Points into wordNames_, which only AddWord extends, so it stays valid through the Hold
        // calls below.
        const std::uint32_t* listed = wordNames_.data() + names.First;
        if (anchored) {
            for (std::uint32_t k = 0; k < names.Beginnings; ++k) {
                // A shorter name at the word's start has a word byte after it, and no follower is
                // one, so it can only be anchored.
                Hold(piece, base, listed[k], start, false, true);
            }
        }
        if (names.Whole != kNoName) {
            Hold(piece, base, names.Whole, start, followed, anchored);
        }
        if (followed) {
            for (std::uint32_t k = names.Beginnings; k < names.Beginnings + names.Endings; ++k) {
                // An ending starts its own length before the word's end: for "foobar" at 10, pos
                // is 16 and "bar" starts at 13. A word byte stands before it, so it is never
                // anchored.
                Hold(piece, base, listed[k], pos - names_.Lengths()[listed[k]], true, false);
            }
        }
    }
}

void OccurrenceScan::ScanOthers(std::string_view piece, std::size_t base,
                                std::span<const std::size_t> anchors) {
    const NameMatcher& matcher = *names_.Others();
    const std::span<const std::uint32_t> ids = names_.OtherIds();
    // Keeps the capacity from earlier pieces.
    found_.clear();
    const std::vector<bool> occurs =
        matcher.Scan(piece, names_.Questions().Followers, [&](std::uint32_t id, std::size_t start) {
            found_.push_back({start, ids[id], true});
        });
    // Marks are only ever added, so a name seen in an earlier piece stays marked.
    for (std::size_t id = 0; id < occurs.size(); ++id) {
        if (occurs[id]) {
            occurs_[ids[id]] = true;
        }
    }
    // The automaton's scan reports followed occurrences; those right after an anchor are matched
    // separately at each anchor end.
    for (const std::size_t end : anchors) {
        matcher.MatchAt(piece, end, [&](std::uint32_t id, std::size_t start) {
            found_.push_back({start, ids[id], false});
        });
    }
    // Each name's in ascending order; one found by both ways answers both kinds of question.
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
        return a.Start != b.Start ? a.Start < b.Start : a.Name < b.Name;
    });
    for (std::size_t k = 0; k < found_.size();) {
        bool followed = false;
        bool anchored = false;
        std::size_t same = k;
        // Gathers the run of equal start and name. Entries (5, n, followed), (5, n, anchored) and
        // (9, n, followed) become one Hold at 5 with both flags and one at 9. The first entry
        // always equals itself, so k moves on.
        for (; same < found_.size() && found_[same].Start == found_[k].Start &&
               found_[same].Name == found_[k].Name;
             ++same) {
            (found_[same].Followed ? followed : anchored) = true;
        }
        Hold(piece, base, found_[k].Name, found_[k].Start, followed, anchored);
        k = same;
    }
}

// Answered takes the start within the piece, while the stored position is in the whole text, hence
// base + start. An occurrence that answers no pair is dropped.
void OccurrenceScan::Hold(std::string_view piece, std::size_t base, std::uint32_t name,
                          std::size_t start, bool followed, bool anchored) {
    const PairSet pairs =
        names_.Questions().Answered(piece, start, names_.Lengths()[name], followed, anchored);
    if (!pairs.Empty()) {
        held_.Add(name, base + start, pairs);
    }
}

// Looks the word up and adds it when new. The text must not be empty, since length 0 marks a free
// slot; ScanWords passes runs of at least one byte.
const OccurrenceScan::Slot& OccurrenceScan::Find(std::string_view text) {
    const std::uint64_t hash = HashOf(text);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::array<std::uint64_t, 2> head{HeadOf(text),
                                            text.size() > 8 ? HeadOf(text.substr(8)) : 0};
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& entry = slots_[slot];
        if (entry.Length == 0) {
            // AddWord leaves slots_ alone, so the chosen slot is still the right one when its
            // result is stored; head and tag are filled in after it.
            slots_[slot] = AddWord(text);
            slots_[slot].Head = head;
            slots_[slot].Tag = tag;
            // At most half the slots are used, so probing always meets a free one. With 1024 slots
            // the 512th word still fits and the 513th doubles the table.
            if (++wordCount_ * 2 <= slots_.size()) {
                return slots_[slot];
            }
            Grow();
            // Growing moved the word, so it is looked up again; it is now present, and this second
            // call returns without adding.
            return Find(text);
        }
        if (entry.Tag != tag || entry.Head[0] != head[0] || entry.Head[1] != head[1] ||
            entry.Length != text.size()) {
            continue;
        }
        // The heads and the length already agree, so only the bytes past the sixteenth remain to
        // be compared.
        if (text.size() > kHeadBytes) {
            const Key& key = keyOf_[entry.Index & ~kFlags];
            if (std::string_view(keys_).substr(key.Offset + kHeadBytes, key.Length - kHeadBytes) !=
                text.substr(kHeadBytes)) {
                continue;
            }
        }
        return entry;
    }
}

// The word's slot, but for its head and tag.
OccurrenceScan::Slot OccurrenceScan::AddWord(std::string_view text) {
    Word word;
    // Taken before anything is appended, so that it marks where this word's list begins.
    word.First = static_cast<std::uint32_t>(wordNames_.size());
    endings_.clear();
    names_.ForEachEnding(text, [&](std::uint32_t name, std::size_t start) {
        occurs_[name] = true;
        if (start == 0) {
            word.Whole = name;
        } else {
            // Kept aside because the beginnings must come first in wordNames_, and they are not
            // known yet.
            endings_.push_back(name);  // shortest first
        }
    });
    names_.ForEachBeginning(text, [&](std::uint32_t name) {
        occurs_[name] = true;
        wordNames_.push_back(name);
    });
    word.Beginnings = static_cast<std::uint32_t>(wordNames_.size() - word.First);
    word.Endings = static_cast<std::uint32_t>(endings_.size());
    // Reversed to longest first, which is ascending by position. For "xcba" with names "a" and
    // "ba", endings_ holds "a", "ba" and the list gets "ba" (start 2), then "a" (start 3).
    wordNames_.insert(wordNames_.end(), endings_.rbegin(), endings_.rend());

    Slot slot;
    slot.Length = static_cast<std::uint32_t>(text.size());
    // keyOf_ and words_ each gain one entry per word, so this one index serves both.
    slot.Index = static_cast<std::uint32_t>(words_.size());
    keyOf_.push_back(Key{static_cast<std::uint32_t>(keys_.size()), slot.Length});
    keys_.append(text).push_back(' ');
    words_.push_back(word);
    // A word that is a name and also has shorter ones at its edges gets kNamed alone, which sends
    // ScanWords through the full list, Whole included.
    if (word.Beginnings > 0 || word.Endings > 0) {
        slot.Index |= kNamed;
    } else if (word.Whole != kNoName) {
        slot.Index |= kNamed | kOnlyWhole;
        slot.Whole = word.Whole;
    }
    return slot;
}

// Doubles the table and keeps it a power of two. Indexes into words_ and keyOf_ stay as they are;
// only slot positions change.
void OccurrenceScan::Grow() {
    std::vector<Slot> grown(slots_.size() * 2);
    const std::size_t mask = grown.size() - 1;
    for (const Slot& entry : slots_) {
        if (entry.Length == 0) {
            continue;
        }
        const Key& key = keyOf_[entry.Index & ~kFlags];
        // A slot keeps only the high half of its hash, so the low bits are computed again from the
        // word's bytes in keys_.
        std::size_t at = HashOf(std::string_view(keys_).substr(key.Offset, key.Length)) & mask;
        // The entries are distinct words, so finding a free slot is enough and nothing is
        // compared.
        while (grown[at].Length != 0) {
            at = (at + 1) & mask;
        }
        grown[at] = entry;
    }
    slots_ = std::move(grown);
}

}  // namespace sweepwell::classic
