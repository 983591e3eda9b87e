#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sweepwell {

// A word a user types for one value of a closed set: "csv" for OutputFormat::Csv.
template <typename Value>
struct NamedValue {
    std::string_view Word;
    Value Meaning;
};

// The value of word, matched exactly, or nothing.
template <typename Value>
[[nodiscard]] std::optional<Value> ValueNamed(std::span<const NamedValue<Value>> names,
                                              std::string_view word) {
    for (const NamedValue<Value>& name : names) {
        if (name.Word == word) {
            return name.Meaning;
        }
    }
    return std::nullopt;
}

// The word for value; empty when none names it.
template <typename Value>
[[nodiscard]] std::string_view WordOf(std::span<const NamedValue<Value>> names, Value value) {
    for (const NamedValue<Value>& name : names) {
        if (name.Meaning == value) {
            return name.Word;
        }
    }
    return {};
}

// The words as a message lists them: "csv, json or text", each between quote marks if given.
template <typename Value>
[[nodiscard]] std::string ListWords(std::span<const NamedValue<Value>> names,
                                    std::string_view quote = {}) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == names.size() ? " or " : ", ");
        text.append(quote).append(names[i].Word).append(quote);
    }
    return text;
}

}  // namespace sweepwell
