#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace stratomat::cli {

// One option a command takes: "--to" with a value, "--json" without.
struct CommandOption {
  std::string name;
  bool takesValue = false;
};

// A command's arguments, sorted out. "--" ends the options, so a file named "-plan.jww"
// can be given after it; "--to=DIR" is the same as "--to DIR".
struct ParsedArgs {
  bool help = false;                                         // --help or -h was given
  std::string error;                                         // the first usage error, empty when none
  std::set<std::string> flags;                               // options without a value
  std::map<std::string, std::string> values;                 // options with a value (the last one given)
  std::map<std::string, std::vector<std::string>> repeated;  // every value, in order given
  std::vector<std::string> positional;

  void Add(const std::string& option, const std::string& value) {
    values[option] = value;
    repeated[option].push_back(value);
  }
  std::vector<std::string> All(const std::string& option) const {
    auto it = repeated.find(option);
    return it == repeated.end() ? std::vector<std::string>{} : it->second;
  }

  bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
  const std::string* Value(const std::string& option) const {
    auto it = values.find(option);
    return it == values.end() ? nullptr : &it->second;
  }
};

ParsedArgs ParseArgs(const Args& args, const std::vector<CommandOption>& options);

// Workers a command may use at most.
inline constexpr int kMaxJobs = 64;

// The number of --jobs (1..kMaxJobs), or the default of one per core when not given;
// nothing for any other value, which kJobsError describes.
std::optional<int> JobsOf(const ParsedArgs& parsed);
inline constexpr const char* kJobsError = "--jobs takes a number of workers from 1 to 64";

// Prints "stratomat-cli COMMAND: error" and the usage line on stderr; answers 2.
int UsageError(const std::string& command, const std::string& error, const char* usage);

}  // namespace stratomat::cli
