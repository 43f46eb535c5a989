#include "cli/cli_support.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "util/paths.h"
#include "util/text.h"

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
  {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return text;
}

}  // namespace

#ifdef _WIN32

// For cmd.exe; paths never hold a double quote.
std::string Quote(const std::string& arg) { return "\"" + arg + "\""; }

std::string QuotePath(const std::filesystem::path& path) { return Quote(TextToUtf8(FromFsPath(path))); }

CommandResult RunCli(const std::string& args, const std::string& env, const std::filesystem::path& in) {
  CommandResult result;
  // With its drive, so that it is found from a folder on another one.
  const std::filesystem::path cli = std::filesystem::absolute(STRATOMAT_CLI).make_preferred();
  const std::filesystem::path err = ErrorFile();
  const std::string set_env =
      (env.empty() ? "" : "set " + Quote(env) + "&& ") + (in.empty() ? "" : "cd /d " + QuotePath(in) + " && ");
  // cmd.exe /c drops the first and the last quote of the line. The wide call keeps every
  // name the ANSI code page cannot hold.
  std::string command = "\"" + set_env + QuotePath(cli) + " " + args + " 2>" + QuotePath(err) + "\"";
  std::u16string text = Utf8ToText(command);
  FILE* pipe = _wpopen(std::wstring(text.begin(), text.end()).c_str(), L"rb");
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

std::string QuotePath(const std::filesystem::path& path) { return Quote(path.string()); }

CommandResult RunCli(const std::string& args, const std::string& env, const std::filesystem::path& in) {
  CommandResult result;
  const std::filesystem::path err = ErrorFile();
  // English unless env says otherwise, whatever the locale of the tests.
  std::string command = (in.empty() ? "" : "cd " + QuotePath(in) + " && ") + "LC_ALL=C LC_MESSAGES= LANG=C " + env +
                        " " + Quote(STRATOMAT_CLI) + " " + args + " 2>" + Quote(err.string());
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
