/*
 * Helpers for tests. TempDir makes a private temporary folder and removes it with its contents.
 * Other helpers read and write whole files as bytes and throw on failure. The rest turn literals
 * into bytes, convert text to UTF-8, and find the corpus folder.
 */
#include "support/test_support.h"

#include <fstream>
#include <optional>
#include <stdexcept>

#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat::testing {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent) {
  IoError error;
  std::optional<std::u16string> made =
      platform::CreatePrivateFolder(platform::FromNativePath(parent), u"stratomat-test-", &error);
  // Throwing here means a test never runs without its folder.
  if (!made) throw std::runtime_error("no temporary folder: " + IoErrorText(error));
  path_ = platform::NativePath(*made);
}

TempDir::~TempDir() {
  // Every filesystem call below takes ec, so a failure is swallowed instead of thrown from the
  // destructor.
  std::error_code ec;
  // Tests may leave read-only folders behind; make them writable so they can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  }
  // The iterator visits only what is below path_, so the top folder needs its own permission
  // change.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::u16string TempDir::File(const std::string& name) const { return FromFsPath(path_ / name); }

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Checked after the write, so both a failed open and a short write throw.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // istreambuf_iterator copies raw bytes and skips no whitespace.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string Utf8(const std::u16string& text) { return TextToUtf8(text); }

std::filesystem::path CorpusDir() {
  std::filesystem::path dir = STRATOMAT_CORPUS_DIR;
  std::error_code ec;
  // An empty path tells callers that this machine has no corpus.
  return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

}  // namespace stratomat::testing
