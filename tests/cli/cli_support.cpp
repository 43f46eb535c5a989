#include "cli/cli_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <cstdio>

namespace stratomat::testing {

std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

CommandResult RunCli(const std::string& args, const std::string& env) {
  CommandResult result;
  char err_path[] = "/tmp/stratomat-cli-err-XXXXXX";
  int fd = mkstemp(err_path);
  if (fd < 0) return result;
  close(fd);
  std::string command = env + " " + Quote(STRATOMAT_CLI) + " " + args + " 2>" + Quote(err_path);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (FILE* err = std::fopen(err_path, "rb")) {
    while ((n = fread(buffer, 1, sizeof buffer, err)) > 0) result.err.append(buffer, n);
    std::fclose(err);
  }
  std::remove(err_path);
  return result;
}

}  // namespace stratomat::testing
