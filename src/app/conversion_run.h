#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/failure_cause.h"
#include "app/file_converter.h"
#include "rules/conversion_rules.h"
#include "util/io_error.h"

namespace stratomat {

// Why a run was refused before any file was touched.
struct RunRefusal {
  enum class Kind {
    NoDestination,           // no destination folder was given
    DestinationMissing,      // there is no folder there
    DestinationIsSource,     // a source folder is the destination
    DestinationNotWritable,  // the folder takes no new file (error says why)
  };
  Kind kind = Kind::NoDestination;
  std::u16string folder;  // the destination folder
  IoError error;
};

// What the run is at, for a status line.
struct RunStatus {
  enum class Kind {
    Converting,  // a file of a supported kind, from source onto destination (paths)
    FileDone,    // between files
    Ended,       // the run is over, with converted files written
  };
  Kind kind = Kind::FileDone;
  std::u16string source;
  std::u16string destination;
  int converted = 0;
};

// How the run talks to the user, in values: the window words them with the Japanese
// texts in message boxes and its status bar; the command line prints; tests record.
class RunUi {
 public:
  virtual ~RunUi() = default;
  // The run was refused, before any file was touched: the view says why and leads the
  // user to where the destination is chosen.
  virtual void RunRefused(const RunRefusal& refusal) = 0;
  // The status, shown at once (the run does not return to the event loop).
  virtual void ShowStatus(const RunStatus& status) = 0;
  // Before each selected file: its 0-based index among total selected names.
  virtual void FileStarting(int /*index*/, int /*total*/, const std::u16string& /*name*/) {}
  // Asked between files; true ends the run before the next file (nothing is half-written).
  virtual bool CancelRequested() { return false; }
};

// The converters of the file kinds, found by lower-case extension with its dot.
class ConverterSet {
 public:
  void Add(std::u16string ext, std::unique_ptr<FileConverter> converter) {
    converters_.emplace_back(std::move(ext), std::move(converter));
  }
  FileConverter* Find(const std::u16string& ext) const {
    for (const auto& [e, c] : converters_) {
      if (e == ext) return c.get();
    }
    return nullptr;
  }
  // Puts each converter inside another that does more around it: wrap(ext, converter).
  template <typename Wrap>
  void WrapEach(Wrap wrap) {
    for (auto& entry : converters_) entry.second = wrap(entry.first, std::move(entry.second));
  }

