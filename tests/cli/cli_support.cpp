#include "cli/cli_support.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace stratomat::testing {
namespace {

std::string ReadAll(FILE* file) {
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
  return out;
}

// A file of its own for the command's standard error.
std::filesystem::path ErrorFile() {
  static std::atomic<int> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::filesystem::temp_directory_path() /
         ("stratomat-cli-err-" + std::to_string(stamp) + "-" + std::to_string(counter++) + ".txt");
}

std::string ReadAndRemove(const std::filesystem::path& path) {
  std::string text;
  if (FILE* f = std::fopen(path.string().c_str(), "rb")) {
    text = ReadAll(f);
    std::fclose(f);
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return text;
}

}  // namespace

#ifdef _WIN32

// For cmd.exe; paths never hold a double quote.
std::string Quote(const std::string& arg) { return "\"" + arg + "\""; }

CommandResult RunCli(const std::string& args, const std::string&) {
  CommandResult result;
  std::string cli = std::filesystem::path(STRATOMAT_CLI).make_preferred().string();
  const std::filesystem::path err = ErrorFile();
  // cmd.exe /c drops the first and the last quote of the line.
  std::string command = "\"" + Quote(cli) + " " + args + " 2>" + Quote(err.string()) + "\"";
  FILE* pipe = _popen(command.c_str(), "rb");
  if (pipe == nullptr) return result;
  result.out = ReadAll(pipe);
  result.status = _pclose(pipe);
  result.err = ReadAndRemove(err);
  return result;
}

#else

std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

CommandResult RunCli(const std::string& args, const std::string& env) {
  CommandResult result;
  const std::filesystem::path err = ErrorFile();
  std::string command = env + " " + Quote(STRATOMAT_CLI) + " " + args + " 2>" + Quote(err.string());
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  result.out = ReadAll(pipe);
  int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.err = ReadAndRemove(err);
  return result;
}

#endif

}  // namespace stratomat::testing
