/*
 * Validates a JSON value by walking it and its schema together. Check handles the keywords that
 * apply to any value, then passes objects, arrays and strings to their own methods, which call
 * Check again for the members and items. The path of the current value travels down as a string,
 * and violations collect in one list instead of ending the walk. References are looked up from the
 * schema's root, whichever subschema names them.
 */
#include "JsonSchemaCheck.h"

#include <regex>
#include <set>

namespace sweepwell::cli::testing {
namespace {

using nlohmann::json;

// A number counts as an integer by how it was parsed: 3 is one, 3.0 is a floating-point value and
// only a number. An unknown type name matches nothing, so the value fails.
bool HasType(const json& value, const std::string& type) {
    if (type == "object")
        return value.is_object();
    if (type == "array")
        return value.is_array();
    if (type == "string")
        return value.is_string();
    if (type == "boolean")
        return value.is_boolean();
    if (type == "null")
        return value.is_null();
    if (type == "integer")
        return value.is_number_integer();
    if (type == "number")
        return value.is_number();
    return false;
}

// RFC 3986: what may stand in a URI reference outside %XX escapes.
bool IsUriCharacter(char c) {
    static const std::string kAllowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=";
    return kAllowed.find(c) != std::string::npos;
}

// An escape is checked as a whole and skipped. In "a%20b" the % at 1 finds two hex digits and the
// loop goes on at 4; "a%2" fails because 1 + 2 reaches the size, 3. Empty text passes.
bool IsUriReference(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                return false;
            }
            i += 2;
        } else if (!IsUriCharacter(text[i])) {
            return false;
        }
    }
    return true;
}

// A URI must also start with a scheme: "a/b" is a valid reference but no URI.
bool IsUri(const std::string& text) {
    static const std::regex kScheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    return IsUriReference(text) && std::regex_search(text, kScheme);
}

// Keeps a reference to the root schema, which must outlive the checker.
class Checker {
public:
    explicit Checker(const json& root) : root_(root) {}

    void Check(const json& value, const json& schema, const std::string& where) {
        // A reference replaces its schema: keywords beside $ref are not looked at.
        if (schema.contains("$ref")) {
            Check(value, Resolve(schema["$ref"].get<std::string>()), where);
            return;
        }
        if (schema.contains("type")) {
            const json& type = schema["type"];
            bool any = false;
            // A single type name is wrapped in an array, so that "string" and ["string", "null"]
            // go through the same loop; one match is enough.
            for (const json& name : type.is_array() ? type : json::array({type})) {
                any = any || HasType(value, name.get<std::string>());
            }
            if (!any) {
                Fail(where, "is not of type " + type.dump());
                // With the wrong type the remaining keywords would only add follow-up problems, so
                // one line is reported for this value.
                return;
            }
        }
        if (schema.contains("enum") && std::find(schema["enum"].begin(), schema["enum"].end(),
                                                 value) == schema["enum"].end()) {
            Fail(where, value.dump() + " is not one of " + schema["enum"].dump());
        }
        CheckAlternatives(value, schema, where);
        if (value.is_object()) {
            CheckObject(value, schema, where);
        } else if (value.is_array()) {
            CheckArray(value, schema, where);
        } else if (value.is_string()) {
            CheckString(value.get<std::string>(), schema, where);
        } else if (value.is_number()) {
            // Bounds are read only for numbers; a minimum in the schema of a string has no effect.
            if (schema.contains("minimum") && value < schema["minimum"]) {
                Fail(where, "is below " + schema["minimum"].dump());
            }
            if (schema.contains("maximum") && value > schema["maximum"]) {
                Fail(where, "is above " + schema["maximum"].dump());
            }
        }
    }

