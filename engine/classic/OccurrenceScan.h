#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "HeldOccurrences.h"
#include "NameMatcher.h"
#include "QuestionCounts.h"
#include "QuestionSet.h"

namespace sweepwell::classic {

// The names a search index knows, prepared once for the passes over the text, which share it.
//
// Most names are made of word bytes only (letters, digits, "_" and the bytes of non-ASCII
// characters), and every question's suffix begins, and every anchor ends, with a byte that is
// none. Such a name then occurs only inside a word (a longest run of word bytes) of the text; an
// occurrence followed by a suffix ends where its word ends, and one right after an anchor begins
// where its word begins. So a pass looks each word of the text up once, in a table of the words
// it has met, instead of stepping an automaton through every byte; which names a new word begins
// or ends with, or is, comes from hashes of its prefixes and suffixes. Any other name is found by
// an automaton over each piece of the text.
class IndexNames {
public:
    // names: lower-cased, distinct, non-empty; a name's index is its id. Both must outlive this
    // object.
    IndexNames(std::span<const std::string_view> names, const QuestionSet& questions);

    [[nodiscard]] const QuestionSet& Questions() const { return questions_; }
    [[nodiscard]] std::size_t Count() const { return texts_.size(); }
    [[nodiscard]] std::string_view Text(std::uint32_t name) const { return texts_[name]; }
    [[nodiscard]] std::span<const std::uint32_t> Lengths() const { return lengths_; }
    [[nodiscard]] bool IsWordByte(char c) const { return wordByte_[static_cast<unsigned char>(c)]; }
    // Whether the name is found through the words of the text.
    [[nodiscard]] bool IsWordName(std::uint32_t name) const { return isWordName_[name]; }
    [[nodiscard]] bool HasWordNames() const { return wordNames_ > 0; }

    // Calls onName(name, start) for every name of word bytes that ends word (start > 0) or is it
    // (start == 0), shortest first.
    template <typename OnName>
    void ForEachEnding(std::string_view word, OnName&& onName) const;
    // Calls onName(name) for every name of word bytes that begins word and is shorter.
    template <typename OnName>
    void ForEachBeginning(std::string_view word, OnName&& onName) const;

    // The automaton over the other names, and their ids; null when there are none.
    [[nodiscard]] const NameMatcher* Others() const { return others_.get(); }
    [[nodiscard]] std::span<const std::uint32_t> OtherIds() const { return otherIds_; }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::uint64_t kBase = 0x100000001B3ULL;
    struct Slot {
        std::uint64_t Hash = 0;
        std::uint32_t Name = kNone;
    };

    // A table and a bit per hash value's few high bits, set for the hashes in the table: the
    // bits stay in the cache, and nearly every part of a word that is no name is told by them.
    struct Table {
        std::vector<Slot> Slots;
        std::vector<std::uint64_t> Filter;
        unsigned FilterShift = 0;
        [[nodiscard]] bool MayHold(std::uint64_t mixed) const {
            const std::uint64_t bit = mixed >> FilterShift;
            return ((Filter[bit >> 6] >> (bit & 63)) & 1) != 0;
        }
    };

    static std::uint64_t Mix(std::uint64_t hash);
    static void Insert(Table& table, std::uint64_t hash, std::uint32_t name);
    template <typename IsName, typename OnName>
    void Probe(const Table& table, std::uint64_t hash, IsName&& isName, OnName&& onName) const;
    // Whether name is part, when the longest name that part ends with (begins with), of all
    // shorter ones, is found bytes long: see the links.
    [[nodiscard]] bool Ends(std::uint32_t name, std::string_view part, std::size_t found) const;
    [[nodiscard]] bool Begins(std::uint32_t name, std::string_view part, std::size_t found) const;

    const QuestionSet& questions_;
    std::array<bool, 256> wordByte_{};
    std::span<const std::string_view> texts_;
    std::vector<std::uint32_t> lengths_;
    std::vector<bool> isWordName_;
    std::size_t wordNames_ = 0;
    // The names of word bytes by the hash of their bytes read backwards (for the endings of
    // words) and forwards (for the beginnings), in open-addressed tables.
    Table backward_;
    Table forward_;
    // By name of word bytes: the length of the longest shorter name it ends (begins) with, or 0.
    // The names that end one word all end one another, so a longer one is the word's ending only
    // if its link is the longest ending found before it, and then only its other bytes need a
    // look: a word is confirmed in time linear in its length, however many names nest in it.
    std::vector<std::uint32_t> endLinks_;
    std::vector<std::uint32_t> beginLinks_;
    std::unique_ptr<NameMatcher> others_;
    std::vector<std::uint32_t> otherIds_;
};

// What a pass over some pieces found.
struct ScanResult {
    std::vector<bool> Occurs;  // by name: whether it occurs in the pieces
    // The occurrences held, in the order they came, and the counts of the names that gave theirs
    // up: by name, its row in Counts or HeldOccurrences::kNoRow.
    std::vector<HeldOccurrences::Occurrence> Held;
    std::vector<std::uint32_t> Rows;
    QuestionCounts Counts;
    // The distinct words of the pieces, each followed by a blank: where a name of word bytes that
    // neither begins nor ends a word may still occur.
    std::string Words;
};

// One worker's pass over consecutive pieces of a search text, each ending with a line feed but
// perhaps the last: finds the occurrences of the names that questions can use (followed by a
// follower byte, or right after an anchor) with the pairs each answers, and holds or counts them
// (HeldOccurrences), and notes which names occur at all. No name or question spans the line feed
// that ends a piece, so what a pass finds in its pieces is what a pass over the whole text finds
// there.
class OccurrenceScan {
public:
    // names must outlive this object; budget: see HeldOccurrences.
    OccurrenceScan(const IndexNames& names, std::size_t budget);
    OccurrenceScan(const OccurrenceScan&) = delete;
    OccurrenceScan& operator=(const OccurrenceScan&) = delete;

