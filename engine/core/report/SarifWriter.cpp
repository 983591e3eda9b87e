/*
 * Turns a finished report into one JSON document, built whole in memory and written by a single
 * dump. WriteSarif builds the rule list once and uses it both for the log's rules array and for
 * the results, because a result points at its rule by position as well as by id. Rows pass through
 * RuleIndexOf and ResultJson; the run's error and the unread files become notifications. The
 * ordered JSON type keeps keys in the order they are inserted here.
 */
#include "report/SarifWriter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "ProductInfo.h"
#include "report/RowKind.h"
#include "report/RowVerdict.h"
#include "scope/RowIdentity.h"
#include "text/Text.h"

namespace sweepwell {
namespace {

using Json = nlohmann::ordered_json;

// What to do about a listed declaration.
constexpr std::string_view kHelp =
    "Remove it, or mark it to be kept: the attribute Keep on its declaration "
    "(Attributes( Keep )), or the comment // sweepwell: keep on the line above the declaration, "
    "at the end of its line or as the first line of a method's body.";

// Full and Help are views, so they must point at text that outlives the rule; here that is string
// literals. A rule built without Help gets kHelp.
struct Rule {
    std::string Id;
    std::string Name;
    std::string Short;
    std::string_view Full;
    std::string_view Help = kHelp;
};

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The empty text after the switch is only for a value outside the enumeration.
std::string_view KindDescription(RowKind kind) {
    switch (kind) {
        case RowKind::Method:
            return "A method that nothing in the project seems to use.";
        case RowKind::Property:
            return "A property that nothing in the project seems to use.";
        case RowKind::Class:
            return "A class that nothing outside its own file names.";
        case RowKind::Module:
            return "A module that nothing outside its own file names.";
        case RowKind::Interface:
            return "An interface that nothing outside its own file names.";
        case RowKind::Window:
            return "A window, container, web page or mobile screen that nothing outside its own "
                   "file names or opens.";
        case RowKind::Constant:
            return "A constant that no code, layout or menu names.";
        case RowKind::Enum:
            return "An enumeration that nothing in the project names.";
        case RowKind::Structure:
            return "A structure that nothing in the project names.";
        case RowKind::Delegate:
            return "A delegate type that nothing in the project names.";
        case RowKind::Event:
            return "An event definition that its class never raises.";
        case RowKind::Parameter:
            return "A parameter that its method's body never reads, where nothing imposes the "
                   "method's signature.";
    }
    return {};
}

// Everything comes from the Type word: "Method" gives the id "unused-method", the name
// "UnusedMethod" and the short text "Unused method". Changing a word in kRowKinds therefore
// changes the rule's id and its help anchor too.
Rule KindRule(RowKind kind) {
    const std::string word(RowKindWord(kind));
    return {"unused-" + ToLower(word), "Unused" + word, "Unused " + ToLower(word),
            KindDescription(kind)};
}

// Serves both as the ReasonId looked for in a row and as the rule's id, so the two stay the same
// text.
constexpr std::string_view kInNoProject = "in-no-project";

// The rules in the order a log lists them: those of the first logs keep their places (method,
// property, in-no-project), and the later kinds follow.
std::vector<Rule> Rules() {
    std::vector<Rule> rules;
    for (const NamedValue<RowKind>& kind : kRowKinds) {
        rules.push_back(KindRule(kind.Meaning));
        // Puts the extra rule straight after Property: method is 0, property 1, in-no-project 2,
        // class 3, and so on to parameter at 12. From class on, a rule's index is one more than
        // its place in kRowKinds.
        if (kind.Meaning == RowKind::Property) {
            rules.push_back({std::string(kInNoProject), "InNoProject", "Code file in no project",
                             "A code file that no project manifest of the folder names, so no "
                             "program holds it.",
                             "Remove the file, or name it in the manifest of the project that "
                             "uses it."});
        }
    }
    return rules;
}

// A row of a kind the log knows no rule for counts as a method, as rows did before kinds.
std::size_t RuleIndexOf(const std::vector<Rule>& rules, const ResultRow& row) {
    const std::optional<RowKind> kind = RowKindNamed(row.Type);
    // The reason is tested before the kind, so a row in no project gets that rule whatever its
    // Type says.
    const std::string id = row.ReasonId == kInNoProject
                               ? std::string(kInNoProject)
                               : KindRule(kind.value_or(RowKind::Method)).Id;
    // The search finds a rule each time: the id is in-no-project or that of a kind from kRowKinds,
    // and Rules() holds them all. ResultJson relies on this when it indexes rules without a check.
    const auto found = std::ranges::find(rules, id, &Rule::Id);
    return static_cast<std::size_t>(found - rules.begin());
}

Json RuleJson(const Rule& rule) {
    // The JSON library takes a braced list as an object when each element is a pair that starts
    // with a string. Lists meant as arrays are spelled Json::array for that reason.
    return {{"id", rule.Id},
            {"name", rule.Name},
            {"shortDescription", {{"text", rule.Short}}},
            {"fullDescription", {{"text", rule.Full}}},
            {"help", {{"text", rule.Help}}},
            {"helpUri", std::string(kSiteUrl) + "#" + rule.Id},
            {"defaultConfiguration", {{"level", "warning"}}}};
}

// The prefix is joined without a separator, so it must bring its own '/': "src/" and "My File"
// give "src/My%20File". Escaping runs over the joined text, so a prefix that is already escaped
// would be escaped twice.
Json ArtifactLocation(const ResultReport& report, std::string_view relativePath) {
    return {{"uri", UriReference(report.PathPrefix + std::string(relativePath))}};
}

// The kind of a row's logical location, in SARIF's words.
std::string_view LogicalKind(RowKind kind) {
    switch (kind) {
        case RowKind::Method:
        case RowKind::Property:
        case RowKind::Constant:
        case RowKind::Event:
            return "member";
        case RowKind::Class:
        case RowKind::Interface:
        case RowKind::Window:
        case RowKind::Enum:
        case RowKind::Structure:
        case RowKind::Delegate:
            return "type";
        case RowKind::Module:
            return "module";
        case RowKind::Parameter:
            return "parameter";
    }
    return "member";
}

Json ResultJson(const ResultReport& report, const std::vector<Rule>& rules, const ResultRow& row) {
    const std::size_t ruleIndex = RuleIndexOf(rules, row);
    Json physical = {{"artifactLocation", ArtifactLocation(report, row.Path)}};
    // SARIF counts lines from 1, so a row without a line number leaves the region out and points
    // at the file as a whole.
    if (row.Line > 0) {
        physical["region"] = {{"startLine", row.Line}};
    }
    Json location = {{"physicalLocation", std::move(physical)}};
    if (!row.Container.empty()) {
        location["logicalLocations"] = Json::array(
            {{{"name", row.Name},
              {"fullyQualifiedName", row.Container + "." + row.Name},
              {"kind", LogicalKind(RowKindNamed(row.Type).value_or(RowKind::Method))}}});
    }
    // The message reads, for a private method Save with the signature "(a)" in Window1, "Method
    // Window1.Save(a) is unused (Private)"; without a container the name stands without the dot.
    Json result = {
        {"ruleId", rules[ruleIndex].Id},
        {"ruleIndex", ruleIndex},
        {"level", "warning"},
        {"message",
         {{"text", row.Type + " " + (row.Container.empty() ? "" : row.Container + ".") + row.Name +
                       row.Signature + " " + VerdictText(row)}}},
        {"locations", Json::array({std::move(location)})},
        {"partialFingerprints", {{"sweepwellIdentity/v1", IdentityText(IdentityOf(row))}}}};
    Json properties = Json::object();
    if (!row.ReasonId.empty()) {
        properties["reason"] = row.ReasonId;
    }
    if (!row.Projects.empty()) {
        properties["projects"] = row.Projects;
    }
    // A row with neither reason nor projects gets no properties key at all, rather than an empty
    // object.
    if (!properties.empty()) {
        result["properties"] = std::move(properties);
    }
    return result;
}

// The path appears twice: as it is in the message, for people, and escaped in the location's uri,
// for tools.
Json NotificationJson(const ResultReport& report, const UnreadFile& file) {
    const Json location = {
        {"physicalLocation", {{"artifactLocation", ArtifactLocation(report, file.RelativePath)}}}};
    return {{"level", "error"},
            {"message",
             {{"text", "Cannot read " + file.RelativePath + ": " + file.Reason +
                           "; what its code uses may be listed as unused."}}},
            {"locations", Json::array({location})}};
}

// The ranges are spelled out because isalnum depends on the locale; bytes from 0x80 up fail them
// and get escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UriReference(std::string_view path) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string uri;
    for (const char c : path) {
        // Where char is signed, a byte above 0x7F would be negative and the shift below would give
        // a bad index into kHex. As unsigned, the UTF-8 bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte) || c == '/') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4U];
            uri += kHex[byte & 0xFU];
        }
    }
    return uri;
}

