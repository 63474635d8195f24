// Running an outside program to its end (the PostScript interpreter of the
// import) with an argument list, never through a shell line, in a folder
// of its own; and private temporary folders removed with everything in
// them when they go. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ChildProcessResult {
  bool started = false;    // false: the program is missing or not startable
  bool cancelled = false;  // the cancel check asked for its end; it was killed
  bool timedOut = false;   // killed after the time limit
  int exitCode = -1;       // its exit code when it ended by itself
  std::string output;      // what it wrote to its standard output
  std::string errors;      // and to its standard error
  bool Succeeded() const { return started && !cancelled && !timedOut && exitCode == 0; }
};

// The full path of a program found on the search path; empty when none.
std::string FindProgramOnPath(const std::string& name);

// Runs the program with the arguments in the folder and waits for its end,
// asking the cancel check (when given) every 50 ms; a true answer kills
// it. A limit of 0 or less waits without one.
ChildProcessResult RunChildProcess(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& folder, const std::function<bool()>& cancel,
                                   int timeLimitMs);

// A new private folder under the system's temporary folder (only the user
// may enter it); it is removed with its files when the object goes.
class CPrivateTempFolder {
 public:
  CPrivateTempFolder();
  ~CPrivateTempFolder();
  CPrivateTempFolder(const CPrivateTempFolder&) = delete;
  CPrivateTempFolder& operator=(const CPrivateTempFolder&) = delete;
  bool IsValid() const;
  const std::string& Path() const { return path_; }
  // The path of a file of that name in the folder.
  std::string File(const std::string& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
};
