#include "report/SarifWriter.h"

#include <array>
#include <nlohmann/json.hpp>

#include "ProductInfo.h"
#include "scope/RowIdentity.h"

namespace sweepwell {
namespace {

using Json = nlohmann::ordered_json;

struct Rule {
    std::string_view Id;
    std::string_view Name;
    std::string_view Short;
    std::string_view Full;
};

constexpr std::array<Rule, 3> kRules{{
    {"unused-method", "UnusedMethod", "Unused method",
     "A method that nothing in the project seems to use."},
    {"unused-property", "UnusedProperty", "Unused property",
     "A property that nothing in the project seems to use."},
    {"in-no-project", "InNoProject", "Code file in no project",
     "A code file that no project manifest of the folder names, so no program holds it."},
}};

std::size_t RuleIndexOf(const ResultRow& row) {
    if (row.ReasonId == "in-no-project") {
        return 2;
    }
    return row.Type == "Property" ? 1 : 0;
}

constexpr std::string_view kHelp =
    "Remove it, or mark it to be kept: the attribute Keep on its declaration "
    "(Attributes( Keep )), or the comment // sweepwell: keep as the first line of a method's "
    "body.";

Json RuleJson(const Rule& rule) {
    return {{"id", rule.Id},
            {"name", rule.Name},
            {"shortDescription", {{"text", rule.Short}}},
            {"fullDescription", {{"text", rule.Full}}},
            {"help", {{"text", kHelp}}},
            {"defaultConfiguration", {{"level", "warning"}}}};
}

Json ArtifactLocation(const ResultReport& report, std::string_view relativePath) {
    return {{"uri", UriReference(report.PathPrefix + std::string(relativePath))}};
}

Json ResultJson(const ResultReport& report, const ResultRow& row) {
    const std::size_t ruleIndex = RuleIndexOf(row);
    Json physical = {{"artifactLocation", ArtifactLocation(report, row.Path)}};
    if (row.Line > 0) {
        physical["region"] = {{"startLine", row.Line}};
    }
    Json location = {{"physicalLocation", std::move(physical)}};
    if (!row.Container.empty()) {
        location["logicalLocations"] =
            Json::array({{{"name", row.Name},
                          {"fullyQualifiedName", row.Container + "." + row.Name},
                          {"kind", "member"}}});
    }
    Json result = {
        {"ruleId", kRules[ruleIndex].Id},
        {"ruleIndex", ruleIndex},
        {"level", "warning"},
        {"message",
         {{"text", row.Type + " " + (row.Container.empty() ? "" : row.Container + ".") + row.Name +
                       row.Signature + " is unused (" +
                       (row.Access.empty() ? row.ReasonId : row.Access) + ")"}}},
        {"locations", Json::array({std::move(location)})},
        {"partialFingerprints", {{"sweepwellIdentity/v1", IdentityText(IdentityOf(row))}}}};
    if (!row.Projects.empty()) {
        result["properties"] = {{"projects", row.Projects}};
    }
    return result;
}

Json NotificationJson(const ResultReport& report, const UnreadFile& file) {
    const Json location = {
        {"physicalLocation", {{"artifactLocation", ArtifactLocation(report, file.RelativePath)}}}};
    return {{"level", "error"},
            {"message",
             {{"text", "Cannot read " + file.RelativePath + ": " + file.Reason +
                           "; what its code uses may be listed as unused."}}},
            {"locations", Json::array({location})}};
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UriReference(std::string_view path) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string uri;
    for (const char c : path) {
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
    Json rules = Json::array();
    for (const Rule& rule : kRules) {
        rules.push_back(RuleJson(rule));
    }
    Json results = Json::array();
    for (const ResultRow& row : report.Rows) {
        results.push_back(ResultJson(report, row));
    }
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
    const Json log = {
        {"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
        {"version", "2.1.0"},
        {"runs",
         Json::array(
             {{{"tool",
                {{"driver",
                  {{"name", "Sweepwell"}, {"version", kVersion}, {"rules", std::move(rules)}}}}},
               {"invocations", Json::array({std::move(invocation)})},
               {"results", std::move(results)}}})}};
    out << log.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace sweepwell