    // Moves the list out, so it is to be called once, after the last Check.
    std::vector<std::string> Problems() { return std::move(problems_); }

private:
    const json& Resolve(const std::string& ref) const {
        if (!ref.starts_with("#/")) {
            throw std::runtime_error("only local references are supported: " + ref);
        }
        // Dropping the # leaves a JSON pointer: "#/definitions/run" becomes "/definitions/run". at
        // throws when nothing stands there, so a broken reference ends the check instead of
        // passing.
        return root_.at(json::json_pointer(ref.substr(1)));
    }

    void CheckAlternatives(const json& value, const json& schema, const std::string& where) {
        for (const char* keyword : {"anyOf", "oneOf"}) {
            if (!schema.contains(keyword)) {
                continue;
            }
            int passed = 0;
            for (const json& alternative : schema[keyword]) {
                // Each alternative gets a checker of its own, because a failed one is no violation
                // as long as another passes. Two matches satisfy anyOf, but under oneOf they are
                // reported as "matches 2 of oneOf".
                Checker trial(root_);
                trial.Check(value, alternative, where);
                passed += trial.problems_.empty() ? 1 : 0;
            }
            if (passed == 0 || (std::string(keyword) == "oneOf" && passed > 1)) {
                Fail(where, std::string("matches ") + std::to_string(passed) + " of " + keyword);
            }
        }
    }

    void CheckObject(const json& value, const json& schema, const std::string& where) {
        for (const json& name : schema.value("required", json::array())) {
            if (!value.contains(name.get<std::string>())) {
                Fail(where, "lacks " + name.dump());
            }
        }
        // A member not listed here is accepted unless additionalProperties is false or is a schema
        // that the member fails. Without that keyword, extra members pass unchecked.
        const json properties = schema.value("properties", json::object());
        for (const auto& [key, member] : value.items()) {
            const std::string inner = where + "/" + key;
            if (properties.contains(key)) {
                Check(member, properties[key], inner);
            } else if (schema.contains("additionalProperties")) {
                const json& extra = schema["additionalProperties"];
                if (extra.is_boolean() && !extra.get<bool>()) {
                    Fail(inner, "is not allowed");
                } else if (extra.is_object()) {
                    Check(member, extra, inner);
                }
            }
        }
    }

    void CheckArray(const json& value, const json& schema, const std::string& where) {
        if (schema.contains("minItems") && value.size() < schema["minItems"].get<std::size_t>()) {
            Fail(where, "has fewer than " + schema["minItems"].dump() + " items");
        }
        if (schema.value("uniqueItems", false)) {
            // Items are compared by their serialized text. The library's default object type sorts
            // its keys, so two objects that differ only in key order count as equal. Each repeat
            // after the first occurrence gives a line.
            std::set<std::string> seen;
            for (const json& item : value) {
                if (!seen.insert(item.dump()).second) {
                    Fail(where, "repeats " + item.dump());
                }
            }
        }
        if (schema.contains("items")) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                Check(value[i], schema["items"], where + "/" + std::to_string(i));
            }
        }
    }

    void CheckString(const std::string& text, const json& schema, const std::string& where) {
        // The search finds a match anywhere in the text; a pattern that must cover all of it needs
        // its own ^ and $.
        if (schema.contains("pattern") &&
            !std::regex_search(text, std::regex(schema["pattern"].get<std::string>()))) {
            Fail(where, "does not match " + schema["pattern"].dump());
        }
        const std::string format = schema.value("format", "");
        if ((format == "uri-reference" && !IsUriReference(text)) ||
            (format == "uri" && !IsUri(text))) {
            Fail(where, "is no " + format + ": " + text);
        }
    }

    void Fail(const std::string& where, const std::string& problem) {
        // The root's path is empty and is written as "/"; deeper values read like "/runs/0 lacks
        // "tool"".
        problems_.push_back((where.empty() ? "/" : where) + " " + problem);
    }

    const json& root_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckAgainstSchema(const json& document, const json& schema) {
    Checker checker(schema);
    checker.Check(document, schema, "");
    return checker.Problems();
}

}  // namespace sweepwell::cli::testing
