#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "report/ResultWriter.h"
#include "run/RunOptions.h"
#include "scope/ScopeRules.h"

namespace sweepwell {

// A project's settings for Sweepwell, from its sweepwell.toml:
//   exclude = ["Vendor/**"]        report-exclude = ["Shared/**"]
//   ignore = ["Test*", "App.Debug*"]  kinds = ["Method", "Class"]
//   retain-public = true           retain-protected = false
//   mode = "precise"               format = "sarif"
// Every key is optional. The window applies only the scope; mode and format are defaults for
// the command line.
struct ProjectConfig {
    ScopeRules Scope;
    std::optional<AnalysisMode> Mode;
    std::optional<OutputFormat> Format;
};

// A configuration that cannot be used. The message names the file, and the line and key where
// there are ones: "sweepwell.toml:3: unknown key 'exclud' (expected ...)".
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kConfigFileName = "sweepwell.toml";
// A configuration is a few lines; anything near this size is no configuration.
inline constexpr std::size_t kMaxConfigBytes = std::size_t{1024} * 1024;

// Reads a configuration's text; source names it in errors. Values nested more than 32 deep and
// dotted keys of more than 32 parts are refused. Throws ConfigError.
[[nodiscard]] ProjectConfig ParseProjectConfig(std::string_view text, std::string_view source);

// Reads the configuration file at path. Throws ConfigError, also when it cannot be read.
[[nodiscard]] ProjectConfig ReadProjectConfig(const std::string& path);

// The path of folder's own configuration file, whether or not it exists.
[[nodiscard]] std::string ProjectConfigPath(const std::string& folder);

// folder's sweepwell.toml when it has one, else nothing. Throws ConfigError.
[[nodiscard]] std::optional<ProjectConfig> FindProjectConfig(const std::string& folder);

}  // namespace sweepwell
