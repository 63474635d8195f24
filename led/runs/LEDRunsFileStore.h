// A letter's LED runs kept in a temporary file instead of in memory: the
// disk-based undo steps of the freehand LED tool keep a letter's runs
// before and after a large change in two of these. The file is a new
// unique "runs" file of the system's temporary folder, written once with
// the runs' archive form; the store deletes it when it is destroyed.
// User-interface thread only.
#pragma once

#include <memory>
#include <string>

class CLEDRuns;

class CLEDRunsFileStore {
 public:
  // The prefix of the store's temporary files.
  static constexpr const char* kPrefix = "runs";

  CLEDRunsFileStore() = default;
  // Deletes the file when there is one.
  ~CLEDRunsFileStore();
  CLEDRunsFileStore(const CLEDRunsFileStore&) = delete;
  CLEDRunsFileStore& operator=(const CLEDRunsFileStore&) = delete;

  // Writes the runs (CLEDRuns::Serialize) into the file that
  // MakeTempFileName creates; the file written before, if any, goes. False
  // when no file could be made or written: the store is then unwritten and
  // holds no file.
  bool Save(CLEDRuns& runs);
  // A new runs object read from the file, its modules linked to their
  // runs and their outlines computed at scale 1; null when the store has
  // no file or the file cannot be opened. A truncated or damaged file
  // throws CLEDRunDataError.
  std::unique_ptr<CLEDRuns> Load() const;
  // The file exists.
  bool Exists() const;
  bool IsWritten() const { return written_; }
  const std::string& GetPath() const { return path_; }

 private:
  void Remove();

  std::string path_;
  bool written_ = false;
};
