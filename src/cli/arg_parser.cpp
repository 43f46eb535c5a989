#include "cli/arg_parser.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <deque>

#include "app/ordered_pool.h"
#include "util/text.h"

namespace stratomat::cli {

ParsedArgs ParseArgs(const Args& args, const std::vector<CommandOption>& options) {
  ParsedArgs parsed;
  CLI::App app;
  app.set_help_flag("--help,-h");
  app.allow_windows_style_options(false);
  std::deque<std::vector<std::string>> values;  // one per option with a value, in the order of options
  std::deque<std::int64_t> flags;
  for (const CommandOption& option : options) {
    if (option.takesValue) {
      // One value a time, each time kept: a value never takes the file names after it,
      // and "--" after it still ends the options.
      app.add_option(option.name, values.emplace_back())
          ->expected(1)
          ->allow_extra_args(false)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    } else {
      app.add_flag(option.name, flags.emplace_back())->disable_flag_override();
    }
  }
  app.add_option("FILE", parsed.positional)->allow_extra_args(true);
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    parsed.help = true;
  } catch (const CLI::ParseError& e) {
    parsed.error = e.what();
  }
  std::size_t v = 0, f = 0;
  for (const CommandOption& option : options) {
    if (option.takesValue) {
      for (const std::string& value : values[v]) parsed.Add(option.name, value);
      ++v;
    } else if (flags[f++] > 0) {
      parsed.flags.insert(option.name);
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
  // The detail stays English: it quotes the option as given.
  const std::string lead = TextToUtf8(cli_texts::UsageErrorLead(RunLanguage()));
  const std::string see = TextToUtf8(cli_texts::SeeHelpText(command, RunLanguage()));
  std::fprintf(stderr, "stratomat-cli %s: %s%s\n%s%s\n", command.c_str(), lead.c_str(), error.c_str(), usage,
               see.c_str());
  return 2;
}

}  // namespace stratomat::cli
