#include "cli/arg_parser.h"

#include <cstdio>

#include "app/ordered_pool.h"

namespace stratomat::cli {

ParsedArgs ParseArgs(const Args& args, const std::vector<OptionSpec>& options) {
  ParsedArgs parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_ended || a.size() < 2 || a[0] != '-') {
      parsed.positional.push_back(a);
      continue;
    }
    if (a == "--") {
      options_ended = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      parsed.help = true;
      continue;
    }
    // "--to=DIR" is "--to DIR".
    const std::size_t equals = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, equals);
    const OptionSpec* option = nullptr;
    for (const OptionSpec& o : options) {
      if (o.name == name) option = &o;
    }
    if (option == nullptr) {
      if (parsed.error.empty()) parsed.error = "unknown option '" + name + "'";
      continue;
    }
    if (!option->takesValue) {
      if (equals != std::string::npos && parsed.error.empty()) parsed.error = "option '" + name + "' takes no value";
      parsed.flags.insert(name);
    } else if (equals != std::string::npos) {
      parsed.Add(name, a.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      parsed.Add(name, args[++i]);
    } else if (parsed.error.empty()) {
      parsed.error = "option '" + name + "' needs a value";
    }
  }
  return parsed;
}

std::optional<int> JobsOf(const ParsedArgs& parsed) {
  const std::string* text = parsed.Value("--jobs");
  if (text == nullptr) return DefaultWorkerCount();
  if (text->empty() || text->size() > 2 || text->find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int jobs = std::stoi(*text);
  if (jobs < 1 || jobs > kMaxJobs) return std::nullopt;
  return jobs;
}

int UsageError(const std::string& command, const std::string& error, const char* usage) {
  std::fprintf(stderr, "stratomat-cli %s: %s\n%s(see stratomat-cli %s --help)\n", command.c_str(), error.c_str(), usage,
               command.c_str());
  return 2;
}

}  // namespace stratomat::cli
