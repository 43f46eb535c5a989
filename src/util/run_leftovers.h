#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Every file a run stages carries its process's id in its name, as did the work folders
// in which earlier versions kept bound images; a staged file also carries a tag of the
// machine and user that made it. A run killed outright (kill -9, a power cut) cannot
// remove what it made; the next run into the same folder, on the same machine and as the
// same user, tells those names from a running process's by the id (and, for its own id,
// by being older than itself), and removes them.
// A name not in these shapes, or another machine's or user's, is never touched: on a
// shared folder, another PC's process ids say nothing here.
namespace stratomat {

// path + ".stratomat-<machine tag>-<process id>-<letters>.tmp": a new file's name until
// it takes path's.
std::u16string StagingNameBeside(const std::u16string& path);

// The tag of this machine and user in staged names: 8 lower-case letters and digits.
std::u16string MachineTag();
// The tag of machine-and-user text (platform::MachineAndUser's shape).
std::u16string MachineTagOf(const std::u16string& machineAndUser);

struct StagingOwner {
  std::u16string machine;  // its machine tag
  std::uint64_t process = 0;
  bool operator==(const StagingOwner&) const = default;
};

// "stratomat-<process id>-": the start of a work folder's name as earlier versions made
// them, which no run makes now; the caller adds a tag of letters and digits.
std::u16string WorkFolderPrefix();

// The process that made the file or folder of that name, or nothing for a name in
// neither shape.
std::optional<StagingOwner> StagingNameOwner(const std::u16string& name);
std::optional<std::uint64_t> WorkFolderOwner(const std::u16string& name);

// Removes from folder the staged files, and the work folders with what they hold, of
// processes that no longer run. Answers how many it removed.
std::size_t RemoveLeftoversOfEndedRuns(const std::u16string& folder);

}  // namespace stratomat
