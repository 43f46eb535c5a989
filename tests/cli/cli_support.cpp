#include "cli/cli_support.h"

#include <cstdio>
#include <filesystem>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace stratomat::testing {
namespace {

std::string ReadAll(FILE* pipe) {
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return out;
}

}  // namespace

#ifdef _WIN32

// For cmd.exe; paths never hold a double quote.
std::string Quote(const std::string& arg) { return "\"" + arg + "\""; }

CommandResult RunCli(const std::string& args) {
  CommandResult result;
  std::string cli = std::filesystem::path(STRATOMAT_CLI).make_preferred().string();
  // cmd.exe /c drops the first and the last quote of the line.
  std::string command = "\"" + Quote(cli) + " " + args + " 2>NUL\"";
  FILE* pipe = _popen(command.c_str(), "rb");
  if (pipe == nullptr) return result;
  result.out = ReadAll(pipe);
  result.status = _pclose(pipe);
  return result;
}

#else

std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

CommandResult RunCli(const std::string& args) {
  CommandResult result;
  std::string command = Quote(STRATOMAT_CLI) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  result.out = ReadAll(pipe);
  int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

#endif

}  // namespace stratomat::testing