void WriteSarif(std::ostream& out, const ResultReport& report) {
    const std::vector<Rule> rules = Rules();
    Json rulesJson = Json::array();
    for (const Rule& rule : rules) {
        rulesJson.push_back(RuleJson(rule));
    }
    Json results = Json::array();
    for (const ResultRow& row : report.Rows) {
        results.push_back(ResultJson(report, rules, row));
    }
    // One unread file is enough to mark the run as failed, yet the rows found are still written as
    // results.
    const bool successful = report.UnreadFiles.empty() && report.RunError.empty();
    Json invocation = {{"executionSuccessful", successful}};
    if (!successful) {
        Json notifications = Json::array();
        if (!report.RunError.empty()) {
            notifications.push_back({{"level", "error"}, {"message", {{"text", report.RunError}}}});
        }
        for (const UnreadFile& file : report.UnreadFiles) {
            notifications.push_back(NotificationJson(report, file));
        }
        invocation["toolExecutionNotifications"] = std::move(notifications);
    }
    // The rules, the invocation and the results are moved into the log to spare copies of what may
    // be large, so none of them can be used after this.
    const Json log = {{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                      {"version", "2.1.0"},
                      {"runs", Json::array({{{"tool",
                                              {{"driver",
                                                {{"name", "Sweepwell"},
                                                 {"version", kVersion},
                                                 {"informationUri", kSiteUrl},
                                                 {"rules", std::move(rulesJson)}}}}},
                                             {"invocations", Json::array({std::move(invocation)})},
                                             {"results", std::move(results)}}})}};
    // With the default error handler, dump throws on bytes that are not valid UTF-8; replace
    // writes U+FFFD for them, so one odd name does not lose the log. The false leaves non-ASCII
    // characters unescaped.
    out << log.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace sweepwell