    // The next piece, which starts at position base of the whole text.
    void Scan(std::string_view piece, std::size_t base);

    // Ends the pass with what it found.
    [[nodiscard]] ScanResult Result() &&;

private:
    static constexpr std::uint32_t kNoName = UINT32_MAX;
    // A distinct word of the text that begins or ends with a name, or is one.
    struct Word {
        std::uint32_t First = 0;  // into wordNames_: the beginnings, then the endings
        std::uint32_t Beginnings = 0;
        std::uint32_t Endings = 0;      // in ascending order of position: longest first
        std::uint32_t Whole = kNoName;  // the name it is, if any
    };
    // A slot of the table of words met: their first sixteen bytes (zero after a shorter word's
    // end: no word holds a zero byte), the high half of their hash, their length (0: a free
    // slot), and their index in words_ with flags: kNamed when names begin or end the word or it
    // is one, kOnlyWhole when it is a name, Whole, and none begins or ends it. A longer word's
    // other bytes are compared in keys_. So a word that holds no name, or is just a name, is told
    // in one look, in one cache line.
    struct Slot {
        std::array<std::uint64_t, 2> Head{};
        std::uint32_t Tag = 0;
        std::uint32_t Length = 0;
        std::uint32_t Index = 0;
        std::uint32_t Whole = 0;
    };
    static constexpr std::uint32_t kNamed = 0x80000000U;
    static constexpr std::uint32_t kOnlyWhole = 0x40000000U;
    static constexpr std::uint32_t kFlags = kNamed | kOnlyWhole;

    void ScanWords(std::string_view piece, std::size_t base, std::span<const std::size_t> anchors);
    void ScanOthers(std::string_view piece, std::size_t base, std::span<const std::size_t> anchors);
    // The word's slot: its names, if any.
    const Slot& Find(std::string_view text);
    Slot AddWord(std::string_view text);
    void Grow();
    void Hold(std::string_view piece, std::size_t base, std::uint32_t name, std::size_t start,
              bool followed, bool anchored);

    const IndexNames& names_;
    std::vector<bool> occurs_;
    QuestionCounts counts_;
    HeldOccurrences held_;
    std::vector<Slot> slots_;
    std::size_t wordCount_ = 0;
    std::vector<Word> words_;
    struct Key {
        std::uint32_t Offset = 0;
        std::uint32_t Length = 0;
    };
    std::vector<Key> keyOf_;  // by index in words_: its bytes in keys_
    std::string keys_;        // every distinct word, each followed by a blank
    std::vector<std::uint32_t> wordNames_;
    std::vector<std::uint32_t> endings_;  // scratch
    // Scratch of the automaton over the other names: (start, name, followed) per occurrence.
    struct Found {
        std::size_t Start = 0;
        std::uint32_t Name = 0;
        bool Followed = false;
    };
    std::vector<Found> found_;
};

template <typename IsName, typename OnName>
void IndexNames::Probe(const Table& table, std::uint64_t hash, IsName&& isName,
                       OnName&& onName) const {
    const std::uint64_t mixed = Mix(hash);
    if (!table.MayHold(mixed)) {
        return;
    }
    const std::size_t mask = table.Slots.size() - 1;
    for (std::size_t slot = mixed & mask; table.Slots[slot].Name != kNone;
         slot = (slot + 1) & mask) {
        const Slot& entry = table.Slots[slot];
        if (entry.Hash == hash && isName(entry.Name)) {
            onName(entry.Name);
            return;  // names are distinct
        }
    }
}

template <typename OnName>
void IndexNames::ForEachEnding(std::string_view word, OnName&& onName) const {
    std::uint64_t hash = 0;
    std::size_t found = 0;
    for (std::size_t start = word.size(); start-- > 0;) {
        hash = static_cast<unsigned char>(word[start]) + kBase * hash;
        const std::string_view part = word.substr(start);
        Probe(
            backward_, hash, [&](std::uint32_t name) { return Ends(name, part, found); },
            [&](std::uint32_t name) {
                found = part.size();
                onName(name, start);
            });
    }
}

template <typename OnName>
void IndexNames::ForEachBeginning(std::string_view word, OnName&& onName) const {
    std::uint64_t hash = 0;
    std::size_t found = 0;
    for (std::size_t length = 1; length < word.size(); ++length) {
        hash = hash * kBase + static_cast<unsigned char>(word[length - 1]);
        const std::string_view part = word.substr(0, length);
        Probe(
            forward_, hash, [&](std::uint32_t name) { return Begins(name, part, found); },
            [&](std::uint32_t name) {
                found = length;
                onName(name);
            });
    }
}

}  // namespace sweepwell::classic