 private:
  std::vector<std::pair<std::u16string, std::unique_ptr<FileConverter>>> converters_;
};

// One conversion run: the rows the user selected in the file list, in list order.
struct RunRequest {
  std::u16string sourceFolder;        // the folder the list shows
  std::u16string destinationFolder;   // the destination field
  std::vector<std::u16string> names;  // captions of the selected rows
  // A dry run writes nothing (no output, no backup); with no destination folder it
  // checks none.
  ConvertOptions options{};
};

// What became of each selected file.
struct FileResult {
  // Unchanged: the destination already held exactly the converted bytes, so it was left
  // as it was, without a backup; a re-run of a batch then changes nothing.
  enum Status { Converted, WouldConvert, Unsupported, ReadFailed, WriteFailed, BackupFailed, Unchanged };
  std::u16string name;
  Status status = Converted;
  FailureCause cause;     // why it was not converted
  std::u16string output;  // the path written, when converted
  std::u16string backup;  // where the earlier destination file was kept, empty if none
  // Where earlier files at the names of images saved beside it were kept.
  std::vector<std::u16string> imageBackups;
  // What the mapping moved and the groups of another scale it moved into (also in a dry
  // run, where output and backup are the paths a real run would use).
  std::optional<int> version;  // the version read; none for DOS files or files not read
  std::vector<LayerMove> moves;
  std::vector<ScaleWarning> warnings;
  Dropped dropped;                         // what the written file leaves out (also in a dry run)
  std::vector<NameMatchLine> nameMatches;  // under name rules: where each named layer went
  // Bound images the version written cannot hold, saved as files beside the output (in a
  // dry run: would be); names within the destination folder.
  std::vector<std::u16string> imagesSaved;
};

// One file's own conversion, from its bytes onto out, with every check the run makes of
// the file itself (kind, content, version, images, name rules): the result says what
// became of it as a run says it of a file its destination took, without output or backup
// paths. Bound images saved beside it are named in imagesSaved and come with their bytes
// in *images (none in a dry run). The run converts every file through the same steps.
[[nodiscard]] FileResult ConvertFileBytes(const std::u16string& name, ByteSpan source, ByteSink& out,
                                          ConverterSet& converters, const ConversionRules& rules,
                                          const ConvertOptions& options, std::vector<ImageBeside>* images = nullptr);

// The file beside a converted drawing named name that holds its bound image imageName
// (Plan.jww, a.jpg -> Plan_a.jpg): two drawings of a run never share one.
std::u16string ImageFileBeside(const std::u16string& name, const std::u16string& imageName);

// The status as JSON results name it ("converted", "would convert", "unreadable", ...).
const char* StatusName(FileResult::Status status);

struct RunReport {
  bool refused = false;    // the destination was missing or the same as the source
  bool cancelled = false;  // the user stopped the run; files holds only those handled
  int converted = 0;       // files actually written
  int unchanged = 0;       // files whose destination already held the converted bytes
  int backups = 0;         // earlier destination files kept as backups
  std::vector<FileResult> files;
};

// Workers that read and convert the files of a run ahead of it, each with converters of
// its own (a converter holds its model between calls), onto files staged beside their
// destinations. The run itself still checks, backs up and names every file in list
// order, so messages, counts, backup names and outputs are those of a run without workers.
struct RunWorkers {
  int count = 1;  // 1 (or a run of one file): each file read, converted and written in turn
  std::function<ConverterSet(int worker)> converters;  // worker 0..count-1
};

// The run behind the Convert button: checks the destination, then converts every
// selected file of a supported kind, backing up a destination file it replaces as
// ".BAK". The run does all writing: converters write onto a file staged beside the
// destination, which takes the destination's name only once it is whole and on disk. The
// files are named in batches, so that a batch costs one flush of the disk, not one per
// file; a name already in the batch starts the next one. Only files actually written are
// counted; the report holds each file's result, with the cause of a failure.
RunReport RunConversion(const RunRequest& request, ConverterSet& converters, const ConversionRules& rules, RunUi& ui);

// Several source folders into one destination as one run (the command line): every
// request is checked before anything is written, and backups made earlier in the run
// are never overwritten by later ones.
// With workers, converters serves no file.
RunReport RunConversion(const std::vector<RunRequest>& requests, ConverterSet& converters, const ConversionRules& rules,
                        RunUi& ui, const RunWorkers& workers = {});

// Where the earlier file at dst is kept: for a drawing, dst with ".BAK" for its
// extension (Plan.jww -> Plan.BAK); for any other file the whole name + ".BAK"
// (Plan.jws.BAK, Plan_photo.jpg.BAK), so that no two files of one folder share a backup
// from run to run. A name the run writes otherwise is skipped: then the whole name +
// ".BAK", then numbered (Plan.jws(2).BAK ...). taken holds the upper-cased paths of
// every name the run writes.
std::u16string ChooseBackupPath(const std::u16string& dst, const std::set<std::u16string>& taken);

// True when both texts name one folder: equal ignoring case, or the same folder on disk.
bool IsSameFolder(const std::u16string& a, const std::u16string& b);

// Copies src to dst with src's times. An existing dst is replaced only once the copy is
// complete and on disk, so a failed copy leaves it as it was. Answers whether dst now
// holds the copy; *error says why not.
[[nodiscard]] bool CopyFileWithTimes(const std::u16string& src, const std::u16string& dst, IoError* error = nullptr);

}  // namespace stratomat
