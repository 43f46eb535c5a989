#include "util/run_leftovers.h"

#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

#include "util/paths.h"
#include "util/platform.h"
#include "util/random_letters.h"

namespace stratomat {
namespace {

constexpr std::u16string_view kStagingMark = u".stratomat-";
constexpr std::u16string_view kStagingEnd = u".tmp";
constexpr std::u16string_view kWorkFolderStart = u"stratomat-";
constexpr std::size_t kStagingLetters = 8;
constexpr std::size_t kMachineTagLetters = 8;

// A name with this process's id, made before the process started, was left by an earlier
// process the system gave the same id: wine hands out the same few ids run after run.
// Two seconds allow for file systems that keep times in steps of two.
const std::int64_t kStartedAt = static_cast<std::int64_t>(std::time(nullptr));
constexpr std::int64_t kTimeSlack = 2;

bool IsTagChar(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

// "<digits>-<tag>" where the tag's length lies in [minTag, maxTag]: the id.
std::optional<std::uint64_t> OwnerAndTag(std::u16string_view text, std::size_t minTag, std::size_t maxTag) {
  std::size_t dash = text.find(u'-');
  if (dash == 0 || dash == std::u16string_view::npos || dash > 19) return std::nullopt;
  std::uint64_t id = 0;
  for (std::size_t i = 0; i < dash; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    id = id * 10 + static_cast<std::uint64_t>(text[i] - u'0');
  }
  std::u16string_view tag = text.substr(dash + 1);
  if (tag.size() < minTag || tag.size() > maxTag) return std::nullopt;
  for (char16_t c : tag) {
    if (!IsTagChar(c)) return std::nullopt;
  }
  return id;
}

bool IsMachineTag(std::u16string_view text) {
  if (text.size() != kMachineTagLetters) return false;
  for (char16_t c : text) {
    if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
  }
  return true;
}

std::u16string OwnId() {
  const std::string digits = std::to_string(platform::CurrentProcessId());
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string MachineTagOf(const std::u16string& machineAndUser) {
  // FNV-1a over the UTF-16 units, written in base 36: stable from run to run and release
  // to release, which a library hash need not be.
  std::uint64_t hash = 14695981039346656037ull;
  for (char16_t c : machineAndUser) {
    hash ^= static_cast<std::uint64_t>(c);
    hash *= 1099511628211ull;
  }
  std::u16string tag;
  for (std::size_t i = 0; i < kMachineTagLetters; ++i) {
    const auto digit = static_cast<char16_t>(hash % 36);
    tag += digit < 10 ? static_cast<char16_t>(u'0' + digit) : static_cast<char16_t>(u'a' + digit - 10);
    hash /= 36;
  }
  return tag;
}

std::u16string MachineTag() {
  static const std::u16string tag = MachineTagOf(platform::MachineAndUser());
  return tag;
}

std::u16string StagingNameBeside(const std::u16string& path) {
  return path + std::u16string(kStagingMark) + MachineTag() + u"-" + OwnId() + u"-" + RandomLetters(kStagingLetters) +
         std::u16string(kStagingEnd);
}

std::u16string WorkFolderPrefix() { return std::u16string(kWorkFolderStart) + OwnId() + u"-"; }

std::optional<StagingOwner> StagingNameOwner(const std::u16string& name) {
  std::u16string_view view = name;
  if (view.size() <= kStagingEnd.size() || view.substr(view.size() - kStagingEnd.size()) != kStagingEnd) {
    return std::nullopt;
  }
  view.remove_suffix(kStagingEnd.size());
  const std::size_t mark = view.rfind(kStagingMark);
  if (mark == std::u16string_view::npos) return std::nullopt;
  std::u16string_view rest = view.substr(mark + kStagingMark.size());
  const std::size_t dash = rest.find(u'-');
  if (dash == std::u16string_view::npos || !IsMachineTag(rest.substr(0, dash))) return std::nullopt;
  std::optional<std::uint64_t> process = OwnerAndTag(rest.substr(dash + 1), kStagingLetters, kStagingLetters);
  if (!process) return std::nullopt;
  return StagingOwner{std::u16string(rest.substr(0, dash)), *process};
}

std::optional<std::uint64_t> WorkFolderOwner(const std::u16string& name) {
  std::u16string_view view = name;
  if (view.substr(0, kWorkFolderStart.size()) != kWorkFolderStart) return std::nullopt;
  return OwnerAndTag(view.substr(kWorkFolderStart.size()), 1, 8);
}

std::size_t RemoveLeftoversOfEndedRuns(const std::u16string& folder) {
  std::optional<std::vector<platform::FolderEntry>> entries = platform::FolderEntries(folder);
  if (!entries) return 0;
  const std::uint64_t self = platform::CurrentProcessId();
  std::size_t removed = 0;
  for (const platform::FolderEntry& entry : *entries) {
    using Kind = platform::FolderEntry::Kind;
    // Only what this project makes: plain files and folders, never a link.
    std::optional<std::uint64_t> owner;
    if (entry.kind == Kind::File) {
      const std::optional<StagingOwner> staged = StagingNameOwner(entry.name);
      if (staged && staged->machine == MachineTag()) owner = staged->process;
    } else if (entry.kind == Kind::Folder) {
      owner = WorkFolderOwner(entry.name);
    }
    if (!owner || !entry.ofThisUser) continue;
    const bool earlier_self = *owner == self && entry.facts.modified + kTimeSlack < kStartedAt;
    if (!earlier_self && (*owner == self || platform::IsProcessRunning(*owner))) continue;
    const std::u16string path = JoinPath(folder, entry.name);
    if (entry.kind == Kind::Folder ? platform::RemoveFolderTree(path) : platform::RemoveFile(path)) ++removed;
  }
  return removed;
}

}  // namespace stratomat
