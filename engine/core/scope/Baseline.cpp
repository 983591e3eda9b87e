/*
 * Writes rows as sorted JSON text, reads such text back into identities, and sets later rows
 * against them. Equal entries stay as duplicates throughout, since each one stands for one row.
 * The stale entries that matching yields are in the form WithoutStale takes, and what that leaves
 * can go to BaselineTextOf for a smaller file. Reading checks the nesting, then the syntax, the
 * version and each entry in turn, and throws BaselineError at the first failure.
 */
#include "scope/Baseline.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "text/TextExcerpt.h"

namespace sweepwell {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kVersionKey = "sweepwell-baseline";
constexpr std::string_view kEntriesKey = "unused";

Json EntryJson(const RowIdentity& identity) {
    Json entry = {{"path", identity.Path}};
    // Empty containers and signatures are left out; Field gives the empty text for a missing
    // optional key, so the identity reads back the same.
    if (!identity.Container.empty()) {
        entry["container"] = identity.Container;
    }
    entry["type"] = identity.Type;
    entry["name"] = identity.Name;
    if (!identity.Signature.empty()) {
        entry["signature"] = identity.Signature;
    }
    return entry;
}

// A baseline nests three deep; a message quoting a value writes it by recursion, so deeper
// values are refused before they are read.
constexpr int kMaxNesting = 16;

// The offset where text first nests deeper than kMaxNesting, looking past strings; npos when
// it does not.
std::size_t TooDeepAt(std::string_view text) {
    int nesting = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string and brackets
                // after it are not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++nesting > kMaxNesting) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            // Unmatched closers can take this below zero. The parser stops at the first of them,
            // so nesting after it is never built.
            --nesting;
        }
    }
    return std::string_view::npos;
}

// "b.json:3:14: " for the byte at offset.
std::string Where(std::string_view source, std::string_view text, std::size_t offset) {
    const TextPosition position = PositionOf(text, offset);
    return std::string(source) + ":" + std::to_string(position.Line) + ":" +
           std::to_string(position.Column) + ": ";
}

std::string Field(const Json& entry, std::string_view key, bool required, std::string_view source) {
    const auto field = entry.find(key);
    if (field == entry.end()) {
        if (required) {
            throw BaselineError(std::string(source) + ": an entry has no \"" + std::string(key) +
                                "\": " + Excerpt(entry.dump()));
        }
        return {};
    }
    if (!field->is_string()) {
        throw BaselineError(std::string(source) + ": \"" + std::string(key) +
                            "\" must be a string: " + Excerpt(entry.dump()));
    }
    return field->get<std::string>();
}

}  // namespace

std::string BaselineText(std::span<const ResultRow> rows) {
    std::vector<RowIdentity> entries;
    entries.reserve(rows.size());
    for (const ResultRow& row : rows) {
        entries.push_back(IdentityOf(row));
    }
    return BaselineTextOf(std::move(entries));
}

std::string BaselineTextOf(std::vector<RowIdentity> entries) {
    std::ranges::sort(entries);
    std::string text =
        "{\n  \"" + std::string(kVersionKey) + "\": 1,\n  \"" + std::string(kEntriesKey) + "\": [";
    // The line breaks are written here because dump() without an indent puts a whole entry on one
    // line, and JSON allows no comma after the last.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += i == 0 ? "\n    " : ",\n    ";
        text += EntryJson(entries[i]).dump();
    }
    text += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

std::vector<RowIdentity> ParseBaseline(std::string_view text, std::string_view source) {
    const std::string name(source);
    if (const std::size_t deep = TooDeepAt(text); deep != std::string_view::npos) {
        throw BaselineError(Where(name, text, deep) +
                            "not a Sweepwell baseline: nested more than " +
                            std::to_string(kMaxNesting) + " deep");
    }
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // byte counts from 1, and points past the end when the text ends too soon.
        throw BaselineError(Where(name, text, error.byte == 0 ? 0 : error.byte - 1) +
                            "not valid JSON");
    }
    // Text that is valid JSON but no object, such as a bare list, gets end() here, so the test
    // below stops before it looks up a key.
    const auto version = json.is_object() ? json.find(kVersionKey) : json.end();
    if (version == json.end() || !json.contains(kEntriesKey) || !json[kEntriesKey].is_array()) {
        throw BaselineError(name + ": not a Sweepwell baseline (write one with --write-baseline)");
    }
    // Compares with the number 1, so a version written as the string "1" is refused too.
    if (*version != 1) {
        throw BaselineError(name + ": a baseline of version " + Excerpt(version->dump()) +
                            ", which this Sweepwell does not read");
    }
    std::vector<RowIdentity> entries;
    for (const Json& entry : json[kEntriesKey]) {
        if (!entry.is_object()) {
            throw BaselineError(name + ": an entry is no object: " + Excerpt(entry.dump()));
        }
        entries.push_back({Field(entry, "path", true, name), Field(entry, "container", false, name),
                           Field(entry, "type", true, name), Field(entry, "name", true, name),
                           Field(entry, "signature", false, name)});
    }
    // The file may have been edited by hand, so its own order is not relied on.
    std::ranges::sort(entries);
    return entries;
}

std::vector<RowIdentity> WithoutStale(std::span<const RowIdentity> entries,
                                      std::span<const RowIdentity> stale) {
    // A multiset, so that copies are counted: three equal entries with one of them stale leave
    // two.
    std::multiset<RowIdentity> left(stale.begin(), stale.end());
    std::vector<RowIdentity> kept;
    for (const RowIdentity& entry : entries) {
        if (const auto found = left.find(entry); found != left.end()) {
            // Erasing by iterator takes out one copy; erasing by value would drop all equal ones.
            left.erase(found);
        } else {
            kept.push_back(entry);
        }
    }
    return kept;
}

BaselineMatch MatchBaseline(std::span<const ResultRow> rows, std::span<const RowIdentity> entries) {
    // How many entries of each identity are still waiting for a row.
    std::map<RowIdentity, std::size_t> unmatched;
    for (const RowIdentity& entry : entries) {
        ++unmatched[entry];
    }
    BaselineMatch match;
    for (const ResultRow& row : rows) {
        const auto entry = unmatched.find(IdentityOf(row));
        // A count used up stays in the map as zero, so the test needs both halves. With one entry
        // and two rows of the same identity, the first row takes the count to 0 and the second is
        // new.
        if (entry != unmatched.end() && entry->second > 0) {
            --entry->second;
        } else {
            match.NewRows.push_back(row);
        }
    }
    // The map runs in identity order, which keeps Stale sorted; a count of zero inserts nothing.
    for (const auto& [identity, count] : unmatched) {
        match.Stale.insert(match.Stale.end(), count, identity);
    }
    return match;
}

}  // namespace sweepwell
